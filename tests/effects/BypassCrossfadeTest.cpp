// Every unit on the bypass base switches in and out over 200 samples, or,
// where a tail's DC rides on its output, over the time dump/expand's
// high-pass follows a DC in: while the fade runs, its effect on the signal
// is scaled by the fade level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "effects/3BandEq.h"
#include "effects/DcFollow.h"
#include "effects/DumpExpand.h"
#include "effects/FilterUnit.h"
#include "effects/HardcoreBass.h"
#include "effects/Phaser.h"
#include "effects/RingModulator.h"
#include "tests/effects/HostBlocks.h"
#include "tests/effects/StereoBuffer.h"

namespace {

using namespace Quillvane;
using effectstest::StereoBuffer;

// The fade's length at 44.1 kHz.
constexpr int kShortFade = 200;
const int kDcFade = static_cast<int>(std::lround(kDcFollowSeconds * 44100));

struct Ring : RingModulator {
  static int fadeSamples() { return kDcFade; }
  Ring() {
    setAmount(0.9);
    setFrequency(0.05);
  }
  void process(double** c, int n) { modulate(c, n); }
};
struct Phase : Phaser {
  static int fadeSamples() { return kDcFade; }
  Phase() { setDepth(1.0); }
};
struct Filter : FilterUnit {
  static int fadeSamples() { return kDcFade; }
  Filter() {
    setCutoff(0.4);
    setRezo(0.6);
  }
};
struct Eq : Equalizer {
  static int fadeSamples() { return kShortFade; }
  Eq() {
    setBassAmount(0.9);
    setMidAmount(0.8);
  }
};
struct Dump : DumpExpand {
  static int fadeSamples() { return kShortFade; }
  Dump() { setDumpExpand(0.2); }
};
struct Bass : HardcoreBass {
  static int fadeSamples() { return kShortFade; }
  Bass() {
    setHighPassAmount(0.8);
    setBassAmount(0.7);
    setSaturationAmount(0.3);
  }
};

// Both twins fed the same tones for a while; returns the frame they reached.
template <typename Unit>
int warmUp(Unit& switched, Unit& reference) {
  int start = 0;
  for (int warm = 0; warm < 4; ++warm, start += 100) {
    StereoBuffer a = StereoBuffer::tones(100, start), b = a;
    switched.process(a.channels(), 100);
    reference.process(b.channels(), 100);
  }
  return start;
}

template <typename Unit>
class BypassCrossfade : public ::testing::Test {};

using Units = ::testing::Types<Ring, Phase, Filter, Eq, Dump, Bass>;
TYPED_TEST_SUITE(BypassCrossfade, Units);

TYPED_TEST(BypassCrossfade, EffectFadesOutOverItsTimeAndBackIn) {
  // Twins see the same input; one is switched out at the start of the run.
  TypeParam switched, reference;
  const int fade = TypeParam::fadeSamples();
  const double step = 1.0 / fade;
  int start = warmUp(switched, reference);
  switched.setBypass(true);
  double level = 1.0 - step;
  for (int block = 0; block < fade / 100 + 1; ++block, start += 100) {
    StereoBuffer in = StereoBuffer::tones(100, start);
    StereoBuffer out = in, full = in;
    switched.process(out.channels(), 100);
    reference.process(full.channels(), 100);
    for (int i = 0; i < 100; ++i) {
      const double effect = full.left()[i] - in.left()[i];
      ASSERT_NEAR(out.left()[i] - in.left()[i], level * effect, 1e-9) << start + i;
      ASSERT_NEAR(out.right()[i] - in.right()[i], level * (full.right()[i] - in.right()[i]), 1e-9);
      level = std::max(0.0, level - step);
    }
  }
  EXPECT_EQ(switched.getFadeLevel(), 0.0);

  // Faded out: blocks pass untouched.
  StereoBuffer idle = StereoBuffer::tones(100, start);
  const StereoBuffer dry = idle;
  switched.process(idle.channels(), 100);
  EXPECT_EQ(idle, dry);

  // Switched back in, the effect returns from the dry end.
  switched.setBypass(false);
  StereoBuffer back = StereoBuffer::tones(100, start);
  switched.process(back.channels(), 100);
  EXPECT_NEAR(switched.getFadeLevel(), 101 * step, 1e-12);
  EXPECT_NEAR(back.left()[0], dry.left()[0], 0.05);
  EXPECT_FALSE(back == dry);
}

// Tones through the unit, switched out at frame 1000 and back in at frame
// 8000, in blocks of blockSize (0: of random sizes) as a host's.
template <typename Unit>
StereoBuffer switchedOutAndIn(int blockSize) {
  Unit unit;
  StereoBuffer tones = StereoBuffer::tones(10000);
  inHostBlocks(
      tones, blockSize, {1000, 8000}, [&](std::size_t event) { unit.setBypass(event == 0); },
      [&](double** block, int n) { unit.process(block, n); });
  return tones;
}

// Faded out on a frame inside a block, a unit stands still from that frame
// on, as it does over a block that starts there: switched back in, it sounds
// the same whatever the host's blocks were meanwhile.
TYPED_TEST(BypassCrossfade, FadedOutInsideABlockItStandsStillFromThatFrame) {
  const StereoBuffer heard = switchedOutAndIn<TypeParam>(1);
  for (int blockSize : {7, 64, 128, 0}) EXPECT_TRUE(switchedOutAndIn<TypeParam>(blockSize) == heard) << blockSize;
}

template <typename Unit>
class BypassTurnsRound : public ::testing::Test {};

using DcRidingUnits = ::testing::Types<Ring, Phase, Filter>;
TYPED_TEST_SUITE(BypassTurnsRound, DcRidingUnits);

// Switched back while its fade runs, a unit a tail's DC rides on takes the
// fade back from where it stands, so the DC never steps; settled, the fade
// stands at its end at once.
TYPED_TEST(BypassTurnsRound, ASwitchBackInsideTheFadeTurnsItRound) {
  TypeParam switched, reference;
  const double step = 1.0 / kDcFade;
  int start = warmUp(switched, reference);
  switched.setBypass(true);
  double level = 1.0 - step, direction = -1.0;
  for (int block = 0; block < 4; ++block, start += 100) {
    if (block == 1) {
      switched.setBypass(false);
      direction = 1.0;
    }
    StereoBuffer in = StereoBuffer::tones(100, start);
    StereoBuffer out = in, full = in;
    switched.process(out.channels(), 100);
    reference.process(full.channels(), 100);
    for (int i = 0; i < 100; ++i) {
      ASSERT_NEAR(out.left()[i] - in.left()[i], level * (full.left()[i] - in.left()[i]), 1e-9) << start + i;
      ASSERT_NEAR(out.right()[i] - in.right()[i], level * (full.right()[i] - in.right()[i]), 1e-9) << start + i;
      level = std::clamp(level + direction * step, 0.0, 1.0);
    }
  }
  switched.setBypass(true);
  switched.settle();
  EXPECT_EQ(switched.getFadeLevel(), 0.0);
  StereoBuffer idle = StereoBuffer::tones(100, start);
  const StereoBuffer dry = idle;
  switched.process(idle.channels(), 100);
  EXPECT_EQ(idle, dry);
}

// A unit switched off while a setting keeps it from working (a ring at no
// amount or no frequency, a phaser at no depth) still fades out on time: a
// setting that lets it work again later is not heard through the switch.
struct IdleSwitchOff {
  const char* name;
  std::function<std::unique_ptr<AudioProcessingUnit>()> make;
  std::function<void(AudioProcessingUnit&)> rouse;
  std::function<void(AudioProcessingUnit&, StereoBuffer&)> run;
};

template <class Unit>
IdleSwitchOff idleSwitchOff(const char* name, std::function<void(Unit&)> idle, std::function<void(Unit&)> rouse) {
  return {name,
          [idle] {
            auto unit = std::make_unique<Unit>();
            idle(*unit);
            return std::unique_ptr<AudioProcessingUnit>(std::move(unit));
          },
          [rouse](AudioProcessingUnit& unit) { rouse(static_cast<Unit&>(unit)); },
          [](AudioProcessingUnit& unit, StereoBuffer& block) {
            static_cast<Unit&>(unit).process(block.channels(), block.size());
          }};
}

TEST(BypassCrossfadeWhileIdle, ASwitchOffLandsWhileTheUnitDoesNothing) {
  const IdleSwitchOff cases[] = {
      idleSwitchOff<Ring>("ring at no amount", [](Ring& r) { r.setAmount(0.0); }, [](Ring& r) { r.setAmount(0.8); }),
      idleSwitchOff<Ring>("ring at no frequency", [](Ring& r) { r.setFrequency(0.0); },
                          [](Ring& r) { r.setFrequency(0.1); }),
      idleSwitchOff<Phase>("phaser at no depth", [](Phase& p) { p.setDepth(0.0); }, [](Phase& p) { p.setDepth(1.0); }),
  };
  for (const IdleSwitchOff& c : cases) {
    const std::unique_ptr<AudioProcessingUnit> unit = c.make();
    StereoBuffer warm = StereoBuffer::tones(400);
    c.run(*unit, warm);
    unit->setBypass(true);
    const int blocks = kDcFade / 100 + 1;
    for (int block = 0; block < blocks; ++block) {
      StereoBuffer idle = StereoBuffer::tones(100, 400 + 100 * block);
      c.run(*unit, idle);
    }
    EXPECT_EQ(unit->getFadeLevel(), 0.0) << c.name;
    c.rouse(*unit);
    StereoBuffer later = StereoBuffer::tones(300, 400 + 100 * blocks);
    const StereoBuffer dry = later;
    c.run(*unit, later);
    EXPECT_TRUE(later == dry) << c.name << " is heard with its switch off";
  }
}

}  // namespace
