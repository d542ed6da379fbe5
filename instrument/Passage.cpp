/*
 * Keeps a set of moving parameters as bits in mMoving and walks them in small steps from where the
 * sound stood to the values the record already holds. A batch starts with move or set for each
 * value and closes with endChanges, which sizes the passage. The render loop then calls
 * takeDueStep when framesToStep reaches zero and passed after each block. Shared knobs step
 * through mFrom and mNow and reach the units by their route. Voice-held knobs step inside each
 * voice that holds its own copy.
 */
#include "instrument/Passage.h"

#include <algorithm>
#include <cmath>

#include "program/QVSynthProgram.h"

using Quillvane::Note;
using Quillvane::Synth::eVstParameters;

template <class Visit>
void Passage::forEachMoving(Visit visit) const {
  for (int word = 0; word < kWords; ++word) {
    // rest &= rest - 1 clears the lowest set bit, so each moving parameter is visited once; bit 3
    // of word 1 gives parameter 67.
    for (uint64_t rest = mMoving[word]; rest != 0; rest &= rest - 1) {
      visit(static_cast<eVstParameters>(word * 64 + __builtin_ctzll(rest)));
    }
  }
}

void Passage::setSampleRate(double sampleRate) {
  // At 48000 Hz a step is 96 frames; the floor of 1 keeps very low rates stepping each frame.
  mStepFrames = std::max(1, static_cast<int>(std::lround(kStepSeconds * sampleRate)));
}

bool Passage::heldByVoices(eVstParameters p) {
  const ParameterRoute& route = parameterRoute(p);
  return route.heard == ChangeHeard::kMovesDc && (route.parts & SoundPart::kVoices) != 0;
}

void Passage::startFromHere() {
  // Shared knobs restart from where the last passage left them, and each playing voice from the
  // value it plays now.
  forEachMoving([this](eVstParameters p) { mFrom[p] = mNow[p]; });
  forEachVoice([this](int v, Note& voice) {
    if (!voice.isPlaying()) return;
    for (int i = 0; i < Quillvane::Synth::kNumParameters; ++i) {
      const auto p = static_cast<eVstParameters>(i);
      if (heldByVoices(p)) mVoiceFrom[v][p] = voice.setting(p);
    }
  });
}

void Passage::move(eVstParameters p, double target) {
  if (!mChanging) {
    startFromHere();
    mChanging = true;
  }
  Quillvane::QVSynthProgram& record = *mTargets.record;
  if (!heldByVoices(p)) {
    // A knob not yet on the way starts from the record's old value, read before the record takes
    // the target.
    if (!moves(p)) mFrom[p] = mNow[p] = record[p];
    record[p] = target;
  } else {
    // The voices that go along keep what they play with; the others take
    // the target, as the next note of every voice does.
    forEachVoice([this, p](int, Note& voice) {
      if (goesAlong(voice, p) && !voice.holdsSetting(p)) voice.holdSetting(p, voice.setting(p));
    });
    record[p] = target;
    forEachVoice([this, p](int, Note& voice) {
      // A voice that does not go along drops any hold, so it reads the record's new target
      // directly.
      if (!goesAlong(voice, p)) voice.releaseSetting(p);
    });
  }
  mMoving[p / 64] |= uint64_t{1} << (p % 64);
}

void Passage::set(eVstParameters p, double value) {
  // Dropping p from the passage first keeps a later step from overwriting the value set here.
  if (moves(p)) stop(p);
  routeParameter(mTargets, p, value);
  if (heldByVoices(p)) forEachVoice([p](int, Note& voice) { voice.releaseSetting(p); });
}

void Passage::stop(eVstParameters p) {
  mMoving[p / 64] &= ~(uint64_t{1} << (p % 64));
  // When the last moving bit is gone, mSteps = 0 marks the passage as not running.
  if (std::none_of(std::begin(mMoving), std::end(mMoving), [](uint64_t word) { return word != 0; })) mSteps = 0;
}

void Passage::endChanges() {
  if (!mChanging) return;
  mChanging = false;
  const Quillvane::QVSynthProgram& record = *mTargets.record;
  double largest = 0.0;
  forEachMoving([&](eVstParameters p) {
    if (!heldByVoices(p)) {
      largest = std::max(largest, std::fabs(record[p] - mFrom[p]));
      return;
    }
    forEachVoice([&](int v, const Note& voice) {
      if (voice.isPlaying() && voice.holdsSetting(p)) {
        largest = std::max(largest, std::fabs(record[p] - mVoiceFrom[v][p]));
      }
    });
  });
  // A move of a third of the range or less takes kLeastSeconds; a move of 0.5 takes 1.5
  // kDcFollowSeconds.
  const double seconds = std::max(kLeastSeconds, largest * kFullRangeSeconds);
  mSteps = std::max(1, static_cast<int>(std::lround(seconds / kStepSeconds)));
  mStep = 0;
  // Zero frames to go makes the first step due at the next frame.
  mFramesToStep = 0;
}

void Passage::takeDueStep() {
  if (!running() || mFramesToStep > 0) return;
  ++mStep;
  const int k = mStep;
  const int n = mSteps;
  const Quillvane::QVSynthProgram& record = *mTargets.record;
  forEachMoving([&](eVstParameters p) {
    const double target = record[p];
    if (!heldByVoices(p)) {
      // With n = 4 from 0.2 to 0.6, the steps give 0.3, 0.4, 0.5 and then exactly 0.6.
      mNow[p] = along(mFrom[p], target, k, n);
      parameterRoute(p).toUnits(mTargets, mNow[p]);
      return;
    }
    forEachVoice([&](int v, Note& voice) {
      if (!voice.holdsSetting(p)) return;
      if (k == n) {
        // On the last step the voice lets go, so it reads the record, which already holds the
        // target.
        voice.releaseSetting(p);
      } else if (voice.isPlaying()) {
        voice.holdSetting(p, along(mVoiceFrom[v][p], target, k, n));
      }
    });
    // Where it arrives, every unit it reaches takes it as set.
    if (k == n && parameterRoute(p).toUnits) parameterRoute(p).toUnits(mTargets, target);
  });
  if (k == n) {
    std::fill(std::begin(mMoving), std::end(mMoving), 0);
    mSteps = 0;
  } else {
    mFramesToStep = mStepFrames;
  }
}

void Passage::passed(int frames) {
  if (running()) mFramesToStep -= frames;
}

void Passage::land() {
  if (!running()) return;
  // Setting the count to one step short and due now makes takeDueStep take the last step: every
  // knob lands on its target.
  mStep = mSteps - 1;
  mFramesToStep = 0;
  takeDueStep();
}
