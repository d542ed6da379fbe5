// The parameter hand-over between a thread that posts single changes and
// closes whole sets and a render thread that takes them at its block starts,
// both running at once. A take that says it holds a set holds all of it, of
// one set; one that does not holds nothing of a set. A set's flag seen ahead
// of its count fails this at once; only a processor that reorders stores
// can show it so, which is why the flag is released. Built with
// ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "instrument/ParameterHandOver.h"

namespace {

// Past one word of change bits, so that a set spans two.
constexpr int kParameters = 100;
// The sets write the even parameters, the single changes the odd ones.
bool inSet(int index) { return index % 2 == 0; }

// Until the render thread has met this many takes of each kind.
constexpr int kTakesOfEachKind = 20000;

struct TakeCheck {
  int sets = 0;
  int singles = 0;
  std::string fault;

  template <class Changes>
  void operator()(const Changes& changes) {
    int setValues = 0;
    double setNumber = 0.0;
    bool oneSet = true;
    changes.forEach([&](int index, double value) {
      if (!inSet(index)) return;
      if (setValues++ == 0) setNumber = value;
      oneSet = oneSet && value == setNumber;
    });
    if (!fault.empty()) return;
    if (changes.wholeSet()) {
      ++sets;
      if (setValues != kParameters / 2 || !oneSet) {
        fault = "a set taken with " + std::to_string(setValues) + " of its values" + (oneSet ? "" : ", of two sets");
      }
    } else {
      ++singles;
      if (setValues != 0) fault = std::to_string(setValues) + " values of a set taken as single changes";
    }
  }
};

TEST(ParameterHandOverThreads, ATakeSeesASetsFlagOnlyWithTheWholeSet) {
  ParameterHandOver<kParameters> handOver;
  std::atomic<bool> done{false};
  std::thread poster([&] {
    for (double number = 1.0; !done.load(std::memory_order_relaxed); number += 1.0) {
      // A few single changes, then a set, then more single changes, so that
      // a take can meet a set with singles on either side of it.
      for (int index = 1; index < kParameters; index += 2) handOver.post(index, number);
      handOver.openSet();
      for (int index = 0; index < kParameters; index += 2) handOver.post(index, number);
      handOver.closeSet();
      handOver.post(1 + 2 * (static_cast<int>(number) % (kParameters / 2)), number);
    }
  });
  TakeCheck check;
  while (check.fault.empty() && (check.sets < kTakesOfEachKind || check.singles < kTakesOfEachKind)) {
    handOver.take([&](const auto& changes) { check(changes); });
  }
  done.store(true);
  poster.join();
  EXPECT_EQ(check.fault, "");
}

}  // namespace
