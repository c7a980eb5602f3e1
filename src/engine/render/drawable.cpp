#include "engine/render/drawable.h"

namespace ink {

INK_TYPE(Drawable, Component) {}

void Drawable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("sortingLayer", sortingLayer);
  f.Field("sortingOrder", sortingOrder);
}

}  // namespace ink
