#pragma once

#include <cstdint>

#include "effects/DcFollow.h"
#include "engine/Note.h"
#include "engine/VoiceGroup.h"
#include "instrument/ParameterRoutes.h"
#include "program/VstParameters.h"

// The sound's way from the settings before a change to the settings after,
// for the knobs that move a DC a tail can ride on (ChangeHeard::kMovesDc)
// where a part they reach sounds. Every such knob on the way travels one
// straight line with the others, on one clock, in small steps: over no less
// than the time dump/expand's high-pass follows a DC in, and at most a third
// of a knob's range in that time, since a knob's DC can change within a
// small part of its range. A later change starts a new passage from where
// the sound stands. Shared parts (the pitch sweep, the effects) go along it,
// and so does each voice that sounds when it starts, from where that voice
// stood; a voice that starts a note meanwhile starts with the settings set,
// and one that started it less than a step before takes its sweep so.
// The record always holds the settings set. Render thread only.
class Passage {
 public:
  // Seconds a passage takes at the least, and for a knob's whole range.
  static constexpr double kLeastSeconds = Quillvane::kDcFollowSeconds;
  static constexpr double kFullRangeSeconds = 3 * Quillvane::kDcFollowSeconds;
  // Seconds between steps.
  static constexpr double kStepSeconds = 0.002;

  // The record, the voices and the units a knob reaches.
  explicit Passage(const ParameterTargets& targets) : mTargets(targets) {}

  void setSampleRate(double sampleRate);

  // ---- A batch of changes, one value at a time, then endChanges.
  // p heads for target from where it stands; the first move of a batch
  // starts the passage again from where everything on it stands.
  void move(Quillvane::Synth::eVstParameters p, double target);
  // p leaves the passage and takes value at once, routed as ever.
  void set(Quillvane::Synth::eVstParameters p, double value);
  // The passage takes as long as its largest move asks, from a step due at
  // the next frame.
  void endChanges();

  bool running() const { return mSteps > 0; }
  bool moves(Quillvane::Synth::eVstParameters p) const { return (mMoving[p / 64] >> (p % 64)) & 1; }
  // Frames until the next step is due: a block ends there. Only while it
  // runs.
  int framesToStep() const { return mFramesToStep; }
  // The step due now, if one is.
  void takeDueStep();
  void passed(int frames);
  // Everything on the way lands where it heads, now.
  void land();

 private:
  static constexpr int kWords = (Quillvane::Synth::kNumParameters + 63) / 64;
  static constexpr int kNumVoices = VoiceManager::kNumVoices;

  // Whether each voice that sounds holds p apart on the way: the knobs
  // that move a DC of the voices'.
  static bool heldByVoices(Quillvane::Synth::eVstParameters p);
  // Whether a voice goes along the way with p from where it stands: one
  // that sounds, but for the pitch sweep's knobs on a voice struck within
  // the step the change comes in. A note's start is known no finer than a
  // step on the way, so such a voice takes its sweep as one struck with it:
  // a jump of the sweep breaks nothing the voice sounds, while the sweep's
  // first moments under a setting on the way can sound like neither end.
  // All else that voice has begun to sound goes along: its oscillators'
  // levels and ring amounts taken at once can silence one in a sample, and
  // its envelopes have run on the settings before from its first frame.
  bool goesAlong(const Quillvane::Note& voice, Quillvane::Synth::eVstParameters p) const {
    return voice.isPlaying() && (voice.framesSinceKeyOn() >= static_cast<uint32_t>(mStepFrames) ||
                                 !Quillvane::Note::isPitchSweepSetting(p));
  }
  void startFromHere();
  void stop(Quillvane::Synth::eVstParameters p);
  // How far along the way step k of n is; the last step is the target itself.
  static double along(double from, double to, int k, int n) { return k == n ? to : from + (to - from) * k / n; }
  template <class Visit>
  void forEachMoving(Visit visit) const;
  template <class Visit>
  void forEachVoice(Visit visit) {
    mTargets.voices->forEachNote(visit);
  }

  const ParameterTargets& mTargets;
  int mStepFrames = 1;
  int mFramesToStep = 0;
  // Steps taken and steps in all; no steps while nothing moves.
  int mStep = 0;
  int mSteps = 0;
  // Whether a batch of changes has moved anything yet.
  bool mChanging = false;
  uint64_t mMoving[kWords] = {};
  // A shared knob's value where the passage started and where it stands.
  double mFrom[Quillvane::Synth::kNumParameters] = {};
  double mNow[Quillvane::Synth::kNumParameters] = {};
  // Each voice's settings where the passage started.
  double mVoiceFrom[kNumVoices][Quillvane::Synth::kNumParameters] = {};
};
