/*
 * Joins type name, object path and reason into one logged error; `why` lands mid-sentence, so it
 * needs no full stop.
 */
#include "engine/physics/refused_shape.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ink {

void LogRefusedShape(const Component& collider, const std::string& why) {
  Log::Error("Refused the " + collider.Type().Name() + " of object '" + collider.Object().Path() +
             "': " + why + "; it has no shape until that is fixed.");
}

}  // namespace ink
