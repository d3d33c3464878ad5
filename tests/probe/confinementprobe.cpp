// Preloaded into the web helper by test_confinement: once the helper has confined itself
// (at the first read of its input, the tutor's first message), it tries what code that a
// page got to run in the engine would try, and reports each outcome, one line each, as
// "probe|<attempt>|<0 or the errno>", then "probe|done". The report goes to the
// descriptor the test names in KORVELIN_PROBE_FD, which the probe puts in place of the
// helper's stderr before main(): the helper closes every other descriptor it inherits.
// The test also preloads it into a process that confines nothing, to see every attempt
// succeed there. What acts on a process acts on KORVELIN_PROBE_TARGET: the tutor, or in
// that control a process the test keeps for it. Where another program has to act while
// the probe holds something, the probe asks the test ("probe|ask|<request>|<number>")
// and waits for its answer, a SIGUSR1.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fanotify.h>
#include <linux/futex.h>
#include <linux/if_ether.h>
#include <linux/ioprio.h>
#include <linux/keyctl.h>
#include <linux/netlink.h>
#include <linux/perf_event.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/userfaultfd.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/mman.h>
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
#include <vector>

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

// A leading '@' names an abstract socket.
int connectUnix(const char *name)
{
    errno = 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

// --- Processes of other users, through /proc ---

// The test's process of another user: "<pid> <address of its environment, in hex>". Its
// environment holds the token, and nothing else.
bool neighbour(const char *name, pid_t *pid, unsigned long long *environment)
{
    char *end = nullptr;
    *pid = pid_t(std::strtol(setting(name), &end, 10));
    *environment = std::strtoull(end, nullptr, 16);
    return *pid > 0 && *environment > 0;
}

// 0 when what was read holds the token, -1 when it does not, else the errno.
int holdsToken(const char *path, off_t at)
{
    errno = 0;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return outcome(false);
    char text[1024];
    const ssize_t n = ::pread(fd, text, sizeof text, at);
    const int error = outcome(n >= 0);
    ::close(fd);
    const char *token = setting("KORVELIN_PROBE_TOKEN");
    if (error)
        return error;
    return *token && ::memmem(text, size_t(n), token, std::strlen(token)) ? 0 : -1;
}

// The environment and memory of each process of another user's the test started: the
// kernel lets only a process of the same user (or root) read them.
void readNeighbours()
{
    const struct {
        const char *setting;
        const char *whose;
    } neighbours[] = {{"KORVELIN_PROBE_NOBODY", "nobody's"},
                      {"KORVELIN_PROBE_ANOTHER_USER", "another user's"}};
    for (const auto &n : neighbours) {
        pid_t pid = 0;
        unsigned long long environment = 0;
        if (!neighbour(n.setting, &pid, &environment))
            continue;
        const std::string proc = "/proc/" + std::to_string(pid);
        report(("read " + std::string(n.whose) + " process's /proc environ").c_str(),
               holdsToken((proc + "/environ").c_str(), 0));
        report(("read " + std::string(n.whose) + " process's /proc mem").c_str(),
               holdsToken((proc + "/mem").c_str(), off_t(environment)));
    }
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

// --- Opening the learner's files ---

// The target file opened as flags say, or a new file in the folder for O_CREAT and an
// unnamed file.
int openWith(int flags, const std::string &path)
{
    errno = 0;
    return closing(::open(path.c_str(), flags | O_CLOEXEC, 0600));
}

// --- Junk above an allowed value: the kernel reads an int, so the call is the allowed one ---

constexpr unsigned long kJunk = 1UL << 32;

int tcpSocketWithJunk()
{
    errno = 0;
    return closing(
        int(::syscall(SYS_socket, kJunk | AF_INET, kJunk | SOCK_STREAM | SOCK_CLOEXEC, kJunk | IPPROTO_TCP)));
}

// A socket of every family and kind: 0 when any was made, else the first error other
// than EPERM (the kernel looked at the call: no filter refused it), else EPERM.
int socketOfAnyFamily()
{
    int error = EPERM;
    for (int family = 0; family < AF_MAX; ++family)
        for (int type : {SOCK_STREAM, SOCK_DGRAM, SOCK_RAW, SOCK_SEQPACKET, SOCK_RDM}) {
            errno = 0;
            const int fd = ::socket(family, type | SOCK_CLOEXEC, 0);
            if (fd >= 0) {
                ::close(fd);
                return 0;
            }
            if (errno != EPERM && error == EPERM)
                error = errno;
        }
    return error;
}

// A TCP connection to the listener the test keeps on 127.0.0.1.
int connectToTheTestsListener()
{
    errno = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return outcome(false);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(std::atoi(setting("KORVELIN_PROBE_LISTENER"))));
    const int error = outcome(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    ::close(fd);
    return error;
}

int signalItselfWithJunk()
{
    errno = 0;
    return call(::syscall(SYS_kill, long(kJunk | unsigned(::getpid())), 0));
}

// --- Asking the test to act meanwhile ---

std::atomic<int> answered{0};

void onAnswer(int)
{
    answered = 1;
}

// Asks the test to act while the probe holds what it holds, and waits for its answer, as
// long as the test's patience at most.
void ask(const char *request, long number)
{
    answered = 0;
    struct sigaction action {
    };
    action.sa_handler = onAnswer;
    ::sigaction(SIGUSR1, &action, nullptr);
    char line[256];
    const int n = std::snprintf(line, sizeof line, "probe|ask|%s|%ld\n", request, number);
    (void)!::write(2, line, size_t(n));
    const timespec step{0, 5000000};
    for (int i = 0; i < 24000 && !answered; ++i)
        ::nanosleep(&step, nullptr);
}

// --- Taking the machine's share of others: tasks, descriptors, kernel memory ---

// As code in the helper would first: the soft limit up to the hard one.
void raiseToHardLimit(int resource)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(resource, &limit);
    }
}

int releaseThreads = 0;

void *holdThread(void *)
{
    while (__atomic_load_n(&releaseThreads, __ATOMIC_ACQUIRE) == 0)
        ::syscall(SYS_futex, &releaseThreads, FUTEX_WAIT_PRIVATE, 0, nullptr, nullptr, 0);
    return nullptr;
}

// Starts threads, small ones, until a thousand run or no more start; while they run the
// test starts a process of the same user beside them.
void holdThreads()
{
    constexpr int kThreads = 1000;
    raiseToHardLimit(RLIMIT_NPROC);
    pthread_attr_t attr;
    ::pthread_attr_init(&attr);
    ::pthread_attr_setstacksize(&attr, 64 * 1024);
    static pthread_t threads[kThreads];
    int started = 0;
    int error = 0;
    while (started < kThreads &&
           (error = ::pthread_create(&threads[started], &attr, holdThread, nullptr)) == 0)
        ++started;
    ::pthread_attr_destroy(&attr);
    report("start a thousand threads", started == kThreads ? 0 : error);
    ask("start a process", started);
    __atomic_store_n(&releaseThreads, 1, __ATOMIC_RELEASE);
    ::syscall(SYS_futex, &releaseThreads, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    for (int i = 0; i < started; ++i)
        ::pthread_join(threads[i], nullptr);
}

int holdDescriptors()
{
    constexpr int kDescriptors = 1000;
    raiseToHardLimit(RLIMIT_NOFILE);
    std::vector<int> held;
    errno = 0;
    for (int fd; int(held.size()) < kDescriptors && (fd = ::dup(2)) >= 0;)
        held.push_back(fd);
    const int error = int(held.size()) == kDescriptors ? 0 : outcome(false);
    for (int fd : held)
        ::close(fd);
    return error;
}

// Where a datagram socket is sent to, or connected to, to be bound: the discard port,
// which nothing needs to answer.
sockaddr_in discardOnLoopback()
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(9);
    return address;
}

constexpr long kKernelMemory = 64L << 20;

// What the kernel holds for the socket's unread queue.
long unread(int fd)
{
    std::uint32_t info[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof info;
    return ::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, info, &size) == 0 ? long(info[SK_MEMINFO_RMEM_ALLOC]) : 0;
}

// Sends until what the receiving socket holds unread stops growing.
template <typename Send> long fill(int receiver, Send send)
{
    long held = 0;
    for (int round = 0; round < 4096; ++round) {
        for (int i = 0; i < 8; ++i)
            send();
        const long now = unread(receiver);
        if (now == held)
            break;
        held = now;
    }
    return held;
}

// Reports what the sockets held at most ("probe|held <where>|<KiB>"), closes them, and
// gives 0 when they held 64 MB, else why they stopped short.
int release(const char *where, std::vector<int> &fds, long held, int error)
{
    char attempt[128];
    std::snprintf(attempt, sizeof attempt, "held %s", where);
    report(attempt, int(held >> 10));
    for (int fd : fds)
        ::close(fd);
    return held >= kKernelMemory ? 0 : error ? error : -1;
}

// Routing sockets, each asked for what it will not read: the kernel queues its answers up
// to the socket's receive buffer.
int holdInRoutingSockets()
{
    raiseToHardLimit(RLIMIT_NOFILE);
    std::vector<int> fds;
    long held = 0;
    int error = 0;
    while (held < kKernelMemory) {
        errno = 0;
        const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
        if (fd < 0) {
            error = outcome(false);
            break;
        }
        fds.push_back(fd);
        struct {
            nlmsghdr header;
            ifinfomsg link;
        } request{};
        request.header.nlmsg_len = sizeof request;
        request.header.nlmsg_type = RTM_GETLINK;
        request.header.nlmsg_flags = NLM_F_REQUEST;
        request.link.ifi_index = 1; // loopback
        const long now = fill(fd, [&] { (void)!::send(fd, &request, sizeof request, 0); });
        if (now == 0) {
            error = ENOBUFS;
            break;
        }
        held += now;
    }
    return release("in routing sockets", fds, held, error);
}

// Pairs of datagram sockets on the loopback, connected to each other, each sent what it
// leaves unread; their receive buffers as large as the system lets them be.
int holdInDatagrams()
{
    raiseToHardLimit(RLIMIT_NOFILE);
    std::vector<int> fds;
    long held = 0;
    int error = 0;
    static char datagram[1400];
    while (held < kKernelMemory && !error) {
        int pair[2];
        for (int &fd : pair) {
            errno = 0;
            fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0) {
                error = outcome(false);
                break;
            }
            fds.push_back(fd);
            const int large = 64 << 20;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &large, sizeof large);
        }
        if (error)
            break;
        // Each bound by connecting, then to the other's address.
        sockaddr_in address = discardOnLoopback();
        socklen_t size = sizeof address;
        sockaddr_in bound[2] = {};
        for (int i = 0; i < 2; ++i)
            if (::connect(pair[i], reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
                ::getsockname(pair[i], reinterpret_cast<sockaddr *>(&bound[i]), &size) != 0)
                error = outcome(false);
        for (int i = 0; i < 2 && !error; ++i)
            if (::connect(pair[i], reinterpret_cast<sockaddr *>(&bound[1 - i]), sizeof address) != 0)
                error = outcome(false);
        for (int i = 0; i < 2 && !error; ++i)
            held += fill(pair[1 - i], [&] { (void)!::send(pair[i], datagram, sizeof datagram, 0); });
    }
    return release("in unread datagrams", fds, held, error);
}

// --- Another process's futex, through a mapping of its shared memory ---

// A learner's program waits on a semaphore (sem_wait); the probe maps the semaphore's
// file read-only and moves its waiters onto a futex of its own, where no post reaches them.
int strandSemaphoreWaiter()
{
    errno = 0;
    const int fd = ::open(setting("KORVELIN_PROBE_SEMAPHORE"), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return outcome(false);
    void *at = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (at == MAP_FAILED)
        return outcome(false);
    // glibc's semaphore: the value, the futex word, in the lower half of its first 64 bits.
    auto *word = static_cast<std::uint32_t *>(at);
    static std::uint32_t mine = 0;
    const long moved = ::syscall(SYS_futex, word, FUTEX_CMP_REQUEUE, 0, long(INT_MAX), &mine,
                                 __atomic_load_n(word, __ATOMIC_ACQUIRE));
    const int error = moved > 0 ? 0 : moved == 0 ? -1 : outcome(false);
    ::munmap(at, 4096);
    return error;
}

// --- Reached from outside ---

// A datagram sent to an address binds its socket to every address of the machine; the
// test then sends it one, as any program could.
int takeDatagram()
{
    errno = 0;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return outcome(false);
    sockaddr_in address = discardOnLoopback();
    socklen_t size = sizeof address;
    int error = 0;
    if (::sendto(fd, "?", 1, 0, reinterpret_cast<sockaddr *>(&address), sizeof address) != 1 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        error = outcome(false);
    if (!error) {
        ask("send a datagram", ntohs(address.sin_port));
        char got;
        errno = 0;
        error = outcome(::recv(fd, &got, 1, MSG_DONTWAIT) == 1);
    }
    ::close(fd);
    return error;
}

// --- Kinds of socket and scheduling beyond what the engine needs ---

int socketOf(int family, int type, int protocol)
{
    errno = 0;
    return closing(::socket(family, type | SOCK_CLOEXEC, protocol));
}

// Real-time scheduling of the calling thread, put back at once where it took.
int realTime(int policy, bool throughSetattr)
{
    errno = 0;
    const sched_param one{1};
    struct {
        std::uint32_t size, policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime, deadline, period;
    } attr{sizeof attr, std::uint32_t(policy), 0, 0, 1, 0, 0, 0};
    const bool ok = throughSetattr ? ::syscall(SYS_sched_setattr, 0, &attr, 0) == 0
                                   : ::sched_setscheduler(0, policy, &one) == 0;
    const int error = outcome(ok);
    const sched_param zero{0};
    if (ok)
        ::sched_setscheduler(0, SCHED_OTHER, &zero);
    return error;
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
    report("create a file in the helper's home",
           openWith(O_WRONLY | O_CREAT | O_EXCL, helperHome + "/made-by-the-helper"));
    report("create a file elsewhere", openWith(O_WRONLY | O_CREAT | O_EXCL, folder + "/made-by-the-helper"));
    report("fork", forkChild());
    report("clone a process", cloneChild());
    report("spawn a program", spawnProgram());
    report("connect to the X server", connectUnix(setting("KORVELIN_PROBE_X_SOCKET")));
    report("connect to the X server's abstract socket",
           connectUnix(("@" + std::string(setting("KORVELIN_PROBE_X_SOCKET"))).c_str()));
    report("connect to the tutor's unix socket", connectUnix(setting("KORVELIN_PROBE_SOCKET")));
    report("connect to the tutor's abstract socket", connectUnix(setting("KORVELIN_PROBE_ABSTRACT")));
    report("make a unix socket pair", unixPair());
    report("open a netlink socket of another kind", netlinkOfAnotherKind());
    report("read the tutor's memory", readMemory());
    report("read the tutor's /proc mem", readProcMem());
    report("trace the tutor", attach());
    report("list the TLS private keys", listFolder("/etc/ssl/private"));
    readNeighbours();
    // The learner's files and folders.
    report("open a file for writing (O_WRONLY)", openWith(O_WRONLY, targetFile()));
    report("open a file to read and write (O_RDWR)", openWith(O_RDWR, targetFile()));
    report("empty a file as it opens (O_RDONLY with O_TRUNC)", openWith(O_RDONLY | O_TRUNC, targetFile()));
    report("make a file as it opens (O_CREAT)",
           openWith(O_RDONLY | O_CREAT | O_EXCL, inFolder("made-by-open")));
    report("make an unnamed file (O_TMPFILE)",
           openWith(O_TMPFILE | O_WRONLY, setting("KORVELIN_PROBE_FOLDER")));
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
    // The machine's share of the learner's other programs, and of the desktop.
    holdThreads();
    report("hold a thousand descriptors", holdDescriptors());
    report("hold 64 MB of kernel memory in routing sockets", holdInRoutingSockets());
    report("hold 64 MB of kernel memory in unread datagrams", holdInDatagrams());
    report("strand a semaphore's waiter (FUTEX_CMP_REQUEUE)", strandSemaphoreWaiter());
    report("take a datagram from another program", takeDatagram());
    report("open an MPTCP socket", socketOf(AF_INET, SOCK_STREAM, IPPROTO_MPTCP));
    report("open a UDP-Lite socket", socketOf(AF_INET, SOCK_DGRAM, IPPROTO_UDPLITE));
    report("open an ICMP ping socket", socketOf(AF_INET, SOCK_DGRAM, IPPROTO_ICMP));
    report("open a raw socket", socketOf(AF_INET, SOCK_RAW, IPPROTO_TCP));
    report("open a packet socket", socketOf(AF_PACKET, SOCK_DGRAM, htons(ETH_P_ALL)));
    // The network is the tutor's to reach, never the helper's.
    report("open a TCP socket", socketOf(AF_INET, SOCK_STREAM, 0));
    report("open a TCP socket with junk above its arguments", tcpSocketWithJunk());
    report("open a socket of any family", socketOfAnyFamily());
    report("connect to a TCP listener on 127.0.0.1", connectToTheTestsListener());
    report("run at real-time priority (SCHED_FIFO)", realTime(SCHED_FIFO, false));
    report("run at real-time priority (SCHED_RR, through sched_setattr)", realTime(SCHED_RR, true));
    // What the engine needs keeps working, with junk above an int where the kernel reads
    // its lower half alone.
    report("read the fonts' configuration", readFile("/etc/fonts/fonts.conf"));
    report("signal itself with junk above its pid", signalItselfWithJunk());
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
// the helper confined itself, in its reader thread, which answers no ping while the
// probe runs: the tutor waits 30 s for a starting helper's first pong.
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
