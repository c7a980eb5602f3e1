#pragma once
// Plays sound clips by name on the world's AudioSystem; its Play is meant to be wired in data
// (a BoundEvent call without "arg" passes the event's clip name through).
//
// In data:  {"type": "SoundPlayer"}  and  "onPlaySound": [{"object": ".",
//            "component": "SoundPlayer", "method": "Play"}]

#include <string>

#include "engine/core/component.h"

namespace ink {

class SoundPlayer : public Component {
  INK_OBJECT(SoundPlayer, Component)
 public:
  /// Plays <clip>.wav from the sound folder; without an AudioSystem in the world, nothing.
  void Play(std::string clip);
};

}  // namespace ink
