/*
 * Keeps a process-wide byte count in two atomics, without a lock: Take reserves by
 * compare-and-swap, Give subtracts.
 */
#include "engine/render/picture_budget.h"

#include <atomic>

namespace ink {
namespace {
std::atomic<std::size_t> g_used{0};
std::atomic<std::size_t> g_limit{PictureBudget::kDefaultLimit};
}  // namespace

bool PictureBudget::Take(std::size_t bytes) {
  std::size_t limit = g_limit.load();
  std::size_t used = g_used.load();
  // A failed exchange reloads `used`, so the check runs again on the fresh total; with limit 100
  // and 70 used, 40 is refused since 70 > 60.
  do {
    // Written so that no sum can wrap past the limit.
    if (bytes > limit || used > limit - bytes) return false;
  } while (!g_used.compare_exchange_weak(used, used + bytes));
  return true;
}

// Must match an earlier Take, or the unsigned total wraps.
void PictureBudget::Give(std::size_t bytes) {
  g_used.fetch_sub(bytes);
}

std::size_t PictureBudget::Used() {
  return g_used.load();
}

std::size_t PictureBudget::Limit() {
  return g_limit.load();
}

// With a limit below the total in use, Take refuses even 0 bytes until enough is given back.
std::size_t PictureBudget::SetLimit(std::size_t bytes) {
  return g_limit.exchange(bytes);
}

}  // namespace ink
