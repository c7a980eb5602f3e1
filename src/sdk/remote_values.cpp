/*
 * Loads the lists of known remote keys from data and answers typed reads from the
 * remote-configuration service. The accessors of RemoteValues pass a key, a built-in default and
 * the matching map to GetValue, and the GetValue overloads all go through Read. The maps serve as
 * lists of permitted keys: a read checks that the key is present, but never returns the value
 * stored beside it.
 */
#include "sdk/remote_values.h"

#include <exception>
#include <functional>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "sdk/analytics_types.h"
#include "sdk/firebase_init.h"
#include "sdk/morvel_sdk.h"

namespace sdk {

INK_TYPE(FirebaseRemoteConfigSettings, ink::Component) {}

namespace {

using ink::services::RemoteConfigValue;

// Rebuilds one map from its list of records. A field absent from the data leaves the map as it
// was.
template <class T>
void ReadMap(ink::Fields& f, const char* name, std::map<std::string, T>& out) {
  if (!f.Has(name)) return;
  // Without this, keys left from an earlier load would be taken for duplicates below.
  out.clear();
  f.List(name, [&out](ink::Fields& item) {
    std::string key;
    T value{};
    item.Field("key", key);
    item.Field("value", value);
    // emplace does not overwrite: with "a" listed twice, the second insertion reports false and
    // the load stops with the record's position.
    if (!out.emplace(key, value).second)
      throw ink::DataError(item.Where("key") + ": expected a key not listed before in this map");
  });
}

// The steps every typed read shares; `read` asks the service for the key's value as T.
template <class T>
T Read(const std::string& key, const T& defaultValue, bool listed, const std::string& defaultText,
       const std::function<T(const RemoteConfigValue&)>& read) {
  // Finding the instance lies inside the try as well, so an exception from it also ends in the
  // default.
  try {
    FirebaseInit* init = ink::Singleton<MorvelSDK>::Instance()->FirebaseInit();
    if (!init) return defaultValue;
    if (!init->IsInitialized()) return defaultValue;
    // Checked after the start-up test, so an unlisted key logs nothing while the service is still
    // starting.
    if (!listed) {
      ink::Log::Error("[RemoteConfigValues] Key " + key +
                      " not found. Returning default value: " + defaultText);
      return defaultValue;
    }
    return read(ink::services::Services().remoteConfig.GetValue(key));
  } catch (...) {
    return defaultValue;
  }
}

}  // namespace

// MorvelSDK::_path is a static object of another source file, so no instance may be constructed
// during static initialization, when the path might not exist yet.
FirebaseRemoteConfigSettings::FirebaseRemoteConfigSettings()
    : GeneratedFilePath(MorvelSDK::_path + "/src/Generated") {}

void FirebaseRemoteConfigSettings::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("GeneratedFilePath", GeneratedFilePath);
  ReadMap(f, "boolValues", boolValues);
  ReadMap(f, "stringValues", stringValues);
  ReadMap(f, "longValues", longValues);
  ReadMap(f, "doubleValues", doubleValues);
}

bool FirebaseRemoteConfigSettings::GetValue(const std::string& key, bool defaultValue,
                                            const std::map<std::string, bool>& values) const {
  // The type is given explicitly because it cannot be deduced from a lambda passed as a
  // std::function.
  return Read<bool>(key, defaultValue, values.count(key) > 0, ink::Culture::Bool(defaultValue),
                    [](const RemoteConfigValue& v) { return v.BooleanValue(); });
}

std::string FirebaseRemoteConfigSettings::GetValue(
    const std::string& key, const std::string& defaultValue,
    const std::map<std::string, std::string>& values) const {
  return Read<std::string>(key, defaultValue, values.count(key) > 0, defaultValue,
                           [](const RemoteConfigValue& v) { return v.StringValue(); });
}

long long FirebaseRemoteConfigSettings::GetValue(
    const std::string& key, long long defaultValue,
    const std::map<std::string, long long>& values) const {
  return Read<long long>(key, defaultValue, values.count(key) > 0,
                         ink::Culture::Integer(defaultValue),
                         [](const RemoteConfigValue& v) { return v.LongValue(); });
}

double FirebaseRemoteConfigSettings::GetValue(const std::string& key, double defaultValue,
                                              const std::map<std::string, double>& values) const {
  // The default's text is built before Read checks anything, even when no error line follows.
  return Read<double>(key, defaultValue, values.count(key) > 0, DoubleText(defaultValue),
                      [](const RemoteConfigValue& v) { return v.DoubleValue(); });
}

// If longValues lists this key with 5, a read before the start-up completes still gives 3, the
// default written here; afterwards the service's value is returned.
long long RemoteValues::START_ADS_LEVEL() {
  FirebaseRemoteConfigSettings* s = instance();
  return s->GetValue("start_ads_level", 3LL, s->longValues);
}

long long RemoteValues::ADS_EACH_X_LEVELS() {
  FirebaseRemoteConfigSettings* s = instance();
  return s->GetValue("ads_each_x_levels", 1LL, s->longValues);
}

}  // namespace sdk
