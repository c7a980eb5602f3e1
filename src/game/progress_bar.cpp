/*
 * Keeps the ink factor and derives the bar width, the empty flag and the stars from it. Both
 * public operations change the factor and then call _updateBarSize, so the derived values follow
 * together.
 */
#include "game/progress_bar.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/vars/observable_variable.h"
#include "game/game_content.h"
#include "game/level.h"

namespace ink {

INK_TYPE(ProgressBar, Component) {
  b.Method("RestartProgressBar", &ProgressBar::RestartProgressBar);
  b.Method("DecrementProgress", &ProgressBar::DecrementProgress);
}

void ProgressBar::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "bar", bar);
  FieldAsset(f, "starsCount", starsCount);
  f.Field("minSize", minSize);
  f.Field("maxSize", maxSize);
  f.Field("star2Size", star2Size);
  f.Field("star1Size", star1Size);
}

void ProgressBar::RestartProgressBar() {
  actualFactor = 1.0f;
  _updateBarSize();
}

void ProgressBar::DecrementProgress() {
  Level* level = GameContent::Instance()->CurrentLevel();
  if (!level) {
    Log::Error("ProgressBar: ink spent with no level being played");
    return;
  }
  actualFactor -= level->DecrementStarsFactor;
  _updateBarSize();
}

void ProgressBar::_updateBarSize() {
  float c = actualFactor < 0.0f ? 0.0f : (actualFactor > 1.0f ? 1.0f : actualFactor);
  // Single precision, a product then a sum: the star thresholds of the ink table depend on it.
  float span = maxSize - minSize;
  float product = span * c;
  float w = minSize + product;
  _width = w;
  if (RectTransform* rect = bar.Get()) rect->sizeDelta = {w, rect->sizeDelta.y};
  // Exact equality works here: a factor clamped to 0 makes the product 0, and the width is then
  // minSize itself.
  _asMinSize = (w == minSize);
  // With the default sizes a factor of 0.5 gives 37.7 + 336.55 = 374.25, which lies between 236.6
  // and 472.7, so 2 stars. A width equal to a threshold gets the lower count.
  int count = w > star2Size ? 3 : (w > star1Size ? 2 : 1);
  _stars = count;
  _setStarsCount(count);
}

void ProgressBar::_setStarsCount(int count) {
  if (starsCount && starsCount->GetValue() != count) starsCount->SetValue(count);
}

}  // namespace ink
