// Reads a stroke (pointer script) and plays every sample of it. Bad text must end in a
// DataError; any other exception, a crash or a leak is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/input/pointer_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ink::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ink::World world;  // without a camera: world-space samples take their fallback
  try {
    ink::PointerScript script = ink::PointerScript::Parse(text, "stroke.json");
    ink::InputEvents events;
    script.Poll(script.Duration(), events);
    if (!script.Finished()) __builtin_trap();
  } catch (const ink::DataError&) {
  }
  return 0;
}
