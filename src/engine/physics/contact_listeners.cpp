/*
 * Writes one error line for a contact hook that threw, naming the hook, component type, object and
 * exception text.
 */
#include "engine/physics/contact_listeners.h"

#include <string>

#include "engine/core/log.h"

namespace ink {

void LogFailedContactHook(const char* hook, const Component& c, const SceneObject& target,
                          const std::exception& failure) {
  Log::Error(std::string(hook) + " of " + c.Type().Name() + " on " + target.Name() +
             " failed: " + failure.what());
}

}  // namespace ink
