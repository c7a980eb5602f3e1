// The banner controller: pending shows, the view's life and the size and position mapping.

#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "sdk/mediation.h"
#include "sdk/sdk_scriptables.h"
#include "support/case_name.h"

namespace sdk::test {
namespace {

using ink::services::AdPosition;
using ink::services::AdSize;

// Loads, shows, hides and destroys banners through the static Mediation calls and checks the
// controller by its view and by the calls the ads service recorded. A load creates the view at
// once, but its answer arrives some frames later, so tests settle frames before they look at a
// shown or failed banner. A show without a loaded view is remembered until a load succeeds. A
// failed load starts a back-off wait, which the tests end by hand, and the list of wait lengths
// reveals the retry count.
class BannerTest : public AdsTest {
 protected:
  // Null until a load has created a view, and again after a destroy.
  ink::services::BannerView* View() { return AdMob().Banner().View(); }
};

TEST_F(BannerTest, AShowBeforeTheStartUpLoadsATopBannerFirstAndShowsItWhenLoaded) {
  AddSdk();
  // No frame has run yet, so the SDK has not started. The request is kept, and the start-up then
  // loads a banner by itself, with size Banner at the top.
  Mediation::ShowBannerAd();
  Settle(4);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->Size(), AdSize::Banner);
  EXPECT_EQ(View()->Position(), AdPosition::Top);
  EXPECT_EQ(AdsCalls().Count("BannerShow"), 1);
  // Gives the place of the first call of this kind in the service's recording. At least one such
  // call must exist, because front() is taken unchecked.
  auto seq = [&](const char* op) { return AdsCalls().Calls(op).front().seq; };
  EXPECT_LT(seq("BannerLoad"), seq("Load")) << "the banner first, then the full-screen loads";
}

TEST_F(BannerTest, ALoadBeforeTheStartUpWithoutAShowLoadsNothingAtStartUp) {
  AddSdk();
  Mediation::LoadBannerAd(BannerSize::Leaderboard, BannerPosition::Center);
  Settle(4);
  EXPECT_EQ(View(), nullptr);
  // The early load was dropped, not postponed, so it has to be asked for again. The view exists
  // right after this call, with no frame in between.
  Mediation::LoadBannerAd(BannerSize::Leaderboard, BannerPosition::Center);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->Size(), AdSize::Leaderboard);
  EXPECT_EQ(View()->Position(), AdPosition::Center);
}

TEST_F(BannerTest, AShowWithoutAViewWaitsForALaterLoad) {
  Start();
  Mediation::ShowBannerAd();
  EXPECT_EQ(View(), nullptr) << "a show never loads";
  EXPECT_TRUE(AdMob().Banner().CalledToShow());
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);
  EXPECT_EQ(AdsCalls().Count("BannerShow"), 1);
  EXPECT_FALSE(AdMob().Banner().CalledToShow());
}

TEST_F(BannerTest, AHideWhileThePendingViewLoadsDropsTheShow) {
  Start();
  Mediation::ShowBannerAd();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  // The hide comes before any frame has run, while the load is still in flight. It cancels the
  // remembered show but not the load, so the view ends up loaded and not shown.
  Mediation::HideBannerAd();
  Settle(2);
  EXPECT_TRUE(View()->IsLoaded());
  EXPECT_EQ(AdsCalls().Count("BannerShow"), 0);
}

TEST_F(BannerTest, ALoadWhileAViewExistsReloadsItUnchanged) {
  Start();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  // The new size and position are ignored: the existing view loads again, which gives one creation
  // and two loads. To change them, the view must be destroyed first, as below.
  Mediation::LoadBannerAd(BannerSize::Leaderboard, BannerPosition::Center);
  EXPECT_EQ(AdsCalls().Count("CreateBannerView"), 1);
  EXPECT_EQ(AdsCalls().Count("BannerLoad"), 2);
  EXPECT_EQ(View()->Size(), AdSize::Banner);
  Mediation::DestroyBannerAd();
  EXPECT_EQ(View(), nullptr);
  Mediation::LoadBannerAd(BannerSize::Leaderboard, BannerPosition::Center);
  EXPECT_EQ(View()->Size(), AdSize::Leaderboard);
}

struct MappingCase {
  const char* name;
  // Plain integers, so that a case can hold values that are not in the enums.
  int size, position;
  AdSize expectedSize;
  AdPosition expectedPosition;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name << ": size " << c.size << ", position " << c.position;
}

class BannerMappingTest : public BannerTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(BannerMappingTest, ValuesOutsideTheListsFallBack) {
  Start();
  Mediation::LoadBannerAd(static_cast<BannerSize>(GetParam().size),
                          static_cast<BannerPosition>(GetParam().position));
  EXPECT_EQ(View()->Size(), GetParam().expectedSize);
  EXPECT_EQ(View()->Position(), GetParam().expectedPosition);
}

// Size and position fall back separately. The pair 2 and -1 keeps its size, IABBanner, and only
// the position becomes Bottom, while 7 and 9 fall back to Banner and Bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerMappingTest,
    ::testing::Values(MappingCase{"BothBeyondTheLists", 7, 9, AdSize::Banner, AdPosition::Bottom},
                      MappingCase{"NegativePosition", 2, -1, AdSize::IABBanner, AdPosition::Bottom},
                      MappingCase{"MediumRectangleBottomRight", 1, 5, AdSize::MediumRectangle,
                                  AdPosition::BottomRight},
                      MappingCase{"LeaderboardTop", 3, 0, AdSize::Leaderboard, AdPosition::Top}),
    ::test::ByName());

TEST_F(BannerTest, AFailedLoadBacksOffButTheWaitEndsWithoutLoadingWhileTheViewExists) {
  AdsSettings().bannerLoad.outcome = ink::services::LoadSettings::Outcome::Error;
  Start();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);
  EXPECT_EQ(timer->Durations(), (std::vector<long long>{2000}));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 0);
  // The view still exists although its load failed, so the end of the wait loads nothing and the
  // count stays at 1.
  EndWaits();
  EXPECT_EQ(AdsCalls().Count("BannerLoad"), 1);
  Mediation::DestroyBannerAd();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);  // fails again: a wait
  // With the view gone before the wait ends, the wait does load and has to create a view for it.
  // That is the third one, after those of the two explicit loads.
  Mediation::DestroyBannerAd();
  EndWaits();
  EXPECT_EQ(AdsCalls().Count("CreateBannerView"), 3) << "the wait made a new view";
}

TEST_F(BannerTest, ASuccessfulBannerLoadKeepsTheCountAndOnlyACloseResetsIt) {
  using Outcome = ink::services::LoadSettings::Outcome;
  AdsSettings().bannerLoad.outcome = Outcome::Error;
  // These outcomes are used up first, one for each load, and later loads get the Error set above.
  // So the first load fails, the second succeeds, and the third and the one after the close fail.
  AdsSettings().bannerLoad.next = {Outcome::Error, Outcome::Ad};
  Start();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);  // fails: the first wait
  EndWaits();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);
  ASSERT_TRUE(View()->IsLoaded());
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);  // fails again: the loaded view did not reset the count
  EndWaits();
  View()->ReportClosed();  // resets, reloads and fails
  Settle(2);
  // The second wait is 4000 because the successful load in between kept the count; a reset would
  // have made it 2000. The close does reset it, so the last wait is 2000 again.
  EXPECT_EQ(timer->Durations(), (std::vector<long long>{2000, 4000, 2000}));
}

TEST_F(BannerTest, PaidAndClosedEventsOfTheView) {
  Start();
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
  Settle(2);
  View()->ReportPaid({5});
  auto r = Revenue();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Text("type"), "Banner");
  // The banner calls take no location, so the revenue report carries the text none instead of an
  // empty one.
  EXPECT_EQ(r[0].Text("location"), "none");
  EXPECT_EQ(r[0].Text("adId"), "banner-unit");
  View()->ReportClosed();
  EXPECT_EQ(AdsCalls().Count("BannerLoad"), 2);
}

TEST_F(BannerTest, TheBindableAssetLoadsABannerSizeBannerAtTheBottom) {
  Start();
  MediationScriptable asset;
  EXPECT_TRUE(ink::CallMethod(asset, "LoadBannerAd"));
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->Size(), AdSize::Banner);
  // The asset's call without arguments means the bottom, unlike the banner that an early show
  // loads at start-up, which goes to the top.
  EXPECT_EQ(View()->Position(), AdPosition::Bottom);
  EXPECT_TRUE(ink::CallMethod(asset, "ShowInterstitialAd", std::string("end_game")));
  EXPECT_EQ(Mediation::InterstitialLocation(), "end_game");
}

}  // namespace
}  // namespace sdk::test
