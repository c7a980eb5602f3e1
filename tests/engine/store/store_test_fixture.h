#pragma once
// A fresh World whose data folder is a new temporary folder, with the save store and the stored
// settings pointed into it, so that no test sees another's saved values.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/world.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"

namespace ink::testing {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    world_ = std::make_unique<World>();
    world_->dataFolder = folder_;
    SaveStore::SetDefaultPath("");
    StoredSettings::SetPath("");
  }

  void TearDown() override {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string folder_;
  std::unique_ptr<World> world_;
};

}  // namespace ink::testing
