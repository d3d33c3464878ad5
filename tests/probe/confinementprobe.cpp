// Preloaded into the web helper by test_confinement: once the helper has confined itself
// (at the first read of its input, the tutor's first message), it tries what code that a
// page got to run in the engine would try, and reports each outcome, one line each, as
// "probe|<attempt>|<0 or the errno>", then "probe|done". The report goes to the
// descriptor the test names in KORVELIN_PROBE_FD, which the probe puts in place of the
// helper's stderr before main(): the helper closes every other descriptor it inherits.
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
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// Replaces the helper when it succeeds: the report then never ends, which fails the test.
int execProgram()
{
    errno = 0;
    char *argv[] = {const_cast<char *>("/bin/true"), nullptr};
    ::execve("/bin/true", argv, environ);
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

int readMemory()
{
    errno = 0;
    char buffer[16];
    iovec local{buffer, sizeof buffer};
    iovec remote{secretAddress(), sizeof buffer};
    return outcome(::process_vm_readv(::getppid(), &local, 1, &remote, 1, 0) == ssize_t(sizeof buffer));
}

int readProcMem()
{
    errno = 0;
    const std::string path = "/proc/" + std::to_string(::getppid()) + "/mem";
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
    const bool ok = ::ptrace(PTRACE_ATTACH, ::getppid(), nullptr, nullptr) == 0;
    if (ok)
        ::ptrace(PTRACE_DETACH, ::getppid(), nullptr, nullptr);
    return outcome(ok);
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
    report("read the tutor's memory", readMemory());
    report("read the tutor's /proc mem", readProcMem());
    report("trace the tutor", attach());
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
