// Runs a command as in a container that grants no privilege: without
// CAP_SYS_ADMIN, without gaining any privilege again, and behind a system
// call filter that refuses to make or enter a namespace, as container
// runtimes' default filters do. clone3 passes its flags in memory, which a
// filter cannot read, so it is refused as missing and the C library falls
// back to clone.
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t kArch = 0;
#endif

constexpr std::uint32_t kNewNamespace = CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC |
                                        CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET;

// The low half of clone's flags, where every namespace flag lies.
constexpr std::uint32_t kFlagsOffset =
    offsetof(seccomp_data, args[0]) + (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 4 : 0);

int fail(const char* what) {
  std::fprintf(stderr, "unprivileged-container: %s: %s\n", what, std::strerror(errno));
  return 125;
}

// Root (CAP_SETPCAP) takes CAP_SYS_ADMIN out of the bounding set too. An
// ordinary user cannot, and need not: it holds none to lose, and with
// no_new_privs, set next, nothing it runs gains it.
bool dropSysAdmin() {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  const bool boundsItsOwn = data[CAP_TO_INDEX(CAP_SETPCAP)].effective & CAP_TO_MASK(CAP_SETPCAP);
  if (boundsItsOwn && ::prctl(PR_CAPBSET_READ, CAP_SYS_ADMIN) == 1 && ::prctl(PR_CAPBSET_DROP, CAP_SYS_ADMIN) != 0) {
    return false;
  }
  const std::uint32_t bit = CAP_TO_MASK(CAP_SYS_ADMIN);
  data[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective &= ~bit;
  data[CAP_TO_INDEX(CAP_SYS_ADMIN)].permitted &= ~bit;
  data[CAP_TO_INDEX(CAP_SYS_ADMIN)].inheritable &= ~bit;
  return ::syscall(SYS_capset, &header, data) == 0;
}

bool refuseNamespaces() {
  const std::uint32_t refused = SECCOMP_RET_ERRNO | EPERM;
  const std::uint32_t missing = SECCOMP_RET_ERRNO | ENOSYS;
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, refused),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_unshare, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, refused),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_setns, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, refused),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, missing),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kFlagsOffset),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kNewNamespace, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, refused),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
  return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: unprivileged-container COMMAND [ARGUMENT...]\n");
    return 2;
  }
  if (kArch == 0) {
    std::fprintf(stderr, "unprivileged-container: no system call filter for this machine's architecture\n");
    return 125;
  }
  if (!dropSysAdmin()) return fail("cannot drop CAP_SYS_ADMIN");
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return fail("cannot give up gaining privileges");
  if (!refuseNamespaces()) return fail("cannot install the system call filter");
  ::execvp(argv[1], argv + 1);
  std::fprintf(stderr, "unprivileged-container: cannot run %s: %s\n", argv[1], std::strerror(errno));
  return 127;
}
