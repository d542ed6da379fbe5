#pragma once

#include <memory>

// The work buffers a sound's block passes through: the voices' dry mix,
// left and right, the bass layer and the bass path's second channel; and
// where a sound after the first renders before it is added in, left and
// right. The sounds render one after another, so one set serves them all.
//
// setBlockSize runs where the instrument is made or reset, while nothing
// renders, and may allocate; zero() runs on the render thread.
class MixBuffers {
 public:
  // Room for blocks of up to frames frames; 0 frames, or too little memory,
  // leaves none.
  void setBlockSize(int frames);
  int blockFrames() const { return mFrames; }
  void zero(int frames);

  double** voices() { return mVoices; }
  double* bass() { return mBass.get(); }
  double* bass2() { return mBass2.get(); }
  double** soundOutput() { return mSoundOutput; }

 private:
  void free();

  std::unique_ptr<double[]> mVoiceStorage[2];
  double* mVoices[2] = {nullptr, nullptr};
  std::unique_ptr<double[]> mBass;
  std::unique_ptr<double[]> mBass2;
  std::unique_ptr<double[]> mSoundOutputStorage[2];
  double* mSoundOutput[2] = {nullptr, nullptr};
  int mFrames = 0;
};
