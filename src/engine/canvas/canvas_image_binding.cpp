/*
 * Copies the variable's value, a sprite name, to the CanvasImage beside it, through a subscription
 * held from first activation to destruction.
 */
#include "engine/canvas/canvas_image_binding.h"

#include "engine/canvas/canvas_image.h"
#include "engine/core/scene_object.h"
#include "engine/vars/observable_variable.h"

namespace ink {

void CanvasImageBinding::Apply() {
  if (!variable) return;
  if (auto* image = Object().GetComponent<CanvasImage>())
    image->SetSpriteByName(variable->GetValue());
}

void CanvasImageBinding::OnActivated() {
  Apply();
  // A subscription id of 0 means none, so activating again reapplies the value without subscribing
  // twice.
  if (variable && !subscription_) subscription_ = variable->Subscribe([this] { Apply(); });
}

void CanvasImageBinding::OnDestroyed() {
  if (variable && subscription_) variable->Unsubscribe(subscription_);
  subscription_ = 0;
}

void CanvasImageBinding::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "variable", variable);
}

INK_TYPE(CanvasImageBinding, Component) {}

}  // namespace ink
