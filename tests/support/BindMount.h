#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/MountsOfItsOwn.h"

namespace testsupport {

// One folder under a second name, an empty folder of its own (or a file
// over another), by a bind mount for as long as the object lives, in the
// test's own mount namespace (see mountsOfItsOwn). Mounting takes a
// privilege that a test may not have: then mounted() is false and why()
// says why.
class BindMount {
 public:
  BindMount(const std::string& folder, const std::string& name) : mName(name), mWhy(mountsOfItsOwn()) {
    if (!mWhy.empty()) return;
    mMounted = ::mount(folder.c_str(), name.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (!mMounted) mWhy = std::strerror(errno);
  }
  // Detached, so that nothing a test left open there keeps it mounted.
  ~BindMount() {
    if (mMounted) ::umount2(mName.c_str(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;

  bool mounted() const { return mMounted; }
  const std::string& why() const { return mWhy; }

 private:
  std::string mName;
  std::string mWhy;
  bool mMounted = false;
};

}  // namespace testsupport
