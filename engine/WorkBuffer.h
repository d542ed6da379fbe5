#pragma once

#include <cstddef>
#include <memory>

namespace Quillvane {

// Frames a unit works on within a block, in storage of its own: scratch,
// written before it is read within each block.
template <class T>
class WorkBuffer {
 public:

  // n frames, all zero; allocates, so never on the render thread.
  void allocate(std::size_t n) { mFrames.reset(new T[n]()); }
  void release() { mFrames.reset(); }
  T* get() const { return mFrames.get(); }
  T& operator[](std::size_t i) const { return mFrames[i]; }

 private:
  std::unique_ptr<T[]> mFrames;
};

}  // namespace Quillvane
