#pragma once

#include <algorithm>

#include "effects/BitCrasher.h"
#include "effects/DcFollow.h"
#include "effects/Distortion.h"
#include "effects/FilterSettings.h"
#include "engine/SettingFade.h"

// The distortion section, the hold, the bit crusher, the gate and the curve,
// run as one under a change of a switch, a selector or a level cut of it.
// Those change what gets through by steps, and the curve can turn the least
// that gets through into full scale with a DC. So while such a change fades
// in, the section runs twice, under the settings before and under the new
// ones, and the two are mixed after the curve along a fade slow enough for
// dump/expand's high-pass to follow the DC it moves.
//
// The section runs under the settings its fade holds, never read live from
// the units, and it alone runs them: its four stages of the chain keep their
// lives and bounds, and read here what it runs under. Threads as EffectStage
// says.
class DistortionSection {
 public:
  struct Settings {
    Quillvane::BitCrasher::Setting crusher;
    Quillvane::Distortion::Setting distortion;
  };

  // A switch can move the DC the curve gives by up to full scale, of which
  // dump/expand's high-pass at its lowest still passes a quarter over
  // kDcFollowSeconds: the section takes twice that.
  static constexpr double kFadeSeconds = 2.0 * Quillvane::kDcFollowSeconds;

  DistortionSection(Quillvane::BitCrasher& crusher, Quillvane::Distortion& distortion)
      : mCrusher(crusher), mDistortion(distortion), mFade(kFadeSeconds, settingsNow()) {}

  void setBlockSize(int frames) { mBefore.grow(frames); }
  void setSampleRate(double sampleRate) { mFade.setSampleRate(sampleRate); }
  // The fade ends at once on the settings as they are, and a change that
  // waited is taken with it.
  void settle();
  // Lets go of the sample the hold keeps for the settings before.
  void emptyHeldBefore() { mHeldBefore = Quillvane::Distortion::Held(); }

  // The hold, the crusher, the gate and the curve on the channels, in runs
  // that end where a fade does, so that a change that waits for it starts
  // there whatever the blocks.
  void run(double** channels, int frames);

  bool running() const { return mFade.running(); }
  // Those the section runs under, and those a running fade comes from.
  const Settings& settings() const { return mFade.playing(); }
  const Settings& settingsBefore() const { return mFade.left(); }
  // The sample the hold keeps for the signal under the settings before.
  const Quillvane::Distortion::Held& heldBefore() const { return mHeldBefore; }
  // The least of level(settings) over those the section may still run
  // under: those set now, which a waiting change fades to, those it runs
  // under, and those the running fade comes from.
  template <class Level>
  double leastOver(Level level) const {
    double least = std::min(level(settingsNow()), level(settings()));
    if (running()) least = std::min(least, level(settingsBefore()));
    return least;
  }

 private:
  Settings settingsNow() const { return {mCrusher.setting(), mDistortion.setting()}; }
  bool soundsAlike(const Settings& a, const Settings& b) const {
    return Quillvane::BitCrasher::soundsAlike(a.crusher, b.crusher) &&
           mDistortion.soundsAlike(a.distortion, b.distortion);
  }
  // Takes a change made since the last run, on its first frame.
  void follow();
  // One run, over which the fade neither starts nor ends.
  void runPart(double** channels, int frames);

  Quillvane::BitCrasher& mCrusher;
  Quillvane::Distortion& mDistortion;
  Quillvane::SettingFade<Settings> mFade;
  Quillvane::Distortion::Held mHeldBefore;
  // The section's signal under the settings before, while the fade runs.
  Quillvane::StereoScratch mBefore{0};
};
