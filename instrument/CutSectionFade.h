#pragma once

#include <algorithm>

#include "effects/BitCrasher.h"
#include "effects/DcFollow.h"
#include "effects/Distortion.h"
#include "effects/FilterSettings.h"

// The distortion section, the hold, the bit crusher, the gate and the curve,
// under a change of a switch, a selector or a level cut of it. Those change
// what gets through by steps, and the curve can turn the least that gets
// through into full scale with a DC. So while such a change fades in, the
// section runs twice, under the settings before and under the new ones, and
// the two are mixed after the curve along a fade slow enough for
// dump/expand's high-pass to follow the DC it moves.
//
// A change back to the settings a fade leaves turns it round where it
// stands; any other change waits for the fade to end, the section running
// meanwhile under the settings it fades to, and then fades in from those.
// The section runs under the settings held here, never read live from the
// units. The four stages share it; the chain enters it before the hold.
// Threads as EffectStage says.
class CutSectionFade {
 public:
  struct Settings {
    Quillvane::BitCrasher::Setting crusher;
    Quillvane::Distortion::Setting distortion;
  };

  // A switch can move the DC the curve gives by up to full scale, of which
  // dump/expand's high-pass at its lowest still passes a quarter over
  // kDcFollowSeconds: the section takes twice that.
  static constexpr double kFadeSeconds = 2.0 * Quillvane::kDcFollowSeconds;

  CutSectionFade(Quillvane::BitCrasher& crusher, Quillvane::Distortion& distortion)
      : mCrusher(crusher), mDistortion(distortion), mSettings(settingsNow()) {}

  void setBlockSize(int frames) { mBefore.grow(frames); }
  void setSampleRate(double sampleRate) { mFade.setSampleRate(sampleRate); }
  // The fade ends at once on the settings as they are, and a change that
  // waited is taken with it.
  void settle();
  // Lets go of the sample the hold keeps for the settings before.
  void emptyHeldBefore() { mHeldBefore = Quillvane::Distortion::Held(); }

  // Before the section runs on frames frames: takes a change since, and
  // while a fade runs keeps the input for the settings before. Returns the
  // frames the section runs on now: up to the sample where a fade ends, so
  // that the stages hear its end, and a change that waits for it starts,
  // there whatever the blocks.
  int enter(double* const* channels, int frames);
  bool running() const { return mFade.running(); }
  // Those the section runs under, and those a running fade comes from.
  const Settings& settings() const { return mSettings; }
  const Settings& settingsBefore() const { return mSettingsBefore; }
  // The section's signal under the settings before, while the fade runs.
  double** before() {
    mBeforeChannels[0] = mBefore.left();
    mBeforeChannels[1] = mBefore.right();
    return mBeforeChannels;
  }
  // The sample the hold keeps for the signal under the settings before.
  Quillvane::Distortion::Held& heldBefore() { return mHeldBefore; }
  const Quillvane::Distortion::Held& heldBefore() const { return mHeldBefore; }
  // The least of level(settings) over those the section may still run
  // under: those set now, which a waiting change fades to, those it runs
  // under, and those the running fade comes from.
  template <class Level>
  double leastOver(Level level) const {
    double least = std::min(level(settingsNow()), level(mSettings));
    if (mFade.running()) least = std::min(least, level(mSettingsBefore));
    return least;
  }
  // After the curve: the two signals mixed along the fade.
  void leave(double** channels, int frames);

 private:
  Settings settingsNow() const { return {mCrusher.setting(), mDistortion.setting()}; }
  bool soundsAlike(const Settings& a, const Settings& b) const {
    return Quillvane::BitCrasher::soundsAlike(a.crusher, b.crusher) &&
           mDistortion.soundsAlike(a.distortion, b.distortion);
  }

  Quillvane::BitCrasher& mCrusher;
  Quillvane::Distortion& mDistortion;
  Settings mSettings;
  Settings mSettingsBefore{};
  Quillvane::Distortion::Held mHeldBefore;
  Quillvane::DcFollowFade mFade{kFadeSeconds};
  Quillvane::StereoScratch mBefore{0};
  double* mBeforeChannels[2] = {nullptr, nullptr};
};
