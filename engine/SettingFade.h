#pragma once

#include <functional>

#include "engine/StraightFade.h"

namespace Quillvane {

// What a fade between two settings does with the setting set now: it stays
// where the step heard is the same, starts a fade from the setting that
// plays, turns a running fade round where the setting goes back to the one
// it leaves, or lets a third setting wait for the fade to end, since a fade
// cut short would step.
enum class FadeTurn { kStays, kStarts, kTurnsRound, kWaits };

// A part whose output steps with a setting (an oscillator's switches, a
// filter design, a carrier's shape, a level cut), faded from the setting it
// leaves to the one it plays over a time counted in frames. Every part that
// fades asks it alike: follow() on the first frame of a run takes the
// setting as it stands on that frame, and the run goes no further than
// runFrames(), so that each decision (whether a fade starts, waits, turns
// round or ends, and whether the setting left still sounds) falls on the
// frame of its event whatever the host's blocks; mix() puts every frame
// between the two settings' own samples, never past the larger of them.
template <class Setting>
class SettingFade {
 public:
  SettingFade(double seconds, const Setting& setting) : mFade(seconds), mPlaying(setting), mLeft(setting) {}

  // The same time at every rate; a running fade ends no later.
  void setSampleRate(double sampleRate) { mFade.setSampleRate(sampleRate); }
  // same tells settings whose step heard is the same: one such is taken
  // as it is, as nothing heard changes.
  template <class Same = std::equal_to<Setting>>
  FadeTurn follow(const Setting& now, Same same = Same()) {
    const FadeTurn turn = turnOf(now, same);
    switch (turn) {
      case FadeTurn::kStays: mPlaying = now; break;
      case FadeTurn::kStarts:
        mLeft = mPlaying;
        mPlaying = now;
        mFade.start();
        break;
      case FadeTurn::kTurnsRound:
        mLeft = mPlaying;
        mPlaying = now;
        mFade.reverse();
        break;
      case FadeTurn::kWaits: break;
    }
    return turn;
  }
  // The fade ends at once on the setting given: where nothing it reaches
  // sounds, there is nothing to hide.
  void land(const Setting& now) {
    mPlaying = mLeft = now;
    mFade.end();
  }

  const Setting& playing() const { return mPlaying; }
  // Sounds only while the fade runs.
  const Setting& left() const { return mLeft; }
  bool running() const { return mFade.running(); }
  // Whether what holds of a setting holds of one that sounds.
  template <class Holds>
  bool anySounds(Holds holds) const {
    return holds(mPlaying) || (mFade.running() && holds(mLeft));
  }
  int runFrames(int atMost) const { return mFade.runFrames(atMost); }

  // This frame's sample from the two settings' samples; advance() moves on
  // to the next frame.
  double mix(double playing, double left) const {
    const double w = mFade.weight();
    return w * playing + (1.0 - w) * left;
  }
  // The share of the setting that plays at this frame.
  double weight() const { return mFade.weight(); }
  void advance() { mFade.advance(); }

 private:
  template <class Same>
  FadeTurn turnOf(const Setting& now, Same same) const {
    if (same(now, mPlaying)) return FadeTurn::kStays;
    if (!mFade.running()) return FadeTurn::kStarts;
    return same(now, mLeft) ? FadeTurn::kTurnsRound : FadeTurn::kWaits;
  }

  StraightFade mFade;
  Setting mPlaying;
  Setting mLeft;
};

}  // namespace Quillvane
