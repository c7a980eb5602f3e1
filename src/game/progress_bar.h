#pragma once
// The ink bar: the ink left as a factor from 1 (full) down to 0, shown as the width of a bar,
// and turned into the run's stars (3, 2 or 1) by comparing that width with two thresholds. Each
// accepted stroke point spends the current level's DecrementStarsFactor; every level load and
// every discarded tap refills it. Main thread only.

#include "engine/core/object.h"
#include "framework/singleton.h"

namespace ink {

class IntVariable;
class RectTransform;

class ProgressBar : public Singleton<ProgressBar> {
  INK_OBJECT(ProgressBar, Component)
 public:
  /// The bar whose width shows the ink (its height is left alone).
  Ref<RectTransform> bar;
  /// Receives the star count; written only when it changes.
  IntVariable* starsCount = nullptr;
  float minSize = 37.7f;
  float maxSize = 710.8f;
  float star2Size = 472.7f;
  float star1Size = 236.6f;

  /// Full ink: factor 1, width maxSize, 3 stars.
  void RestartProgressBar();
  /// Spends one step of the current level's ink.
  void DecrementProgress();
  /// The bar is at its minimum width: no ink left.
  bool AsMinSize() const { return _asMinSize; }
  /// The ink left (may go below 0) and the width it gives.
  float ActualFactor() const { return actualFactor; }
  float Width() const { return _width; }
  /// The stars the current width gives.
  int Stars() const { return _stars; }

  void Serialize(Fields& f) override;

 private:
  void _updateBarSize();
  void _setStarsCount(int count);

  float actualFactor = 1.0f;
  bool _asMinSize = false;
  float _width = 0;
  int _stars = 3;
};

}  // namespace ink
