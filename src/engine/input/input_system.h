#pragma once
// Samples input at the start of each frame (step 1 of the frame, see world.h) from its sources
// in the order added, and publishes the frame's state through Input.

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace ink {

class InputSystem : public System {
 public:
  InputSystem() { Input::Reset(); }
  ~InputSystem() override { Input::Reset(); }

  /// Adds a source (not owned); every source is polled each frame.
  void AddSource(InputSource* source) { sources_.push_back(source); }
  void RemoveSource(InputSource* source) { std::erase(sources_, source); }
  void BeginFrame() override;
  /// Whether some source reported a quit request.
  bool QuitRequested() const { return quit_; }

 private:
  std::vector<InputSource*> sources_;
  bool quit_ = false;
};

}  // namespace ink
