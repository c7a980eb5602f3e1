/*
 * Exposes Play to data by name and forwards the clip name to the world's AudioSystem, if there is
 * one.
 */
#include "engine/audio/sound_player.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace ink {

INK_TYPE(SoundPlayer, Component) {
  b.Method("Play", &SoundPlayer::Play);
}

void SoundPlayer::Play(std::string clip) {
  if (auto* audio = Object().GetWorld().GetSystem<AudioSystem>()) audio->Play(clip);
}

}  // namespace ink
