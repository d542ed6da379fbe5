// A level cut (the bit crusher, the gate, a curve's dead zone) keeps out
// what comes before it only while nothing there could still reach its
// level. A stage that swings its gain in between, a slow ring modulator,
// brings a tail back up after long stretches of exact zeros: a whole set
// chosen in such a stretch must not take that tail away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/RingModulator.h"
#include "instrument/Thudrokka.h"
#include "program/VstParameters.h"
#include "tests/instrument/ParameterValues.h"
#include "tests/support/TempDirectory.h"
#include "tools/thudrokka/InstrumentHost.h"

namespace {

using namespace Quillvane::Synth;

constexpr int kBlock = 512;

using Settings = std::vector<std::pair<int, double>>;

// One render of a sound set up on a preset, with one note.
struct Take {
  int preset;
  Settings settings;
  int note;
  int velocity;
  double releasedAt;  // seconds; below 0, held to the end
  double seconds;
};

int framesOf(double seconds, double rate) { return static_cast<int>(std::lround(seconds * rate)); }

void setUp(InstrumentHost& host, const Take& take) {
  ASSERT_EQ(host.selectPreset(take.preset), noErr);
  Thudrokka* plug = host.instrument();
  for (const auto& [p, v] : take.settings) {
    plug->GetParam(p)->Set(v);
    plug->OnParamChange(p);
  }
}

// The left channel, frame by frame, rendered in the host's blocks; where
// reloadAt is not negative a whole set of the same values is taken before
// that frame: the program saved from the set-up loaded again, or where
// program is empty, the set of one value left as it was.
std::vector<float> render(const Take& take, double rate, const std::string& program, int reloadAt) {
  InstrumentHost host;
  EXPECT_EQ(host.open(rate, kBlock), noErr);
  setUp(host, take);
  EXPECT_EQ(host.noteOn(take.note, take.velocity, 0), noErr);
  const int total = framesOf(take.seconds, rate);
  const int release = take.releasedAt < 0.0 ? total : framesOf(take.releasedAt, rate);
  std::vector<float> left(static_cast<std::size_t>(total)), right(left.size());
  for (int done = 0; done < total;) {
    int n = std::min(kBlock, total - done);
    if (done < release) n = std::min(n, release - done);
    if (done < reloadAt) n = std::min(n, reloadAt - done);
    if (done == reloadAt && program.empty()) {
      SetTheSameValuesAsAWholeSet(host.instrument());
    } else if (done == reloadAt) {
      EXPECT_TRUE(host.instrument()->LoadProgramAsQV(program.c_str()));
    }
    if (done == release) {
      EXPECT_EQ(host.noteOff(take.note, 0), noErr);
    }
    EXPECT_EQ(host.render(n, left.data() + done, right.data() + done), noErr);
    done += n;
  }
  return left;
}

std::string saveProgram(const Take& take, double rate, const testsupport::TempDirectory& dir) {
  const std::string path = dir.path("sound.txt");
  InstrumentHost host;
  EXPECT_EQ(host.open(rate, kBlock), noErr);
  setUp(host, take);
  EXPECT_TRUE(host.instrument()->SaveProgramAsQV(path.c_str()));
  return path;
}

float peakFrom(const std::vector<float>& x, std::size_t from) {
  float p = 0.0f;
  for (std::size_t i = from; i < x.size(); ++i) p = std::max(p, std::fabs(x[i]));
  return p;
}

// The first stretch of at least minFrames exact zeros after from: its
// first frame and the frame sound comes back at, or -1s.
std::pair<int, int> silentStretch(const std::vector<float>& x, int from, int minFrames) {
  int start = -1;
  for (int i = from; i < static_cast<int>(x.size()); ++i) {
    if (x[static_cast<std::size_t>(i)] == 0.0f) {
      if (start < 0) start = i;
    } else {
      if (start >= 0 && i - start >= minFrames) return {start, i};
      start = -1;
    }
  }
  return {-1, -1};
}

// Preset 0's note through a filter unit that rings at its lowest cutoff,
// a ring modulator whose sine swings once in 2.5 s, and a gate at 0.25.
const Settings kRingingThroughAGate = {
    {FilterOnOff, 1.0},  {FilterInputDrive, 1.0},     {FilterType, 0.0},   {FilterMode1, 0.0},
    {FilterCutoff, 0.0}, {FilterResonance, 1.0},      {ModulationOnOff, 1.0}, {RingModulationAmount, 1.0},
    {RingModulationFrequency, 1e-4}, {RingModulationWaveForm, 0.0}, {PhaserDepth, 0.0},
    {DistortionOnOff, 1.0}, {Distortion, 0.0}, {Quantization, 1.0}, {SampleRate, 1.0}, {Gate, 0.25},
    {BassAmount, 0.5}, {MidAmount, 0.5}, {HighAmount, 0.5}, {DumpExpand, 0.49}, {BypassFX, 0.0},
    {DryWet, 1.0}, {Volume, 1.0}, {LimitOutput, 0.0}, {BassLayerAmount, 0.0}, {BassLayerClick, 0.0},
    {EnvRelease, 0.02}, {EnvSustain, 0.0}};

Settings with(Settings settings, const Settings& more) {
  settings.insert(settings.end(), more.begin(), more.end());
  return settings;
}

// The settings past those all set-ups of a kind share.
std::string describe(const Take& take, std::size_t shared, double rate) {
  std::string text = "preset " + std::to_string(take.preset);
  for (std::size_t i = shared; i < take.settings.size(); ++i) {
    const auto& [p, v] = take.settings[i];
    text += std::string(", ") + Quillvane::parameterInfo(static_cast<eVstParameters>(p)).keyName + " " +
            std::to_string(v);
  }
  text += take.releasedAt < 0.0 ? ", held" : ", released at " + std::to_string(take.releasedAt) + " s";
  return text + ", " + std::to_string(static_cast<int>(rate)) + " Hz";
}

// The first stretch of at least 0.2 s of exact zeros from 0.3 s on must end
// with sound coming back; the program is loaded again 10 ms before it does,
// and from there on the tail must sound at no less than half its level.
void expectTheTailBack(const Take& take, double rate, int reloadAt = -1) {
  const std::string what = describe(take, kRingingThroughAGate.size(), rate);
  const testsupport::TempDirectory dir;
  const std::string program = saveProgram(take, rate, dir);
  const std::vector<float> plain = render(take, rate, program, -1);
  const auto [start, back] = silentStretch(plain, framesOf(0.3, rate), framesOf(0.2, rate));
  ASSERT_GE(start, 0) << what << ": no stretch of zeros that sound ends";
  if (reloadAt < 0) reloadAt = back - framesOf(0.01, rate);
  ASSERT_GT(reloadAt, start) << what;
  ASSERT_LT(reloadAt, back) << what;
  const std::vector<float> reloaded = render(take, rate, program, reloadAt);
  const float tail = peakFrom(plain, static_cast<std::size_t>(back));
  EXPECT_GE(peakFrom(reloaded, static_cast<std::size_t>(back)), 0.5f * tail)
      << what << ": zeros " << start / rate << " .. " << back / rate << " s, reloaded at "
      << reloadAt / rate << " s, the tail after at " << tail;
}

TEST(TailsBehindLevelCuts, AReloadWhileTheRingHoldsTheTailUnderTheGateKeepsIt) {
  const Take take{0, kRingingThroughAGate, 36, 127, -1.0, 3.0};
  expectTheTailBack(take, 44100.0, 62403);
  expectTheTailBack(take, 96000.0, framesOf(62403 / 44100.0, 96000.0));
}

struct SwingingTail {
  double gate;
  double carrier;  // a normalised rate
  double cutoff;
  double drive;
  double releasedAt;  // seconds; below 0, held
};

TEST(TailsBehindLevelCuts, GateLevelsCarrierRatesCutoffsAndDrives) {
  const SwingingTail cases[] = {
      {0.15, 1.5e-4, 0.0, 1.0, -1.0}, {0.15, 6e-5, 0.0, 1.0, -1.0},   {0.15, 6e-5, 0.0, 1.0, 0.1},
      {0.2, 1e-4, 0.0, 1.0, -1.0},    {0.2, 1e-4, 0.0, 0.5, 0.1},     {0.2, 1.5e-4, 0.0, 1.0, -1.0},
      {0.2, 1.5e-4, 0.0, 0.5, -1.0},  {0.25, 1e-4, 0.0, 1.0, 0.1},    {0.25, 1.5e-4, 0.0, 0.5, -1.0},
      {0.25, 1.5e-4, 0.05, 1.0, -1.0}, {0.25, 1.5e-4, 0.05, 0.5, -1.0}, {0.3, 1.5e-4, 0.0, 1.0, -1.0},
      {0.3, 1.5e-4, 0.0, 0.5, 0.1}};
  for (double rate : {44100.0, 96000.0}) {
    for (const SwingingTail& c : cases) {
      const Settings settings = with(kRingingThroughAGate, {{Gate, c.gate},
                                                            {RingModulationFrequency, c.carrier},
                                                            {FilterCutoff, c.cutoff},
                                                            {FilterInputDrive, c.drive}});
      expectTheTailBack({0, settings, 36, 127, c.releasedAt, 4.0}, rate);
    }
  }
}

// A held pad through a slow ring and the bit crusher, which passes nothing
// of it for 0.44 s: a whole set of the same values taken in that stretch
// changes nothing of what comes after.
TEST(TailsBehindLevelCuts, AReloadWhileTheCrusherPassesNothingChangesNothing) {
  const Settings crushed = {{DistortionOnOff, 1.0},        {ModulationOnOff, 1.0}, {RingModulationAmount, 1.0},
                            {RingModulationFrequency, 0.25 / Quillvane::RingModulator::kMaxRingRate},
                            {Quantization, 0.05},          {FilterResonance, 0.9}};
  const Take take{100, crushed, 48, 30, -1.0, 3.5};
  for (double rate : {44100.0, 96000.0}) {
    const std::vector<float> plain = render(take, rate, "", -1);
    const std::vector<float> reloaded = render(take, rate, "", framesOf(2.15, rate));
    float largest = 0.0f;
    for (std::size_t i = 0; i < plain.size(); ++i) largest = std::max(largest, std::fabs(plain[i] - reloaded[i]));
    EXPECT_EQ(largest, 0.0f) << describe(take, 0, rate) << ": peak " << peakFrom(plain, 0);
  }
}

}  // namespace
