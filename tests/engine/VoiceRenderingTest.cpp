// Rendered audio of the voices, driven through the instrument's block loop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Note.h"
#include "engine/UserWaveformTables.h"
#include "tests/support/SignalAnalysis.h"
#include "tests/support/UserWaveformSnapshot.h"
#include "tests/engine/StandInSynth.h"

namespace {

using namespace Quillvane::Synth;
using testsupport::firstNonZero;
using testsupport::measureFrequency;
using testsupport::StandInSynth;

constexpr double kSemitone = Quillvane::ConstantsD::k12th_rt2;

class VoiceRendering : public ::testing::Test {
 protected:
  void set(eVstParameters p, double v) { synth->setParameter(p, v); }

  // Oscillator 1 alone, no pitch sweep, so the pitch is the note's own.
  void oneOscillator(double waveform = 0.0) {
    set(Osc2OnOff, 0.0);
    set(Osc3OnOff, 0.0);
    set(PitchOnOff, 0.0);
    set(OscWaveform1, waveform);
  }

  // Nothing but the click reaches the stereo outputs.
  void clickOnly() {
    set(Osc1OnOff, 0.0);
    set(Osc2OnOff, 0.0);
    set(Osc3OnOff, 0.0);
    set(BassLayerClick, 1.0);
  }

  std::unique_ptr<StandInSynth> synth = std::make_unique<StandInSynth>();
};

TEST_F(VoiceRendering, MidiReachesTheExactFrameWhateverTheBlockSizes) {
  const std::vector<std::vector<int>> patterns = {{512}, {64}, {1}, {17, 100, 5, 333}, {300, 7}};
  for (int noteFrame : {0, 37, 511, 512, 1000}) {
    std::vector<double> reference;
    for (const auto& pattern : patterns) {
      synth = std::make_unique<StandInSynth>();
      clickOnly();
      synth->queueNoteOn(60, 127, noteFrame);
      synth->render(noteFrame + 2048, pattern);
      // The click opens 45 frames after the note; its first sample is sin(0).
      EXPECT_EQ(firstNonZero(synth->left), static_cast<std::size_t>(noteFrame + 46))
          << "note at " << noteFrame << ", first block " << pattern[0];
      if (reference.empty()) {
        reference = synth->left;
      } else {
        EXPECT_EQ(synth->left, reference)
            << "note at " << noteFrame << ", first block " << pattern[0];
      }
    }
  }
}

// The first frame of a note sounds at the volume envelope's level before its
// first step, 0 for a voice's first note, wherever the note falls.
TEST_F(VoiceRendering, NoteStartingInsideABlockIsSilentBeforeItsFrame) {
  for (int noteFrame : {0, 1, 100, 511}) {
    synth = std::make_unique<StandInSynth>();
    oneOscillator(2.0 / 35.0);  // pulse: +1 from the first frame
    synth->queueNoteOn(60, 127, noteFrame);
    synth->render(1024, {512});
    EXPECT_EQ(firstNonZero(synth->left), static_cast<std::size_t>(noteFrame + 1));
    EXPECT_EQ(firstNonZero(synth->right), static_cast<std::size_t>(noteFrame + 1));
  }
}

TEST_F(VoiceRendering, NoteStartedBeforeTheBlockLoopSoundsFromItsOffset) {
  // As a preview note does: straight to the voices, offset near the block end.
  oneOscillator(2.0 / 35.0);
  synth->mVoiceManager.onNoteOn(60, 127, 500);
  synth->render(1024, {512});
  EXPECT_EQ(firstNonZero(synth->left), 501u);
  for (std::size_t i = 512; i < 1024; ++i) ASSERT_NE(synth->left[i], 0.0) << i;
}

TEST_F(VoiceRendering, OscillatorsRunASemitoneAboveTheReportedFrequency) {
  struct Case {
    int note;
    double transpose;
    double reported;
    double oscillator;
  };
  const Case cases[] = {
      {69, 0.5, 880.0, 880.0 * kSemitone},
      {57, 0.5, 440.0, 440.0 * kSemitone},
      {69, 1.0, 880.0, 2.0 * 880.0 * kSemitone},
      {45, 0.0, 220.0, 0.5 * 220.0 * kSemitone},
  };
  for (const Case& c : cases) {
    synth = std::make_unique<StandInSynth>();
    oneOscillator();
    set(GlobalTranspose, c.transpose);
    synth->queueNoteOn(c.note, 127, 0);
    synth->render(2 * 44100, {512});
    ASSERT_EQ(synth->notesShown.size(), 1u);
    EXPECT_EQ(synth->notesShown[0].first, c.reported);
    // Once both envelopes sustain, so the filter no longer shifts the phase.
    const double measured = measureFrequency(synth->left, 44100, 2 * 44100, 44100.0);
    EXPECT_NEAR(measured, c.oscillator, 0.01) << "note " << c.note;
  }
  EXPECT_NEAR(880.0 * kSemitone, 932.33, 0.005);
}

TEST_F(VoiceRendering, KickModePlaysEveryNoteAt44Hz) {
  for (int note : {24, 60, 100}) {
    synth = std::make_unique<StandInSynth>();
    oneOscillator();
    set(KickTransposeMode, 1.0);
    set(BassLayerAmount, 1.0);
    synth->queueNoteOn(note, 127, 0);
    synth->render(3 * 44100, {512});
    ASSERT_EQ(synth->notesShown.size(), 1u);
    EXPECT_EQ(synth->notesShown[0].first, 44.0);
    EXPECT_NEAR(measureFrequency(synth->left, 44100, 3 * 44100, 44100.0), 44.0 * kSemitone, 0.001);
    EXPECT_NEAR(measureFrequency(synth->bass, 44100, 3 * 44100, 44100.0), 44.0 * kSemitone, 0.001);
  }
}

TEST_F(VoiceRendering, ClickSoundsOnlyInsideItsWindowAndNeverReplays) {
  const int noteFrame = 100;
  clickOnly();
  synth->queueNoteOn(60, 127, noteFrame);
  synth->render(noteFrame + 20000, {512});
  const auto& out = synth->left;
  // Written for sample counts 45 .. 8863; the one at 45 is sin(0) = 0.
  for (int c = 0; c <= 45; ++c) EXPECT_EQ(out[noteFrame + c], 0.0) << c;
  // Frame k of the window sounds 0.5 sin(phase) e^20, e = 1 - k / 8820, and
  // then moves the phase on by e^400. The voices' sines and powers are the
  // vector library's: a few units in the last place apart.
  double phase = 0.0;
  for (int k = 1; k < 8820; ++k) {
    const double e = std::pow(1.0 - k / 8820.0, 20.0);
    ASSERT_NEAR(out[noteFrame + 44 + k], 0.5 * std::sin(phase) * e, 1e-14) << "click frame " << k;
    phase += std::pow(e, 20.0);
  }
  EXPECT_NE(out[noteFrame + 8863], 0.0);
  for (int i = noteFrame + 8864; i < static_cast<int>(out.size()); ++i) {
    ASSERT_EQ(out[i], 0.0) << "frame " << i;
  }
  EXPECT_EQ(synth->left, synth->right);
}

TEST_F(VoiceRendering, BassLayerTurnedOffLeavesNothingToReplay) {
  oneOscillator();
  set(BassLayerAmount, 1.0);
  synth->queueNoteOn(40, 127, 0);
  synth->render(4096, {512});
  ASSERT_NE(firstNonZero(synth->bass, 3584), synth->bass.size());
  set(BassLayerAmount, 0.0);
  synth->bass.clear();
  synth->render(2048, {512});
  EXPECT_EQ(firstNonZero(synth->bass), synth->bass.size());
}

TEST_F(VoiceRendering, PanIsALinearBalance) {
  struct Case {
    double pan;
    double left;
    double right;
  };
  const Case cases[] = {{0.0, 1.0, 0.0}, {0.25, 1.0, 0.5}, {0.5, 1.0, 1.0}, {0.75, 0.5, 1.0},
                        {1.0, 0.0, 1.0}};
  for (const Case& c : cases) {
    synth = std::make_unique<StandInSynth>();
    oneOscillator(2.0 / 35.0);
    set(OscPan1, c.pan);
    synth->queueNoteOn(60, 127, 0);
    synth->render(8192, {512});
    // Long after the pan smoother has settled; compare against the louder side.
    const std::size_t i = 8000;
    const double loud = std::max(std::fabs(synth->left[i]), std::fabs(synth->right[i]));
    ASSERT_GT(loud, 0.0);
    EXPECT_NEAR(std::fabs(synth->left[i]) / loud, c.left, 1e-9) << "pan " << c.pan;
    EXPECT_NEAR(std::fabs(synth->right[i]) / loud, c.right, 1e-9) << "pan " << c.pan;
  }
}

// A voice's smoothers start at the oscillator's settings: its first note
// neither fades in nor starts panned to the left, and sounds as its later
// notes do.
TEST_F(VoiceRendering, AVoicesFirstNoteSoundsLikeItsLaterOnes) {
  oneOscillator(2.0 / 35.0);
  set(FmAmount, 0.0);
  set(OscVolume1, 0.8);
  set(OscSat1, 0.3);
  set(OscPan1, 0.5);
  std::vector<double> takes[2];
  for (std::vector<double>& take : takes) {
    synth->left.clear();
    synth->right.clear();
    synth->queueNoteOn(60, 127, 0);
    synth->queueNoteOff(60, 4096);
    synth->render(4096, {512});
    for (std::size_t i = 0; i < synth->left.size(); ++i) ASSERT_EQ(synth->left[i], synth->right[i]) << i;
    take = synth->left;
    // Until the voice is free again.
    synth->render(3 * 44100, {512});
    ASSERT_FALSE(synth->mVoiceManager.getNote(0).isPlaying());
  }
  ASSERT_LT(firstNonZero(takes[0]), 4096u);
  for (std::size_t i = 0; i < takes[0].size(); ++i) ASSERT_NEAR(takes[0][i], takes[1][i], 1e-12) << i;
}

// A setting of an oscillator's filters jumped in one step may click, but
// the filters never take the history they meet for a ramp or blow up: over
// the 100 ms from the jump the voice peaks at no more than twice the louder
// of both settings held and of a slow sweep between them, at every rate.
// The filter envelope holds the cutoff where the settings put it; the
// oscillator plays a sawtooth.
TEST_F(VoiceRendering, AFilterSettingJumpedInOneStepStaysWithinItsSettingsHeldAndSwept) {
  struct Case {
    eVstParameters parameter;
    double from;
    double to;
    double type;    // 1 the high-pass alone, 0 the ladder alone
    double cutoff;  // while another setting jumps
  };
  const Case cases[] = {{OscFilterCutoff1, 1.0, 0.0, 1.0, 0.0}, {OscFilterCutoff1, 0.0, 1.0, 1.0, 0.0},
                        {OscFiltModAmount1, 0.0, 1.0, 1.0, 1.0}, {OscFilterResonance1, 0.0, 0.95, 0.0, 0.02}};
  for (double rate : {44100.0, 96000.0}) {
    const int jump = static_cast<int>(0.15 * rate);
    const int watched = static_cast<int>(0.1 * rate);
    const int sweepSteps = static_cast<int>(0.3 * rate / 64);
    for (const Case& c : cases) {
      // The largest output from the change on; a sweep takes its steps
      // between blocks of 64 frames, over 0.3 s.
      auto peak = [&](double from, double to, int steps) {
        synth = std::make_unique<StandInSynth>(rate);
        oneOscillator(1.0 / 35.0);
        set(OscFilterType1, c.type);
        set(OscFilterCutoff1, c.cutoff);
        set(FilterSustain, 1.0);
        set(c.parameter, from);
        synth->queueNoteOn(48, 127, 0);
        synth->render(jump, {512});
        synth->left.clear();
        for (int s = 1; s <= steps; ++s) {
          set(c.parameter, from + (to - from) * s / steps);
          synth->render(64, {64});
        }
        set(c.parameter, to);
        synth->render(watched, {512});
        double largest = 0.0;
        for (double x : synth->left) largest = std::max(largest, std::fabs(x));
        return largest;
      };
      const double louder =
          std::max({peak(c.from, c.from, 0), peak(c.to, c.to, 0), peak(c.from, c.to, sweepSteps)});
      const double jumped = peak(c.from, c.to, 0);
      EXPECT_LE(jumped, std::max(2.0 * louder, louder + 0.1))
          << c.parameter << " " << c.from << " -> " << c.to << " at " << rate << " Hz: held and swept at most "
          << louder;
    }
  }
}

// A filter setting changed while a voice is silent is the next note's own
// from its first frame: its filters start from nothing, which no jump can
// blow up, so the note does not glide in from the settings before.
TEST_F(VoiceRendering, AFilterSettingChangedBetweenNotesIsTheNextNotesOwn) {
  auto configure = [this](double cutoff, double resonance, double filterMod) {
    oneOscillator(1.0 / 35.0);
    set(FmAmount, 0.0);
    set(OscFilterType1, 0.5);
    set(OscFilterCutoff1, cutoff);
    set(OscFilterResonance1, resonance);
    set(OscFiltModAmount1, filterMod);
  };
  auto note = [this] {
    synth->left.clear();
    synth->queueNoteOn(48, 127, 0);
    synth->queueNoteOff(48, 4096);
    synth->render(4096, {512});
    return synth->left;
  };
  for (double rate : {44100.0, 96000.0}) {
    synth = std::make_unique<StandInSynth>(rate);
    configure(0.2, 0.7, 0.4);
    const std::vector<double> own = note();

    synth = std::make_unique<StandInSynth>(rate);
    configure(1.0, 0.0, 0.0);
    note();
    synth->render(3 * static_cast<int>(rate), {512});
    ASSERT_FALSE(synth->mVoiceManager.getNote(0).isPlaying());
    configure(0.2, 0.7, 0.4);
    const std::vector<double> after = note();
    ASSERT_LT(firstNonZero(own), own.size());
    for (std::size_t i = 0; i < own.size(); ++i) ASSERT_NEAR(after[i], own[i], 1e-12) << i << " at " << rate;
  }
}

TEST_F(VoiceRendering, TwoUnisonVoicesWithoutDetuneEqualOne) {
  auto renderWith = [this](double voices, double detune) {
    synth = std::make_unique<StandInSynth>();
    set(OscWaveform2, 1.0 / 35.0);
    set(OscWaveform3, 12.0 / 35.0);
    set(UnisonVoices, voices);
    set(UnisonDetune, detune);
    synth->queueNoteOn(48, 100, 10);
    synth->render(4096, {512});
    return synth->left;
  };
  const std::vector<double> single = renderWith(0.0, 0.0);
  EXPECT_EQ(renderWith(1.0, 0.0), single);
  EXPECT_NE(renderWith(1.0, 0.5), single);
}

TEST_F(VoiceRendering, DecayingTailsEndInZerosNotSubnormals) {
  // Volume gliding to 0, and a resonant high-pass ringing out on no input.
  const std::pair<eVstParameters, double> silencers[] = {{OscVolume1, 0.0},
                                                         {OscRingModAmount1, 1.0}};
  for (const auto& [parameter, value] : silencers) {
    synth = std::make_unique<StandInSynth>();
    oneOscillator(2.0 / 35.0);
    set(OscFilterType1, 1.0);
    set(OscFilterResonance1, 0.9);
    synth->queueNoteOn(60, 127, 0);
    synth->render(4096, {512});
    set(parameter, value);
    synth->left.clear();
    synth->render(10 * 44100, {512});
    // Not cut dead: the volume glides down and the high-pass rings out.
    EXPECT_NE(synth->left[100], 0.0);
    for (double x : synth->left) ASSERT_NE(std::fpclassify(x), FP_SUBNORMAL);
    EXPECT_EQ(firstNonZero(synth->left, synth->left.size() - 512), synth->left.size());
  }
}

// An oscillator turned down to no volume is no longer synthesized; while its
// volume fades it sounds silence, not what it last held, which it would
// replay block by block, differently for every block size.
TEST_F(VoiceRendering, AnOscillatorTurnedDownFadesOutTheSameInAnyBlocks) {
  auto renderIn = [this](int block) {
    synth = std::make_unique<StandInSynth>(44100.0, 512);
    oneOscillator(2.0 / 35.0);
    synth->queueNoteOn(60, 127, 0);
    synth->render(4096, {block});
    set(OscVolume1, 0.0);
    synth->render(4096, {block});
    return synth->left;
  };
  const std::vector<double> in512 = renderIn(512);
  EXPECT_EQ(renderIn(17), in512);
  EXPECT_EQ(renderIn(100), in512);
}

// An oscillator switched while it sounds fades from what it gave to what it
// gives over a tenth of a second: switched at once, a wave with a DC would
// step it. Half way through, the mean over seven of the note's periods lies
// half way between the means before and after.
TEST_F(VoiceRendering, AnOscillatorSwitchedWhileItSoundsFadesItsDc) {
  UserWaveformSnapshot keep;
  std::vector<double> lifted(4096);
  for (int i = 0; i < 4096; ++i) lifted[i] = 0.2 + 0.1 * std::sin(i * 2.0 * M_PI / 4096.0);
  Quillvane::UserWaveformTables::replace(0, lifted.data());
  const double user = 21.0 / 35.0;
  const std::pair<eVstParameters, double> switches[] = {
      {Osc1OnOff, 0.0}, {OscWaveform1, 0.0}, {OscInvertWaveform1, 1.0}};
  const int window = 1114;  // seven periods of note 48, which sounds at 277.18 Hz
  auto mean = [&](int from) {
    double sum = 0.0;
    for (int i = from; i < from + window; ++i) sum += synth->left[static_cast<std::size_t>(i)];
    return sum / window;
  };
  for (const auto& [parameter, value] : switches) {
    synth = std::make_unique<StandInSynth>();
    synth->mWaveformProvider.updateLoadedWaveform();
    oneOscillator(user);
    // The oscillator as it is, its DC whole, held at full level.
    for (const auto& [p, v] : {std::pair{OscFilterType1, 0.0}, {OscFilterCutoff1, 1.0}, {OscFilterResonance1, 0.0},
                               {EnvSustain, 1.0}}) {
      set(p, v);
    }
    synth->queueNoteOn(48, 127, 0);
    synth->render(22050, {512});
    set(parameter, value);
    synth->render(13230, {512});
    const double before = mean(22050 - window);
    const double after = mean(22050 + 8820);
    const double halfWay = (mean(22050 + 2205 - window / 2) - before) / (after - before);
    ASSERT_GT(std::fabs(after - before), 0.05) << parameter;
    EXPECT_GT(halfWay, 0.35) << parameter;
    EXPECT_LT(halfWay, 0.65) << parameter;
  }
}

}  // namespace
