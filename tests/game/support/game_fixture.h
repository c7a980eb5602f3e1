#pragma once
// A fresh engine per game test, with the process-wide game services reset: the simulated review
// service, and web links only recorded.

#include <string>

#include "engine/data/data_loader.h"
#include "engine/platform/web_link.h"
#include "engine/services/review_client.h"
#include "support/world_fixture.h"

namespace ink::test {

class GameTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    services::ReviewService::Get().Reset();
    WebLink::SetRecording(true);
    WebLink::ClearOpened();
  }
  /// Loads assets from a JSON text into the test's database.
  void Assets(const std::string& json) { DataLoader::LoadAssetsText(json, "test_assets.json", db); }
  template <class T>
  T* Asset(const std::string& name) {
    return db.Get<T>(name);
  }
};

}  // namespace ink::test
