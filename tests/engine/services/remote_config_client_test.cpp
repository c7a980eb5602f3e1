// The simulated remote configuration: requests finish on worker threads ("Thread" in the suite
// name: CI runs it under ThreadSanitizer), fetched values come from the local file.

#include "engine/services/remote_config_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "support/world_fixture.h"

namespace ink::services {
namespace {

// Fetches a small JSON file through RemoteConfigClient and checks which source each value comes
// from. A test writes the file before calling Run, since SetUp only names its path. Run sets the
// defaults, then fetches, with a Join after each so that both workers have finished before a value
// is read.
class RemoteConfigThreadTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CallRecorder::SetLogPath("-");
    file = (tempDir / "remote.json").string();
    client.settings.fetchFile = file;
  }
  /// Sets defaults and fetches, waiting for both workers.
  void Run(bool& ok) {
    std::atomic<bool> defaultsOnWorker{false};
    auto main = std::this_thread::get_id();
    client.SetDefaultsAsync({{"start_ads_level", 3LL}, {"name", std::string("local")}},
                            [&](bool) { defaultsOnWorker = std::this_thread::get_id() != main; });
    client.Join();
    EXPECT_TRUE(defaultsOnWorker);
    // A plain bool is enough for ok: the worker writes it, and Join returns before the test reads
    // it.
    client.FetchAndActivateAsync([&](bool fetched, bool) { ok = fetched; });
    client.Join();
  }
  RemoteConfigClient client;
  std::string file;
};

TEST_F(RemoteConfigThreadTest, FetchedValuesWinOverDefaultsAndUnfetchedKeysKeepTheirDefault) {
  std::ofstream(file) << R"({"start_ads_level": 5, "ratio": 0.25, "flag": true})";
  bool ok = false;
  Run(ok);
  EXPECT_TRUE(ok);
  // The default 3 gives way to the file's 5; "name" is not in the file and stays "local"; "other"
  // is in neither, so its source is Static.
  EXPECT_EQ(client.GetValue("start_ads_level").LongValue(), 5);
  EXPECT_EQ(client.GetValue("start_ads_level").Source(), ValueSource::Remote);
  EXPECT_EQ(client.GetValue("name").StringValue(), "local");
  EXPECT_EQ(client.GetValue("name").Source(), ValueSource::Default);
  EXPECT_DOUBLE_EQ(client.GetValue("ratio").DoubleValue(), 0.25);
  EXPECT_TRUE(client.GetValue("flag").BooleanValue());
  EXPECT_EQ(client.GetValue("other").Source(), ValueSource::Static);
}

TEST_F(RemoteConfigThreadTest, AMissingOrBrokenFileFailsTheFetchAndKeepsTheDefaults) {
  std::ofstream(file) << "{ not json";
  // Starts true so that the false below can only come from the callback.
  bool ok = true;
  Run(ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(client.GetValue("start_ads_level").LongValue(), 3);
}

TEST_F(RemoteConfigThreadTest, AValueOfTheWrongTypeFailsItsTypedRead) {
  std::ofstream(file) << R"({"start_ads_level": "many"})";
  bool ok = false;
  Run(ok);
  // The text "many" has replaced the default 3, and a typed read throws instead of going back to
  // 3.
  EXPECT_THROW(client.GetValue("start_ads_level").LongValue(), ServiceError);
  EXPECT_THROW(client.GetValue("start_ads_level").BooleanValue(), ServiceError);
}

}  // namespace
}  // namespace ink::services
