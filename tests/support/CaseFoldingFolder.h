#pragma once

#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/MountsOfItsOwn.h"

namespace testsupport {

// A folder that folds letter case, served over backing at mountpoint by the
// test file system, the program casefolding-fs, for as long as the object
// lives. It is mounted in the test's own mount namespace (see
// mountsOfItsOwn), and the server ends with the test, so that a test that a
// signal ends leaves nothing mounted or running. Mounting takes a FUSE
// device and a privilege that a test may not have, and a build without the
// FUSE library has no such program (program empty): then mounted() is
// false, at once, and why() says why.
class CaseFoldingFolder {
 public:
  // How long the server may take to mount, however busy the machine, unless
  // it ends first.
  static constexpr std::chrono::seconds kMountLimit{60};

  CaseFoldingFolder(const std::string& program, const std::string& backing, const std::string& mountpoint)
      : mMountpoint(mountpoint) {
    if (program.empty()) {
      mWhy = "built without the FUSE library";
      return;
    }
    mWhy = mountsOfItsOwn();
    if (!mWhy.empty()) return;
    mServer = std::make_unique<ChildProcess>(std::vector<std::string>{program, backing, mountpoint});
    mMounted = eventually([this] { return mountedHere() || !mServer->running(); }, kMountLimit) && mountedHere();
    if (!mMounted) mWhy = "casefolding-fs could not mount: " + mServer->wait(std::chrono::seconds(5)).err;
  }
  // Detached, so that nothing a test left open there keeps it mounted; the
  // server then ends, or is killed.
  ~CaseFoldingFolder() {
    if (mMounted) ::umount2(mMountpoint.c_str(), MNT_DETACH);
    if (mServer) mServer->wait(std::chrono::seconds(5));
  }
  CaseFoldingFolder(const CaseFoldingFolder&) = delete;
  CaseFoldingFolder& operator=(const CaseFoldingFolder&) = delete;

  bool mounted() const { return mMounted; }
  const std::string& why() const { return mWhy; }

 private:
  // Whether another file system is mounted at the mountpoint than at its parent.
  bool mountedHere() const {
    struct stat here, parent;
    return ::stat(mMountpoint.c_str(), &here) == 0 && ::stat((mMountpoint + "/..").c_str(), &parent) == 0 &&
           here.st_dev != parent.st_dev;
  }

  std::string mMountpoint;
  std::unique_ptr<ChildProcess> mServer;
  bool mMounted = false;
  std::string mWhy;
};

}  // namespace testsupport
