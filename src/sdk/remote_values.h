#pragma once
// Remote configuration values. FirebaseRemoteConfigSettings lists every remote key with its
// default, one map per type, and reads a key's value safely; RemoteValues holds the typed
// accessors the game reads. A read never fails and never waits: before the remote-services
// start-up has completed it gives the built-in default silently; afterwards a key missing from
// its map gives the default with one error line, and any other failure the default silently.
// Main thread only.

#include <map>
#include <string>

#include "framework/singleton.h"

namespace sdk {

class FirebaseRemoteConfigSettings : public ink::Singleton<FirebaseRemoteConfigSettings> {
  INK_OBJECT(FirebaseRemoteConfigSettings, ink::Singleton<FirebaseRemoteConfigSettings>)
 public:
  FirebaseRemoteConfigSettings();

  /// Each map is a list of {"key": ..., "value": ...} records in data; a key listed twice in one
  /// map is a data error.
  void Serialize(ink::Fields& f) override;

  bool GetValue(const std::string& key, bool defaultValue,
                const std::map<std::string, bool>& values) const;
  std::string GetValue(const std::string& key, const std::string& defaultValue,
                       const std::map<std::string, std::string>& values) const;
  long long GetValue(const std::string& key, long long defaultValue,
                     const std::map<std::string, long long>& values) const;
  double GetValue(const std::string& key, double defaultValue,
                  const std::map<std::string, double>& values) const;

  std::string GeneratedFilePath;
  std::map<std::string, bool> boolValues;
  std::map<std::string, std::string> stringValues;
  std::map<std::string, long long> longValues;
  std::map<std::string, double> doubleValues;
};

class RemoteValues {
 public:
  /// "start_ads_level", built-in default 3.
  static long long START_ADS_LEVEL();
  /// "ads_each_x_levels", built-in default 1.
  static long long ADS_EACH_X_LEVELS();

 private:
  static FirebaseRemoteConfigSettings* instance() {
    return ink::Singleton<FirebaseRemoteConfigSettings>::Instance();
  }
};

}  // namespace sdk
