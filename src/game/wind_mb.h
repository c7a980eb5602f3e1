#pragma once
// WindMB: one wind particle. On entering an object tagged "Player", "Enemy" or "Line" it pushes
// that object's body along its own flight and switches itself off until its fan returns it to
// the pool. Its template's body asks for full kinematic contacts, so that the particle also
// enters the static characters and the kinematic stroke still being drawn.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ink {

class Rigidbody2D;

class WindMB : public Component {
  INK_OBJECT(WindMB, Component)
 public:
  Ref<Rigidbody2D> rb;

  void Serialize(Fields& f) override;
  void OnOverlapBegin2D(Collider2D* other) override;

  static constexpr float kForce = 0.4f;

 private:
  const float _force = kForce;
};

}  // namespace ink
