#include "instrument/MixBuffers.h"

#include <cstring>
#include <new>

namespace {

void zeroFrames(double* buffer, int n) { std::memset(buffer, 0, sizeof(double) * static_cast<std::size_t>(n)); }

}  // namespace

void MixBuffers::setBlockSize(int frames) {
  if (frames == mFrames) return;
  free();
  if (frames <= 0) return;
  const std::size_t n = static_cast<std::size_t>(frames);
  for (auto& storage : mVoiceStorage) storage.reset(new (std::nothrow) double[n]);
  mBass.reset(new (std::nothrow) double[n]);
  mBass2.reset(new (std::nothrow) double[n]);
  if (!mVoiceStorage[0] || !mVoiceStorage[1] || !mBass || !mBass2) {
    free();
    return;
  }
  mVoices[0] = mVoiceStorage[0].get();
  mVoices[1] = mVoiceStorage[1].get();
  mFrames = frames;
}

void MixBuffers::free() {
  mFrames = 0;
  mBass.reset();
  mBass2.reset();
  for (int c = 0; c < 2; ++c) {
    mVoiceStorage[c].reset();
    mVoices[c] = nullptr;
  }
}

void MixBuffers::zero(int frames) {
  zeroFrames(mVoices[0], frames);
  zeroFrames(mVoices[1], frames);
  zeroFrames(mBass.get(), frames);
  zeroFrames(mBass2.get(), frames);
}
