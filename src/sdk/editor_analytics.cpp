/*
 * Turns analytics, ad, gameplay and consent calls into readable log text. The methods build their
 * text from their arguments and pass it to one shared helper, which adds the tag and writes at
 * info level. No state is kept between calls, so they may come in any order.
 */
#include "sdk/editor_analytics.h"

#include "engine/core/culture.h"
#include "engine/core/log.h"

namespace sdk {
namespace {
void Line(const std::string& text) {
  ink::Log::Info("[MorvelSDK Analytics] " + text);
}
}  // namespace

void EditorAnalytics::TrackOpenEvent() {
  Line("TrackOpenEvent");
}
void EditorAnalytics::TrackFirstOpenEvent() {
  Line("TrackFirstOpenEvent");
}

// The fields argument is unnamed and does not reach the log. NumberText runs only when a value is
// present: for the name "boss" without a value the text is "TrackDesignEvent: boss ", ending in a
// space.
void EditorAnalytics::TrackDesignEvent(const std::string& eventName,
                                       std::optional<float> eventValue, const AnalyticsFields*) {
  Line("TrackDesignEvent: " + eventName + " " + (eventValue ? NumberText(*eventValue) : ""));
}

void EditorAnalytics::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
  Line("TrackErrorEvent: " + NameOf(severity) + " " + message);
}

// Null data is accepted and leaves just the prefix, since ToString is called only behind the
// check.
void EditorAnalytics::TrackAdEvent(const AdEventData* eventData) {
  Line("TrackAdEvent: " + (eventData ? eventData->ToString() : ""));
}

void EditorAnalytics::TrackAdRevenue(const AdRevenueData* adRevenueData) {
  Line("TrackAdRevenue: " + (adRevenueData ? adRevenueData->ToString() : ""));
}

void EditorAnalytics::GameplayStarted() {
  Line("GameplayStarted");
}
void EditorAnalytics::GameplayStopped() {
  Line("GameplayStopped");
}
void EditorAnalytics::HappyTime() {
  Line("HappyTime");
}

void EditorAnalytics::SetUserIsAboveRequiredAge(bool consent) {
  Line("SetUserIsAboveRequiredAge: " + ink::Culture::Bool(consent));
}

void EditorAnalytics::SetTermsAndConditionsAcceptance(bool consent) {
  Line("SetTermsAndConditionsAcceptance: " + ink::Culture::Bool(consent));
}

void EditorAnalytics::SetAnalyticsTrackingConsentGranted(bool consent) {
  Line("SetAnalyticsTrackingConsentGranted: " + ink::Culture::Bool(consent));
}

void EditorAnalytics::SetTailoredAdsConsentGranted(bool consent) {
  Line("SetTailoredAdsConsentGranted: " + ink::Culture::Bool(consent));
}

}  // namespace sdk
