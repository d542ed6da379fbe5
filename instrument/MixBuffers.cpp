/*
 * Allocates six work buffers of one block size, all or none, and clears the four that collect a
 * block's voices and bass. zero writes through the pointers setBlockSize leaves, so it needs a
 * successful setBlockSize first; the sound output pair is never cleared here.
 */
#include "instrument/MixBuffers.h"

#include <cstring>
#include <initializer_list>
#include <new>

namespace {

void zeroFrames(double* buffer, int n) { std::memset(buffer, 0, sizeof(double) * static_cast<std::size_t>(n)); }

}  // namespace

void MixBuffers::setBlockSize(int frames) {
  // A repeated size keeps the buffers and their contents; any other size frees the old ones before
  // allocating.
  if (frames == mFrames) return;
  free();
  if (frames <= 0) return;
  const std::size_t n = static_cast<std::size_t>(frames);
  for (auto* storage : {&mVoiceStorage[0], &mVoiceStorage[1], &mBass, &mBass2, &mSoundOutputStorage[0],
                        &mSoundOutputStorage[1]}) {
    // Non-throwing new gives null on failure; one failure frees every buffer, so blockFrames()
    // stays 0.
    storage->reset(new (std::nothrow) double[n]);
    if (!*storage) {
      free();
      return;
    }
  }
  // The raw pointer pairs let voices() and soundOutput() hand out double** over the owned storage.
  for (int c = 0; c < 2; ++c) {
    mVoices[c] = mVoiceStorage[c].get();
    mSoundOutput[c] = mSoundOutputStorage[c].get();
  }
  mFrames = frames;
}

void MixBuffers::free() {
  mFrames = 0;
  mBass.reset();
  mBass2.reset();
  for (int c = 0; c < 2; ++c) {
    mVoiceStorage[c].reset();
    mVoices[c] = nullptr;
    mSoundOutputStorage[c].reset();
    mSoundOutput[c] = nullptr;
  }
}

// Needs frames at most blockFrames() and the buffers allocated.
void MixBuffers::zero(int frames) {
  zeroFrames(mVoices[0], frames);
  zeroFrames(mVoices[1], frames);
  zeroFrames(mBass.get(), frames);
  zeroFrames(mBass2.get(), frames);
}
