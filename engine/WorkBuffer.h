#pragma once

#include <cstddef>
#include <memory>

namespace Quillvane {

// Frames a unit works on within a block, in storage of its own. A copy of
// the unit's sound keeps its own storage and takes none of these frames:
// they are scratch, written before they are read within each block.
template <class T>
class WorkBuffer {
 public:
  WorkBuffer() = default;
  WorkBuffer(const WorkBuffer&) {}
  WorkBuffer& operator=(const WorkBuffer&) { return *this; }

  // n frames, all zero; allocates, so never on the render thread.
  void allocate(std::size_t n) { mFrames.reset(new T[n]()); }
  void release() { mFrames.reset(); }
  T* get() const { return mFrames.get(); }
  T& operator[](std::size_t i) const { return mFrames[i]; }

 private:
  std::unique_ptr<T[]> mFrames;
};

}  // namespace Quillvane
