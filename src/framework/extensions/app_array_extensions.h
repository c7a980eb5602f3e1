#pragma once
// Array helpers that return new arrays; an absent array is a null pointer.

#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"

namespace ink {

class AppArrayExtensions {
 public:
  template <class T>
  static std::vector<T> Append(const std::vector<T>* array, const T& item, bool onStart = false) {
    if (!array) return {item};
    std::vector<T> out;
    out.reserve(array->size() + 1);
    if (onStart) out.push_back(item);
    out.insert(out.end(), array->begin(), array->end());
    if (!onStart) out.push_back(item);
    return out;
  }

  /// `qtd` copies of item at one end; an absent array gives `qtd` default values instead.
  template <class T>
  static std::vector<T> AppendMany(const std::vector<T>* array, const T& item, int qtd,
                                   bool onStart = false) {
    if (qtd < 0) throw std::invalid_argument("AppendMany needs a count of 0 or more");
    if (!array) return std::vector<T>(qtd);
    std::vector<T> out;
    if (onStart) out.insert(out.end(), qtd, item);
    out.insert(out.end(), array->begin(), array->end());
    if (!onStart) out.insert(out.end(), qtd, item);
    return out;
  }

  template <class T>
  static std::vector<T> Insert(const std::vector<T>* array, const T& item, int index) {
    if (!array) return {item};
    if (index < 0 || index > static_cast<int>(array->size()))
      throw std::out_of_range("Insert index outside 0.." + std::to_string(array->size()));
    std::vector<T> out(*array);
    out.insert(out.begin() + index, item);
    return out;
  }

  /// Fisher-Yates from the end, with a generator of its own seeded afresh on every call.
  template <class T>
  static void Shuffle(std::vector<T>* list) {
    if (!list) throw std::invalid_argument("Shuffle needs a list");
    std::mt19937 gen(Random::FreshSeed());
    for (size_t n = list->size(); n > 1;) {
      size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(gen);
      --n;
      std::swap((*list)[k], (*list)[n]);
    }
  }
};

}  // namespace ink
