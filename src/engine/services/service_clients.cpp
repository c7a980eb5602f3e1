#include "engine/services/service_clients.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace ink::services {
namespace {

using nlohmann::json;

// Only a reference: the owner (the app, or a test) keeps the clients and their threads.
std::atomic<ServiceClients*> g_inUse{nullptr};

// Reads the settings of one file, naming the place of each fault.
struct Reader {
  std::string file;

  [[noreturn]] void Fail(const std::string& where, const std::string& expected) const {
    throw DataError(file + ": at " + where + ": expected " + expected);
  }
  const json* Section(const json& root, const std::string& name) const {
    if (!root.contains(name)) return nullptr;
    if (!root[name].is_object()) Fail("$." + name, "an object");
    return &root[name];
  }
  template <class T>
  void Read(const json& obj, const std::string& where, const char* key, T& out,
            const char* expected) const {
    if (!obj.contains(key)) return;
    const json& v = obj[key];
    bool fits = std::is_same_v<T, bool>          ? v.is_boolean()
                : std::is_same_v<T, std::string> ? v.is_string()
                                                 : v.is_number_integer();
    if (!fits) Fail(where + "." + key, expected);
    out = v.get<T>();
  }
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
  void FailOn(const json& obj, const std::string& where, CallRecorder& recorder) const {
    if (!obj.contains("failOn")) return;
    const json& list = obj["failOn"];
    if (!list.is_array()) Fail(where + ".failOn", "a list of call names");
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string())
        Fail(where + ".failOn[" + std::to_string(i) + "]", "a call name (text)");
      recorder.FailOn(list[i].get<std::string>());
    }
  }
};

void ReadLoad(const Reader& r, const json& obj, const std::string& where, LoadSettings& s) {
  s.outcome = static_cast<LoadSettings::Outcome>(
      r.Choice(obj, where, "load", {"ad", "error", "neither"}, static_cast<int>(s.outcome)));
  r.Read(obj, where, "loadFrames", s.frames, "a whole number of frames");
  r.Read(obj, where, "errorCode", s.errorCode, "a whole number");
  r.Read(obj, where, "errorMessage", s.errorMessage, "a text");
  r.Read(obj, where, "adSource", s.adSource, "a text");
}

void ReadShow(const Reader& r, const json& obj, const std::string& where, ShowSettings& s) {
  s.outcome = static_cast<ShowSettings::Outcome>(
      r.Choice(obj, where, "show", {"close", "fail", "stay"}, static_cast<int>(s.outcome)));
  s.reward = static_cast<ShowSettings::RewardTiming>(r.Choice(
      obj, where, "reward", {"before_close", "after_close", "never"}, static_cast<int>(s.reward)));
  r.Read(obj, where, "showFrames", s.frames, "a whole number of frames");
  r.Read(obj, where, "paid", s.paid, "true or false");
  r.Read(obj, where, "paidMicros", s.paidMicros, "a whole number");
}

void ReadAds(const Reader& r, const json& root, AdsClient& ads) {
  const json* a = r.Section(root, "ads");
  if (!a) return;
  AdsSettings& s = ads.Settings();
  r.FailOn(*a, "$.ads", ads.Recorder());
  s.initializeWithStatus =
      r.Choice(*a, "$.ads", "initialize", {"no_status", "status"}, s.initializeWithStatus) == 1;
  r.Read(*a, "$.ads", "initFrames", s.initFrames, "a whole number of frames");
  if (const json* i = r.Section(*a, "interstitial")) {
    ReadLoad(r, *i, "$.ads.interstitial", s.interstitialLoad);
    ReadShow(r, *i, "$.ads.interstitial", s.interstitialShow);
  }
  if (const json* w = r.Section(*a, "rewarded")) {
    ReadLoad(r, *w, "$.ads.rewarded", s.rewardedLoad);
    ReadShow(r, *w, "$.ads.rewarded", s.rewardedShow);
  }
  if (const json* b = r.Section(*a, "banner")) ReadLoad(r, *b, "$.ads.banner", s.bannerLoad);
}

void ReadFirebase(const Reader& r, const json& root, ServiceClients& c, const std::string& dir) {
  if (const json* f = r.Section(root, "firebaseApp")) {
    r.FailOn(*f, "$.firebaseApp", c.firebaseApp.Recorder());
    if (f->contains("dependencyStatus")) {
      const json& v = (*f)["dependencyStatus"];
      auto status = v.is_string() ? DependencyStatusFromName(v.get<std::string>()) : std::nullopt;
      if (!status) r.Fail("$.firebaseApp.dependencyStatus", "a dependency status name");
      c.firebaseApp.settings.status = *status;
    }
    r.Read(*f, "$.firebaseApp", "checkFails", c.firebaseApp.settings.checkFails, "true or false");
    r.Read(*f, "$.firebaseApp", "delayMs", c.firebaseApp.settings.delayMs, "milliseconds");
  }
  if (const json* f = r.Section(root, "remoteConfig")) {
    RemoteConfigSettings& s = c.remoteConfig.settings;
    r.FailOn(*f, "$.remoteConfig", c.remoteConfig.Recorder());
    r.Read(*f, "$.remoteConfig", "fetchFile", s.fetchFile, "a file path (text)");
    if (!s.fetchFile.empty() && std::filesystem::path(s.fetchFile).is_relative())
      s.fetchFile = (std::filesystem::path(dir) / s.fetchFile).string();
    r.Read(*f, "$.remoteConfig", "setDefaultsFails", s.setDefaultsFails, "true or false");
    r.Read(*f, "$.remoteConfig", "fetchFails", s.fetchFails, "true or false");
    r.Read(*f, "$.remoteConfig", "delayMs", s.delayMs, "milliseconds");
  }
}

}  // namespace

ServiceClients::~ServiceClients() {
  Shutdown();
  ServiceClients* self = this;
  g_inUse.compare_exchange_strong(self, nullptr);
}

void ServiceClients::Shutdown() {
  // The timer first: a back-off that ends now would post a reload for a run that is over.
  if (timer) timer->Stop();
  remoteConfig.Stop();
  firebaseApp.Stop();
}

void ServiceClients::Join() {
  firebaseApp.Join();
  remoteConfig.Join();
}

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
  ServiceClients* clients = g_inUse;
  assert(clients && "no service clients in use: the app (or the test) owns one and uses it");
  return *clients;
}

bool HasServices() {
  return g_inUse != nullptr;
}

void LoadServiceSettings(const std::string& path, ServiceClients& clients) {
  std::ifstream in(path);
  if (!in) throw DataError(path + ": cannot be read");
  json root = json::parse(in, nullptr, false);
  Reader r{path};
  if (root.is_discarded()) r.Fail("$", "a JSON document");
  if (!root.is_object()) r.Fail("$", "an object of service sections");
  std::string dir = std::filesystem::path(path).parent_path().string();
  for (const char* name : {"gameAnalytics", "byteBrew", "firebaseAnalytics"}) {
    const json* s = r.Section(root, name);
    if (!s) continue;
    CallRecorder& rec = std::string(name) == "gameAnalytics" ? clients.gameAnalytics.Recorder()
                        : std::string(name) == "byteBrew"    ? clients.byteBrew.Recorder()
                                                             : clients.firebaseAnalytics.Recorder();
    r.FailOn(*s, std::string("$.") + name, rec);
  }
  ReadFirebase(r, root, clients, dir);
  ReadAds(r, root, clients.ads);
}

}  // namespace ink::services
