#pragma once
// Insets of a UI rectangle measured inward from its anchor edges; each keeps the other
// coordinate of the corner it changes. Throws on a null rectangle.

namespace ink {

class RectTransform;

class AppRectExtensions {
 public:
  static void SetLeft(RectTransform* rect, float left);
  static void SetRight(RectTransform* rect, float right);
  static void SetTop(RectTransform* rect, float top);
  static void SetBottom(RectTransform* rect, float bottom);
};

}  // namespace ink
