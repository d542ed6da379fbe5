// Whatever a host sends, the sound does not depend on how it slices the
// blocks: every decision of a fade, a passage or a glide (whether it
// starts, waits, turns round or ends, and whether what it fades sounds) is
// made on the frame of its event. Seeded random streams of every kind of
// change (the voices' switches and selectors, the effects' switches and
// selectors, knobs that glide or move a DC, whole presets chosen), notes
// and a host's all sound off and all notes off, each at any frame, rendered
// in blocks of 1, 7, 64, 4096 and of random sizes, match blocks of 512
// sample for sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/IPlugStructs.h"
#include "presets/ThudrokkaFreePresets.h"
#include "program/VstParameters.h"
#include "tests/instrument/ChangeScan.h"

namespace {

using namespace changescan;
using namespace Quillvane::Synth;

constexpr double kSeconds = 1.5;

struct Stream {
  int preset;
  Settings setup;
  std::vector<Event> events;
};

// A preset with its effects switched on or off at random, then notes, single
// changes and presets chosen at random frames.
Stream drawStream(std::mt19937& random, int frames) {
  std::uniform_int_distribution<int> frame(0, frames - 1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  Stream s;
  s.preset = pick(Quillvane::kNumFactoryPresets);
  for (int p : {DistortionOnOff, FilterOnOff, ModulationOnOff}) s.setup.emplace_back(p, unit(random) < 0.5 ? 0.0 : 1.0);
  std::vector<int> keys;
  for (int i = 0; i < 10; ++i) {
    const int key = 36 + pick(36);
    const int on = frame(random);
    s.events.push_back(noteOn(on, key, 1 + pick(127)));
    if (unit(random) < 0.7) s.events.push_back(noteOff(on + pick(frames / 3), key));
  }
  // Switches and selectors are a third of the parameters but change the
  // sound by steps: they are drawn as often as the knobs.
  const std::vector<int> steps = parametersWhere([](const ParameterRoute& r) { return r.step != nullptr; });
  for (int i = 0; i < 30; ++i) {
    const bool stepped = unit(random) < 0.5;
    const int p = stepped ? steps[static_cast<std::size_t>(pick(static_cast<int>(steps.size())))] : pick(kNumParameters);
    const double v = stepped ? farValue(p, unit(random)) : unit(random);
    s.events.push_back(set(frame(random), p, v));
  }
  for (int i = 0; i < 2; ++i) s.events.push_back(preset(frame(random), pick(Quillvane::kNumFactoryPresets)));
  // MIDI at any frame: all notes off, and all sound off twice, the second
  // soon enough after the first to meet it in a block.
  s.events.push_back(control(frame(random), IMidiMsg::kAllNotesOff));
  const int soundOff = frame(random);
  s.events.push_back(control(soundOff, IMidiMsg::kAllSoundOff));
  s.events.push_back(control(std::min(frames - 1, soundOff + 1 + pick(400)), IMidiMsg::kAllSoundOff));
  return s;
}

struct Draw {
  double rate;
  int seed;
};

void PrintTo(const Draw& draw, std::ostream* os) { *os << draw.rate << " Hz, seed " << draw.seed; }

class RandomStreams : public ::testing::TestWithParam<Draw> {};

TEST_P(RandomStreams, SoundAlikeInAnyBlocks) {
  const int seed = GetParam().seed;
  std::mt19937 random(static_cast<unsigned>(seed));
  Unit unit(GetParam().rate, 512);
  const int frames = unit.frames(kSeconds);
  const Stream stream = drawStream(random, frames);
  std::vector<int> randomBlocks(512);
  for (int& b : randomBlocks) b = 1 + static_cast<int>(random() % 512);
  const std::vector<double> in512 = unit.take(stream.preset, stream.setup, stream.events, frames);
  for (const std::vector<int>& blocks : {std::vector<int>{1}, {7}, {64}, {4096}, randomBlocks}) {
    const std::vector<double> other = unit.take(stream.preset, stream.setup, stream.events, frames, blocks);
    std::size_t differs = 0;
    while (differs < other.size() && other[differs] == in512[differs]) ++differs;
    EXPECT_EQ(differs, other.size()) << "stream " << seed << " on preset " << stream.preset << ", blocks of "
                                     << (blocks.size() == 1 ? std::to_string(blocks[0]) : "random size")
                                     << ": differs from blocks of 512 from frame " << differs % frames;
  }
}

// Seeds at 44.1 kHz, and fewer at 96 kHz, where the fades and glides count
// more frames; under the sanitizers a sample of them.
std::vector<Draw> draws() {
  std::vector<int> seeds;
  for (int seed = 1; seed <= 60; ++seed) seeds.push_back(seed);
  std::vector<Draw> all;
  for (int seed : sample(seeds, 3)) all.push_back({44100.0, seed});
  // 333 at 96 kHz met a glide decided once a block.
  for (int seed : sample({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 333}, 3)) all.push_back({96000.0, seed});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomStreams, ::testing::ValuesIn(draws()),
                         [](const ::testing::TestParamInfo<Draw>& info) {
                           return std::to_string(static_cast<int>(info.param.rate)) + "Hz" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
