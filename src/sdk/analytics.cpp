/*
 * Fans analytics calls out to the registered providers. Each public function wraps its arguments
 * in a small lambda, and _call runs that lambda on one provider after another. The gameplay pair
 * also keeps a shared flag, so repeated starts or stops are dropped before they reach _call. The
 * start-up hook combines the save store with two private events to tell a first launch from later
 * ones.
 */
#include "sdk/analytics.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "sdk/morvel_sdk.h"

namespace sdk {

// Looking up the registry is inside the try as well, so a failure there is also logged and not
// thrown. With three providers, an exception in the second means that the first has handled the
// event and the third does not receive it. The lambdas capture by reference, which works because
// they run before this function returns.
void Analytics::_call(const std::function<void(IAnalytics&)>& action) {
  try {
    MorvelSDK* morvel = ink::Singleton<MorvelSDK>::Instance();
    for (IAnalytics* provider : morvel->_morvelSDKs->Analytics()) action(*provider);
  } catch (const std::exception& e) {
    ink::Log::Error(std::string("Analytics error: ") + e.what());
  } catch (...) {
    ink::Log::Error("Analytics error: unknown failure");
  }
}

void Analytics::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                   float amount, const std::string& itemType,
                                   const std::string& itemId, const AnalyticsFields* fields) {
  _call([&](IAnalytics& p) {
    p.TrackResourceEvent(flowType, currency, amount, itemType, itemId, fields);
  });
}

void Analytics::TrackProgressionEvent(ProgressionStatus status, const std::string& environment,
                                      const std::string& stage,
                                      const std::optional<std::string>& value) {
  _call([&](IAnalytics& p) { p.TrackProgressionEvent(status, environment, stage, value); });
}

// Kept apart from the overload with a value, so a provider can tell "no value given" from a value
// that is passed but absent.
void Analytics::TrackProgressionEvent(ProgressionStatus status, const std::string& environment,
                                      const std::string& stage) {
  _call([&](IAnalytics& p) { p.TrackProgressionEvent(status, environment, stage); });
}

void Analytics::TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                                 const AnalyticsFields* fields) {
  _call([&](IAnalytics& p) { p.TrackDesignEvent(eventName, eventValue, fields); });
}

void Analytics::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
  _call([&](IAnalytics& p) { p.TrackErrorEvent(severity, message); });
}

void Analytics::TrackAdEvent(const AdEventData* eventData) {
  _call([&](IAnalytics& p) { p.TrackAdEvent(eventData); });
}

void Analytics::TrackAdRevenue(const AdRevenueData* adRevenueData) {
  _call([&](IAnalytics& p) { p.TrackAdRevenue(adRevenueData); });
}

void Analytics::GameplayStarted() {
  if (_isGamePlayStarted) return;
  // Set before the fan-out: if a provider fails, gameplay still counts as started and a second
  // call is not sent.
  _isGamePlayStarted = true;
  _call([](IAnalytics& p) { p.GameplayStarted(); });
}

void Analytics::GameplayStopped() {
  if (!_isGamePlayStarted) return;
  _isGamePlayStarted = false;
  _call([](IAnalytics& p) { p.GameplayStopped(); });
}

void Analytics::HappyTime() {
  _call([](IAnalytics& p) { p.HappyTime(); });
}

void Analytics::OnInitialized() {
  ink::SaveStore& store = ink::SaveStore::Default();
  // A missing entry reads as true. The first launch therefore sends first-open and then open,
  // while later launches with the saved false send only open.
  if (store.LoadBool("first_open", true)) {
    store.SaveBool("first_open", false);  // saved first: the event goes out at most once
    TrackFirstOpenEvent();
  }
  TrackOpenEvent();
}

void Analytics::TrackOpenEvent() {
  _call([](IAnalytics& p) { p.TrackOpenEvent(); });
}

void Analytics::TrackFirstOpenEvent() {
  _call([](IAnalytics& p) { p.TrackFirstOpenEvent(); });
}

}  // namespace sdk
