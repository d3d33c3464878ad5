#include "web/helper/ownuser.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace kvweb
{

namespace
{

// The ids a helper takes, one for user and group alike. They start at 1879048192
// (0x70000000), in the span systemd's table of ids leaves to no one: past the ranges it
// hands containers (up to 1879048191) and before the one it keeps for foreign images
// (from 2147352576), far above nobody (65534), the 16-bit -1, the subordinate ids
// useradd gives each user for their containers (100000 to 600100000) and LXD's. A
// helper takes the id at its own process id within a block of 2^22, the most process
// ids the kernel hands out: two helpers running at once are two processes, so they never
// take the same id, whoever started them, with no file or lock to agree through. A
// helper that ended leaves nothing that runs as its id: it starts no process.
constexpr unsigned long kFirstId = 0x70000000UL;
constexpr unsigned long kBlock = 1UL << 22;
// Blocks tried while something names the id of the one before; the last ends far below
// the foreign images' range.
constexpr unsigned long kBlocks = 16;

// Whether the id stands in the third field of a line of a passwd- or group-style file
// (name:password:id:...). A file that cannot be read names nothing.
bool listedIn(const char *path, unsigned long id)
{
    std::FILE *file = std::fopen(path, "re");
    if (!file)
        return false;
    char *line = nullptr;
    size_t size = 0;
    bool listed = false;
    while (!listed && ::getline(&line, &size, file) > 0) {
        const char *field = line;
        for (int i = 0; i < 2 && field; ++i)
            if ((field = std::strchr(field, ':')))
                ++field;
        listed = field && std::isdigit(static_cast<unsigned char>(*field)) &&
                 std::strtoul(field, nullptr, 10) == id;
    }
    std::free(line);
    std::fclose(file);
    return listed;
}

// Whether the numbers on the status text's line that starts with label (its four user
// or group ids, its supplementary groups) include the id.
bool lineNames(const char *status, const char *label, unsigned long id)
{
    const char *line = std::strstr(status, label);
    if (!line)
        return false;
    char *at = const_cast<char *>(line + std::strlen(label));
    for (;;) {
        while (*at == ' ' || *at == '\t')
            ++at;
        if (!std::isdigit(static_cast<unsigned char>(*at)))
            return false;
        if (std::strtoul(at, &at, 10) == id)
            return true;
    }
}

// Whether a task of the process whose /proc folder is open as process runs with the id
// as a user or group id of any kind.
bool aTaskNames(int process, unsigned long id)
{
    const int taskFolder = ::openat(process, "task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *tasks = taskFolder >= 0 ? ::fdopendir(taskFolder) : nullptr;
    if (!tasks) {
        if (taskFolder >= 0)
            ::close(taskFolder);
        return false;
    }
    bool named = false;
    const dirent *entry;
    while (!named && (entry = ::readdir(tasks))) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        char path[sizeof entry->d_name + sizeof "/status"];
        std::snprintf(path, sizeof path, "%s/status", entry->d_name);
        const int fd = ::openat(taskFolder, path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        char text[8192];
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n <= 0)
            continue;
        text[n] = '\0';
        named = lineNames(text, "\nUid:", id) || lineNames(text, "\nGid:", id) ||
                lineNames(text, "\nGroups:", id);
    }
    ::closedir(tasks);
    return named;
}

// Whether any task of the machine, as far as /proc shows (this pid namespace's), runs
// with the id: every thread, as a thread may change its ids alone.
bool running(unsigned long id)
{
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool named = false;
    const dirent *entry;
    while (!named && (entry = ::readdir(proc))) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        const int process = ::openat(::dirfd(proc), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (process < 0)
            continue;
        named = aTaskNames(process, id);
        ::close(process);
    }
    ::closedir(proc);
    return named;
}

} // namespace

// Before it takes its id the helper looks that nothing names it: /etc/passwd and
// /etc/group, read as files (a directory service behind the name service switch is not
// asked: its modules may start threads or reach a server, and the helper must be one
// thread when it confines itself), and every task /proc shows. Where something does, it
// tries the next block. What the look cannot close: a program that takes ids of this
// span by itself between the look and the change (no other helper can: its process id
// differs); a process of another pid namespace, unseen, and a helper there with the same
// process id, where tutors run as root in containers that share the machine's ids;
// files on disk owned by the id (a helper makes none).
bool takeOwnUser()
{
    const unsigned long pid = static_cast<unsigned long>(::getpid());
    if (pid >= kBlock)
        return false;
    for (unsigned long block = 0; block < kBlocks; ++block) {
        const unsigned long id = kFirstId + block * kBlock + pid;
        if (listedIn("/etc/passwd", id) || listedIn("/etc/group", id) || running(id))
            continue;
        const uid_t user = static_cast<uid_t>(id);
        const gid_t group = static_cast<gid_t>(id);
        // The groups first: once the user changes, the rights to change them are gone.
        return ::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0 &&
               ::setresuid(user, user, user) == 0;
    }
    return false;
}

} // namespace kvweb
