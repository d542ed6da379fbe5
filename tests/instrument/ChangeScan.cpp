/*
 * Plays scripted takes through one sound core and measures what is heard. A take resets the core,
 * lands a preset plus a set-up on it as one whole set, then renders in blocks that are cut
 * wherever a setting or preset event falls. This lets each change land on its own frame, while
 * note and control events keep their offsets inside a block. heardIn and louderOf reduce a take to
 * its peak and its largest sample-to-sample step. ChangeCheck uses them to compare a sudden jump
 * of knobs against reference takes of the same notes. The remaining helpers choose the parameters,
 * the values and the presets to scan.
 */
#include "tests/instrument/ChangeScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/WaveformProvider.h"
#include "instrument/SoundCore.h"
#include "presets/ThudrokkaFreePresets.h"
#include "program/VstParameters.h"
#include "tests/support/Sanitizers.h"

namespace changescan {

namespace {

// Frames between a sweep's steps.
constexpr int kSweepStep = 64;

}  // namespace

// Each step sets every parameter in `to` to a point share of the way from `from`, with share =
// (done + 64) / frames capped at 1, so the last step reaches the target. For frames = 200, steps
// fall at 0, 64, 128 and 192 with shares 0.32, 0.64, 0.96 and 1.0. `from` is read at the same
// index, so both lists must hold the same parameters in the same order. A frames value of 0 gives
// no events.
std::vector<Event> sweep(const Settings& from, const Settings& to, int start, int frames) {
  std::vector<Event> events;
  for (int done = 0; done < frames; done += kSweepStep) {
    const double share = std::min(1.0, static_cast<double>(done + kSweepStep) / frames);
    for (std::size_t i = 0; i < to.size(); ++i) {
      events.push_back(set(start + done, to[i].first, from[i].second + (to[i].second - from[i].second) * share));
    }
  }
  return events;
}

namespace {

// The values a take hands the sound core at once: a whole set, as a preset
// chosen is, or those set at one frame, as a host's automation of a block.
class Changes {
 public:
  // Only presetChosen marks a set as whole.
  explicit Changes(bool wholeSet = false) : mWholeSet(wholeSet) {}
  void add(int p, double v) { mValues.emplace_back(p, v); }
  bool empty() const { return mValues.empty(); }
  bool wholeSet() const { return mWholeSet; }
  template <class Apply>
  void forEach(Apply apply) const {
    for (const auto& [p, v] : mValues) apply(p, v);
  }

 private:
  bool mWholeSet;
  Settings mValues;
};

// Gives every parameter from 0 to kNumParameters - 1 at the preset's value.
Changes presetChosen(int preset) {
  Changes chosen(true);
  for (int p = 0; p < Quillvane::Synth::kNumParameters; ++p) chosen.add(p, presetValue(preset, p));
  return chosen;
}

}  // namespace

// The waveforms are made once per Unit, and the core borrows them on every take.
Unit::Unit(double rate, int block)
    : mRate(rate), mBlock(block), mWaveforms(std::make_unique<Quillvane::WaveformProvider>()) {
  mWaveforms->makeWaveforms();
}

Unit::~Unit() = default;

int Unit::frames(double seconds) const { return static_cast<int>(std::lround(seconds * mRate)); }

int Unit::soundsPlaying() const { return mCore ? mCore->soundsPlaying() : 0; }

std::vector<double> Unit::take(int preset, const Settings& setup, std::vector<Event> events, int frames,
                               const std::vector<int>& blocks) {
  // Core and buffers are sized for the largest block in the cycle, so every block fits.
  const int largest = blocks.empty() ? mBlock : *std::max_element(blocks.begin(), blocks.end());
  // A reset lands a sound on its settings and lets go of all it held, as
  // one made afresh would start.
  if (!mCore) mCore = std::make_unique<SoundCore>(*mWaveforms);
  SoundCore* core = mCore.get();
  core->setBlockSize(largest);
  core->reset(mRate);
  // The set-up is part of the sound chosen: nothing of it fades in.
  Changes chosen = presetChosen(preset);
  for (const auto& [p, v] : setup) chosen.add(p, v);
  core->applyChanges(chosen);
  // A stable sort keeps events at the same frame in the order the caller gave them.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
  std::vector<double> out(2 * static_cast<std::size_t>(frames));
  std::vector<double> left(static_cast<std::size_t>(largest)), right(left.size());
  double* channels[2] = {left.data(), right.data()};
  std::size_t next = 0;
  std::size_t blockIndex = 0;
  for (int done = 0; done < frames;) {
    // Given block sizes repeat in turn, so {64, 100} renders 64, 100, 64 and so on.
    const int block = blocks.empty() ? mBlock : blocks[blockIndex++ % blocks.size()];
    int n = std::min(block, frames - done);
    for (std::size_t i = next; i < events.size() && events[i].frame < done + n; ++i) {
      // A set or preset after the block's first frame ends the block there. For example, with done
      // = 0, a block of 64 and a set at 40, n becomes 40, and the set is applied before the block
      // that starts at 40. Events on the first frame are applied before that block renders.
      if ((events[i].kind == Event::kSet || events[i].kind == Event::kPreset) && events[i].frame > done) {
        n = events[i].frame - done;
        break;
      }
    }
    Changes changed;
    for (; next < events.size() && events[next].frame < done + n; ++next) {
      const Event& e = events[next];
      IMidiMsg msg;
      switch (e.kind) {
        // Pending changes go in before the preset, so the preset overrides them, and later sets in
        // the same block stack on top of it.
        case Event::kPreset:
          if (!changed.empty()) core->applyChanges(changed);
          changed = presetChosen(e.a);
          break;
        case Event::kNoteOn:
          msg.MakeNoteOnMsg(e.a, static_cast<int>(e.b), e.frame - done);
          core->queueNote(msg);
          break;
        case Event::kNoteOff:
          msg.MakeNoteOffMsg(e.a, e.frame - done);
          core->queueNote(msg);
          break;
        case Event::kControl:
          msg.MakeControlChangeMsg(static_cast<IMidiMsg::EControlChangeMsg>(e.a), 0.0);
          msg.mOffset = e.frame - done;
          core->queueNote(msg);
          break;
        case Event::kSet: changed.add(e.a, e.b); break;
      }
    }
    if (!changed.empty()) core->applyChanges(changed);
    core->render(channels, n);
    // The output is planar: all left frames, then all right frames.
    std::copy(left.begin(), left.begin() + n, out.begin() + done);
    std::copy(right.begin(), right.begin() + n, out.begin() + frames + done);
    done += n;
  }
  return out;
}

Heard Unit::heard(int preset, const Settings& setup, const std::vector<Event>& events, int from, int to) {
  return heardIn(take(preset, setup, events, to), from, to);
}

// The window is [max(from, 0), to), and frame 0 takes no step. `to` must not pass the take's
// length.
Heard heardIn(const std::vector<double>& take, int from, int to) {
  const std::size_t frames = take.size() / 2;
  Heard heard;
  for (std::size_t c = 0; c < 2; ++c) {
    const double* samples = take.data() + c * frames;
    for (int i = std::max(from, 0); i < to; ++i) {
      heard.peak = std::max(heard.peak, std::fabs(samples[i]));
      if (i > 0) heard.step = std::max(heard.step, std::fabs(samples[i] - samples[i - 1]));
    }
  }
  return heard;
}

// Takes the larger peak and the larger step separately, so the result can mix two takes.
Heard louderOf(std::initializer_list<Heard> takes) {
  Heard louder;
  for (const Heard& t : takes) {
    louder.peak = std::max(louder.peak, t.peak);
    louder.step = std::max(louder.step, t.step);
  }
  return louder;
}

namespace {

// Joins key names with "+" in settings order, e.g. "A+B".
std::string keys(const Settings& settings) {
  std::string joined;
  for (const auto& setting : settings) {
    if (!joined.empty()) joined += "+";
    joined += Quillvane::parameterInfo(static_cast<Quillvane::Synth::eVstParameters>(setting.first)).keyName;
  }
  return joined;
}

}  // namespace

Scene noteScene(const Unit& unit, int preset, bool inTail) {
  constexpr int kNote = 48;
  Scene scene;
  scene.preset = preset;
  scene.notes = {noteOn(unit.frames(0.1), kNote, 127)};
  if (inTail) scene.notes.push_back(noteOff(unit.frames(0.2), kNote));
  scene.change = unit.frames(inTail ? 0.3 : 0.25);
  scene.watchedTo = scene.change + unit.frames(0.1);
  scene.sweepFrames = unit.frames(0.3);
  scene.watchedAfterSweep = unit.frames(0.1);
  scene.where = "preset " + std::to_string(preset) + (inTail ? " in the tail" : " on the held note");
  return scene;
}

// The held reference plays the scene's notes with no set-up and no changes, up to watchedTo.
ChangeCheck::ChangeCheck(Unit& unit, Scene scene)
    : mUnit(unit),
      mScene(std::move(scene)),
      mHeld([this] { return heard(mScene.notes, {}, {}, mScene.watchedTo); }) {}

// Each take runs to `to` but is measured only from the scene's change frame.
Heard ChangeCheck::heard(const std::vector<Event>& notes, const Settings& setup, std::vector<Event> events, int to) {
  events.insert(events.end(), notes.begin(), notes.end());
  return mUnit.heard(mScene.preset, setup, events, mScene.change, to);
}

// Steps are judged only when the scene asks for it. Peaks always are.
bool ChangeCheck::keepsTo(const Heard& changed, const Heard& louder) const {
  return withinTwiceOf(changed.peak, louder.peak) &&
         (!mScene.judgesSteps || stepsWithinTwiceOf(changed.step, louder.step));
}

// Knobs whose preset value already equals `to` are left out. If none remain, nothing is checked.
// Both directions are tried: from the preset's own values to `to`, and back.
void ChangeCheck::expectNoBlast(const std::vector<int>& knobs, double to, const std::string& name) {
  Settings own, moved;
  for (int p : knobs) {
    const double value = presetValue(mScene.preset, p);
    if (value == to) continue;
    own.emplace_back(p, value);
    moved.emplace_back(p, to);
  }
  if (moved.empty()) return;
  Lazy<Heard> heldMoved([&] { return heard(mScene.notes, moved, {}, mScene.watchedTo); });
  for (bool back : {false, true}) {
    const Settings& from = back ? moved : own;
    const Settings& target = back ? own : moved;
    std::vector<Event> jump;
    for (const auto& [p, v] : target) jump.push_back(set(mScene.change, p, v));
    const Heard jumped = heard(mScene.notes, from, jump, mScene.watchedTo);
    // The cheap check against the held references comes first. A sweep and a strike with the new
    // values are only played when that check fails.
    if (keepsTo(jumped, louderOf({mHeld(), heldMoved()}))) continue;
    const int sweepEnd = mScene.change + mScene.sweepFrames;
    const Heard swept = mScene.sweepFrames == 0
                            ? Heard()
                            : heard(mScene.notes, from, sweep(from, target, mScene.change, mScene.sweepFrames),
                                    sweepEnd + mScene.watchedAfterSweep);
    const Heard struckWithIt = mScene.notesStruckWithIt.empty()
                                   ? Heard()
                                   : heard(mScene.notesStruckWithIt, from, jump, mScene.watchedTo);
    const Heard louder = louderOf({mHeld(), heldMoved(), swept, struckWithIt});
    std::ostringstream what;
    what << mScene.where << ": " << (name.empty() ? keys(moved) : name) << (back ? " back from " : " to ") << to;
    // Cases the scene lists as still open, keyed by this exact description, are skipped.
    if (mScene.stillOpen.count(what.str())) continue;
    EXPECT_TRUE(keepsTo(jumped, louder)) << what.str() << " peaks at " << jumped.peak << " and steps by " << jumped.step
                                         << ", the references at most " << louder.peak << " and " << louder.step;
  }
}

std::vector<int> parametersWhere(const std::function<bool(const ParameterRoute&)>& test) {
  std::vector<int> parameters;
  for (int p = 0; p < Quillvane::Synth::kNumParameters; ++p) {
    if (test(parameterRoute(static_cast<Quillvane::Synth::eVstParameters>(p)))) parameters.push_back(p);
  }
  return parameters;
}

// Unstepped parameters go to the far end: 0.3 gives 1.0. Stepped ones first try half way round, so
// 0.3 gives 0.8, if that lands on a different step. Otherwise they take the far end.
double farValue(int p, double v) {
  const ParameterRoute& route = parameterRoute(static_cast<Quillvane::Synth::eVstParameters>(p));
  if (!route.step) return v < 0.5 ? 1.0 : 0.0;
  const double halfWay = std::fmod(v + 0.5, 1.0);
  return route.step(halfWay) != route.step(v) ? halfWay : (v < 0.5 ? 1.0 : 0.0);
}

double presetValue(int preset, int p) {
  return Quillvane::thudrokkaFreePresets()[static_cast<std::size_t>(preset)].values[static_cast<std::size_t>(p)];
}

// An oscillator counts only when switched on (above 0.5), at a volume above zero, and set to the
// white-noise waveform.
bool drawsNoise(int preset) {
  using namespace Quillvane::Synth;
  const auto& values = Quillvane::thudrokkaFreePresets()[static_cast<std::size_t>(preset)].values;
  const eVstParameters oscillators[3][3] = {{Osc1OnOff, OscVolume1, OscWaveform1},
                                            {Osc2OnOff, OscVolume2, OscWaveform2},
                                            {Osc3OnOff, OscVolume3, OscWaveform3}};
  for (const auto& [on, volume, waveform] : oscillators) {
    if (values[on] > 0.5 && values[volume] > 0.0 &&
        Quillvane::WaveformProvider::getWaveformIndex(values[waveform]) == Quillvane::kWaveWhiteNoize) {
      return true;
    }
  }
  return false;
}

// Presets in `first` keep their order and any repeats. The rest of the factory presets follow in
// ascending order.
std::vector<int> everyPresetWith(const std::vector<int>& first) {
  std::vector<int> all = first;
  for (int p = 0; p < Quillvane::kNumFactoryPresets; ++p) {
    if (std::find(first.begin(), first.end(), p) == first.end()) all.push_back(p);
  }
  return all;
}

// Under a sanitizer only the first underSanitizer entries are kept, so the presets named first by
// everyPresetWith survive.
std::vector<int> sample(std::vector<int> all, std::size_t underSanitizer) {
  if (kUnderSanitizer && all.size() > underSanitizer) all.resize(underSanitizer);
  return all;
}

}  // namespace changescan
