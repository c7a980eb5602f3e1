#pragma once
// Internal to the 2D and 3D contact trackers: a pair of touching colliders, the merge of one
// step's pairs against the last step's that tells which began, which stayed and which ended,
// and the event each pair makes of it.
// Both trackers share it so that 2D and 3D hooks come in the same order on the same steps.

#include <cstddef>
#include <tuple>
#include <vector>

namespace ink {

enum class ContactPhase { Begin, Stay, End };

/// Two colliders of kind `C` that touch, the one with the lower id first. Pairs compare by ids
/// and kind alone, so a pair can be looked up without its colliders.
template <class C>
struct ContactPair {
  unsigned long long idA = 0, idB = 0;
  bool trigger = false;  // either side a trigger
  C* a = nullptr;        // the lower id
  C* b = nullptr;

  bool operator<(const ContactPair& o) const {
    return std::tie(idA, idB, trigger) < std::tie(o.idA, o.idB, o.trigger);
  }
  bool operator==(const ContactPair& o) const {
    return idA == o.idA && idB == o.idB && trigger == o.trigger;
  }
};

/// What one pair did in a step, copied out of the physics engine before any hook runs; `V` is
/// the dimension's vector. Its points are [firstPoint, firstPoint + pointCount) of the step's
/// point list.
template <class C, class V>
struct ContactEvent {
  ContactPhase phase;
  ContactPair<C> key;
  V normalA;    // as seen by a: away from b
  V velocityA;  // a's velocity minus b's
  std::size_t firstPoint = 0, pointCount = 0;
};

/// Called by a tracker after each step. `touches` are this step's, sorted by their `key` (a
/// pair's touches side by side, several when its colliders meet at several places); `previous`
/// holds the last step's pairs, sorted, and is left holding this step's. Calls
/// `emit(phase, pair, first, last)` once a pair, in pair order: Begin or Stay with the pair's
/// touches [first, last), End with an empty range for a pair that no longer touches.
template <class Pair, class Touch, class Emit>
void MergeContactPhases(const std::vector<Touch>& touches, std::vector<Pair>& previous,
                        Emit&& emit) {
  const Touch* none = nullptr;
  std::vector<Pair> current;
  std::size_t j = 0;
  for (std::size_t i = 0; i < touches.size();) {
    std::size_t end = i + 1;
    while (end < touches.size() && touches[end].key == touches[i].key) ++end;
    const Pair& key = touches[i].key;
    while (j < previous.size() && previous[j] < key)
      emit(ContactPhase::End, previous[j++], none, none);
    bool stayed = j < previous.size() && previous[j] == key;
    if (stayed) ++j;
    emit(stayed ? ContactPhase::Stay : ContactPhase::Begin, key, &touches[i], &touches[0] + end);
    current.push_back(key);
    i = end;
  }
  while (j < previous.size()) emit(ContactPhase::End, previous[j++], none, none);
  previous.swap(current);
}

}  // namespace ink
