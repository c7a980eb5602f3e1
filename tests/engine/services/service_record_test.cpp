// The event log holds whole lines only: a write a full disk cuts short is taken back, and a line
// an earlier run left torn is ended before the next event, so no event is lost to a reader.

#include "engine/services/service_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/service_clients.h"
#include "support/special_files.h"
#include "support/world_fixture.h"

namespace ink::services {
namespace {

class ServiceRecordTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    path = (tempDir / "service_events.jsonl").string();
  }
  void TearDown() override {
    CallRecorder::SetLogPath("-");
    test::WorldTest::TearDown();
  }
  std::string Text() const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::string path;
  ServiceClients clients;
};

TEST_F(ServiceRecordTest, AnEventAfterATornLineStartsALineOfItsOwn) {
  std::ofstream(path) << R"({"n":1,"call":"Whole"})"
                      << "\n"
                      << R"({"n":2,"ca)";
  CallRecorder::SetLogPath(path);
  clients.byteBrew.StopTracking();
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u) << Text();
  EXPECT_EQ(lines[0], R"({"n":1,"call":"Whole"})");
  EXPECT_EQ(lines[1], R"({"n":2,"ca)") << "the torn line stays torn, alone";
  EXPECT_EQ(nlohmann::json::parse(lines[2])["call"], "StopTracking");
  EXPECT_EQ(Text().back(), '\n');
}

// A full disk: the file may grow by a few bytes only, so the event's line is cut short.
TEST_F(ServiceRecordTest, AWriteCutShortIsTakenBackWhole) {
  std::string before = R"({"n":1,"call":"Whole"})"
                       "\n";
  std::ofstream(path) << before;
  CallRecorder::SetLogPath(path);
  int exit = ::test::RunWithFileLimit(before.size() + 10, [&] {
    clients.byteBrew.StopTracking();
    return 0;
  });
  ASSERT_EQ(exit, 0);
  EXPECT_EQ(Text(), before);
  clients.byteBrew.StopTracking();  // the disk has room again
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << Text();
  EXPECT_EQ(nlohmann::json::parse(lines[1])["call"], "StopTracking");
}

TEST_F(ServiceRecordTest, AFifoNobodyReadsAtTheLogPathIsSkippedWithoutWaiting) {
  ASSERT_NO_FATAL_FAILURE(::test::Plant(::test::Planted::kFifo, path));
  CallRecorder::SetLogPath(path);
  clients.byteBrew.StopTracking();
  EXPECT_EQ(clients.byteBrew.Recorder().Count("StopTracking"), 1);
  EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace ink::services
