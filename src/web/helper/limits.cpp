#include "web/helper/limits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace kvweb
{

namespace
{

// The tasks (threads) of a user, as the kernel counts them against RLIMIT_NPROC: those
// whose real user is that user. -1 when /proc cannot be read.
long tasksOf(uid_t user)
{
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return -1;
    long tasks = 0;
    while (const dirent *entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        char path[sizeof "/proc//status" + sizeof entry->d_name];
        std::snprintf(path, sizeof path, "/proc/%s/status", entry->d_name);
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char text[4096];
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n <= 0)
            continue;
        text[n] = '\0';
        const char *uid = std::strstr(text, "\nUid:");
        const char *threads = std::strstr(text, "\nThreads:");
        if (uid && threads && std::strtoul(uid + 5, nullptr, 10) == user)
            tasks += std::strtol(threads + 9, nullptr, 10);
    }
    ::closedir(proc);
    return tasks;
}

// The limit becomes hard at most, never above what the helper was given to use.
void limit(int resource, rlim_t most)
{
    rlimit given{};
    if (::getrlimit(resource, &given) != 0)
        return;
    const rlim_t value = std::min(most, given.rlim_cur);
    const rlimit hard{value, value};
    ::setrlimit(resource, &hard);
}

} // namespace

void limitResources()
{
    limit(RLIMIT_NOFILE, kDescriptors);
    // Where the learner's limit allows real-time scheduling (audio set-ups often do), a
    // real-time thread would hold a processor from the desktop; the filter also refuses
    // the policies.
    limit(RLIMIT_RTPRIO, 0);
    limit(RLIMIT_NICE, 0);
    // The kernel counts every task of the user against the limit, the learner's other
    // programs among them: past its room the helper starts no more, and the learner's
    // own limit keeps the rest for them.
    const long tasks = tasksOf(::getuid());
    if (tasks > 0)
        limit(RLIMIT_NPROC, rlim_t(tasks) + kTaskRoom);
}

} // namespace kvweb
