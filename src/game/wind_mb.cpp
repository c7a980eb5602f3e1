#include "game/wind_mb.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink {

INK_TYPE(WindMB, Component) {}

void WindMB::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "rb", rb);
}

void WindMB::OnOverlapBegin2D(Collider2D* other) {
  if (!other) return;
  SceneObject& target = other->Object();
  const std::string& tag = target.Tag();
  if (tag != "Player" && tag != "Enemy" && tag != "Line") return;
  Vec2 v = rb ? rb->Velocity() : Vec2{};
  Vec2 d = v.Length() <= 1e-5f ? Vec2{} : v / v.Length();
  // Only a body on the collider's own object is pushed, not one on a parent.
  if (Rigidbody2D* body = target.GetComponent<Rigidbody2D>())
    body->AddForce(d * _force, ForceMode2D::Impulse);
  Object().SetActive(false);
}

}  // namespace ink
