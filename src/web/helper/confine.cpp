#include "web/helper/confine.h"

#include "web/webprotocol.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvweb
{

namespace
{

// --- Seccomp ---

// Calls refused outright. EPERM rather than death: the engine takes a refusal as a
// failure it knows how to go on from.
struct Refusal {
    int call;
    int error;
};

const Refusal kRefused[] = {
    // Starting programs and creating processes.
    {SCMP_SYS(execve), EPERM},
    {SCMP_SYS(execveat), EPERM},
    {SCMP_SYS(fork), EPERM},
    {SCMP_SYS(vfork), EPERM},
    // Its arguments lie in memory the filter cannot read; glibc takes ENOSYS as a kernel
    // without it and falls back to clone, whose flags the filter can judge.
    {SCMP_SYS(clone3), ENOSYS},
    // Other processes' memory and descriptors.
    {SCMP_SYS(ptrace), EPERM},
    {SCMP_SYS(process_vm_readv), EPERM},
    {SCMP_SYS(process_vm_writev), EPERM},
    {SCMP_SYS(pidfd_getfd), EPERM},
    {SCMP_SYS(kcmp), EPERM},
    // io_uring creates sockets and opens files without passing through this filter.
    {SCMP_SYS(io_uring_setup), EPERM},
    {SCMP_SYS(io_uring_enter), EPERM},
    {SCMP_SYS(io_uring_register), EPERM},
    // New namespaces would give the process capabilities of its own inside them.
    {SCMP_SYS(unshare), EPERM},
    {SCMP_SYS(setns), EPERM},
};

bool applySeccomp()
{
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return false;
    bool ok = true;
    // Threads of the engine that already run get the filter too.
    ok = ok && seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    for (const Refusal &r : kRefused)
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(r.error), r.call, 0) == 0;
    // Threads stay: the engine and Qt start them with CLONE_THREAD; anything else is a
    // new process.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)) == 0;
    // connect() cannot be judged by the address's family (the address lies in memory),
    // so no unix-domain socket is made to connect with.
    for (int call : {SCMP_SYS(socket), SCMP_SYS(socketpair)})
        ok = ok &&
             seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 1, SCMP_A0(SCMP_CMP_EQ, AF_UNIX)) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

// --- Landlock ---
//
// Debian 12's headers know Landlock's first two versions; the kernel may offer more.
// The newer rights and fields are spelled out here, and each is asked for only where
// the running kernel's version has it.

constexpr std::uint64_t kFsReadFile = 1ULL << 2;
constexpr std::uint64_t kFsReadDir = 1ULL << 3;
constexpr std::uint64_t kFsRights1 = (1ULL << 13) - 1;  // execute .. make symlink
constexpr std::uint64_t kFsRefer = 1ULL << 13;          // version 2
constexpr std::uint64_t kFsTruncate = 1ULL << 14;       // version 3
constexpr std::uint64_t kFsIoctlDev = 1ULL << 15;       // version 5
constexpr std::uint64_t kNetBindTcp = 1ULL << 0;        // version 4
constexpr std::uint64_t kScopeAbstractUnix = 1ULL << 0; // version 6
constexpr std::uint64_t kScopeSignal = 1ULL << 1;       // version 6

// The ruleset's attributes as the newest kernels read them; an older kernel takes the
// longer form as long as the fields it does not know are zero.
struct RulesetAttr {
    std::uint64_t handledAccessFs;
    std::uint64_t handledAccessNet;
    std::uint64_t scoped;
};

int landlockVersion()
{
    const long version = ::syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version < 0 ? 0 : int(version);
}

// What the engine reads after the helper confined itself, found by watching it (strace)
// load web pages over http and https, local pages and pictures (their bytes come from
// the tutor). Missing entries are skipped. A symbolic link counts as its target: the
// rule for /etc/localtime is one for its zone file; /etc/ssl/certs points into
// /usr/share/ca-certificates. Left out on purpose: /etc/passwd (the engine's libraries
// look the user up and go on without), the learner's home and every other folder.
const char *const kReadable[] = {
    // Libraries loaded late (Qt's plugins, OpenSSL, the resolver's modules), the
    // locales, and the loader's list of where libraries are.
    "/usr/lib",
    "/lib", // the same folder where /usr is merged
    "/etc/ld.so.cache",
    "/usr/share/locale/locale.alias",
    // Fonts, their configuration and fontconfig's caches (which it tries to write
    // afresh where they are stale, and fails to, harmlessly).
    "/usr/share/fonts",
    "/usr/local/share/fonts",
    "/etc/fonts",
    "/usr/share/fontconfig",
    "/var/cache/fontconfig",
    // Types of content, and the time zones (the tutor passes TZ on).
    "/usr/share/mime",
    "/usr/share/zoneinfo",
    "/etc/localtime",
    // Name lookup and TLS for the gate's fetches.
    "/etc/resolv.conf",
    "/etc/hosts",
    "/etc/host.conf",
    "/etc/nsswitch.conf",
    "/etc/gai.conf",
    "/etc/ssl",
    "/usr/share/ca-certificates",
    "/usr/local/share/ca-certificates",
    "/dev/urandom",
    // The helper's own process (the memory cap's check reads statm; the engine finds
    // its main thread's stack in maps) and the number of processors.
    "/proc/self",
    "/sys/devices/system/cpu",
};

// A path missing here, or one the kernel takes no rule for, stays unreadable: the
// engine goes without it rather than the helper without Landlock.
void addReadable(int ruleset, const char *path, std::uint64_t handled)
{
    const int fd = ::open(path, O_PATH | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        landlock_path_beneath_attr rule{};
        rule.allowed_access = (S_ISDIR(st.st_mode) ? kFsReadFile | kFsReadDir : kFsReadFile) & handled;
        rule.parent_fd = fd;
        ::syscall(__NR_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
    }
    ::close(fd);
}

bool applyLandlock()
{
    const int version = landlockVersion();
    if (version < 1)
        return false;
    RulesetAttr attr{};
    // Every right the kernel knows is handled, so that only what a rule grants is
    // allowed: reading below the paths above, nothing else. Executing is handled too,
    // though seccomp refuses execve already.
    attr.handledAccessFs = kFsRights1 | (version >= 2 ? kFsRefer : 0) | (version >= 3 ? kFsTruncate : 0) |
                           (version >= 5 ? kFsIoctlDev : 0);
    // The gate connects over TCP; nothing in the helper listens.
    attr.handledAccessNet = version >= 4 ? kNetBindTcp : 0;
    // Abstract unix sockets and signals reach no process outside the helper.
    attr.scoped = version >= 6 ? kScopeAbstractUnix | kScopeSignal : 0;
    const size_t size = version >= 6   ? sizeof attr
                        : version >= 4 ? offsetof(RulesetAttr, scoped)
                                       : offsetof(RulesetAttr, handledAccessNet);
    const int ruleset = int(::syscall(__NR_landlock_create_ruleset, &attr, size, 0));
    if (ruleset < 0)
        return false;
    for (const char *path : kReadable)
        addReadable(ruleset, path, attr.handledAccessFs);
    const bool ok = ::syscall(__NR_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return ok;
}

} // namespace

void closeInheritedDescriptors()
{
    // close_range where the kernel has it, a walk of /proc/self/fd where not.
    ::closefrom(3);
}

std::uint32_t confine()
{
    using namespace kv::webproto;
    std::uint32_t gaps = 0;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return NoNewPrivilegesGap | SeccompGap | LandlockGap;
    if (!applySeccomp())
        gaps |= SeccompGap;
    if (!applyLandlock())
        gaps |= LandlockGap;
    return gaps;
}

} // namespace kvweb
