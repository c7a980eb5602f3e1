#include "framework/extensions/app_int_extensions.h"

#include "engine/core/culture.h"
#include "engine/core/random.h"

namespace ink {

std::string AppIntExtensions::IntToTwoDigits(int number) {
  std::string text = Culture::Integer(number);
  return number <= 9 ? "0" + text : text;
}

int AppIntExtensions::Random(int number) {
  return ink::Random::Range(0, number);
}

float AppIntExtensions::Random(float number) {
  // A negative number draws between itself and 0, both included, like a positive one.
  return number < 0 ? ink::Random::Range(number, 0.0f) : ink::Random::Range(0.0f, number);
}

}  // namespace ink
