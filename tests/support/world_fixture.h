#pragma once
// A fresh engine per test: a World with its own asset database, fresh simulated service clients
// in use, the log captured and the engine's process-wide state as a fresh process has it.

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
#include "support/engine_statics.h"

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
    ResetEngineStatics();  // nothing an earlier test set leaks into this one
  }
  void TearDown() override {
    world.reset();
    serviceClients.reset();  // its threads stopped and joined before the next test begins
    std::filesystem::remove_all(tempDir);
    ResetEngineStatics();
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
