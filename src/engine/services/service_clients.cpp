/*
 * Manages the life of the set of service clients and fills their settings from a JSON file.
 * UseServices publishes a pointer to a set that someone else owns, Services hands it out, and the
 * destructor stops the threads and then withdraws the pointer. LoadServiceSettings parses the
 * file, checks each section's keys and lets the Read functions write straight into the clients, so
 * values read before a fault are already applied when DataError is thrown. An absent key or
 * section leaves the current setting alone.
 */
#include "engine/services/service_clients.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/user_files.h"
#include "engine/data/json_parse.h"

namespace ink::services {
namespace {

using nlohmann::json;

// Only a reference: the owner (the app, or a test) keeps the clients and their threads.
std::atomic<ServiceClients*> g_inUse{nullptr};

// Reads the settings of one file, naming the place of each fault.
struct Reader {
  // The path as the caller gave it; it starts every error message.
  std::string file;

  // For a negative "delayMs" and a 32-bit int, the text after the file name is "at
  // $.firebaseApp.delayMs: expected milliseconds from 0 to 2147483647".
  [[noreturn]] void Fail(const std::string& where, const std::string& expected) const {
    throw DataError(file + ": at " + where + ": expected " + expected);
  }
  // Null means the section is absent, which is allowed; a section of another type throws. The
  // pointer leads into `root`, so `root` must outlive it.
  const json* Section(const json& root, const std::string& name) const {
    if (!root.contains(name)) return nullptr;
    if (!root[name].is_object()) Fail("$." + name, "an object");
    return &root[name];
  }
  // A switch or a text.
  template <class T>
  void Read(const json& obj, const std::string& where, const char* key, T& out,
            const char* expected) const {
    // The type test below treats any T other than bool as a text, so a further type must not get
    // through.
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::string>);
    if (!obj.contains(key)) return;
    const json& v = obj[key];
    if (std::is_same_v<T, bool> ? !v.is_boolean() : !v.is_string())
      Fail(where + "." + key, expected);
    out = v.get<T>();
  }
  // A whole number from `min` to the largest T, checked before it is converted.
  template <class T>
  void ReadWhole(const json& obj, const std::string& where, const char* key, T& out,
                 const char* what, long long min = std::numeric_limits<T>::min()) const {
    // `min` must be zero or negative, as it is in every call here, because the unsigned branch
    // below compares with the maximum only.
    if (!obj.contains(key)) return;
    const json& v = obj[key];
    constexpr long long max = std::numeric_limits<T>::max();
    // Unsigned is asked first because is_number_integer is true for it too, and a value above the
    // long long range would turn negative if read as signed. A number written as 3.0 is a float
    // and is refused.
    bool fits = v.is_number_unsigned()  ? v.get<unsigned long long>() <= max
                : v.is_number_integer() ? v.get<long long>() >= min && v.get<long long>() <= max
                                        : false;
    if (!fits)
      Fail(where + "." + key,
           std::string(what) + " from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<T>(v.get<long long>());
  }
  // Every key of `obj` is one of `known`: a misspelt key would otherwise pass unnoticed.
  void Keys(const json& obj, const std::string& where,
            const std::vector<const char*>& known) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) !=
          known.end())
        continue;
      std::string expected = "one of the keys";
      for (const char* k : known) expected += std::string(" \"") + k + "\"";
      throw DataError(file + ": at " + where + "." + it.key() + ": unknown key; expected " +
                      expected);
    }
  }
  // Returns the position in `names`, or `current` when the key is absent. Callers cast it to an
  // enum, so the names must stand in the order of the enumerators: "fail" in {"close", "fail",
  // "stay"} gives 1.
  int Choice(const json& obj, const std::string& where, const char* key,
             const std::vector<std::string>& names, int current) const {
    if (!obj.contains(key)) return current;
    std::string expected = "one of";
    for (const std::string& n : names) expected += " \"" + n + "\"";
    if (!obj[key].is_string()) Fail(where + "." + key, expected);
    for (size_t i = 0; i < names.size(); ++i)
      if (obj[key].get<std::string>() == names[i]) return static_cast<int>(i);
    Fail(where + "." + key, expected);
  }
  // Registers each listed call with the recorder as one that fails. Names ahead of a bad entry are
  // registered before the throw.
  void FailOn(const json& obj, const std::string& where, CallRecorder& recorder) const {
    if (!obj.contains("failOn")) return;
    const json& list = obj["failOn"];
    if (!list.is_array()) Fail(where + ".failOn", "a list of call names");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = where + ".failOn[" + std::to_string(i) + "]";
      if (!list[i].is_string()) Fail(at, "a call name (text)");
      std::string op = list[i].get<std::string>();
      // A name the client never calls would fail nothing, as a misspelt key would set nothing.
      if (!recorder.HasCall(op)) {
        std::string expected = "one of the calls of " + recorder.Service() + ":";
        for (const std::string& name : recorder.CallNames()) expected += " \"" + name + "\"";
        throw DataError(file + ": at " + at + ": unknown call name \"" + op + "\"; expected " +
                        expected);
      }
      recorder.FailOn(std::move(op));
    }
  }
};

void ReadLoad(const Reader& r, const json& obj, const std::string& where, LoadSettings& s) {
  s.outcome = static_cast<LoadSettings::Outcome>(
      r.Choice(obj, where, "load", {"ad", "error", "neither"}, static_cast<int>(s.outcome)));
  // Frames start at 0, while the error code below may take any value of its own type.
  r.ReadWhole(obj, where, "loadFrames", s.frames, "a whole number of frames", 0);
  r.ReadWhole(obj, where, "errorCode", s.errorCode, "a whole number");
  r.Read(obj, where, "errorMessage", s.errorMessage, "a text");
  r.Read(obj, where, "adSource", s.adSource, "a text");
}

// Serves interstitial and rewarded ads alike. "reward" is looked up for both, but the key check
// refuses it for interstitials beforehand, so there the lookup just returns the current value.
void ReadShow(const Reader& r, const json& obj, const std::string& where, ShowSettings& s) {
  s.outcome = static_cast<ShowSettings::Outcome>(
      r.Choice(obj, where, "show", {"close", "fail", "stay"}, static_cast<int>(s.outcome)));
  s.reward = static_cast<ShowSettings::RewardTiming>(r.Choice(
      obj, where, "reward", {"before_close", "after_close", "never"}, static_cast<int>(s.reward)));
  r.ReadWhole(obj, where, "showFrames", s.frames, "a whole number of frames", 0);
  r.Read(obj, where, "paid", s.paid, "true or false");
  r.ReadWhole(obj, where, "paidMicros", s.paidMicros, "a whole number of micros", 0);
}

// Must list every key that ReadLoad reads: a key missing here is refused as unknown before
// ReadLoad sees it.
const std::vector<const char*> kLoadKeys = {"load", "loadFrames", "errorCode", "errorMessage",
                                            "adSource"};
// Leaves out "reward", which ReadAds adds for rewarded ads only.
const std::vector<const char*> kShowKeys = {"show", "showFrames", "paid", "paidMicros"};

// `a` is taken by value, so the shared key lists stay unchanged.
std::vector<const char*> Both(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ReadAds(const Reader& r, const json& root, AdsClient& ads) {
  const json* a = r.Section(root, "ads");
  if (!a) return;
  r.Keys(*a, "$.ads", {"failOn", "initialize", "initFrames", "interstitial", "rewarded", "banner"});
  AdsSettings& s = ads.Settings();
  r.FailOn(*a, "$.ads", ads.Recorder());
  // The current bool serves as the index, false for "no_status" and true for "status"; comparing
  // with 1 turns the result back into a bool.
  s.initializeWithStatus =
      r.Choice(*a, "$.ads", "initialize", {"no_status", "status"}, s.initializeWithStatus) == 1;
  r.ReadWhole(*a, "$.ads", "initFrames", s.initFrames, "a whole number of frames", 0);
  if (const json* i = r.Section(*a, "interstitial")) {
    r.Keys(*i, "$.ads.interstitial", Both(kLoadKeys, kShowKeys));
    ReadLoad(r, *i, "$.ads.interstitial", s.interstitialLoad);
    ReadShow(r, *i, "$.ads.interstitial", s.interstitialShow);
  }
  if (const json* w = r.Section(*a, "rewarded")) {
    r.Keys(*w, "$.ads.rewarded", Both(Both(kLoadKeys, kShowKeys), {"reward"}));
    ReadLoad(r, *w, "$.ads.rewarded", s.rewardedLoad);
    ReadShow(r, *w, "$.ads.rewarded", s.rewardedShow);
  }
  if (const json* b = r.Section(*a, "banner")) {
    // A banner has load settings only, so "show" or "paid" here is an unknown key.
    r.Keys(*b, "$.ads.banner", kLoadKeys);
    ReadLoad(r, *b, "$.ads.banner", s.bannerLoad);
  }
}

void ReadFirebase(const Reader& r, const json& root, ServiceClients& c, const std::string& dir) {
  if (const json* f = r.Section(root, "firebaseApp")) {
    r.Keys(*f, "$.firebaseApp", {"failOn", "dependencyStatus", "checkFails", "delayMs"});
    r.FailOn(*f, "$.firebaseApp", c.firebaseApp.Recorder());
    if (f->contains("dependencyStatus")) {
      const json& v = (*f)["dependencyStatus"];
      // A value that is not a text ends up as no status, so it gives the same error as an unknown
      // name.
      auto status = v.is_string() ? DependencyStatusFromName(v.get<std::string>()) : std::nullopt;
      if (!status) r.Fail("$.firebaseApp.dependencyStatus", "a dependency status name");
      c.firebaseApp.settings.status = *status;
    }
    r.Read(*f, "$.firebaseApp", "checkFails", c.firebaseApp.settings.checkFails, "true or false");
    r.ReadWhole(*f, "$.firebaseApp", "delayMs", c.firebaseApp.settings.delayMs, "milliseconds", 0);
  }
  if (const json* f = r.Section(root, "remoteConfig")) {
    r.Keys(*f, "$.remoteConfig",
           {"failOn", "fetchFile", "setDefaultsFails", "fetchFails", "delayMs"});
    RemoteConfigSettings& s = c.remoteConfig.settings;
    r.FailOn(*f, "$.remoteConfig", c.remoteConfig.Recorder());
    r.Read(*f, "$.remoteConfig", "fetchFile", s.fetchFile, "a file path (text)");
    // The file system would read the path only up to a NUL: another file than the one named.
    if (s.fetchFile.find('\0') != std::string::npos)
      r.Fail("$.remoteConfig.fetchFile", "a file path without a NUL character");
    // With the settings in "config/services.json", "remote.json" becomes "config/remote.json". An
    // empty path must stay empty, since it means no remote values; joined, it would name the
    // folder.
    if (!s.fetchFile.empty() && std::filesystem::path(s.fetchFile).is_relative())
      s.fetchFile = (std::filesystem::path(dir) / s.fetchFile).string();
    r.Read(*f, "$.remoteConfig", "setDefaultsFails", s.setDefaultsFails, "true or false");
    r.Read(*f, "$.remoteConfig", "fetchFails", s.fetchFails, "true or false");
    r.ReadWhole(*f, "$.remoteConfig", "delayMs", s.delayMs, "milliseconds", 0);
  }
}

// The whole file as JSON; a folder, a FIFO, an unreadable file or bad JSON is one error naming it.
json ParseFile(const std::string& path) {
  std::string text, why;
  FileRead read = ReadUserFile(path, text, why);
  if (read == FileRead::kFolder)
    throw DataError(path + ": is a folder; expected a settings file (JSON)");
  if (read != FileRead::kRead) throw DataError(path + ": cannot be read (" + why + ")");
  json root;
  // The returned text names the place of the fault and is empty on success.
  std::string problem = TryParseJson(text, root);
  if (!problem.empty()) throw DataError(path + ": at " + problem + "; expected a JSON document");
  return root;
}

}  // namespace

// The threads are joined while the members they use still exist. The pointer is cleared only if it
// still refers to this set, so destroying an old set does not withdraw a newer one.
ServiceClients::~ServiceClients() {
  Shutdown();
  // compare_exchange_strong needs a variable for the expected value, as it writes the actual one
  // there on a mismatch.
  ServiceClients* self = this;
  g_inUse.compare_exchange_strong(self, nullptr);
}

// The destructor calls this again after an explicit shutdown, so each Stop here has to allow a
// second call.
void ServiceClients::Shutdown() {
  // The timer first: a back-off that ends now would post a reload for a run that is over.
  if (timer) timer->Stop();
  remoteConfig.Stop();
  firebaseApp.Stop();
  if (clock_) clock_->Stop();
}

// One clock is shared by both remote-services clients and the timer, so a single Advance moves all
// their waits. Replacing `timer` destroys the previous one.
void ServiceClients::RunOnSimulatedClock() {
  clock_ = std::make_shared<SimulatedClock>();
  firebaseApp.UseClock(clock_);
  remoteConfig.UseClock(clock_);
  timer = std::make_unique<SimulatedTimer>(clock_);
}

void ServiceClients::BetweenFrames(long long frame, double seconds) {
  // Set before the clock moves, so that workers released by Advance record their calls under this
  // frame.
  CallRecorder::SetWorkerFrame(frame);
  if (clock_) clock_->Advance(seconds);
}

void ServiceClients::Join() {
  firebaseApp.Join();
  remoteConfig.Join();
}

// Each recorder returns its own calls; sorting by `seq` merges them. Calls 1 and 4 of one client
// and 2 of another come out as 1, 2, 4. A client added to the struct must be added to this list as
// well.
std::vector<ServiceCall> ServiceClients::AllCalls() {
  std::vector<ServiceCall> all;
  for (CallRecorder* r : {&gameAnalytics.Recorder(), &byteBrew.Recorder(),
                          &firebaseAnalytics.Recorder(), &firebaseApp.Recorder(),
                          &crashlytics.Recorder(), &remoteConfig.Recorder(), &ads.Recorder()}) {
    std::vector<ServiceCall> calls = r->Calls();
    all.insert(all.end(), calls.begin(), calls.end());
  }
  std::sort(all.begin(), all.end(),
            [](const ServiceCall& a, const ServiceCall& b) { return a.seq < b.seq; });
  return all;
}

void UseServices(ServiceClients* clients) {
  g_inUse = clients;
}

ServiceClients& Services() {
  // Loaded once, so the check and the returned reference use the same pointer. The assert is gone
  // in builds with NDEBUG: code that may run without clients must ask HasServices first.
  ServiceClients* clients = g_inUse;
  assert(clients && "no service clients in use: the app (or the test) owns one and uses it");
  return *clients;
}

bool HasServices() {
  return g_inUse != nullptr;
}

// Needs no clients in use, as it writes to the set it is given.
void LoadServiceSettings(const std::string& path, ServiceClients& clients) {
  json root = ParseFile(path);
  Reader r{path};
  if (!root.is_object()) r.Fail("$", "an object of service sections");
  // There is no section for crashlytics, so that key is refused like any unknown one.
  r.Keys(root, "$",
         {"gameAnalytics", "byteBrew", "firebaseAnalytics", "firebaseApp", "remoteConfig", "ads"});
  // Empty for a bare file name; a relative "fetchFile" then stays relative to the working
  // directory.
  std::string dir = std::filesystem::path(path).parent_path().string();
  for (const char* name : {"gameAnalytics", "byteBrew", "firebaseAnalytics"}) {
    const json* s = r.Section(root, name);
    if (!s) continue;
    r.Keys(*s, std::string("$.") + name, {"failOn"});
    // The last branch stands for firebaseAnalytics by elimination, so a name added to the loop
    // needs its own branch.
    CallRecorder& rec = std::string(name) == "gameAnalytics" ? clients.gameAnalytics.Recorder()
                        : std::string(name) == "byteBrew"    ? clients.byteBrew.Recorder()
                                                             : clients.firebaseAnalytics.Recorder();
    r.FailOn(*s, std::string("$.") + name, rec);
  }
  ReadFirebase(r, root, clients, dir);
  ReadAds(r, root, clients.ads);
}

}  // namespace ink::services
