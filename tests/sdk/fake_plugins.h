/*
 * Gives the start-up and fan-out tests plug-ins whose every outcome the test decides. The fakes of
 * one test share a Journal by reference, so the order of its lines is the order in which the calls
 * reached them, across plug-ins. A test builds the list with Plugins and swaps it in with
 * UseRegistry before the first frame, because the SDK starts its plug-ins from that frame's start
 * hook. The Journal must outlive the fakes, which keep only a reference to it.
 */
#pragma once
// Plug-ins written for tests: they record what reached them, in one shared journal, and can be
// told to report their start-up at once, later, twice, or to fail.

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/i_analytics.h"
#include "sdk/i_mediation.h"
#include "sdk/morvel_sdk.h"

namespace sdk::test {

struct Journal {
  std::vector<std::string> lines;
};

class FakeInitiable : public IInitiable {
 public:
  enum class Mode { ReportAtOnce, ReportLater, ReportTwice, Throw };
  FakeInitiable(Journal& j, std::string name, Mode mode)
      : j_(j), name_(std::move(name)), mode_(mode) {}
  bool IsInitialized() const override { return initialized_; }
  // The line is journaled before the throw, so a plug-in that fails to start still shows that it
  // was reached. `initialized_` turns true after the reports, and also under ReportLater, where
  // nothing has been reported yet.
  void Initialize(Callback done) override {
    j_.lines.push_back(name_ + ".Initialize");
    if (mode_ == Mode::Throw) throw std::runtime_error(name_ + " cannot start");
    // Kept in every mode but Throw, so a test can report again by hand after Initialize has
    // returned.
    later = done;
    if (mode_ == Mode::ReportAtOnce || mode_ == Mode::ReportTwice) done();
    if (mode_ == Mode::ReportTwice) done();
    initialized_ = true;
  }
  Callback later;

 private:
  Journal& j_;
  std::string name_;
  Mode mode_;
  bool initialized_ = false;
};

/// An analytics provider that journals the calls and can fail on a chosen one.
class FakeAnalytics : public IAnalytics {
 public:
  FakeAnalytics(Journal& j, std::string name, std::string failOn = "")
      : j_(j), name_(std::move(name)), failOn_(std::move(failOn)) {}
  void TrackOpenEvent() override { Note("open"); }
  void TrackFirstOpenEvent() override { Note("first_open"); }
  void TrackDesignEvent(const std::string& n, std::optional<float> v,
                        const AnalyticsFields*) override {
    Note("design " + n + (v ? " with value" : " without value"));
  }
  void GameplayStarted() override { Note("started"); }
  void GameplayStopped() override { Note("stopped"); }
  void SetUserIsAboveRequiredAge(bool c) override { Note(std::string("age ") + (c ? "1" : "0")); }
  void SetAnalyticsTrackingConsentGranted(bool c) override {
    Note(std::string("tracking ") + (c ? "1" : "0"));
  }

 private:
  void Note(const std::string& what) {
    // `rfind(x, 0) == 0` means "starts with x", so "age" fails both "age 0" and "age 1". An empty
    // prefix would match every call, hence the second condition. The throw comes before the
    // journal line, so a failed call leaves no trace.
    if (what.rfind(failOn_, 0) == 0 && !failOn_.empty())
      throw std::runtime_error(name_ + " failed on " + what);
    j_.lines.push_back(name_ + " " + what);
  }
  Journal& j_;
  std::string name_;
  std::string failOn_;
};

class FakeMediation : public IMediation {
 public:
  FakeMediation(Journal& j, std::string name, bool fail = false)
      : j_(j), name_(std::move(name)), fail_(fail) {}
  // The finished callback is ignored and the failure callback runs inside the call, so an
  // exception from it travels through the plug-in to the caller.
  void ShowInterstitialAd(Callback, Callback onFailed) override {
    Note("interstitial");
    if (onFailed) onFailed();
  }
  void SetUserIsAboveRequiredAge(bool c) override { Note(std::string("age ") + (c ? "1" : "0")); }
  void SetAnalyticsTrackingConsentGranted(bool c) override {
    Note(std::string("tracking ") + (c ? "1" : "0"));
  }

 private:
  void Note(const std::string& what) {
    if (fail_) throw std::runtime_error(name_ + " failed on " + what);
    j_.lines.push_back(name_ + " " + what);
  }
  Journal& j_;
  std::string name_;
  bool fail_;
};

/// Puts a registry of the given plug-ins into `sdk` (before its start).
inline void UseRegistry(MorvelSDK* sdk, std::vector<std::unique_ptr<IMorvelSDKPlugin>> plugins) {
  sdk->_morvelSDKs = std::make_unique<MorvelSDKs>(std::move(plugins));
}

// The fold over the comma operator pushes from left to right, so the argument order becomes the
// registry order. An initializer list would not do, since unique_ptr cannot be copied out of one.
template <class... P>
std::vector<std::unique_ptr<IMorvelSDKPlugin>> Plugins(std::unique_ptr<P>... p) {
  std::vector<std::unique_ptr<IMorvelSDKPlugin>> out;
  (out.push_back(std::move(p)), ...);
  return out;
}

}  // namespace sdk::test
