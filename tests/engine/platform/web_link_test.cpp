// Opening web links: only http(s) addresses, handed to the opener as one argument without a
// shell, or only recorded.

#include "engine/platform/web_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/world_fixture.h"

namespace ink {
namespace {

class WebLinkTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    WebLink::ClearOpened();
    WebLink::SetRecording(true);
  }
  void TearDown() override {
    WebLink::SetOpener("xdg-open");
    WebLink::SetRecording(true);
    WorldTest::TearDown();
  }
};

TEST_F(WebLinkTest, RecordingModeRecordsWithoutStartingAnything) {
  EXPECT_TRUE(WebLink::Open("https://example.org/a?id=1"));
  EXPECT_EQ(WebLink::Opened(), std::vector<std::string>{"https://example.org/a?id=1"});
}

TEST_F(WebLinkTest, AddressesThatAreNotPlainWebLinksAreRefused) {
  for (const char* bad :
       {"file:///etc/passwd", "-x https://a", "https://a b", "javascript:x", "https://a\n", ""}) {
    EXPECT_FALSE(WebLink::Open(bad)) << bad;
  }
  EXPECT_TRUE(WebLink::Opened().empty());
  EXPECT_TRUE(log.Contains("Web link refused"));
}

// The address reaches the opener as one argument, untouched: shell syntax in it does nothing.
TEST_F(WebLinkTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  std::filesystem::path out = tempDir / "argv.txt";
  std::filesystem::path marker = tempDir / "pwned";
  std::filesystem::path opener = tempDir / "opener.sh";
  {
    std::ofstream s(opener);
    s << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '"
      << out.string() << ".part' '" << out.string() << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  WebLink::SetRecording(false);
  WebLink::SetOpener(opener.string());
  std::string url = "https://example.org/?id=a;touch${IFS}" + marker.string() + "&b=$(id)";
  ASSERT_TRUE(WebLink::Open(url));
  // The opener runs detached; wait for its output file (a wait, not a timing check).
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace ink
