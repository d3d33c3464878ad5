#include "web/helper/syscallfilter.h"

#include <asm/unistd.h>
#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <linux/ioprio.h>
#include <linux/netlink.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>

namespace kvweb
{

namespace
{

// Most arguments the filter judges are ints, and the kernel reads an int's 32 bits
// whatever the register's upper half holds: a comparison of all 64 bits would let
// AF_UNIX with junk above it pass a rule against AF_UNIX, and refuse AT_FDCWD where
// glibc extends its sign. So every comparison here goes through a 32-bit mask.
constexpr scmp_datum_t kInt = 0xffffffffU;

scmp_arg_cmp intIs(unsigned arg, scmp_datum_t value)
{
    return {arg, SCMP_CMP_MASKED_EQ, kInt, value & kInt};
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
    // Descriptors it holds: reading, writing (its pipes, sockets and anonymous memory; it
    // opens no file to write), waiting, closing.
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
    // Sockets of the families allowed below: the gate's fetches and name lookup. No
    // bind, listen or accept: nothing in the helper is reached from outside.
    SCMP_SYS(connect),
    SCMP_SYS(getsockname),
    SCMP_SYS(getpeername),
    SCMP_SYS(getsockopt),
    SCMP_SYS(setsockopt),
    SCMP_SYS(sendto),
    SCMP_SYS(recvfrom),
    SCMP_SYS(sendmsg),
    SCMP_SYS(recvmsg),
    SCMP_SYS(sendmmsg),
    SCMP_SYS(recvmmsg),
    SCMP_SYS(shutdown),
    // Threads, their signals and their locks.
    SCMP_SYS(futex),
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
// clone3's flags lie in memory the filter cannot read; clone's it can.
const int kUnknownToTheHelper[] = {
    SCMP_SYS(clone3),
    SCMP_SYS(openat2),
    SCMP_SYS(epoll_pwait2),
};

struct Rule {
    int call;
    std::initializer_list<scmp_arg_cmp> args;
};

struct Choice {
    int call;
    unsigned arg;
    std::initializer_list<scmp_datum_t> values;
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

    const scmp_datum_t me = scmp_datum_t(self);
    // Opening creates, truncates or writes nothing: the helper writes no file. The
    // kernel's bit for an unnamed file alone: glibc's __O_TMPFILE carries O_DIRECTORY.
    constexpr scmp_datum_t kUnnamedFile = 020000000;
    constexpr scmp_datum_t kWrites = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | kUnnamedFile;
    const Rule rules[] = {
        {SCMP_SYS(openat), {noneOf(2, kWrites)}},
        {SCMP_SYS(open), {noneOf(1, kWrites)}},
        // Threads, never processes. A thread shares the helper's filter and limits.
        {SCMP_SYS(clone), {allOf(0, CLONE_THREAD)}},
        // The routing socket, which name lookup asks which addresses the machine has.
        {SCMP_SYS(socket), {intIs(0, AF_NETLINK), intIs(2, NETLINK_ROUTE)}},
        // Priorities of the helper's own process or thread.
        {SCMP_SYS(getpriority), {intIs(0, PRIO_PROCESS), intIs(1, 0)}},
        {SCMP_SYS(setpriority), {intIs(0, PRIO_PROCESS), intIs(1, 0)}},
        {SCMP_SYS(getpriority), {intIs(0, PRIO_PROCESS), intIs(1, me)}},
        {SCMP_SYS(setpriority), {intIs(0, PRIO_PROCESS), intIs(1, me)}},
        {SCMP_SYS(ioprio_get), {intIs(0, IOPRIO_WHO_PROCESS), intIs(1, 0)}},
        {SCMP_SYS(ioprio_set), {intIs(0, IOPRIO_WHO_PROCESS), intIs(1, 0)}},
    };
    for (const Rule &rule : rules)
        ok = ok && seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, rule.call, unsigned(rule.args.size()),
                                          rule.args.begin()) == 0;

    // Calls allowed with one argument among a few values.
    const Choice choices[] = {
        // The gate's TCP over IPv4 and IPv6. No unix-domain socket: its address lies in
        // memory, where connect() cannot be judged.
        {SCMP_SYS(socket), 0, {AF_INET, AF_INET6}},
        // Descriptor flags; not F_SETOWN or F_SETSIG (whose signals reach the process
        // named), F_NOTIFY (a watch on a folder), leases or locks (a lock on a file of
        // the learner's, opened to read, would hold up the programs that write it).
        {SCMP_SYS(fcntl), 1, {F_GETFD, F_SETFD, F_GETFL, F_SETFL, F_DUPFD, F_DUPFD_CLOEXEC}},
        // The few requests the engine's libraries make of a descriptor: how much waits,
        // blocking, close-on-exec, whether it is a terminal. Nothing that types into a
        // terminal (TIOCSTI) or configures a device.
        {SCMP_SYS(ioctl), 1, {FIONREAD, FIONBIO, FIOCLEX, FIONCLEX, TCGETS, TIOCGWINSZ}},
        // Naming its own threads, and what libcap asks of the helper as it loads.
        {SCMP_SYS(prctl), 0, {PR_SET_NAME, PR_GET_NAME, PR_GET_DUMPABLE, PR_CAPBSET_READ}},
        // Calls that act on a process act on the helper only: its own id, or 0 where 0
        // means the caller. Never a group (a negative id) or another process: a limit,
        // a priority or a signal set from here would reach the tutor.
        {SCMP_SYS(kill), 0, {me}},
        {SCMP_SYS(tgkill), 0, {me}},
        {SCMP_SYS(rt_sigqueueinfo), 0, {me}},
        {SCMP_SYS(rt_tgsigqueueinfo), 0, {me}},
        {SCMP_SYS(prlimit64), 0, {0, me}},
        {SCMP_SYS(getpgid), 0, {0, me}},
        {SCMP_SYS(sched_getaffinity), 0, {0, me}},
        {SCMP_SYS(sched_setaffinity), 0, {0, me}},
        {SCMP_SYS(sched_getparam), 0, {0, me}},
        {SCMP_SYS(sched_setparam), 0, {0, me}},
        {SCMP_SYS(sched_getscheduler), 0, {0, me}},
        {SCMP_SYS(sched_setscheduler), 0, {0, me}},
        {SCMP_SYS(sched_getattr), 0, {0, me}},
        {SCMP_SYS(sched_setattr), 0, {0, me}},
    };
    for (const Choice &choice : choices)
        for (scmp_datum_t value : choice.values)
            ok =
                ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, choice.call, 1, intIs(choice.arg, value)) == 0;
    ok = ok && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return ok;
}

} // namespace kvweb
