/*
 * Checks the save store mostly by writing through one instance and reading through another opened
 * on the same path, so a value passes only if it reached the file and not just memory. The fixture
 * gives each test its own folder and world, and the default store lives in that folder as
 * save.json. Log captures are part of the checks: a missing key is silent, a wrong type warns, and
 * an unreadable file or a failed write is an error. The later tests attack the write itself, with
 * a full disk, a writer killed midway and objects planted at the temporary name, and expect the
 * last complete save to survive.
 */
#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store_test_fixture.h"
#include "support/special_files.h"

namespace ink {
namespace {

using SaveStoreTest = testing::StoreTest;

TEST_F(SaveStoreTest, TypedValuesSurviveReopening) {
  SaveStore& store = SaveStore::Default();
  EXPECT_EQ(store.Path(), PathOf("save.json"));
  store.SaveInt("Level3", 2);
  // 2^40 does not fit in 32 bits, so a store that narrowed to int would fail here. The floats 0.25
  // and 2.0 are exact in binary, which is why they can be compared with plain equality.
  store.SaveInt("big", 1LL << 40);
  store.SaveFloat("volume", 0.25);
  store.SaveFloat("whole", 2.0);
  store.SaveBool("first_open", false);
  store.SaveString("DataSetterByTime", "2026-12-27T10:00:00.000000");

  SaveStore reopened(PathOf("save.json"));
  // Capturing starts after the store is open, so the empty log at the end covers the loads alone,
  // including the load of a missing key.
  LogCapture log;
  EXPECT_EQ(reopened.LoadInt("Level3", -1), 2);
  EXPECT_EQ(reopened.LoadInt("big", -1), 1LL << 40);
  EXPECT_EQ(reopened.LoadFloat("volume", -1), 0.25);
  EXPECT_EQ(reopened.LoadFloat("whole", -1), 2.0);  // still a float, not the integer 2
  EXPECT_FALSE(reopened.LoadBool("first_open", true));
  EXPECT_EQ(reopened.LoadString("DataSetterByTime", ""), "2026-12-27T10:00:00.000000");
  EXPECT_EQ(reopened.LoadInt("missing", 7), 7);
  EXPECT_TRUE(log.Lines().empty());
}

// JSON has no literal for NaN or the infinities, so these values only survive if the store writes
// them in a form of its own and reads that form back.
TEST_F(SaveStoreTest, NonFiniteFloatsKeepTheirValue) {
  SaveStore& store = SaveStore::Default();
  store.SaveFloat("nan", std::nan(""));
  store.SaveFloat("inf", HUGE_VAL);
  store.SaveFloat("-inf", -HUGE_VAL);
  SaveStore reopened(store.Path());
  // NaN is unequal to itself, so an equality check would fail even on a correct load.
  EXPECT_TRUE(std::isnan(reopened.LoadFloat("nan", 0)));
  EXPECT_EQ(reopened.LoadFloat("inf", 0), HUGE_VAL);
  EXPECT_EQ(reopened.LoadFloat("-inf", 0), -HUGE_VAL);
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsSavedWithReplacements) {
  SaveStore& store = SaveStore::Default();
  // The byte 0xFF never occurs in valid UTF-8. It comes back as EF BF BD, the encoding of the
  // replacement character U+FFFD, and the valid bytes before it are kept.
  store.SaveString("name", "ab\xff");
  // A second save after the bad text shows that the text does not stop the file from being
  // written.
  store.SaveInt("after", 1);
  SaveStore reopened(store.Path());
  EXPECT_EQ(reopened.LoadString("name", ""), "ab\xEF\xBF\xBD");
  EXPECT_EQ(reopened.LoadInt("after", 0), 1);
}

TEST_F(SaveStoreTest, HasKeyDeleteKeyAndDeleteAll) {
  SaveStore& store = SaveStore::Default();
  store.SaveInt("a", 1);
  store.SaveBool("b", true);
  EXPECT_TRUE(store.HasKey("a"));
  store.DeleteKey("a");
  // Deleting an absent key is allowed and must leave the other entries alone.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  // Each temporary store rereads the file, so the deletion is checked on disk as well as in
  // memory.
  EXPECT_FALSE(SaveStore(store.Path()).HasKey("a"));
  EXPECT_TRUE(SaveStore(store.Path()).HasKey("b"));
  store.DeleteAll();
  EXPECT_FALSE(SaveStore(store.Path()).HasKey("b"));
}

TEST_F(SaveStoreTest, IntMapRoundTrip) {
  // The quoted and accented names exercise escaping in keys. Dog has the value 0, which must stay
  // distinct from an entry that is missing.
  std::map<std::string, int> skins{{"Cat", 2}, {"Dog", 0}, {"Fox \"red\"", 1}, {"é", -7}};
  SaveStore::Default().SaveIntMap("UISelectGroup-123", skins);
  SaveStore reopened(PathOf("save.json"));
  EXPECT_EQ(reopened.LoadIntMap("UISelectGroup-123", {}), skins);
  std::map<std::string, int> fallback{{"x", 1}};
  EXPECT_EQ(reopened.LoadIntMap("absent", fallback), fallback);
  // A saved empty map is a value in its own right: loading it gives an empty map, and the fallback
  // is for absent keys.
  SaveStore::Default().SaveIntMap("empty", {});
  EXPECT_TRUE(SaveStore(PathOf("save.json")).LoadIntMap("empty", fallback).empty());
}

TEST_F(SaveStoreTest, MapEntriesThatAreNotIntegersAreSkippedAndReported) {
  // 4294967296 is 2^32, one past what 32 bits hold; cut down to an int it would load as 0.
  // Likewise 2.5 must be dropped and not rounded.
  WriteFile(PathOf("save.json"),
            R"({"group": {"a": 1, "b": "two", "c": 2.5, "d": 4294967296, "e": 2}})");
  SaveStore store(PathOf("save.json"));
  LogCapture log;
  std::map<std::string, int> expected{{"a", 1}, {"e", 2}};
  EXPECT_EQ(store.LoadIntMap("group", {}), expected);
  // The three bad entries share one warning, which names the group and each skipped entry.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"group\""));
  EXPECT_TRUE(log.Contains("\"b\"") && log.Contains("\"c\"") && log.Contains("\"d\""));
}

// A value saved as one type and read as another: the fallback comes back, with one warning that
// names the key.
struct WrongTypeCase {
  const char* name;
  std::function<void(SaveStore&)> save;
  // True when the load returned its fallback. Each case picks a fallback that a converted value
  // could not equal: the integer 3 read as a float must give -1.5, where a conversion would give
  // 3.0.
  std::function<bool(const SaveStore&)> loadGivesFallback;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures; without it
// the struct would be shown as raw bytes.
void PrintTo(const WrongTypeCase& c, std::ostream* os) {
  *os << c.name;
}

// StoreTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time. The leading colons matter, because
// inside this namespace a bare "testing" means ink::testing.
class SaveStoreWrongType : public testing::StoreTest,
                           public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(SaveStoreWrongType, ReturnsTheFallbackAndWarnsOnce) {
  SaveStore& store = SaveStore::Default();
  GetParam().save(store);
  SaveStore reopened(store.Path());
  LogCapture log;
  EXPECT_TRUE(GetParam().loadGivesFallback(reopened));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("\"k\""));
  EXPECT_TRUE(reopened.HasKey("k"));  // the stored value is left alone
}

const WrongTypeCase kWrongTypes[] = {
    {"IntAsFloat", [](SaveStore& s) { s.SaveInt("k", 3); },
     [](const SaveStore& s) { return s.LoadFloat("k", -1.5) == -1.5; }},
    {"FloatAsInt", [](SaveStore& s) { s.SaveFloat("k", 3.0); },
     [](const SaveStore& s) { return s.LoadInt("k", 9) == 9; }},
    {"BoolAsInt", [](SaveStore& s) { s.SaveBool("k", true); },
     [](const SaveStore& s) { return s.LoadInt("k", 9) == 9; }},
    {"IntAsBool", [](SaveStore& s) { s.SaveInt("k", 1); },
     [](const SaveStore& s) { return s.LoadBool("k", false) == false; }},
    {"StringAsInt", [](SaveStore& s) { s.SaveString("k", "12"); },
     [](const SaveStore& s) { return s.LoadInt("k", 9) == 9; }},
    {"IntAsString", [](SaveStore& s) { s.SaveInt("k", 12); },
     [](const SaveStore& s) { return s.LoadString("k", "d") == "d"; }},
    {"MapAsInt",
     [](SaveStore& s) {
       s.SaveIntMap("k", {{"a", 1}});
     },
     [](const SaveStore& s) { return s.LoadInt("k", 9) == 9; }},
    {"IntAsMap", [](SaveStore& s) { s.SaveInt("k", 1); },
     [](const SaveStore& s) {
       // The stored value holds no "z", so finding one proves that the map came from the fallback.
       return s.LoadIntMap("k", {{"z", 5}}).count("z") == 1;
     }},
    {"NanAsMap", [](SaveStore& s) { s.SaveFloat("k", std::nan("")); },
     [](const SaveStore& s) {
       return s.LoadIntMap("k", {{"z", 5}}).count("z") == 1;
     }},
    {"NanAsString", [](SaveStore& s) { s.SaveFloat("k", std::nan("")); },
     [](const SaveStore& s) { return s.LoadString("k", "d") == "d"; }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SaveStoreWrongType, ::testing::ValuesIn(kWrongTypes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStoreTest, AnIntegerBeyondSixtyFourBitsIsAWrongType) {
  // This is 2^64 - 1: it fits an unsigned 64-bit integer but not a signed one, where the same bits
  // would read as -1.
  WriteFile(PathOf("save.json"), R"({"k": 18446744073709551615})");
  SaveStore store(PathOf("save.json"));
  LogCapture log;
  EXPECT_EQ(store.LoadInt("k", 4), 4);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A file that cannot be read as a store is kept aside before anything can overwrite it.
class SaveStoreCorrupt : public testing::StoreTest,
                         public ::testing::WithParamInterface<const char*> {};

// Names the corrupt file's contents by what is wrong with them.
std::string CorruptName(const ::testing::TestParamInfo<const char*>& info) {
  // Test names may hold only letters, digits and underscores, so the contents cannot serve as
  // names themselves. The lookup throws for text that is not listed, so a new value in the
  // instantiation below needs an entry here too.
  static const std::map<std::string, std::string> names = {
      {"{\"a\": 1,", "CutShort"}, {"", "Empty"},
      {"[1, 2]", "AList"},        {"null", "Null"},
      {"\"text\"", "AString"},    {"{\"a\": 1} trailing", "TextAfterTheObject"},
      {"\xff\xfe{}", "NotUtf8"}};
  return names.at(info.param);
}

TEST_P(SaveStoreCorrupt, KeepsTheBadFileAsideAndStartsEmpty) {
  std::string path = PathOf("save.json");
  WriteFile(path, GetParam());
  // The capture must come before the store, because the constructor is what reads the file and
  // reports it.
  LogCapture log;
  SaveStore store(path);
  // Two of the inputs begin with a readable "a": 1, and even that is not salvaged: the store
  // starts empty.
  EXPECT_FALSE(store.HasKey("a"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains(path));
  EXPECT_TRUE(log.Contains(path + ".corrupt-1"));
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), GetParam());
  // The bad file is moved and not copied, so its old name is free for the next save.
  EXPECT_FALSE(std::filesystem::exists(path));

  store.SaveInt("fresh", 1);
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), GetParam());
  EXPECT_EQ(SaveStore(path).LoadInt("fresh", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveStoreCorrupt,
                         ::testing::Values("{\"a\": 1,", "", "[1, 2]", "null", "\"text\"",
                                           "{\"a\": 1} trailing", "\xff\xfe{}"),
                         CorruptName);

// Neither text is JSON, so each opening sets a file aside. The second finds number 1 taken and
// must use number 2 instead of overwriting the first.
TEST_F(SaveStoreTest, EachCorruptFileGetsItsOwnName) {
  std::string path = PathOf("save.json");
  WriteFile(path, "first");
  SaveStore first(path);
  WriteFile(path, "second");
  SaveStore second(path);
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), "first");
  EXPECT_EQ(ReadFile(path + ".corrupt-2"), "second");
}

TEST_F(SaveStoreTest, AFailedWriteIsReportedOnceAndKeepsTheValueInMemory) {
  // A regular file stands where the path needs a folder, so every write fails whatever the user's
  // permissions are.
  WriteFile(PathOf("blocker"), "a file where a folder should be");
  SaveStore store(PathOf("blocker/save.json"));
  LogCapture log;
  store.SaveInt("a", 1);
  store.SaveInt("a", 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("blocker/save.json"));
  EXPECT_EQ(store.LoadInt("a", 0), 2);
}

TEST_F(SaveStoreTest, AFailedWriteLeavesThePreviousFileWhole) {
  std::string path = PathOf("save.json");
  SaveStore store(path);
  store.SaveInt("a", 1);
  // A full disk: the file written aside cannot take the new save.
  int errors = ::test::RunWithFileLimit(4, [&] {
    LogCapture log;
    store.SaveInt("a", 2);
    // The capture lives only inside the lambda, so the count leaves as the return value.
    return log.Count(LogLevel::Error);
  });
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(SaveStore(path).LoadInt("a", 0), 1);
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"save.json"}) << "nothing left beside it";
  // One failed save must not stop later ones: once the limit is gone, the same store writes again.
  store.SaveInt("a", 3);
  EXPECT_EQ(SaveStore(path).LoadInt("a", 0), 3);
}

TEST_F(SaveStoreTest, DefaultFollowsTheWorldsDataFolderUnlessSet) {
  SaveStore::Default().SaveInt("here", 1);
  EXPECT_TRUE(std::filesystem::exists(PathOf("save.json")));
  SaveStore::SetDefaultPath(PathOf("other/elsewhere.json"));
  EXPECT_EQ(SaveStore::Default().Path(), PathOf("other/elsewhere.json"));
  // The default now answers from the other file, so the earlier key is out of sight but not lost;
  // the last check finds it again.
  EXPECT_FALSE(SaveStore::Default().HasKey("here"));
  SaveStore::SetDefaultPath("");
  EXPECT_EQ(SaveStore::Default().LoadInt("here", 0), 1);
}

TEST_F(SaveStoreTest, ANewWorldRereadsTheFile) {
  SaveStore::Default().SaveInt("a", 1);
  StoredSettings::Get().SaveInt("b", 1);
  // The old world goes before the files change. The new one must then read the disk and not
  // remembered values: "a" vanishes with its file, and "b" is 2 and no longer 1.
  world_.reset();
  std::filesystem::remove(PathOf("save.json"));
  WriteFile(PathOf("settings.json"), R"({"b": 2})");
  world_ = std::make_unique<World>();  // a fresh start in the same folder
  world_->dataFolder = folder_;
  EXPECT_FALSE(SaveStore::Default().HasKey("a"));
  EXPECT_EQ(StoredSettings::Get().LoadInt("b", 0), 2);
}

TEST_F(SaveStoreTest, SetDefaultPathRereadsTheFile) {
  SaveStore::Default().SaveInt("a", 1);
  WriteFile(PathOf("save.json"), R"({"a": 5})");
  // The path is the one already in use, yet setting it must still drop the loaded value 1 and read
  // 5 from the file.
  SaveStore::SetDefaultPath(PathOf("save.json"));
  EXPECT_EQ(SaveStore::Default().LoadInt("a", 0), 5);
}

// A child process saves in a tight loop and is killed at a random moment. Whatever the moment,
// the file must parse and hold one complete save: the count and the text written with it agree.
TEST_F(SaveStoreTest, KillingTheWriterNeverLeavesAHalfWrittenFile) {
  std::string path = PathOf("save.json");
  std::string padding(64 * 1024, 'x');  // long writes widen the window for a torn file
  {
    SaveStore store(path);
    store.SaveInt("count", 0);
    store.SaveString("payload", "0" + padding);
  }
  // The kill points differ on every run: a failure names the seed that found it.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  long long lastSeen = 0;
  for (int round = 0; round < 24; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Log::SetEcho(false);
      SaveStore store(path);
      // The loop has no exit, so the child never returns into the test runner and only the signal
      // ends it. Each round carries on from the count that the last one left.
      for (long long i = store.LoadInt("count", 0) + 1;; ++i) {
        // The order is what the check below relies on. Killed between the two saves of round 8,
        // the file holds payload 8 with count 7; with the saves swapped, the count could run ahead
        // of the payload.
        store.SaveString("payload", std::to_string(i) + padding);
        store.SaveInt("count", i);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 150000));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child and guarantees that nobody is still writing when the file is
    // reopened.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    SaveStore reopened(path);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    long long count = reopened.LoadInt("count", -1);
    // Equality is allowed, since a short sleep can kill the child before it completes a save.
    ASSERT_GE(count, lastSeen);
    std::string payload = reopened.LoadString("payload", "");
    // The payload is saved before the count, so it belongs to the count or the one after it.
    std::string prefix = payload.substr(0, payload.size() - padding.size());
    EXPECT_TRUE(prefix == std::to_string(count) || prefix == std::to_string(count + 1))
        << "count " << count << ", payload " << prefix;
    // If the payload is shorter than the padding, the subtraction above wraps and substr returns
    // the whole text. The difference is then 0, and this check fails.
    EXPECT_EQ(payload.size() - prefix.size(), padding.size());
    lastSeen = count;
  }
}

// Valid JSON nesting 100,000 arrays deep used to load, then crash the game at the next save (a
// recursive dump): it is refused at the parse like any unreadable file.
TEST_F(SaveStoreTest, AFileNestingTooDeepIsKeptAsideWholeAndTheStoreStillWrites) {
  std::string path = PathOf("save.json");
  std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  WriteFile(path, deep);
  LogCapture log;
  SaveStore store(path);
  ASSERT_EQ(log.Lines().size(), 1u);
  std::string line = log.Lines()[0].text;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  // Only the first steps of the long path to the failing element are compared.
  EXPECT_EQ(line.rfind("SaveStore: " + path + " cannot be parsed ($.a[0][0]", 0), 0u) << line;
  EXPECT_NE(line.find(": nesting deeper than 256 levels); kept it as " + path + ".corrupt-1"),
            std::string::npos)
      << line;
  EXPECT_EQ(ReadFile(path + ".corrupt-1"), deep);
  store.SaveInt("Level1", 3);
  EXPECT_EQ(SaveStore(path).LoadInt("Level1", 0), 3);
}

// A folder where the file should be used to be reported as text that "cannot be parsed".
TEST_F(SaveStoreTest, AFolderInPlaceOfTheFileIsReportedAsAFolderAndKeptAside) {
  std::string path = PathOf("save.json");
  std::filesystem::create_directory(path);
  // The file inside shows later that the folder was renamed with its contents, not emptied or
  // replaced.
  WriteFile(path + "/inside.txt", "kept");
  LogCapture log;
  SaveStore store(path);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "SaveStore: " + path +
                                     " is a folder, not a save file; kept it as " + path +
                                     ".corrupt-1 and starting empty");
  EXPECT_EQ(ReadFile(path + ".corrupt-1/inside.txt"), "kept");
  store.SaveInt("a", 1);
  EXPECT_EQ(SaveStore(path).LoadInt("a", 0), 1);
}

// Whatever stands at the name of the file written aside, a save creates a file of its own there:
// it never writes through a planted link, and a leftover of a killed save does not block it.
struct PlantedTemp {
  const char* name;
  // Receives the name the store writes aside to and a second path that the planted object may
  // point at. Some cases never create the second path.
  std::function<void(const std::string& temp, const std::string& victim)> plant;
};
void PrintTo(const PlantedTemp& p, std::ostream* os) {
  *os << p.name;
}

const PlantedTemp kPlanted[] = {
    {"LinkToAFile",
     [](const std::string& temp, const std::string& victim) {
       std::ofstream(victim) << "precious";
       std::filesystem::create_symlink(victim, temp);
     }},
    {"DanglingLink",
     [](const std::string& temp, const std::string& victim) {
       // The target is never created, so a save that wrote through the link would bring it into
       // being, which the type comparison in the test detects.
       std::filesystem::create_symlink(victim, temp);
     }},
    {"LinkToAFolder",
     [](const std::string& temp, const std::string& victim) {
       std::filesystem::create_directory(victim);
       std::filesystem::create_directory_symlink(victim, temp);
     }},
    {"LeftoverOfAKilledSave",
     [](const std::string& temp, const std::string&) { std::ofstream(temp) << "{\"half\": "; }},
    {"EmptyFolder",
     [](const std::string& temp, const std::string&) { std::filesystem::create_directory(temp); }},
    {"FolderWithAFile",
     [](const std::string& temp, const std::string&) {
       // A plain remove fails on a folder that is not empty, so this asks more of the store than
       // the empty folder above.
       std::filesystem::create_directory(temp);
       std::ofstream(temp + "/inside.txt") << "not the game's";
     }},
};

class SaveStorePlantedTemp : public testing::StoreTest,
                             public ::testing::WithParamInterface<PlantedTemp> {};

TEST_P(SaveStorePlantedTemp, ASaveWritesAFileOfItsOwnAndLeavesTheTargetAlone) {
  std::string path = PathOf("save.json");
  std::string victim = PathOf("victim");
  GetParam().plant(path + ".tmp", victim);
  std::error_code ec;
  // Reads the type without following links. Where the case creates no victim this is not_found,
  // and it must still be so after the save.
  auto victimBefore = std::filesystem::symlink_status(victim, ec).type();
  std::string victimText = ReadFile(victim);
  LogCapture log;
  SaveStore store(path);
  store.SaveInt("a", 1);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
  // Looks at the name itself and not through it: if the planted link had been renamed into place,
  // its type would be symlink here.
  EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::regular);
  EXPECT_EQ(SaveStore(path).LoadInt("a", 0), 1);
  EXPECT_EQ(std::filesystem::symlink_status(victim, ec).type(), victimBefore);
  EXPECT_EQ(ReadFile(victim), victimText);
  // ReadFile gives empty text for a folder, so the comparison above could not reveal a file
  // written inside it.
  if (victimBefore == std::filesystem::file_type::directory) {
    EXPECT_TRUE(std::filesystem::is_empty(victim));
  }
}

INSTANTIATE_TEST_SUITE_P(Names, SaveStorePlantedTemp, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
