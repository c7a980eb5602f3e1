#include "engine/core/bound_event.h"

#include "engine/core/type_info.h"

namespace ink {

void BoundEvent::Invoke(const Value& dynamicArg) const {
  // Copies, so that a call that rewires this event does not disturb the walk.
  std::vector<BoundCall> calls = calls_;
  auto listeners = listeners_;
  for (const BoundCall& c : calls) {
    EngineObject* target = c.target.Get();
    if (!target) continue;
    if (!CallMethod(*target, c.method, c.hasArg ? c.arg : dynamicArg))
      throw CallError("no method " + c.method + " on " + target->Type().Name() + " (" +
                      c.targetName + ")");
  }
  for (auto& l : listeners) l(dynamicArg);
}

}  // namespace ink
