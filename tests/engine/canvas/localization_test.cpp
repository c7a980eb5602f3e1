// Language files read from a folder: each language is declared once.

#include "engine/canvas/localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/world_fixture.h"

namespace ink {
namespace {

// Cases write small language files into a folder of their own, load the whole folder at once and
// check the languages, the text or the error that results.
class LocalizationFolder : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // An ofstream does not create missing folders and Write does not check its stream, so without
    // this the files would silently not exist.
    std::filesystem::create_directories(folder());
  }
  std::string folder() const { return (tempDir / "localization").string(); }
  // Both values go into the JSON unescaped, so neither may hold a quote or a backslash.
  void Write(const std::string& name, const std::string& code, const std::string& coins) {
    std::ofstream(folder() + "/" + name)
        << R"({"language": ")" << code << R"(", "strings": {"coins": ")" << coins << "\"}}";
  }
};

TEST_F(LocalizationFolder, EachFileAddsItsLanguage) {
  Write("en.json", "en", "Coins");
  Write("fr.json", "fr", "Pièces");
  Localization::LoadFolder(folder());
  EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(Localization::Get("coins"), "Coins");
}

// Both used to load, the later file silently replacing the earlier one's strings.
TEST_F(LocalizationFolder, TwoFilesDeclaringOneLanguageAreAnErrorNamingBoth) {
  Write("en.json", "en", "Coins");
  Write("english.json", "en", "Money");
  // Stays empty if LoadFolder throws nothing, which fails the comparison below.
  std::string message;
  try {
    Localization::LoadFolder(folder());
  } catch (const DataError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, folder() + "/english.json: $.language: \"en\" is declared by " + folder() +
                         "/en.json too");
}

}  // namespace
}  // namespace ink
