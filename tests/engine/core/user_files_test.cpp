// The one reader and the one writer of files the game is pointed at.

#include "engine/core/user_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/special_files.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

class UserFilesTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "inkguard-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    if (reader >= 0) ::close(reader);
    fs::remove_all(dir);
  }
  static std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Everything in the folder but `keep`: what a write left behind beside its target.
  std::vector<std::string> Leftovers(const std::vector<std::string>& keep) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) out.push_back(name);
    }
    return out;
  }
  fs::path dir;
  int reader = -1;  // the read end of a FIFO a case planted
};

struct RefusedCase {
  const char* name;
  test::Planted kind;
  FileRead result;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class UserFilesRefused : public UserFilesTest, public ::testing::WithParamInterface<RefusedCase> {};

// Each is refused at once, by what it is: a FIFO without a writer would otherwise wait forever.
TEST_P(UserFilesRefused, AnythingButARegularFileIsRefusedAtOnceSayingWhatItIs) {
  if (GetParam().kind == test::Planted::kDevice && !test::MayMakeDevices())
    GTEST_SKIP() << "only root may make a device node";
  fs::path at = dir / "data.json";
  ASSERT_NO_FATAL_FAILURE(test::Plant(GetParam().kind, at));
  std::string bytes = "left from before", why;
  EXPECT_EQ(ReadUserFile(at.string(), bytes, why), GetParam().result);
  EXPECT_EQ(why, std::string("not a regular file (") + test::KindText(GetParam().kind) + ")");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UserFilesRefused,
    ::testing::Values(RefusedCase{"Fifo", test::Planted::kFifo, FileRead::kNotRegular},
                      RefusedCase{"LinkToFifo", test::Planted::kLinkToFifo, FileRead::kNotRegular},
                      RefusedCase{"Folder", test::Planted::kFolder, FileRead::kFolder},
                      RefusedCase{"Device", test::Planted::kDevice, FileRead::kNotRegular}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserFilesTest, ARegularFileIsReadWholeDirectlyOrThroughALink) {
  // Larger than one read, with a NUL inside: nothing is cut at a size or at a character.
  std::string text(200000, 'x');
  text[100] = '\0';
  std::ofstream(dir / "big.bin", std::ios::binary) << text;
  fs::create_symlink(dir / "big.bin", dir / "link.bin");
  for (const char* name : {"big.bin", "link.bin"}) {
    std::string bytes = "left from before", why;
    ASSERT_EQ(ReadUserFile((dir / name).string(), bytes, why), FileRead::kRead) << why;
    EXPECT_EQ(bytes, text) << name;
  }
}

TEST_F(UserFilesTest, NothingThereIsMissingAndSaysWhy) {
  std::ofstream(dir / "file") << "a file, not a folder";
  for (const char* name : {"none.json", "file/inside.json"}) {
    std::string bytes, why;
    EXPECT_EQ(ReadUserFile((dir / name).string(), bytes, why), FileRead::kMissing) << name;
    EXPECT_FALSE(why.empty());
  }
}

// What a case leaves at the path and how to read back what the write reached there.
struct Written {
  fs::file_type after;
  std::function<std::string()> readBack;  // null: nothing to read back (a device, a refusal)
};

struct WriteCase {
  const char* name;
  // Makes what stands at `at` before the write.
  std::function<Written(UserFilesTest& t, const fs::path& at)> plant;
  const char* why;  // empty: the write succeeds
};
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << c.name;
}

class UserFilesWrite : public UserFilesTest, public ::testing::WithParamInterface<WriteCase> {};

const WriteCase kWriteCases[] = {
    {"Nothing",
     [](UserFilesTest&, const fs::path& at) {
       return Written{fs::file_type::regular, [at] { return UserFilesTest::Text(at); }};
     },
     ""},
    {"RegularFile",
     [](UserFilesTest&, const fs::path& at) {
       std::ofstream(at) << "an old report, longer than the new one";
       return Written{fs::file_type::regular, [at] { return UserFilesTest::Text(at); }};
     },
     ""},
    {"LinkToAFile",
     [](UserFilesTest&, const fs::path& at) {
       fs::path target = at.string() + ".real";
       std::ofstream(target) << "an old report, longer than the new one";
       fs::create_symlink(target, at);
       return Written{fs::file_type::symlink, [target] { return UserFilesTest::Text(target); }};
     },
     ""},
    {"FifoWithAReader",
     [](UserFilesTest& t, const fs::path& at) {
       EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
       int fd = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
       t.reader = fd;
       return Written{fs::file_type::fifo, [fd] {
                        char buffer[256];
                        ssize_t n = ::read(fd, buffer, sizeof buffer);
                        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
                      }};
     },
     ""},
    {"FifoWithoutAReader",
     [](UserFilesTest&, const fs::path& at) {
       EXPECT_EQ(::mkfifo(at.c_str(), 0600), 0);
       return Written{fs::file_type::fifo, nullptr};
     },
     "a FIFO that nobody reads"},
    {"Folder",
     [](UserFilesTest&, const fs::path& at) {
       fs::create_directory(at);
       return Written{fs::file_type::directory, nullptr};
     },
     "it is a folder"},
    {"LinkToAFolder",
     [](UserFilesTest&, const fs::path& at) {
       fs::create_directory(at.string() + ".real");
       fs::create_directory_symlink(at.string() + ".real", at);
       return Written{fs::file_type::symlink, nullptr};
     },
     "Is a directory"},
    {"Device",
     [](UserFilesTest&, const fs::path& at) {
       EXPECT_EQ(::mknod(at.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
       return Written{fs::file_type::character, nullptr};
     },
     ""},
};

TEST_P(UserFilesWrite, ReplacesOnlyARegularFileAndLeavesAnythingElseWhatItIs) {
  const WriteCase& c = GetParam();
  if (std::string(c.name) == "Device" && !test::MayMakeDevices())
    GTEST_SKIP() << "only root may make a device node";
  fs::path at = dir / "out.json";
  Written w = c.plant(*this, at);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(WriteUserFile(at.string(), "{\"n\": 1}\n"), c.why);
  EXPECT_EQ(fs::symlink_status(at).type(), w.after);
  if (w.readBack) {
    EXPECT_EQ(w.readBack(), "{\"n\": 1}\n");
  }
  EXPECT_EQ(Leftovers({"out.json", "out.json.real"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserFilesWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A reader that opens the old file before the write keeps reading it whole: the new one is a
// file of its own renamed onto the path, never the old one rewritten in place.
TEST_F(UserFilesTest, ReplacingAFileNeverRewritesTheOldOneInPlace) {
  fs::path at = dir / "shot.png";
  std::ofstream(at) << "the old picture";
  std::ifstream old(at);
  EXPECT_EQ(ReplaceFile(at.string(), "new", true), "");
  std::string seen((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "the old picture");
  EXPECT_EQ(Text(at), "new");
}

// A write that fails part way (a full disk) leaves the old file whole and nothing beside it.
TEST_F(UserFilesTest, AWriteCutShortLeavesTheOldFileWholeAndNothingBesideIt) {
  fs::path at = dir / "report.json";
  std::ofstream(at) << "the old report";
  int failed = test::RunWithFileLimit(4, [&] {
    return WriteUserFile(at.string(), "a new report, longer than the limit").empty() ? 0 : 1;
  });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Text(at), "the old report");
  EXPECT_EQ(Leftovers({"report.json"}), std::vector<std::string>{});
}

// A replaced file gets the mode any new file of the user's would: the umask decides, so a
// player who keeps their files private keeps their saves private, and others stay readable.
TEST_F(UserFilesTest, AReplacedFileTakesItsModeFromTheUmask) {
  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << mask);
    fs::path at = dir / "save.json";
    mode_t before = ::umask(mask);
    std::string why = ReplaceFile(at.string(), "{}", false);
    ::umask(before);
    ASSERT_EQ(why, "");
    struct stat st {};
    ASSERT_EQ(::stat(at.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
  }
}

}  // namespace
}  // namespace ink
