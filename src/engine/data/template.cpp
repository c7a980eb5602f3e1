/*
 * Defines Template's constructor and destructor out of line, both defaulted.
 */
#include "engine/data/template.h"

namespace ink {

INK_TYPE(Template, Asset) {}

Template::Template() = default;
Template::~Template() = default;

}  // namespace ink
