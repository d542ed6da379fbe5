/*
 * Runs the hold, crusher, gate and curve under the settings a SettingFade holds, cutting each
 * block where a fade starts or ends. follow compares the units' present settings with the fade's.
 * While a fade runs, runPart copies the block, runs the stages under both settings, then mixes the
 * two signals frame by frame, advancing the fade once per frame.
 */
#include "instrument/DistortionSection.h"

void DistortionSection::settle() {
  mFade.land(settingsNow());
  emptyHeldBefore();
}

void DistortionSection::follow() {
  const auto alike = [this](const Settings& a, const Settings& b) { return soundsAlike(a, b); };
  switch (mFade.follow(settingsNow(), alike)) {
    // The signal under the settings before continues from the hold's present sample, not from an
    // empty hold.
    case Quillvane::FadeTurn::kStarts: mHeldBefore = mDistortion.held(); break;
    // The two signals trade places, and the hold's samples with them.
    case Quillvane::FadeTurn::kTurnsRound: mDistortion.swapHeld(mHeldBefore); break;
    case Quillvane::FadeTurn::kStays:
    case Quillvane::FadeTurn::kWaits: break;
  }
}

void DistortionSection::run(double** channels, int frames) {
  for (int done = 0; done < frames;) {
    double* part[2] = {channels[0] + done, channels[1] + done};
    follow();
    // runFrames ends the run where the fade starts or ends, so the loop calls follow again on the
    // first frame of the next run.
    const int n = mFade.runFrames(frames - done);
    runPart(part, n);
    done += n;
  }
}

void DistortionSection::runPart(double** channels, int frames) {
  const Settings& now = mFade.playing();
  if (!mFade.running()) {
    mDistortion.applySampleRateConversion(!now.distortion.off, channels, false, mHeldBefore, nullptr, frames);
    mCrusher.processAt(now.crusher, channels, frames);
    mDistortion.applyGateAt(now.distortion, channels, frames);
    mDistortion.distort(now.distortion, channels, nullptr, nullptr, frames);
    return;
  }
  const Settings& before = mFade.left();
  // The copy is taken before any stage runs, so both signals start from the same input.
  mBefore.copyFrom(channels, frames);
  double* other[2] = {mBefore.left(), mBefore.right()};
  mDistortion.applySampleRateConversion(!now.distortion.off, channels, !before.distortion.off, mHeldBefore, other,
                                        frames);
  mCrusher.processAt(now.crusher, channels, frames);
  mCrusher.processAt(before.crusher, other, frames);
  mDistortion.applyGateAt(now.distortion, channels, frames);
  mDistortion.applyGateAt(before.distortion, other, frames);
  // Both signals take the one glide of the curve's amount.
  mDistortion.distort(now.distortion, channels, &before.distortion, other, frames);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) channels[c][i] = mFade.mix(channels[c][i], other[c][i]);
    mFade.advance();
  }
}
