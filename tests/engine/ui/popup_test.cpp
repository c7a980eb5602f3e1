/*
 * Follows popups from template text to removal. SetUp stores two templates, and the tests show
 * them by name through Popup's static calls, then read the shared visible list back as names.
 * Showing appends to that list or moves a popup to its end, while hiding or destroying takes the
 * popup off. Destruction needs a frame to pass, so the tests run Frames before checking its
 * effects.
 */
#include "engine/ui/popup.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/data/data_loader.h"
#include "engine/ui/popup_link.h"
#include "engine/ui/ui_fixture.h"

namespace ink::test {
namespace {

// Counts the creation hooks of a popup's content.
class PopupProbe : public Component {
  INK_OBJECT(PopupProbe, Component)
 public:
  void OnCreated() override { created++; }
  void OnDestroyed() override { destroyed++; }
  static inline int created = 0;
  static inline int destroyed = 0;
};
// The template text in SetUp refers to this type by its name as a string, so a rename has to be
// made there too.
INK_TYPE(PopupProbe, Component) {}

class PopupTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The counters are static and outlive each test's world. Zeroing them before the templates are
    // added means a later count of 1 also proves that storing a template runs no creation hook.
    PopupProbe::created = PopupProbe::destroyed = 0;
    DataLoader::AddTemplateText(
        R"({"name": "WinPopup", "active": false,
            "components": [{"type": "Popup", "destroyOnHide": true}],
            "children": [{"name": "Panel", "components": [{"type": "PopupProbe"}]}]})",
        "WinPopup", "WinPopup.json", db);
    DataLoader::AddTemplateText(R"({"name": "Plain"})", "Plain", "Plain.json", db);
  }
  // Keeps the order of the list. Two clones of one template give equal names.
  std::vector<std::string> VisibleNames() {
    std::vector<std::string> out;
    for (Popup* p : Popup::Visible()) out.push_back(p->TemplateName());
    return out;
  }
};

TEST_F(PopupTest, CreateAndShowClonesUnderThePopupRootAndListsItVisible) {
  SceneObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<PopupRoot>();
  Popup* p = Popup::CreateAndShow("WinPopup");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Object().Parent(), canvas);
  EXPECT_TRUE(p->Object().ActiveSelf());  // the template is stored hidden; showing activates it
  EXPECT_TRUE(p->IsVisible());
  EXPECT_EQ(PopupProbe::created, 1);
  EXPECT_EQ(VisibleNames(), std::vector<std::string>{"WinPopup"});
}

TEST_F(PopupTest, ATemplateWithoutAPopupGetsOneAndUnknownNamesShowNothing) {
  Popup* p = Popup::CreateAndShow("Plain");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Object().Parent(), nullptr);  // no popup root in this scene: at the root
  EXPECT_EQ(Popup::CreateAndShow("NoSuchPopup"), nullptr);
  EXPECT_TRUE(log.Contains("no popup template named 'NoSuchPopup'"));
  EXPECT_EQ(VisibleNames(), std::vector<std::string>{"Plain"});
}

TEST_F(PopupTest, HideAllHidesInShownOrderAndDestroysAtTheEndOfTheFrame) {
  Popup* a = Popup::CreateAndShow("WinPopup");
  Popup* b = Popup::CreateAndShow("Plain");
  Popup* c = Popup::CreateAndShow("WinPopup");
  // Changes this clone only; the first WinPopup keeps the template's true and is destroyed on
  // hiding.
  c->destroyOnHide = false;
  std::vector<std::string> hidden;
  for (Popup* p : {a, b, c})
    p->onHide.AddListener([&hidden, p](const Value&) { hidden.push_back(p->TemplateName()); });
  a->Show();  // shown again: moves to the end of the list
  EXPECT_EQ(VisibleNames(), (std::vector<std::string>{"Plain", "WinPopup", "WinPopup"}));
  // Refs turn false once their popup is destroyed, so they can still be tested after the frame,
  // when the raw pointer a must not be used.
  Ref<Popup> aRef(a), cRef(c);
  Popup::HideAll();
  EXPECT_EQ(hidden, (std::vector<std::string>{"Plain", "WinPopup", "WinPopup"}));
  EXPECT_TRUE(Popup::Visible().empty());
  EXPECT_FALSE(c->Object().ActiveSelf());
  EXPECT_TRUE(aRef);  // destroyed at the end of the frame, not at once
  Frames(1);
  EXPECT_FALSE(aRef);
  EXPECT_TRUE(cRef);
  // The one count comes from a: c is kept, and Plain has no probe.
  EXPECT_EQ(PopupProbe::destroyed, 1);
  c->Hide();  // hiding a hidden popup does nothing
  EXPECT_EQ(hidden.size(), 3u);
}

TEST_F(PopupTest, ADestroyedPopupLeavesTheVisibleList) {
  Popup* p = Popup::CreateAndShow("WinPopup");
  // Destroyed without Hide, so leaving the list must not depend on hiding first.
  world->Destroy(&p->Object());
  Frames(1);
  EXPECT_TRUE(Popup::Visible().empty());
}

TEST_F(PopupTest, APopupLinkNamesItsTemplateInData) {
  DataLoader::LoadAssetsText(
      R"({"assets": [{"name": "NewSkinPopUp", "type": "PopupLink",
                      "fields": {"TemplateName": "WinPopup"}}]})",
      "links.json", db);
  auto* link = db.Get<PopupLink>("NewSkinPopUp");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->TemplateName, "WinPopup");
  EXPECT_NE(Popup::CreateAndShow(link->TemplateName), nullptr);
}

}  // namespace
}  // namespace ink::test
