/*
 * Mirrors an integer variable in three images. The first activation draws and subscribes; later
 * ones only redraw, and the subscription lasts until OnDestroyed.
 */
#include "game/ui/ui_stars_view.h"

#include "engine/canvas/canvas_image.h"
#include "engine/render/sprite.h"
#include "engine/vars/observable_variable.h"

namespace ink {

void UIStarsView::Refresh() {
  // A missing variable counts as 0. With a value of 2, the first two images get starActive and the
  // third starInactive.
  shown_ = stars ? stars->GetValue() : 0;
  CanvasImage* images[3] = {star1.Get(), star2.Get(), star3.Get()};
  for (int k = 0; k < 3; ++k)
    if (images[k]) images[k]->sprite = shown_ > k ? starActive : starInactive;
}

void UIStarsView::OnActivated() {
  Refresh();
  // The check of subscription_ keeps a repeated activation from adding a second listener.
  if (stars && !subscription_) subscription_ = stars->Subscribe([this] { Refresh(); });
}

void UIStarsView::OnDestroyed() {
  if (stars && subscription_) stars->Unsubscribe(subscription_);
  subscription_ = 0;
}

void UIStarsView::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "stars", stars);
  FieldObject(f, "star1", star1);
  FieldObject(f, "star2", star2);
  FieldObject(f, "star3", star3);
  FieldAsset(f, "starActive", starActive);
  FieldAsset(f, "starInactive", starInactive);
}

INK_TYPE(UIStarsView, Component) {}

}  // namespace ink
