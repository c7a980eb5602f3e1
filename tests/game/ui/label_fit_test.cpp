// Every localized label of the screens fits its box with a margin, in every language: the text
// is drawn with the game's font and measured against the box the layout gives it.

#include "support/label_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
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

struct Box {
  float x, y, width, height;  // canvas units, y up
};

struct Label {
  std::string where;                // template/object path
  std::string key;                  // localized: the string's key; else empty
  std::string text;                 // not localized: the template set in data
  std::map<int, std::string> ints;  // placeholder -> the integer variable that fills it
  float fontSize;
  Box box;
  std::vector<Box> siblings;  // the boxes beside it under the same parent
};

// Element i of the pair `key` of `o`, or `otherwise` when it has none.
float At(const json& o, const char* key, int i, float otherwise) {
  return o.contains(key) && o[key].is_array() ? o[key][i].get<float>() : otherwise;
}

const json* ComponentOf(const json& o, const char* type) {
  if (!o.contains("components")) return nullptr;
  for (const json& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The box of a RectTransform inside a parent box, as the canvas lays it out: anchors stretch,
// the size delta adds, the pivot sits at the anchored position, a scale grows it about the pivot.
Box BoxOf(const json& o, const Box& parent) {
  const json* rect = ComponentOf(o, "RectTransform");
  if (!rect) return parent;
  const json& r = *rect;
  float size[2], low[2];
  const float at[2] = {parent.x, parent.y}, span[2] = {parent.width, parent.height};
  for (int i = 0; i < 2; ++i) {
    float aMin = At(r, "anchorMin", i, 0.5f), aMax = At(r, "anchorMax", i, 0.5f);
    float pivot = At(r, "pivot", i, 0.5f), scale = At(o, "scale", i, 1);
    size[i] = span[i] * (aMax - aMin) + At(r, "sizeDelta", i, 100);
    float pivotAt =
        at[i] + span[i] * (aMin + (aMax - aMin) * pivot) + At(r, "anchoredPosition", i, 0);
    size[i] *= scale;
    low[i] = pivotAt - pivot * size[i];
  }
  return {low[0], low[1], size[0], size[1]};
}

std::map<int, std::string> IntsOf(const json& source) {
  std::map<int, std::string> out;
  for (const json& v : source.value("intVariables", json::array()))
    out[v["key"].get<int>()] = v["variable"].get<std::string>();
  return out;
}

// Texts that code sets on a label of a template, as templates of their largest filling.
const std::map<std::string, Label> kSetInCode = {
    // A level card shows "LV" and its level's number.
    {"/LevelCardTemplate/Label", {"", "", "LV{0}", {{0, "CurrentLevel"}}, 0, {}, {}}},
};

// `siblings`: the boxes of the objects beside `o` under its parent.
void Collect(const json& o, const std::string& path, const Box& parent,
             const std::vector<Box>& siblings, std::vector<Label>& out) {
  Box box = BoxOf(o, parent);
  std::string here = path + "/" + o.value("name", "?");
  const json* text = ComponentOf(o, "CanvasText");
  const json* localized = ComponentOf(o, "TextLocalized");
  const json* fixed = ComponentOf(o, "TextFromScriptable");
  if (text && (localized || fixed || kSetInCode.count(here))) {
    Label l = kSetInCode.count(here) ? kSetInCode.at(here) : Label{};
    l.where = here;
    if (localized) l.key = (*localized)["m_StringReference"]["key"], l.ints = IntsOf(*localized);
    if (fixed) l.text = fixed->value("text", ""), l.ints = IntsOf(*fixed);
    l.fontSize = text->value("fontSize", 40.0f);
    l.box = box;
    l.siblings = siblings;
    out.push_back(l);
  }
  const json children = o.value("children", json::array());
  std::vector<Box> boxes;
  for (const json& child : children) boxes.push_back(BoxOf(child, box));
  for (size_t i = 0; i < children.size(); ++i) {
    std::vector<Box> others = boxes;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    Collect(children[i], here, box, others, out);
  }
}

// The screens' labels: every template under templates/ui, laid out on the 720 x 1280 canvas.
std::vector<Label> ScreenLabels() {
  std::vector<Label> out;
  for (const auto& entry : fs::directory_iterator(kData + "/templates/ui"))
    if (entry.path().extension() == ".json")
      Collect(Read(entry.path()), "", {0, 0, 720, 1280}, {}, out);
  return out;
}

// The largest value each number shown in a label plausibly reaches.
const std::map<std::string, int> kLargest = {
    {"Coins", 99999}, {"CurrentLevel", 9999}, {"GameCountdown", 5},  // it counts down from 5
};

// The template with every placeholder filled by the largest value of its variable; empty with
// `error` set for a placeholder without one.
std::string Filled(std::string text, const Label& l, std::string& error) {
  for (size_t at; (at = text.find('{')) != std::string::npos;) {
    size_t end = text.find('}', at);
    if (end == std::string::npos) break;
    int key = std::stoi(text.substr(at + 1, end - at - 1));
    auto variable = l.ints.find(key);
    auto largest = variable == l.ints.end() ? kLargest.end() : kLargest.find(variable->second);
    if (largest == kLargest.end()) {
      error = "no largest value for placeholder {" + std::to_string(key) + "}";
      return "";
    }
    text.replace(at, end - at + 1, std::to_string(largest->second));
  }
  return text;
}

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LabelFit : public ::testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { Font::Shutdown(); }
};

// Numbers are filled in at the largest values they plausibly reach.
TEST_P(LabelFit, EveryLabelFitsItsBoxWithAMargin) {
  Font::SetPath(Font::kDefaultPath);
  if (!Font::Available()) GTEST_SKIP() << "the font is not installed";
  json strings = Read(kData + "/localization/" + GetParam() + ".json")["strings"];
  std::vector<Label> labels = ScreenLabels();
  ASSERT_FALSE(labels.empty());
  for (const Label& l : labels) {
    std::string text = l.text;
    if (!l.key.empty()) {
      ASSERT_TRUE(strings.contains(l.key)) << l.where << ": no text for " << l.key;
      text = strings[l.key];
    }
    std::string error;
    std::string shown = Filled(text, l, error);
    ASSERT_EQ(error, "") << l.where;
    EXPECT_EQ(::test::LabelMisfit(shown, l.fontSize, l.box.width, l.box.height), "") << l.where;
  }
}

// A number grows with its value: the box that holds it at its largest keeps clear of what lies
// beside it (the coin counter of the "+50" button), so the digits never run into it.
TEST(NumberLabels, KeepClearOfTheirNeighbours) {
  std::set<std::string> shown, found;
  for (const Label& l : ScreenLabels()) {
    found.insert(l.where);
    if (l.ints.empty()) continue;
    for (const auto& [key, variable] : l.ints) shown.insert(variable);
    for (const Box& other : l.siblings)
      EXPECT_FALSE(Overlap(l.box, other))
          << l.where << " (" << l.box.x << ".." << l.box.x + l.box.width << ", " << l.box.y << ".."
          << l.box.y + l.box.height << ") runs into a box at " << other.x << ".."
          << other.x + other.width << ", " << other.y << ".." << other.y + other.height;
  }
  for (const auto& [variable, largest] : kLargest)
    EXPECT_TRUE(shown.count(variable)) << "no label shows " << variable;
  for (const auto& [where, label] : kSetInCode) EXPECT_TRUE(found.count(where)) << where;
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFit, ::testing::Values("en", "pt"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ink
