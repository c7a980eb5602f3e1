#pragma once
// A fresh engine per test: a World with its own asset database, fresh simulated service clients
// in use, and the log captured.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/service_clients.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"

namespace ink::test {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    serviceClients = std::make_unique<services::ServiceClients>();
    services::UseServices(serviceClients.get());
    world = std::make_unique<World>();
    world->assets = &db;
    // A parameterised case's name holds a '/': without this, each case made a folder inside
    // another that nothing removed.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    tempDir = std::filesystem::temp_directory_path() /
              ("inkguard-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(tempDir);
    std::filesystem::create_directories(tempDir);
    world->dataFolder = tempDir.string();
    // A path set by an earlier test must not leak into this one.
    SaveStore::SetDefaultPath("");
    StoredSettings::SetPath("");
  }
  void TearDown() override {
    world.reset();
    serviceClients.reset();  // its threads stopped and joined before the next test begins
    std::filesystem::remove_all(tempDir);
  }
  /// Runs n frames of 1/60 s.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
  }

  AssetDatabase db;
  std::unique_ptr<services::ServiceClients> serviceClients;
  std::unique_ptr<World> world;
  std::filesystem::path tempDir;
  LogCapture log;
};

}  // namespace ink::test
