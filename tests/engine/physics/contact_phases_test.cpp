// The merge both contact trackers share: which pairs began, stayed and ended, in which order.

#include "engine/physics/contact_phases.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ink::test {
namespace {

// The merge tells pairs apart by their ids and trigger flag, so an empty type can stand in for a
// collider.
struct Shape {};
using Pair = ContactPair<Shape>;

// The merge takes any touch type that has its pair in `key`; the real trackers' extra data is not
// needed here.
struct Touch {
  Pair key;
};

/// A pair written as "1-2", or "1-2t" for a trigger pair.
Pair PairOf(const std::string& text) {
  Pair p;
  size_t dash = text.find('-');
  p.idA = std::stoull(text.substr(0, dash));
  // std::stoull stops at the first character that is not a digit, so "2t" reads as 2 and the mark
  // is picked up separately below.
  p.idB = std::stoull(text.substr(dash + 1));
  p.trigger = text.back() == 't';
  return p;
}

std::string TextOf(const Pair& p) {
  return std::to_string(p.idA) + "-" + std::to_string(p.idB) + (p.trigger ? "t" : "");
}

struct MergeCase {
  std::string name;
  std::vector<std::string> previous;  // sorted, as the last step left them
  std::vector<std::string> touches;   // sorted, a pair once per touch
  std::string events;
  std::vector<std::string> left;  // the pairs kept for the next step
};

void PrintTo(const MergeCase& c, std::ostream* os) {
  *os << c.name;
}

class ContactPhases : public testing::TestWithParam<MergeCase> {};

TEST_P(ContactPhases, TellsEachPairsPhaseInPairOrderAndKeepsThisStepsPairs) {
  const MergeCase& c = GetParam();
  // Passed to the merge as last step's pairs and rewritten by it into this step's, which is why it
  // is read again after the call.
  std::vector<Pair> previous;
  for (const std::string& p : c.previous) previous.push_back(PairOf(p));
  std::vector<Touch> touches;
  for (const std::string& p : c.touches) touches.push_back({PairOf(p)});

  std::string events;
  MergeContactPhases(
      touches, previous,
      [&](ContactPhase phase, const Pair& pair, const Touch* first, const Touch* last) {
        // Indexed by the phase's value, so the order must match the enum's.
        static const char* const kNames[] = {"Begin", "Stay", "End"};
        if (!events.empty()) events += ", ";
        events += std::string(kNames[static_cast<int>(phase)]) + " " + TextOf(pair);
        // first and last bound the touches of this pair. The count is written only above one; an
        // ended pair has an empty range and so never shows a count.
        if (last - first > 1) events += " x" + std::to_string(last - first);
        for (const Touch* t = first; t != last; ++t)
          EXPECT_EQ(t->key, pair) << "a touch of another pair in " << TextOf(pair);
      });
  EXPECT_EQ(events, c.events);
  std::vector<std::string> left;
  for (const Pair& p : previous) left.push_back(TextOf(p));
  EXPECT_EQ(left, c.left);
}

// Both lists are walked together in sorted order. In the interleaving case 1-2 is in both and
// stays, 1-3 is only in the old list and ends, 1-4 is only in the new one and begins, and so on,
// so ends are not gathered at the end. The trigger flag is part of the pair: 1-2 and 1-2t share
// their ids but count as two pairs, with the solid one sorted first.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactPhases,
    testing::Values(MergeCase{"NothingTouches", {}, {}, "", {}},
                    MergeCase{"NewPairsBeginWithAllTheirTouches",
                              {},
                              {"1-2", "1-2", "3-4"},
                              "Begin 1-2 x2, Begin 3-4",
                              {"1-2", "3-4"}},
                    MergeCase{
                        "PairsThatTouchNoMoreEnd", {"1-2", "3-4"}, {}, "End 1-2, End 3-4", {}},
                    MergeCase{"EndsBeginsAndStaysInterleaveInPairOrder",
                              {"1-2", "1-3", "2-5", "7-8"},
                              {"1-2", "1-2", "1-4", "3-4", "7-8"},
                              "Stay 1-2 x2, End 1-3, Begin 1-4, End 2-5, Begin 3-4, Stay 7-8",
                              {"1-2", "1-4", "3-4", "7-8"}},
                    MergeCase{"ASolidPairTurningTriggerEndsAndBeginsAgain",
                              {"1-2"},
                              {"1-2t"},
                              "End 1-2, Begin 1-2t",
                              {"1-2t"}}),
    [](const testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ink::test
