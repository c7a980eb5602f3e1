/*
 * Builds a small game in memory, where a test sends a signal as a button would and then looks at
 * the variables, popups, store and recorded service calls. Templates and assets go into the
 * registry first, then the scene objects are created around them, and the start-up work is run to
 * its end before the test body begins. Tests and game code share the same variable assets, so a
 * value set through a helper is the one the listeners read. Ad results arrive later than the
 * signal that asks for them, so a test chooses the outcome with NextAd, sends the signal, and
 * calls Settle before checking the effect.
 */
#pragma once
// A game ready for its screens: the registry with the game's variables, three levels and three
// skins, the signal dispatcher and the four screen listeners, the level controller, and the SDK
// with its simulated ads service started and a rewarded ad loaded.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/data_loader.h"
#include "engine/render/sprite.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"
#include "engine/ui/popup.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "framework/ui_listeners.h"
#include "game/game_content.h"
#include "game/level.h"
#include "game/player_skin.h"
#include "game/ui/store_listeners.h"
#include "game/ui/ui_end_game_listeners.h"
#include "game/ui/ui_game_listeners.h"
#include "game/ui/ui_global_listeners.h"
#include "game/ui_select_group.h"
#include "sdk/sdk_fixture.h"

namespace ink::test {

using ink::services::ShowSettings;

// Tests count on these starting values: 100 coins, level counter 1, SkinCat selected and two skins
// locked. The levels are listed out of order on purpose for tests of sorting, and all three share
// the same two templates.
inline const char* kScreenAssets = R"({"assets": [
  {"name": "CurrentLevel", "type": "IntVariable", "fields": {"value": 1}},
  {"name": "GameCountdown", "type": "IntVariable", "fields": {"value": 0}},
  {"name": "GameStars", "type": "IntVariable", "fields": {"value": 0}},
  {"name": "SavedLevel", "type": "IntVariable", "fields": {"value": 1}},
  {"name": "Coins", "type": "IntVariable", "fields": {"value": 100}},
  {"name": "IsVictory", "type": "BoolVariable", "fields": {"value": false}},
  {"name": "NewSkinSprite", "type": "SpriteVariable", "fields": {"value": ""}},
  {"name": "NewSkinPopUp", "type": "PopupLink", "fields": {"TemplateName": "NewSkinPopup"}},
  {"name": "Dot", "type": "Sprite", "fields": {"shape": "circle"}},
  {"name": "CatStore", "type": "Sprite", "fields": {"shape": "box"}},
  {"name": "FrogStore", "type": "Sprite", "fields": {"shape": "box"}},
  {"name": "OwlStore", "type": "Sprite", "fields": {"shape": "box"}},
  {"name": "SkinCat", "type": "PlayerSkin", "fields": {"_state": "selected", "StoreImage": "CatStore",
    "Mouths": {"happy": "Dot", "pain": "Dot", "sad": "CatStore", "smile": "Dot"},
    "Body": ["Dot"], "Bumps": "Dot", "Wiskers": "Dot"}},
  {"name": "SkinFrog", "type": "PlayerSkin", "fields": {"_state": "locked", "StoreImage": "FrogStore",
    "Mouths": {"happy": "Dot", "pain": "Dot", "sad": "Dot", "smile": "Dot"}, "Body": ["Dot"]}},
  {"name": "SkinOwl", "type": "PlayerSkin", "fields": {"_state": "locked", "StoreImage": "OwlStore",
    "Mouths": {"happy": "Dot", "pain": "Dot", "sad": "Dot", "smile": "Dot"}, "Body": ["Dot"]}},
  {"name": "SkinGroup", "type": "UISelectGroup",
   "fields": {"_items": ["SkinCat", "SkinFrog", "SkinOwl"], "uniqueStates": ["selected"]}},
  {"name": "Level 3", "type": "Level", "fields": {"number": 3, "LevelTemplate": "Content", "TipTemplate": "Tip"}},
  {"name": "Level 1", "type": "Level", "fields": {"number": 1, "LevelTemplate": "Content", "TipTemplate": "Tip"}},
  {"name": "Level 2", "type": "Level", "fields": {"number": 2, "LevelTemplate": "Content", "TipTemplate": "Tip"}}
]})";

class ScreenTest : public sdk::test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Signal streams are static and outlive a test, so whatever is still registered from an
    // earlier one is dropped before new listeners are added.
    UISignalStream::ResetAll();
    // Both stores are pointed at the test's temporary folder before any game object exists, so
    // nothing is read from or written to a real save.
    SaveStore::SetDefaultPath((tempDir / "save.json").string());
    StoredSettings::SetPath((tempDir / "settings.json").string());
    DataLoader::AddTemplateText(R"({"name": "NewSkinPopup", "components": [{"type": "Popup"}]})",
                                "NewSkinPopup", "NewSkinPopup.json", db);
    DataLoader::AddTemplateText(R"({"name": "EndPopup", "components": [{"type": "Popup"}]})",
                                "EndPopup", "EndPopup.json", db);
    // A name alone is enough here, because tests only look for the level's content and tip by path
    // and never at what is in them.
    DataLoader::AddTemplateText(R"({"name": "Content"})", "Content", "Content.json", db);
    DataLoader::AddTemplateText(R"({"name": "Tip"})", "Tip", "Tip.json", db);
    DataLoader::LoadAssetsText(kScreenAssets, "screens.json", db);
    // The registry comes before the objects that follow, so the game's variables can already be
    // found when those start.
    MakeRegistry();
    world->CreateObject("UIListeners")->AddComponent<UIListeners>();
    AddSdk();
    game = world->CreateObject("GameContent")->AddComponent<GameContent>();
    SceneObject* listeners = world->CreateObject("Listeners");
    global = listeners->AddComponent<UIGlobalListeners>();
    endGame = listeners->AddComponent<UIEndGameListeners>();
    inLevel = listeners->AddComponent<UIGameListeners>();
    store = listeners->AddComponent<StoreListeners>();
    // Must come before the recorders are cleared, or start-up events would still arrive afterwards
    // and be counted as the test's own.
    Settle();  // the SDK starts and the first ads load
    // What start-up sent (the open events) is not what the tests look at.
    services::Services().byteBrew.Recorder().Clear();
    services::Services().gameAnalytics.Recorder().Clear();
  }
  // The reset comes last, after the base class has torn down its part, so signals sent or
  // listeners left during teardown don't reach the next test.
  void TearDown() override {
    SdkTest::TearDown();
    UISignalStream::ResetAll();
  }
  void MakeRegistry() {
    SceneObject* o = world->CreateObject("DataGetter");
    // Kept inactive while the lists are filled, so the component wakes with all its entries and
    // not with empty lists.
    o->SetActive(false);
    registry = o->AddComponent<DataGetter>();
    // Each key is the asset's own name, so one string serves both for the lookup in the registry
    // and for the key the game asks by. A new variable needed by a listener has to be added here
    // as well as to the assets.
    for (const char* key : {"CurrentLevel", "GameCountdown", "GameStars", "SavedLevel", "Coins",
                            "NewSkinSprite", "SkinGroup", "NewSkinPopUp"})
      registry->GettableItems.push_back({key, db.Find(key)});
    for (const char* name : {"SkinGroup", "Level 3", "Level 1", "Level 2"})
      registry->IGetters.push_back(db.Find(name));
    o->SetActive(true);
  }
  // Returns the shared asset and not a copy: SetValue on it changes what the game sees.
  IntVariable* Int(const std::string& name) { return db.Get<IntVariable>(name); }
  // Searches by the number field, because the order of the assets is not the order of the levels.
  // Null if no level has that number.
  Level* LevelNumbered(int n) {
    for (Level* l : db.All<Level>())
      if (l->number == n) return l;
    return nullptr;
  }
  PlayerSkin* Skin(const std::string& name) { return db.Get<PlayerSkin>(name); }
  UISelectGroup* Skins() { return db.Get<UISelectGroup>("SkinGroup"); }

 public:
  /// The next rewarded ad: shown and rewarded, shown without a reward, failing to show, or none
  /// ready (the loaded one is used up and the reload fails).
  enum class Ad { Rewarded, NotRewarded, ShowFails, NoneReady };

 protected:
  // Call it before the signal that asks for the ad. The settings stay in force for later ads too,
  // until they are changed again.
  void NextAd(Ad ad) {
    auto& s = services::Services().ads.Settings();
    if (ad == Ad::NoneReady) {
      // The reload that follows a shown ad is made to fail before the loaded one is spent. In the
      // other order a new ad could be ready by the time the test asks for one.
      s.rewardedLoad.outcome = services::LoadSettings::Outcome::Error;
      // The ad used up here must pay nothing, or its reward would mix with the one under test.
      s.rewardedShow.reward = ShowSettings::RewardTiming::Never;
      sdk::Mediation::ShowRewardedVideoAd("used_up");
      Settle();
      return;
    }
    // ShowFails also gets Never, so a failed show can't grant anything. Only the Rewarded case
    // pays, and it does so before the ad closes.
    s.rewardedShow.reward = ad == Ad::Rewarded ? ShowSettings::RewardTiming::BeforeClose
                                               : ShowSettings::RewardTiming::Never;
    s.rewardedShow.outcome =
        ad == Ad::ShowFails ? ShowSettings::Outcome::Fail : ShowSettings::Outcome::Close;
  }
  /// The ByteBrew custom events (design events by name, resource events as "resource").
  static std::vector<std::string> CustomEvents() {
    // Names come in the order the calls were made, so a test can check that the design event
    // precedes the resource one. SetUp empties this recorder, so the list begins with the test's
    // own events.
    return Names(services::Services().byteBrew.Recorder().Calls("NewCustomEvent"), "eventName");
  }
  /// GameAnalytics progression events as "status:progression01:progression02".
  static std::vector<std::string> Progressions() {
    std::vector<std::string> out;
    // The status is read as a long long, and std::get throws if the argument holds another type. A
    // restart of level 2 reads as "3:Levels:Level2".
    for (auto& c : services::Services().gameAnalytics.Recorder().Calls("NewProgressionEvent"))
      out.push_back(std::to_string(std::get<long long>(*c.Arg("status"))) + ":" +
                    c.Text("progression01") + ":" + c.Text("progression02"));
    return out;
  }
  // Counts attempts, so a show that fails is included. SetUp does not clear the ads recorder, and
  // NextAd with NoneReady adds a show of its own, so compare with an earlier count where that
  // matters.
  static int AdShows(const char* format) {
    int n = 0;
    for (auto& c : services::Services().ads.Recorder().Calls("Show"))
      n += c.Text("format") == format ? 1 : 0;
    return n;
  }

  // These point at components of objects in the world, which are created anew for each test. The
  // fixture doesn't delete them, and they must not be used after teardown.
  DataGetter* registry = nullptr;
  GameContent* game = nullptr;
  UIGlobalListeners* global = nullptr;
  UIEndGameListeners* endGame = nullptr;
  UIGameListeners* inLevel = nullptr;
  StoreListeners* store = nullptr;
};

}  // namespace ink::test
