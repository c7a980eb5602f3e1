// Every localized label of the screens fits its box with a margin, in every language: the text
// is drawn with the game's font and measured against the box the layout gives it.

#include "support/label_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/font.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kData = INKGUARD_DATA_DIR;

json Read(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in);
}

struct Label {
  std::string where;  // template/object path
  std::string key;
  float fontSize;
  float width, height;  // of its box, in canvas units
};

// The box of a RectTransform inside a parent box (anchors stretch, size delta adds).
void BoxOf(const json& rect, float parentW, float parentH, float& w, float& h) {
  w = parentW * (rect["anchorMax"][0].get<float>() - rect["anchorMin"][0].get<float>()) +
      rect["sizeDelta"][0].get<float>();
  h = parentH * (rect["anchorMax"][1].get<float>() - rect["anchorMin"][1].get<float>()) +
      rect["sizeDelta"][1].get<float>();
}

const json* ComponentOf(const json& o, const char* type) {
  if (!o.contains("components")) return nullptr;
  for (const json& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

void Collect(const json& o, const std::string& path, float parentW, float parentH,
             std::vector<Label>& out) {
  float w = parentW, h = parentH;
  if (const json* rect = ComponentOf(o, "RectTransform")) BoxOf(*rect, parentW, parentH, w, h);
  if (o.contains("scale")) {
    w *= o["scale"][0].get<float>();
    h *= o["scale"][1].get<float>();
  }
  std::string here = path + "/" + o.value("name", "?");
  const json* text = ComponentOf(o, "CanvasText");
  const json* localized = ComponentOf(o, "TextLocalized");
  if (text && localized)
    out.push_back(
        {here, (*localized)["m_StringReference"]["key"], text->value("fontSize", 40.0f), w, h});
  if (o.contains("children"))
    for (const json& child : o["children"]) Collect(child, here, w, h, out);
}

// The screens' labels: every template under templates/ui, laid out on the 720 x 1280 canvas.
std::vector<Label> ScreenLabels() {
  std::vector<Label> out;
  for (const auto& entry : fs::directory_iterator(kData + "/templates/ui"))
    if (entry.path().extension() == ".json") Collect(Read(entry.path()), "", 720, 1280, out);
  return out;
}

// Placeholders filled with wide digits, as a real count would fill them.
std::string Filled(std::string text) {
  for (size_t at; (at = text.find('{')) != std::string::npos;) {
    size_t end = text.find('}', at);
    if (end == std::string::npos) break;
    text.replace(at, end - at + 1, "888");
  }
  return text;
}

class LabelFit : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { Font::Shutdown(); }
};

TEST_P(LabelFit, EveryLabelFitsItsBoxWithAMargin) {
  Font::SetPath(Font::kDefaultPath);
  if (!Font::Available()) GTEST_SKIP() << "the font is not installed";
  json strings = Read(kData + "/localization/" + GetParam() + ".json")["strings"];
  std::vector<Label> labels = ScreenLabels();
  ASSERT_FALSE(labels.empty());
  for (const Label& l : labels) {
    ASSERT_TRUE(strings.contains(l.key)) << l.where << ": no text for " << l.key;
    std::string misfit = ::test::LabelMisfit(Filled(strings[l.key]), l.fontSize, l.width, l.height);
    EXPECT_EQ(misfit, "") << l.where;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFit, ::testing::Values("en", "pt"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ink
