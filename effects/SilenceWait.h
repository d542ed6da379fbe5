#pragma once

namespace Quillvane {

// For a unit whose sweep or carrier runs free of the signal: once nothing
// has sounded through it for a while, its sweep waits at its start, so that
// a sound out of silence meets it as a unit made fresh meets its first,
// whatever its rate was and however long the silence lasted. Counted frame
// by frame, so it waits from the same frame whatever the blocks.
class SilenceWait {
 public:
  // Frames of silence before the sweep waits.
  static constexpr int kFrames = 64;

  // One frame, silent through the unit or not: whether the sweep waits at it.
  bool waits(bool silent) {
    if (!silent) {
      mFrames = 0;
      return false;
    }
    if (mFrames < kFrames) ++mFrames;
    return mFrames == kFrames;
  }
  // As made: a sound at once meets the sweep where it stands.
  void restart() { mFrames = 0; }

 private:
  int mFrames = 0;
};

}  // namespace Quillvane
