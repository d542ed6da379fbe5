#include "instrument/CutSectionFade.h"

void CutSectionFade::settle() {
  mSeen = settingsNow();
  mFade.end();
}

void CutSectionFade::enter(double* const* channels, int frames) {
  const Settings now = settingsNow();
  if (now.quantization != mSeen.quantization || now.gate != mSeen.gate) {
    // A change while one fades in cuts that one short and fades from its
    // settings.
    mSettingsBefore = mSeen;
    mSeen = now;
    mFade.start();
  }
  if (mFade.running()) mBefore.copyFrom(channels, frames);
}

void CutSectionFade::leave(double** channels, int frames) {
  if (!mFade.running()) return;
  double* const* before = this->before();
  for (int i = 0; i < frames; ++i) {
    const double w = mFade.weight();
    for (int c = 0; c < 2; ++c) channels[c][i] = w * channels[c][i] + (1.0 - w) * before[c][i];
    mFade.advance();
  }
}
