#include "instrument/CutSectionFade.h"

#include <algorithm>
#include <utility>

void CutSectionFade::settle() {
  mSettings = settingsNow();
  mFade.end();
  emptyHeldBefore();
}

int CutSectionFade::enter(double* const* channels, int frames) {
  const Settings now = settingsNow();
  const auto alike = [this](const Settings& a, const Settings& b) { return soundsAlike(a, b); };
  const Quillvane::FadeTurn turn = Quillvane::fadeTurn(now, mSettings, mSettingsBefore, mFade.running(), alike);
  switch (turn) {
    case Quillvane::FadeTurn::kStays:
      // Nothing heard changes, so none fades.
      mSettings = now;
      break;
    case Quillvane::FadeTurn::kStarts:
      mSettingsBefore = mSettings;
      mSettings = now;
      mHeldBefore = mDistortion.held();
      mFade.start();
      break;
    case Quillvane::FadeTurn::kTurnsRound:
      // The two signals trade places, and the hold's samples with them.
      mSettingsBefore = mSettings;
      mSettings = now;
      mDistortion.swapHeld(mHeldBefore);
      mFade.reverse();
      break;
    case Quillvane::FadeTurn::kWaits: break;
  }
  // The stages decide once a run whether the settings before still sound.
  const int n = mFade.runFrames(frames);
  if (mFade.running()) mBefore.copyFrom(channels, n);
  return n;
}

void CutSectionFade::leave(double** channels, int frames) {
  if (!mFade.running()) return;
  double* const* before = this->before();
  for (int i = 0; i < frames && mFade.running(); ++i) {
    const double w = mFade.weight();
    for (int c = 0; c < 2; ++c) channels[c][i] = w * channels[c][i] + (1.0 - w) * before[c][i];
    mFade.advance();
  }
}
