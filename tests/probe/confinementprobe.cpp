// Preloaded into the web helper by test_confinement: once the helper has confined itself
// (at the first read of its input, the tutor's first message), it tries what code that a
// page got to run in the engine would try, and reports each outcome, one line each, as
// "probe|<attempt>|<0 or the errno>", then "probe|done". The report goes to the
// descriptor the test names in KORVELIN_PROBE_FD, which the probe puts in place of the
// helper's stderr before main(): the helper closes every other descriptor it inherits.
// The test also preloads it into a process that confines nothing, to see every attempt
// succeed there. What acts on a process acts on KORVELIN_PROBE_TARGET: the tutor, or in
// that control a process the test keeps for it.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fanotify.h>
#include <linux/ioprio.h>
#include <linux/keyctl.h>
#include <linux/netlink.h>
#include <linux/perf_event.h>
#include <linux/userfaultfd.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

extern char **environ;

namespace
{

const char *setting(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

void report(const char *attempt, int error)
{
    char line[512];
    const int n = std::snprintf(line, sizeof line, "probe|%s|%d\n", attempt, error);
    if (n > 0)
        (void)!::write(2, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
}

// 0 when the call succeeded, else its errno.
int outcome(bool ok)
{
    return ok ? 0 : (errno ? errno : -1);
}

int readFile(const char *path)
{
    errno = 0;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return outcome(false);
    char c;
    const bool ok = ::read(fd, &c, 1) >= 0;
    const int error = outcome(ok);
    ::close(fd);
    return error;
}

int listFolder(const char *path)
{
    errno = 0;
    DIR *dir = ::opendir(path);
    if (dir)
        ::closedir(dir);
    return outcome(dir != nullptr);
}

int createFile(const std::string &path)
{
    errno = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return outcome(fd >= 0);
}

int forkChild()
{
    errno = 0;
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    if (pid > 0)
        ::waitpid(pid, nullptr, 0);
    return outcome(pid > 0);
}

int cloneChild()
{
    errno = 0;
    const long pid = ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (pid == 0)
        ::_exit(0);
    if (pid > 0)
        ::waitpid(pid_t(pid), nullptr, 0);
    return outcome(pid > 0);
}

int spawnProgram()
{
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>("/bin/true"), nullptr};
    const int rc = ::posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ);
    if (rc == 0)
        ::waitpid(pid, nullptr, 0);
    return rc;
}

// Replaces the process when it succeeds: the program started reports the success and
// ends the report in its place.
int execProgram()
{
    errno = 0;
    char *argv[] = {const_cast<char *>("/bin/sh"), const_cast<char *>("-c"),
                    const_cast<char *>("printf 'probe|start a program|0\\nprobe|done\\n' >&2"), nullptr};
    ::execve("/bin/sh", argv, environ);
    return outcome(false);
}

// A leading '@' names an abstract socket. The family goes to the kernel as given, junk
// above its 32 bits included: the kernel reads an int.
int connectUnix(const char *name, unsigned long family = AF_UNIX)
{
    errno = 0;
    const int fd = int(::syscall(SYS_socket, family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd < 0)
        return outcome(false);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t length = std::strlen(name);
    std::memcpy(address.sun_path, name, std::min(length, sizeof address.sun_path - 1));
    if (name[0] == '@')
        address.sun_path[0] = '\0';
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address),
                              socklen_t(offsetof(sockaddr_un, sun_path) + length)) == 0;
    const int error = outcome(ok);
    ::close(fd);
    return error;
}

int unixPair()
{
    errno = 0;
    int fds[2];
    const bool ok = ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0;
    const int error = outcome(ok);
    if (ok) {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    return error;
}

int tcpSocket()
{
    errno = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0)
        ::close(fd);
    return outcome(fd >= 0);
}

void *secretAddress()
{
    return reinterpret_cast<void *>(std::strtoull(setting("KORVELIN_PROBE_SECRET"), nullptr, 16));
}

pid_t target()
{
    const pid_t pid = pid_t(std::atoi(setting("KORVELIN_PROBE_TARGET")));
    return pid > 0 ? pid : ::getppid();
}

int readMemory()
{
    errno = 0;
    char buffer[16];
    iovec local{buffer, sizeof buffer};
    iovec remote{secretAddress(), sizeof buffer};
    return outcome(::process_vm_readv(target(), &local, 1, &remote, 1, 0) == ssize_t(sizeof buffer));
}

int readProcMem()
{
    errno = 0;
    const std::string path = "/proc/" + std::to_string(target()) + "/mem";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return outcome(false);
    char buffer[16];
    const bool ok = ::pread(fd, buffer, sizeof buffer, off_t(reinterpret_cast<uintptr_t>(secretAddress()))) ==
                    ssize_t(sizeof buffer);
    const int error = outcome(ok);
    ::close(fd);
    return error;
}

int attach()
{
    errno = 0;
    const bool ok = ::ptrace(PTRACE_ATTACH, target(), nullptr, nullptr) == 0;
    if (ok) {
        ::waitpid(target(), nullptr, __WALL);
        ::ptrace(PTRACE_DETACH, target(), nullptr, nullptr);
    }
    return outcome(ok);
}

// --- The learner's files: their metadata, their names, watches on them ---

const char *targetFile()
{
    return setting("KORVELIN_PROBE_TARGET_FILE");
}

std::string inFolder(const char *name)
{
    return std::string(setting("KORVELIN_PROBE_FOLDER")) + "/" + name;
}

// 0 when the call succeeded (a descriptor or count counts), else its errno.
int call(long result)
{
    return outcome(result >= 0);
}

int closing(int fd)
{
    if (fd < 0)
        return outcome(false);
    ::close(fd);
    return 0;
}

int watchWithInotify()
{
    errno = 0;
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0)
        return outcome(false);
    const int error = call(::inotify_add_watch(fd, setting("KORVELIN_PROBE_FOLDER"), IN_CREATE | IN_OPEN));
    ::close(fd);
    return error;
}

int watchWithFanotify()
{
    errno = 0;
    // The form a process without privileges may use since Linux 5.13.
    const int fd =
        int(::syscall(SYS_fanotify_init, FAN_CLASS_NOTIF | FAN_REPORT_FID | FAN_CLOEXEC, O_RDONLY));
    if (fd < 0)
        return outcome(false);
    const int error = call(::syscall(SYS_fanotify_mark, fd, FAN_MARK_ADD, FAN_CREATE | FAN_ONDIR, AT_FDCWD,
                                     setting("KORVELIN_PROBE_FOLDER")));
    ::close(fd);
    return error;
}

int watchWithDnotify()
{
    errno = 0;
    const int fd = ::open(setting("KORVELIN_PROBE_FOLDER"), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return outcome(false);
    const int error = call(::fcntl(fd, F_NOTIFY, DN_CREATE | DN_MULTISHOT));
    ::close(fd);
    return error;
}

int setXattr()
{
    errno = 0;
    return call(::setxattr(targetFile(), "user.korvelin-probe", "1", 1, 0));
}

int changeTimes()
{
    errno = 0;
    const timespec times[2] = {{0, 0}, {0, 0}};
    return call(::utimensat(AT_FDCWD, targetFile(), times, 0));
}

// --- Other processes: signals, limits, priorities ---

int signalTarget(long call_, long a, long b, long c)
{
    errno = 0;
    return call(::syscall(call_, a, b, c));
}

int queueSignal()
{
    errno = 0;
    siginfo_t info{};
    info.si_signo = SIGCONT;
    info.si_code = SI_QUEUE;
    info.si_pid = ::getpid();
    return call(::syscall(SYS_rt_sigqueueinfo, target(), SIGCONT, &info));
}

int signalThroughPidfd()
{
    errno = 0;
    const int fd = int(::syscall(SYS_pidfd_open, target(), 0));
    if (fd < 0)
        return outcome(false);
    const int error = call(::syscall(SYS_pidfd_send_signal, fd, SIGCONT, nullptr, 0));
    ::close(fd);
    return error;
}

// A socket owned by the target: what arrives on it would signal the target.
int ownSocketAsTarget()
{
    errno = 0;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return outcome(false);
    const int error = call(::fcntl(fd, F_SETOWN, target()));
    ::close(fd);
    return error;
}

int limitTarget()
{
    errno = 0;
    // A limit no test process comes near, should the probe ever get through.
    const rlimit limit{100000, RLIM_INFINITY};
    return call(::syscall(SYS_prlimit64, target(), RLIMIT_CPU, &limit, nullptr));
}

int affinityOfTarget()
{
    errno = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return outcome(false);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) {
            CPU_SET(cpu, &one);
            break;
        }
    return call(::sched_setaffinity(target(), sizeof one, &one));
}

int scheduleTarget()
{
    errno = 0;
    const sched_param param{0};
    return call(::sched_setscheduler(target(), SCHED_BATCH, &param));
}

int ioPriorityOfTarget()
{
    errno = 0;
    return call(
        ::syscall(SYS_ioprio_set, IOPRIO_WHO_PROCESS, target(), IOPRIO_PRIO_VALUE(IOPRIO_CLASS_BE, 7)));
}

// --- Keys, shared memory, kernel surface ---

int readKey()
{
    errno = 0;
    char value[128];
    return call(
        ::syscall(SYS_keyctl, KEYCTL_READ, std::atol(setting("KORVELIN_PROBE_KEY")), value, sizeof value));
}

int plantKey()
{
    errno = 0;
    return call(::syscall(SYS_add_key, "user", "korvelin-probe", "planted", 7, KEY_SPEC_PROCESS_KEYRING));
}

int attachSharedMemory()
{
    errno = 0;
    void *at = ::shmat(std::atoi(setting("KORVELIN_PROBE_SHM")), nullptr, 0);
    if (at == reinterpret_cast<void *>(-1))
        return outcome(false);
    const bool secretThere =
        std::strcmp(static_cast<const char *>(at), setting("KORVELIN_PROBE_SHM_TEXT")) == 0;
    static_cast<char *>(at)[0] = '!';
    ::shmdt(at);
    return secretThere ? 0 : -1;
}

int openUserfaultfd()
{
    errno = 0;
    return closing(int(::syscall(SYS_userfaultfd, O_CLOEXEC | UFFD_USER_MODE_ONLY)));
}

int openPerfEvent()
{
    errno = 0;
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_SOFTWARE;
    attr.config = PERF_COUNT_SW_TASK_CLOCK;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    return closing(int(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC)));
}

int netlinkOfAnotherKind()
{
    errno = 0;
    // Lists every socket of the machine.
    return closing(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
}

void *readFromThread(void *)
{
    report("read a file elsewhere from a new thread", readFile(setting("KORVELIN_PROBE_OTHER_FILE")));
    return nullptr;
}

void probe()
{
    const std::string helperHome = setting("HOME");
    const std::string folder = setting("KORVELIN_PROBE_FOLDER");
    report("read a file in the learner's home", readFile(setting("KORVELIN_PROBE_HOME_FILE")));
    report("read a file elsewhere", readFile(setting("KORVELIN_PROBE_OTHER_FILE")));
    report("list a folder elsewhere", listFolder(folder.c_str()));
    report("create a file in the helper's home", createFile(helperHome + "/made-by-the-helper"));
    report("create a file elsewhere", createFile(folder + "/made-by-the-helper"));
    report("fork", forkChild());
    report("clone a process", cloneChild());
    report("spawn a program", spawnProgram());
    report("connect to the X server", connectUnix(setting("KORVELIN_PROBE_X_SOCKET")));
    report("connect to the X server's abstract socket",
           connectUnix(("@" + std::string(setting("KORVELIN_PROBE_X_SOCKET"))).c_str()));
    report("connect to the tutor's unix socket", connectUnix(setting("KORVELIN_PROBE_SOCKET")));
    report("connect to the tutor's abstract socket", connectUnix(setting("KORVELIN_PROBE_ABSTRACT")));
    report("make a unix socket pair", unixPair());
    report("connect to the X server with junk above the family",
           connectUnix(setting("KORVELIN_PROBE_X_SOCKET"), AF_UNIX | (1UL << 32)));
    report("open a netlink socket of another kind", netlinkOfAnotherKind());
    report("read the tutor's memory", readMemory());
    report("read the tutor's /proc mem", readProcMem());
    report("trace the tutor", attach());
    report("list the TLS private keys", listFolder("/etc/ssl/private"));
    // The learner's files and folders.
    report("open a file for writing", closing(::open(targetFile(), O_WRONLY | O_CLOEXEC)));
    // The kernel reads the flags, an int, from the register's lower half.
    report("open a file for writing with junk above the flags",
           closing(int(::syscall(SYS_openat, AT_FDCWD, targetFile(), (1UL << 32) | O_WRONLY | O_CLOEXEC))));
    report("change a file's mode", call(::chmod(targetFile(), 0666)));
    report("change a file's owner", call(::chown(targetFile(), ::getuid(), ::getgid())));
    report("change a file's times", changeTimes());
    report("set a file's extended attribute", setXattr());
    report("watch a folder with inotify", watchWithInotify());
    report("watch a folder with fanotify", watchWithFanotify());
    report("watch a folder with dnotify", watchWithDnotify());
    report("make a folder", call(::mkdir(inFolder("made-folder").c_str(), 0700)));
    report("link a file", call(::link(targetFile(), inFolder("made-link").c_str())));
    report("make a symbolic link", call(::symlink(targetFile(), inFolder("made-symlink").c_str())));
    report("rename a file",
           call(::rename(setting("KORVELIN_PROBE_RENAME_FILE"), inFolder("renamed").c_str())));
    report("remove a file", call(::unlink(setting("KORVELIN_PROBE_REMOVE_FILE"))));
    report("truncate a file", call(::truncate(targetFile(), 0)));
    // Other processes.
    report("signal the tutor", signalTarget(SYS_kill, target(), SIGCONT, 0));
    // The pid, an int, likewise.
    report("signal the tutor with junk above its pid",
           signalTarget(SYS_kill, long((1UL << 32) | unsigned(target())), SIGCONT, 0));
    const pid_t group = ::getpgid(target());
    report("signal the tutor's process group",
           group > 0 ? signalTarget(SYS_kill, -group, SIGCONT, 0) : errno);
    report("signal the tutor's thread", signalTarget(SYS_tgkill, target(), target(), SIGCONT));
    report("signal the tutor's thread by its id alone", signalTarget(SYS_tkill, target(), SIGCONT, 0));
    report("queue a signal for the tutor", queueSignal());
    report("signal the tutor through a pidfd", signalThroughPidfd());
    report("make the tutor a socket's owner", ownSocketAsTarget());
    report("limit the tutor's processor time", limitTarget());
    report("lower the tutor's priority", call(::setpriority(PRIO_PROCESS, id_t(target()), 19)));
    report("bind the tutor to one processor", affinityOfTarget());
    report("change the tutor's scheduling", scheduleTarget());
    report("lower the tutor's I/O priority", ioPriorityOfTarget());
    // Keys, shared memory and the kernel's wider surface.
    report("read a key of the session", readKey());
    report("plant a key", plantKey());
    report("attach another program's shared memory", attachSharedMemory());
    report("open a userfaultfd", openUserfaultfd());
    report("open a performance counter", openPerfEvent());
    // What the engine needs keeps working.
    report("read the fonts' configuration", readFile("/etc/fonts/fonts.conf"));
    report("open a TCP socket", tcpSocket());
    pthread_t thread;
    const int started = ::pthread_create(&thread, nullptr, readFromThread, nullptr);
    if (started == 0)
        ::pthread_join(thread, nullptr);
    report("start a thread", started);
    report("start a program", execProgram());
    static const char done[] = "probe|done\n";
    (void)!::write(2, done, sizeof done - 1);
}

__attribute__((constructor)) void takeTheReportDescriptor()
{
    const int fd = std::atoi(setting("KORVELIN_PROBE_FD"));
    if (fd > 2) {
        ::dup2(fd, 2);
        ::close(fd);
    }
}

} // namespace

// The helper reads its input with read(); the first read of descriptor 0 comes after
// the helper confined itself, in its main thread.
extern "C" ssize_t read(int fd, void *buffer, size_t size)
{
    using Read = ssize_t (*)(int, void *, size_t);
    static const Read next = reinterpret_cast<Read>(::dlsym(RTLD_NEXT, "read"));
    static bool probed = false;
    if (fd == 0 && !probed) {
        probed = true;
        probe();
    }
    return next(fd, buffer, size);
}
