// Opens a save store whose file holds the input, reads it with every typed load, then saves.
// Whatever the file held, the store must start, and the save must be there when it is reopened:
// a crash, a leak, an exception or a lost save is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/store/save_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ink::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string path = ink::fuzz::ScratchFolder() + "/save.json";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    ink::SaveStore store(path);
    for (const char* key : {"a", "Level1", "first_open", "DataSetterByTime"}) {
      store.HasKey(key);
      store.LoadInt(key, 0);
      store.LoadFloat(key, 0);
      store.LoadBool(key, false);
      store.LoadString(key, "");
      store.LoadIntMap(key, {});
    }
    store.SaveInt("saved", 7);
  }
  if (ink::SaveStore(path).LoadInt("saved", 0) != 7) std::abort();
  ink::fuzz::ClearScratch();
  return 0;
}
