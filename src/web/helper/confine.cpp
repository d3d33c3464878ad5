#include "web/helper/confine.h"

#include "web/helper/limits.h"
#include "web/helper/ownuser.h"
#include "web/helper/syscallfilter.h"
#include "web/webprotocol.h"

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <linux/securebits.h>
#include <sched.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvweb
{

namespace
{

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
constexpr std::uint64_t kNetConnectTcp = 1ULL << 1;     // version 4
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
    // No name lookup, certificates or TLS: the tutor fetches for the helper.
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
    // The helper makes no socket (the filter refuses them all); nothing binds or connects.
    attr.handledAccessNet = version >= 4 ? kNetBindTcp | kNetConnectTcp : 0;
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

// No controlling terminal, whose input a process of the session could read or type
// into, and the current folder is the helper's own empty home rather than the tutor's.
// Entered before the helper leaves root: a tutor run as root makes the home as root and
// for root alone, and the helper's own user could not enter it (nor needs to read it: it
// is empty, and Landlock grants no read there).
void leaveTheTutorsSession()
{
    ::setsid();
    const char *home = ::getenv("HOME");
    if (!home || ::chdir(home) != 0)
        (void)!::chdir("/");
}

// Root's tasks count against no task limit, with capabilities or without, and root
// reaches every process: run as root, the helper takes a user and group of its own
// (ownuser.h), whose tasks the limit counts and whose /proc files are no other process's.
// Where it finds none to take (a user namespace that maps too few ids), it becomes
// Debian's nobody and nogroup (base-passwd fixes their ids), as helpers did before: not
// root, but shared with whatever else runs as nobody. Without the capabilities to change
// its user it stays root, unbounded in tasks. Changing its user takes the parent-death
// signal away: it is set again, and the helper ends if the tutor ended meanwhile.
void leaveRoot()
{
    if (::getuid() != 0)
        return;
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNogroup = 65534;
    const pid_t tutor = ::getppid();
    if (!takeOwnUser() && (::setgroups(0, nullptr) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
                           ::setresuid(kNobody, kNobody, kNobody) != 0))
        return;
    endWithTutor(tutor);
}

// A tutor run as root would pass root's capabilities on: the helper drops them all, so
// that none comes back (the bounding set empty, root no longer special to the kernel's
// capability rules), before it takes on the rest. A helper without any has nothing to
// drop and no right to change these, and the calls fail harmlessly.
void dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    bool any = false;
    for (const auto &word : data)
        any = any || word.effective || word.permitted || word.inheritable;
    if (!any)
        return;
    ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED | SECBIT_NO_SETUID_FIXUP |
                                   SECBIT_NO_SETUID_FIXUP_LOCKED | SECBIT_KEEP_CAPS_LOCKED |
                                   SECBIT_NO_CAP_AMBIENT_RAISE | SECBIT_NO_CAP_AMBIENT_RAISE_LOCKED);
    ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    for (int cap = 0; ::prctl(PR_CAPBSET_READ, cap, 0, 0, 0) >= 0; ++cap)
        ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    // While it still may.
    leaveRoot();
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    ::syscall(SYS_capset, &header, none);
}

bool writeWhole(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// No network to reach anything with, even where a rule of the filter were wrong: a
// network namespace of the helper's own, whose one interface, loopback, is down. Root
// enters one while it still has the capability, before it leaves root; any other user
// through a user namespace of its own, where the kernel lets an unprivileged user make
// one, mapped to its own ids so that files and processes look as they did. Either takes
// the process being one thread. Where the kernel refuses, the filter holds alone.
void enterOwnNetwork(bool asRoot)
{
    if (asRoot) {
        ::unshare(CLONE_NEWNET);
        return;
    }
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    const pid_t tutor = ::getppid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return;
    writeWhole("/proc/self/setgroups", "deny");
    writeWhole("/proc/self/uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1");
    writeWhole("/proc/self/gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1");
    // The namespace's capabilities changed the process's, which took its parent-death
    // signal away; they are dropped again at once.
    endWithTutor(tutor);
    dropCapabilities();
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
    leaveTheTutorsSession();
    const bool root = ::geteuid() == 0;
    if (root)
        enterOwnNetwork(true);
    dropCapabilities();
    // The task limit before a user namespace: the namespace keeps the limit its maker
    // had for the user's tasks outside it.
    limitResources();
    if (!root)
        enterOwnNetwork(false);
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return NoNewPrivilegesGap | SeccompGap | LandlockGap;
    // Landlock first: the filter that follows refuses its calls.
    std::uint32_t gaps = applyLandlock() ? 0 : std::uint32_t(LandlockGap);
    if (!applySyscallFilter(::getpid()))
        gaps |= SeccompGap;
    return gaps;
}

void endWithTutor(long tutor)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (long(::getppid()) != tutor)
        ::_exit(1);
}

} // namespace kvweb
