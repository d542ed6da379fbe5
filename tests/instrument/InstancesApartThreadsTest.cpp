// Two instances, each rendered on a thread of its own as a multi-threaded
// host renders two tracks, one of them with its tuning knobs turned as it
// plays: each plays as it does alone. The thread-sanitizing build shows any
// state they share unguarded.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>

#include "tests/instrument/InstanceTakes.h"

namespace {

using namespace instances;

struct Presets {
  int a, b;
};

void PrintTo(const Presets& p, std::ostream* os) { *os << "A on preset " << p.a << ", B on preset " << p.b; }

class ConcurrencyOfInstances : public ::testing::TestWithParam<Presets> {};

// B's knobs on every block of its note.
void turnKnobs(Instance& b, int block) {
  const double v = 0.1 + 0.8 * block / kNoteBlocks;
  for (int knob : kTuningKnobs) b.set(knob, v);
}

TEST_P(ConcurrencyOfInstances, EachPlaysAsAlone) {
  const Take aloneA = noteAlone(GetParam().a);
  Take aloneB;
  {
    Instance b(GetParam().b);
    aloneB = playNote(b, [&](int block) { turnKnobs(b, block); });
  }

  Instance a(GetParam().a);
  Instance b(GetParam().b);
  Take notes[2];
  std::atomic<int> ready{0};
  // Both start their notes at once.
  auto play = [&](Instance& unit, Take& note, bool turns) {
    ready.fetch_add(1);
    while (ready.load() < 2) std::this_thread::yield();
    note = playNote(unit, [&](int block) {
      if (turns) turnKnobs(unit, block);
    });
  };
  std::thread first([&] { play(a, notes[0], false); });
  std::thread second([&] { play(b, notes[1], true); });
  first.join();
  second.join();
  EXPECT_TRUE(sameTake(notes[0], aloneA)) << "A";
  EXPECT_TRUE(sameTake(notes[1], aloneB)) << "B";
}

INSTANTIATE_TEST_SUITE_P(SecondThread, ConcurrencyOfInstances,
                         ::testing::Values(Presets{40, 0}, Presets{0, 75}, Presets{10, 75}, Presets{75, 0}),
                         [](const ::testing::TestParamInfo<Presets>& info) {
                           return "A" + std::to_string(info.param.a) + "B" + std::to_string(info.param.b);
                         });

}  // namespace
