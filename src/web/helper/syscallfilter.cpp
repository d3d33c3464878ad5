#include "web/helper/syscallfilter.h"

#include <asm/unistd.h>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/futex.h>
#include <linux/ioprio.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <vector>

namespace kvweb
{

namespace
{

// The kernel reads an int argument from the lower half of its register, whatever the
// upper half holds, and so does every comparison here that stands for an int: through a
// 32-bit mask. In an allow-list that keeps an allowed value allowed with anything above
// it (glibc extends the sign of a negative int such as AT_FDCWD; hand-made calls leave
// what they like there); a value the list refuses is refused with the mask or without.
// Pointers are compared whole.
constexpr scmp_datum_t kInt = 0xffffffffU;

scmp_arg_cmp intIs(unsigned arg, scmp_datum_t value)
{
    return {arg, SCMP_CMP_MASKED_EQ, kInt, value & kInt};
}

// The int is value once the bits of `besides` (flags the rule lets pass) are left out.
scmp_arg_cmp intIsBesides(unsigned arg, scmp_datum_t value, scmp_datum_t besides)
{
    return {arg, SCMP_CMP_MASKED_EQ, kInt & ~besides, value & kInt & ~besides};
}

// None of the bits of mask are set (mask within 32 bits).
scmp_arg_cmp noneOf(unsigned arg, scmp_datum_t mask)
{
    return {arg, SCMP_CMP_MASKED_EQ, mask & kInt, 0};
}

// All of the bits of mask are set (mask within 32 bits).
scmp_arg_cmp allOf(unsigned arg, scmp_datum_t mask)
{
    return {arg, SCMP_CMP_MASKED_EQ, mask & kInt, mask & kInt};
}

// One way a call is allowed: every comparison holds.
using Way = std::vector<scmp_arg_cmp>;
using Ways = std::vector<Way>;

// The argument is one of the values, besides the flags given.
Ways oneOf(unsigned arg, std::initializer_list<scmp_datum_t> values, scmp_datum_t besides = 0)
{
    Ways ways;
    for (scmp_datum_t value : values)
        ways.push_back({intIsBesides(arg, value, besides)});
    return ways;
}

// Each way of the first with each of the second: both hold.
Ways across(const Ways &first, const Ways &second)
{
    Ways ways;
    for (const Way &a : first)
        for (const Way &b : second) {
            Way both = a;
            both.insert(both.end(), b.begin(), b.end());
            ways.push_back(both);
        }
    return ways;
}

// Calls that touch nothing outside the helper's own memory, its own descriptors and
// its own threads, allowed whatever their arguments.
const int kAllowed[] = {
    // Memory. Mapping a file the helper could only open for reading gives it no way to
    // write it.
    SCMP_SYS(brk),
    SCMP_SYS(mmap),
    SCMP_SYS(munmap),
    SCMP_SYS(mremap),
    SCMP_SYS(mprotect),
    SCMP_SYS(madvise),
    SCMP_SYS(membarrier),
    // Descriptors it holds: reading, writing (its pipes and anonymous memory; it opens no
    // file to write), waiting, closing. It holds no socket and makes none: no socket call
    // is on the list, as the tutor fetches for it (web/webfetches.h).
    SCMP_SYS(read),
    SCMP_SYS(readv),
    SCMP_SYS(pread64),
    SCMP_SYS(preadv),
    SCMP_SYS(preadv2),
    SCMP_SYS(write),
    SCMP_SYS(writev),
    SCMP_SYS(close),
    SCMP_SYS(dup),
    SCMP_SYS(dup2),
    SCMP_SYS(dup3),
    SCMP_SYS(lseek),
    SCMP_SYS(pipe),
    SCMP_SYS(pipe2),
    SCMP_SYS(eventfd2),
    SCMP_SYS(poll),
    SCMP_SYS(ppoll),
    SCMP_SYS(fadvise64),
    // Looking at files and folders, which Landlock limits where the kernel has it.
    SCMP_SYS(fstat),
    SCMP_SYS(stat),
    SCMP_SYS(lstat),
    SCMP_SYS(newfstatat),
    SCMP_SYS(statx),
    SCMP_SYS(statfs),
    SCMP_SYS(fstatfs),
    SCMP_SYS(getdents64),
    SCMP_SYS(readlink),
    SCMP_SYS(readlinkat),
    SCMP_SYS(access),
    SCMP_SYS(faccessat),
    SCMP_SYS(faccessat2),
    SCMP_SYS(getcwd),
    // Threads, their signals and their locks.
    SCMP_SYS(set_robust_list),
    SCMP_SYS(rseq),
    SCMP_SYS(set_tid_address),
    SCMP_SYS(sched_yield),
    SCMP_SYS(sched_get_priority_max),
    SCMP_SYS(sched_get_priority_min),
    SCMP_SYS(rt_sigaction),
    SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(sigaltstack),
    SCMP_SYS(restart_syscall),
    SCMP_SYS(exit),
    SCMP_SYS(exit_group),
    // Time and randomness.
    SCMP_SYS(clock_gettime),
    SCMP_SYS(clock_getres),
    SCMP_SYS(gettimeofday),
    SCMP_SYS(time),
    SCMP_SYS(nanosleep),
    SCMP_SYS(clock_nanosleep),
    SCMP_SYS(getrandom),
    // Who and where it is.
    SCMP_SYS(getpid),
    SCMP_SYS(gettid),
    SCMP_SYS(getppid),
    SCMP_SYS(getuid),
    SCMP_SYS(geteuid),
    SCMP_SYS(getgid),
    SCMP_SYS(getegid),
    SCMP_SYS(getresuid),
    SCMP_SYS(getresgid),
    SCMP_SYS(getgroups),
    SCMP_SYS(getpgrp),
    SCMP_SYS(getsid),
    SCMP_SYS(uname),
    SCMP_SYS(sysinfo),
    SCMP_SYS(getrusage),
    SCMP_SYS(getrlimit),
};

// Refused as a kernel without them would: glibc and the engine then take the older way.
// clone3's flags and openat2's lie in memory the filter cannot read; clone's and
// openat's it can.
const int kUnknownToTheHelper[] = {
    SCMP_SYS(clone3),
    SCMP_SYS(openat2),
};

// A call allowed (or answered with action) in any of the ways given.
struct Rule {
    int call;
    Ways ways;
    std::uint32_t action = SCMP_ACT_ALLOW;
};

} // namespace

bool applySyscallFilter(pid_t self)
{
    // Every other call is refused with EPERM, a failure the engine goes on from; a
    // call made through another architecture's entry (int 0x80) as one the kernel
    // lacks.
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter)
        return false;
    bool ok = seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ERRNO(ENOSYS)) == 0;
    // Threads of the engine that already run get the filter too.
    ok = ok && seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    for (int call : kAllowed)
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
    for (int call : kUnknownToTheHelper)
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), call, 0) == 0;

    // Calls that act on a process act on the helper only: its own id, or 0 where 0 means
    // the caller. Never a group (a negative id) or another process: a limit, a priority
    // or a signal set from here would reach the tutor.
    const scmp_datum_t me = scmp_datum_t(self);
    const Ways itself = oneOf(0, {0, me});
    // Opening creates, truncates or writes nothing: the helper writes no file. The
    // kernel's bit for an unnamed file alone: glibc's __O_TMPFILE carries O_DIRECTORY.
    constexpr scmp_datum_t kUnnamedFile = 020000000;
    constexpr scmp_datum_t kWrites = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | kUnnamedFile;
    // Waits may measure their time on either clock.
    constexpr scmp_datum_t kFutexClock = FUTEX_CLOCK_REALTIME;
    const Rule rules[] = {
        {SCMP_SYS(openat), {{noneOf(2, kWrites)}}},
        {SCMP_SYS(open), {{noneOf(1, kWrites)}}},
        // Threads, never processes. A thread shares the helper's filter and limits.
        {SCMP_SYS(clone), {{allOf(0, CLONE_THREAD)}}},
        // Futexes of the helper's own memory. A shared operation would reach the waiters
        // of another process's shared mapping; it never reaches the kernel. A shared wait
        // returns at once as though the value had changed, and its caller looks again
        // (glibc waits so for a thread to end in pthread_join, and for a robust mutex);
        // a shared wake wakes nobody, as nobody of the helper's sleeps on a shared futex.
        {SCMP_SYS(futex), oneOf(1, {FUTEX_WAIT_PRIVATE, FUTEX_WAIT_BITSET_PRIVATE}, kFutexClock)},
        {SCMP_SYS(futex), oneOf(1, {FUTEX_WAKE_PRIVATE, FUTEX_REQUEUE_PRIVATE, FUTEX_CMP_REQUEUE_PRIVATE,
                                    FUTEX_WAKE_OP_PRIVATE, FUTEX_WAKE_BITSET_PRIVATE})},
        {SCMP_SYS(futex), oneOf(1, {FUTEX_WAIT, FUTEX_WAIT_BITSET}, kFutexClock), SCMP_ACT_ERRNO(EAGAIN)},
        {SCMP_SYS(futex), oneOf(1, {FUTEX_WAKE, FUTEX_WAKE_BITSET}), SCMP_ACT_ERRNO(0)},
        // Descriptor flags; not F_SETOWN or F_SETSIG (whose signals reach the process
        // named), F_NOTIFY (a watch on a folder), F_SETPIPE_SZ (kernel memory), leases or
        // locks (a lock on a file of the learner's, opened to read, would hold up the
        // programs that write it).
        {SCMP_SYS(fcntl), oneOf(1, {F_GETFD, F_SETFD, F_GETFL, F_SETFL, F_DUPFD, F_DUPFD_CLOEXEC})},
        // The few requests the engine's libraries make of a descriptor: how much waits,
        // blocking, close-on-exec, whether it is a terminal. Nothing that types into a
        // terminal (TIOCSTI) or configures a device.
        {SCMP_SYS(ioctl), oneOf(1, {FIONREAD, FIONBIO, FIOCLEX, FIONCLEX, TCGETS, TIOCGWINSZ})},
        // Naming its own threads, and what libcap asks of the helper as it loads.
        {SCMP_SYS(prctl), oneOf(0, {PR_SET_NAME, PR_GET_NAME, PR_GET_DUMPABLE, PR_CAPBSET_READ})},
        // Signals to itself alone.
        {SCMP_SYS(kill), oneOf(0, {me})},
        {SCMP_SYS(tgkill), oneOf(0, {me})},
        {SCMP_SYS(rt_sigqueueinfo), oneOf(0, {me})},
        {SCMP_SYS(rt_tgsigqueueinfo), oneOf(0, {me})},
        // Its own limits: lowered, never raised past the hard limits set before the filter.
        {SCMP_SYS(prlimit64), itself},
        {SCMP_SYS(getpgid), itself},
        {SCMP_SYS(getpriority), across({{intIs(0, PRIO_PROCESS)}}, oneOf(1, {0, me}))},
        {SCMP_SYS(setpriority), across({{intIs(0, PRIO_PROCESS)}}, oneOf(1, {0, me}))},
        {SCMP_SYS(ioprio_get), across({{intIs(0, IOPRIO_WHO_PROCESS)}}, oneOf(1, {0, me}))},
        {SCMP_SYS(ioprio_set), across({{intIs(0, IOPRIO_WHO_PROCESS)}}, oneOf(1, {0, me}))},
        {SCMP_SYS(sched_getaffinity), itself},
        {SCMP_SYS(sched_setaffinity), itself},
        {SCMP_SYS(sched_getparam), itself},
        {SCMP_SYS(sched_setparam), itself},
        {SCMP_SYS(sched_getscheduler), itself},
        {SCMP_SYS(sched_getattr), itself},
        // The ordinary policies only: a real-time thread would hold a processor from the
        // desktop. sched_setattr, whose policy lies in memory, is refused.
        {SCMP_SYS(sched_setscheduler), across(itself, oneOf(1, {SCHED_OTHER, SCHED_BATCH, SCHED_IDLE}))},
    };
    for (const Rule &rule : rules)
        for (const Way &way : rule.ways)
            ok = ok && seccomp_rule_add_array(filter, rule.action, rule.call, unsigned(way.size()),
                                              way.data()) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

} // namespace kvweb
