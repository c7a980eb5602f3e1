/*
 * Polls the sources into one shared event list, then derives the new Input state from the previous
 * one.
 */
#include "engine/input/input_system.h"

namespace ink {

void InputSystem::BeginFrame() {
  InputEvents events;
  double now = World::HasCurrent() ? World::Current().GetTime().unscaledTime : 0;
  for (InputSource* s : sources_) s->Poll(now, events);
  if (events.quit) quit_ = true;
  Input::SetState(Input::State().Next(events));
}

}  // namespace ink
