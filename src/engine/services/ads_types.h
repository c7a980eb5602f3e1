#pragma once
// Plain records of the simulated ads service and what it can be told to answer.

#include <deque>
#include <optional>
#include <string>

namespace ink::services {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);

enum class AdSize { Banner, MediumRectangle, IABBanner, Leaderboard };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdSizeName(AdSize size);
const char* AdPositionName(AdPosition position);

/// One paid impression's value.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode = "USD";
  int precision = 0;
};

struct AdError {
  int code = 0;
  std::string message;
  /// "Code: {code}, Message: {message}".
  std::string ToString() const;
};

struct AdapterResponseInfo {
  std::string adSourceName;
};

struct ResponseInfo {
  std::string responseId;
  std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

/// A three-valued setting of the request configuration.
enum class ConsentTag { Unspecified, False, True };

struct RequestConfiguration {
  ConsentTag tagForUnderAgeOfConsent = ConsentTag::Unspecified;
};

struct AdRequest {};
struct InitializationStatus {};

/// How a load of one format answers.
struct LoadSettings {
  enum class Outcome { Ad, Error, Neither };
  Outcome outcome = Outcome::Ad;
  /// Outcomes used first, one per load, before `outcome`.
  std::deque<Outcome> next;
  /// Frames between the request and its completion call (at least 1).
  int frames = 1;
  int errorCode = 3;
  std::string errorMessage = "No fill.";
  /// The ad source named in the loaded ad's response information.
  std::string adSource = "SimulatedNetwork";
};

/// How a headless show of one format answers (a windowed presenter lets the player answer).
struct ShowSettings {
  enum class Outcome { Close, Fail, Stay };
  enum class RewardTiming { BeforeClose, AfterClose, Never };
  Outcome outcome = Outcome::Close;
  RewardTiming reward = RewardTiming::BeforeClose;  // rewarded ads only
  bool paid = true;
  long long paidMicros = 1500;
  /// Frames the screen stays up before it answers (at least 1).
  int frames = 1;
};

struct AdsSettings {
  /// False: the start-up completes without a status.
  bool initializeWithStatus = true;
  int initFrames = 1;
  LoadSettings interstitialLoad;
  LoadSettings rewardedLoad;
  LoadSettings bannerLoad;
  ShowSettings interstitialShow;
  ShowSettings rewardedShow;
};

}  // namespace ink::services
