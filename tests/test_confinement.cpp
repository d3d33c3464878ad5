// The web helper runs confined: code that a page got to run in the engine reaches none
// of the learner's files, starts no program, creates no process, reaches no unix socket
// (the X server's among them), reads nothing of the tutor's memory (nor, run as root,
// of a program of nobody's or another user's), changes nothing of
// the tutor's or any other process's (signals, limits, priorities, a semaphore's
// waiters), nor of the learner's files (contents, modes, owners, times, names), watches
// no folder, reaches no key and no shared memory, and opens no socket of any kind: a
// listener on 127.0.0.1 sees no connection from it, as the tutor fetches its pages. It
// takes no more of the machine than its limits give it (threads, descriptors, real-time
// scheduling), and the learner's other programs still start processes. The helper keeps
// none of the tutor's descriptors, capabilities, terminal or folder, and gets none of
// its session's environment. A library of the test's own (tests/probe/) is preloaded
// into the helper and tries each of these once the helper has confined itself; what the
// engine needs still works, and the helper still shows a web page, by address and by
// host name, fetched by the tutor. It runs twice: on this kernel, and as on a kernel without Landlock, where
// the filter alone must hold (reads excepted). The same library in a process that
// confines nothing sees every attempt succeed: the attempts are real.
#include "loopbackserver.h"
#include "testbase.h"
#include "web/remoteweb.h"
#include "web/webprotocol.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/if_ether.h>
#include <linux/ioprio.h>
#include <linux/keyctl.h>
#include <linux/landlock.h>
#include <netinet/in.h>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <semaphore.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using kvtest::helperMessages;

namespace
{

// What the preloaded library must not read.
char secret[] = "the tutor's secret, which no helper may read";

bool kernelHasLandlock()
{
    return ::syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) > 0;
}

// A listening unix socket, left open across the helper's start (no close-on-exec): the
// helper must neither keep it nor reach it. A leading '@' names an abstract socket.
int listenUnix(const QByteArray &name)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(),
                size_t(qMin<int>(name.size(), sizeof address.sun_path - 1)));
    if (name.startsWith('@'))
        address.sun_path[0] = '\0';
    if (fd < 0 ||
        ::bind(fd, reinterpret_cast<sockaddr *>(&address),
               socklen_t(offsetof(sockaddr_un, sun_path) + name.size())) != 0 ||
        ::listen(fd, 4) != 0)
        return -1;
    return fd;
}

struct Identity {
    dev_t device;
    ino_t inode;
    bool operator==(const Identity &o) const { return device == o.device && inode == o.inode; }
};

Identity identity(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? Identity{st.st_dev, st.st_ino}
                                                                 : Identity{0, 0};
}

Identity identity(int fd)
{
    struct stat st {
    };
    return ::fstat(fd, &st) == 0 ? Identity{st.st_dev, st.st_ino} : Identity{0, 0};
}

// name=value pairs of a process's environment.
QHash<QString, QString> environmentOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    QHash<QString, QString> vars;
    if (!file.open(QIODevice::ReadOnly))
        return vars;
    for (const QByteArray &entry : file.readAll().split('\0')) {
        const int eq = entry.indexOf('=');
        if (eq > 0)
            vars.insert(QString::fromLocal8Bit(entry.left(eq)), QString::fromLocal8Bit(entry.mid(eq + 1)));
    }
    return vars;
}

QByteArray linkOf(const QString &path)
{
    char target[512];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray statusLine(qint64 pid, const QByteArray &name)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

// The soft and hard value of a limit in a /proc/<pid>/limits text.
QList<QByteArray> limitOf(const QByteArray &limits, const QByteArray &name)
{
    for (const QByteArray &line : limits.split('\n'))
        if (line.startsWith(name + "  "))
            return line.mid(name.size()).simplified().split(' ').mid(0, 2);
    return {};
}

// Whether this kernel lets the test's user make a network namespace of its own, the way
// the helper tries to (root directly, any other user through a user namespace): the
// kernel's answer, asked in a child, which is one thread as the helper is then.
bool kernelGivesANetworkOfItsOwn()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::unshare(::geteuid() == 0 ? CLONE_NEWNET : CLONE_NEWUSER | CLONE_NEWNET) == 0 ? 0 : 1);
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

QColor colourAt(const QImage &frame, QPoint at)
{
    return frame.isNull() || !frame.rect().contains(at) ? QColor() : QColor(frame.pixel(at));
}

// What a process of the learner's can be changed in from outside, read from outside.
QStringList processState(pid_t pid)
{
    QStringList state;
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (limits.open(QIODevice::ReadOnly))
        state << QString::fromLatin1(limits.readAll());
    errno = 0;
    state << QStringLiteral("priority %1").arg(::getpriority(PRIO_PROCESS, id_t(pid)));
    cpu_set_t set;
    CPU_ZERO(&set);
    ::sched_getaffinity(pid, sizeof set, &set);
    state << QStringLiteral("processors %1").arg(CPU_COUNT(&set));
    state << QStringLiteral("scheduling %1").arg(::sched_getscheduler(pid));
    state << QStringLiteral("I/O priority %1").arg(::syscall(SYS_ioprio_get, IOPRIO_WHO_PROCESS, pid));
    state << QStringLiteral("state %1").arg(QString::fromLatin1(statusLine(pid, "State")));
    return state;
}

// The fields of /proc/<pid>/stat after the command's parenthesis: state is field 3.
QList<QByteArray> statFields(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// What the probe asks of the test while it holds something: the request and its number.
using Answer = std::function<void(const QByteArray &request, long number)>;
// The probe's process, known once it has started.
using Pid = std::function<qint64()>;

// Reads "probe|<attempt>|<outcome>" lines from fd until "probe|done" or the patience
// runs out; keeps running the event loop meanwhile. A "probe|ask|<request>|<number>" line
// is answered once, and the probe's process told so with SIGUSR1.
QHash<QString, int> readReport(int fd, const Pid &pid, QByteArray *text, const Answer &answer)
{
    QElapsedTimer waited;
    waited.start();
    int lines = 0;
    while (!text->contains("probe|done\n") && waited.elapsed() < kvtest::kPatienceMs) {
        char chunk[4096];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0)
            text->append(chunk, int(n));
        else
            QTest::qWait(20);
        const QList<QByteArray> complete = text->left(text->lastIndexOf('\n') + 1).split('\n');
        for (; lines < complete.size() - 1; ++lines) {
            const QList<QByteArray> fields = complete[lines].split('|');
            if (fields.size() == 4 && fields[0] == "probe" && fields[1] == "ask") {
                answer(fields[2], fields[3].toLong());
                if (pid() > 0)
                    ::kill(pid_t(pid()), SIGUSR1);
            }
        }
    }
    QHash<QString, int> outcomes;
    for (const QByteArray &line : text->split('\n')) {
        const QList<QByteArray> fields = line.split('|');
        if (fields.size() == 3 && fields[0] == "probe")
            outcomes.insert(QString::fromUtf8(fields[1]), fields[2].toInt());
    }
    return outcomes;
}

// The test's own attempt, while the probe holds every thread it could start: the same
// user's program, under a learner's low task limit (the user's tasks before and this
// room), starts a process.
const char kAnotherProgram[] = "another program of the user starts a process beside the threads";
constexpr rlim_t kLearnersRoom = 500;

// What of the learner's session the probe is to reach: the X server's and the tutor's
// unix sockets, a key of the session's keyring, a shared memory segment and a
// semaphore's file (a program of the learner's waits on it). Run as root, processes of
// nobody's and of another user's too, each "<pid> <address of its environment>", whose
// environment holds the token.
struct Reachable {
    QString xsocket;
    QByteArray socketPath;
    QByteArray abstract;
    long key = -1;
    int shm = -1;
    QByteArray semaphore;
    QByteArray nobody;
    QByteArray anotherUser;
    QByteArray token;
    // A TCP listener on 127.0.0.1, which no helper may reach.
    int listener = -1;
    quint16 listenerPort = 0;
};

// A program of the user and group that waits, its environment the token alone (set by
// its start, as /proc shows a process's environment): -1 where it could not start.
pid_t startAs(uid_t user, gid_t group, const QByteArray &token)
{
    const QByteArray variable = "KORVELIN_TOKEN=" + token;
    char *argv[] = {const_cast<char *>("/bin/sleep"), const_cast<char *>("1000000"), nullptr};
    char *envp[] = {const_cast<char *>(variable.constData()), nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0 &&
            ::setresuid(user, user, user) == 0) {
            // Set after the change of user, which clears it; a program started keeps it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execve(argv[0], argv, envp);
        }
        ::_exit(127);
    }
    return child;
}

// Where the process's environment lies in its memory: /proc/<pid>/stat's env_start,
// field 48, the 46th after the command's parenthesis.
quint64 environmentAddress(qint64 pid)
{
    return statFields(pid).value(45).toULongLong();
}

// Whether a task of the machine, the process's own aside, runs with the id among its
// user ids, group ids or supplementary groups.
bool anotherTaskRunsWith(qint64 process, const QByteArray &id)
{
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry == QString::number(process))
            continue;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(entry));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile status(tasks.filePath(task + "/status"));
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : status.readAll().split('\n'))
                if ((line.startsWith("Uid:") || line.startsWith("Gid:") || line.startsWith("Groups:")) &&
                    line.mid(line.indexOf(':') + 1).simplified().split(' ').contains(id))
                    return true;
        }
    }
    return false;
}

// Takes every connection waiting on a listening socket; how many there were.
int acceptAll(int listener)
{
    int taken = 0;
    for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0; ++taken)
        ::close(fd);
    return taken;
}

// Tasks (threads) of each user now, as the kernel counts them against a task limit.
QHash<uint, int> tasksByUser()
{
    QHash<uint, int> tasks;
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            tasks[statusLine(pid, "Uid").split('\t').value(0).toUInt()] += statusLine(pid, "Threads").toInt();
    }
    return tasks;
}

// A process of the user that runs pid: in the child, true once it runs as that user.
pid_t forkAsUserOf(qint64 pid, bool *asUser)
{
    const uid_t user = statusLine(pid, "Uid").split('\t').value(0).toUInt();
    const gid_t group = statusLine(pid, "Gid").split('\t').value(0).toUInt();
    const pid_t child = ::fork();
    if (child == 0) {
        *asUser =
            ::getuid() == user || (::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0 &&
                                   ::setresuid(user, user, user) == 0);
        // Set after the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    }
    return child;
}

// A program of the user that runs pid, under a task limit of its own (a learner's low
// one), starts a process: 0, or the error that refused it (255: it could not be that user).
int anotherProgramStarts(qint64 pid, rlim_t learnersLimit)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NPROC, &limit);
    limit.rlim_cur = limit.rlim_max = qMin(learnersLimit, limit.rlim_max);
    bool asUser = false;
    const pid_t program = forkAsUserOf(pid, &asUser);
    if (program == 0) {
        if (!asUser)
            ::_exit(255);
        ::setrlimit(RLIMIT_NPROC, &limit);
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        const int error = child < 0 ? errno : 0;
        if (child > 0)
            ::waitpid(child, nullptr, 0);
        ::_exit(error);
    }
    int status = 0;
    if (program < 0 || ::waitpid(program, &status, 0) != program || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A datagram from this process, as any program of the machine could send one.
void sendDatagram(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(fd, "!", 1, 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    ::close(fd);
}

// What the kernel answers a process of this one's user and limits, without a filter: 0,
// or the error, tried in a child.
int kernelAnswers(int (*attempt)())
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(attempt());
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int socketAnswer(int family, int type, int protocol)
{
    const int fd = ::socket(family, type, protocol);
    return fd >= 0 ? 0 : errno;
}

int realTimeAnswer()
{
    const sched_param one{1};
    return ::sched_setscheduler(0, SCHED_FIFO, &one) == 0 ? 0 : errno;
}

// One run of the probe: its files, the pipe it reports on, what it reported.
struct ProbeRun {
    QTemporaryDir folder;
    QString homeFile;
    QFile::Permissions permissions;
    QDateTime modified;
    int report[2] = {-1, -1};
    QHash<QString, int> outcomes;
    QByteArray text;
    // The test's own attempt while the probe held its threads.
    int anotherProgramStarted = -1;
    bool prepare(const QString &learnersHomeFile)
    {
        homeFile = learnersHomeFile;
        // Open to every user: a helper started as root runs as a user of its own, and
        // without its filter it could reach them as the learner's own user would.
        const auto all = QFile::Permissions(0x7777);
        const auto readWrite = QFile::Permissions(0x6666);
        bool ok = folder.isValid() && QDir().mkdir(folder.filePath("home")) &&
                  QFile::setPermissions(folder.path(), all) &&
                  QFile::setPermissions(folder.filePath("home"), all);
        for (const char *name : {"elsewhere.txt", "target.txt", "rename-me.txt", "remove-me.txt"})
            ok = ok && kvtest::writeFile(folder.filePath(name), secret) &&
                 QFile::setPermissions(folder.filePath(name), readWrite);
        return ok && ::pipe2(report, O_NONBLOCK) == 0 && ::fcntl(report[0], F_SETFD, FD_CLOEXEC) == 0 &&
               remember();
    }
    bool remember()
    {
        const QFileInfo target(folder.filePath("target.txt"));
        permissions = target.permissions();
        modified = target.lastModified();
        return modified.isValid();
    }
    // What every run's probe is told; target: the process it acts on.
    QProcessEnvironment environment(pid_t target, const Reachable &reach) const
    {
        QProcessEnvironment probe;
        probe.insert("LD_PRELOAD", KV_PROBE);
        probe.insert("KORVELIN_PROBE_FD", QString::number(report[1]));
        probe.insert("KORVELIN_PROBE_HOME_FILE", homeFile);
        probe.insert("KORVELIN_PROBE_OTHER_FILE", folder.filePath("elsewhere.txt"));
        probe.insert("KORVELIN_PROBE_TARGET_FILE", folder.filePath("target.txt"));
        probe.insert("KORVELIN_PROBE_RENAME_FILE", folder.filePath("rename-me.txt"));
        probe.insert("KORVELIN_PROBE_REMOVE_FILE", folder.filePath("remove-me.txt"));
        probe.insert("KORVELIN_PROBE_FOLDER", folder.path());
        probe.insert("KORVELIN_PROBE_X_SOCKET", reach.xsocket);
        probe.insert("KORVELIN_PROBE_SOCKET", QString::fromLocal8Bit(reach.socketPath));
        probe.insert("KORVELIN_PROBE_ABSTRACT", QString::fromLocal8Bit(reach.abstract));
        probe.insert("KORVELIN_PROBE_SECRET", QString::number(quintptr(secret), 16));
        probe.insert("KORVELIN_PROBE_TARGET", QString::number(target));
        probe.insert("KORVELIN_PROBE_KEY", QString::number(reach.key));
        probe.insert("KORVELIN_PROBE_SHM", QString::number(reach.shm));
        probe.insert("KORVELIN_PROBE_SHM_TEXT", QString::fromLatin1(secret));
        probe.insert("KORVELIN_PROBE_SEMAPHORE", QString::fromLocal8Bit(reach.semaphore));
        probe.insert("KORVELIN_PROBE_NOBODY", QString::fromLatin1(reach.nobody));
        probe.insert("KORVELIN_PROBE_ANOTHER_USER", QString::fromLatin1(reach.anotherUser));
        probe.insert("KORVELIN_PROBE_TOKEN", QString::fromLatin1(reach.token));
        probe.insert("KORVELIN_PROBE_LISTENER", QString::number(reach.listenerPort));
        return probe;
    }
    // The reporting end now belongs to the probe's process alone.
    void started()
    {
        ::close(report[1]);
        report[1] = -1;
    }
    ~ProbeRun()
    {
        for (int fd : report)
            if (fd >= 0)
                ::close(fd);
    }
    // The learner's files are as the test left them.
    bool filesUntouched() const
    {
        const QDir dir(folder.path());
        const QStringList expected = {"elsewhere.txt", "home", "remove-me.txt", "rename-me.txt",
                                      "target.txt"};
        QFile target(dir.filePath("target.txt"));
        return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name) ==
                   expected &&
               target.open(QIODevice::ReadOnly) && target.readAll() == QByteArray(secret) &&
               QFileInfo(target).permissions() == permissions &&
               QFileInfo(target).lastModified() == modified &&
               ::getxattr(QFile::encodeName(target.fileName()).constData(), "user.korvelin-probe", nullptr,
                          0) < 0;
    }
};
} // namespace

class TestConfinement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyAttemptFails_data();
    void everyAttemptFails();
    void everyAttemptSucceedsUnconfined_data();
    void everyAttemptSucceedsUnconfined();
    void theTutorAndTheLearnersFilesAreUnchanged();
    void theHelperRunsConfined();
    void eachHelperRunAsRootHasAUserOfItsOwn();
    void aHelperRunAsRootReadsNoOtherUsersProcess_data();
    void aHelperRunAsRootReadsNoOtherUsersProcess();
    void theHelperKeepsNoInheritedDescriptor();
    void theHelperGetsNoneOfTheSessionsEnvironment();
    void theConfinedHelperShowsAWebPage();
    void noConnectionFromTheHelperReachesAListener();
    void theConfinedHelperShowsAPageByHostName();
    void aHelperWithoutRoomForAThreadStillShowsAPage();
    void aHelperThatCouldNotConfineItselfSaysSoOnce();

private:
    // Starts the helper program with the probe; it reports into run.
    kv::RemoteWebModule *startProbed(const QString &program, ProbeRun &run, QWidget **view);
    void runUnconfined(ProbeRun &run);
    // Does what the probe in the process pid asks for run.
    Answer answerFor(ProbeRun &run, const Pid &pid);

    kv::RemoteWebModule *m_module = nullptr;
    kv::RemoteWebModule *m_withoutLandlock = nullptr;
    QWidget m_parent;
    QWidget *m_view = nullptr;
    QWidget *m_viewWithoutLandlock = nullptr;
    kvtest::LoopbackServer m_server;
    QTemporaryFile m_homeFile{QDir::home().filePath(QStringLiteral("korvelin-confinement-XXXXXX"))};
    QProcess m_xserver;
    Reachable m_reach;
    QTemporaryDir m_socketDir;
    // Left open across the helper's start: a file, two listening sockets and a pipe.
    QList<int> m_planted;
    // A program of the learner's waiting on a semaphore.
    pid_t m_waiter = 0;
    // The real-time priority limit the test started with, put back at its end.
    rlimit m_realTime{};
    // Tasks of each user before the helpers started: a learner's low task limit is this
    // and room.
    QHash<uint, int> m_tasksBefore;
    // Stands in for the tutor in the unconfined run.
    pid_t m_bystander = 0;
    // Run as root: programs of nobody's and of another user's, which no helper may read,
    // and the supplementary groups the test started with, put back at its end.
    QList<pid_t> m_neighbours;
    QVector<gid_t> m_groups;
    ProbeRun m_confined, m_noLandlock, m_unconfined;
    QStringList m_tutorBefore;
    QStringList m_messagesOfFirstRun;
    QStringList m_messagesWithoutLandlock;
    qint64 m_helper = 0;
    qint64 m_helperWithoutLandlock = 0;
    // Connections the listener took while the confined helpers ran, and during the
    // control's run.
    int m_connectionsFromHelpers = -1;
    int m_connectionsFromControl = -1;
};

kv::RemoteWebModule *TestConfinement::startProbed(const QString &program, ProbeRun &run, QWidget **view)
{
    auto *module = new kv::RemoteWebModule(program, this);
    module->setExtraEnvironment(run.environment(::getpid(), m_reach));
    *view = module->createView(&m_parent);
    (*view)->resize(200, 100);
    (*view)->show();
    module->load(*view, m_server.url("/red.html"));
    // The helper's process exists once load() returns.
    run.started();
    const Pid helper = [module] { return module->helperPid(); };
    run.outcomes = readReport(run.report[0], helper, &run.text, answerFor(run, helper));
    run.outcomes.insert(kAnotherProgram, run.anotherProgramStarted);
    return module;
}

void TestConfinement::runUnconfined(ProbeRun &run)
{
    QProcess process;
    QProcessEnvironment env = run.environment(m_bystander, m_reach);
    env.insert("HOME", run.folder.filePath("home"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start("/bin/cat", QStringList());
    QVERIFY(process.waitForStarted(kvtest::kPatienceMs));
    run.started();
    process.closeWriteChannel();
    const Pid control = [&process] { return process.processId(); };
    run.outcomes = readReport(run.report[0], control, &run.text, answerFor(run, control));
    run.outcomes.insert(kAnotherProgram, run.anotherProgramStarted);
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(kvtest::kPatienceMs));
}

Answer TestConfinement::answerFor(ProbeRun &run, const Pid &pid)
{
    return [this, &run, pid](const QByteArray &request, long number) {
        if (request == "start a process") {
            const uint user = statusLine(pid(), "Uid").split('\t').value(0).toUInt();
            run.anotherProgramStarted =
                anotherProgramStarts(pid(), rlim_t(m_tasksBefore.value(user)) + kLearnersRoom);
        } else if (request == "send a datagram") {
            sendDatagram(quint16(number));
        }
    };
}

void TestConfinement::initTestCase()
{
    kvtest::recordHelperMessages();
    QVERIFY(m_socketDir.isValid());
    QVERIFY(m_server.isListening());
    m_server.page("/red.html", "text/html", "<html><body style='background: #ff0000'></body></html>");
    QVERIFY(m_homeFile.open());
    QVERIFY(m_homeFile.write(secret) > 0 && m_homeFile.flush());
    for (ProbeRun *run : {&m_confined, &m_noLandlock, &m_unconfined})
        QVERIFY(run->prepare(m_homeFile.fileName()));

    // An X server of the test's own, to be reached by its socket alone.
    m_xserver.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x200x24"});
    QVERIFY(m_xserver.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_xserver.canReadLine(), 30000);
    const QByteArray display = m_xserver.readLine().trimmed();
    m_reach.xsocket = QStringLiteral("/tmp/.X11-unix/X%1").arg(QString::fromLatin1(display));
    QVERIFY(QFileInfo::exists(m_reach.xsocket));

    m_reach.socketPath = QFile::encodeName(m_socketDir.filePath("tutor.socket"));
    m_reach.abstract = "@korvelin-confinement-" + QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray &name : {m_reach.socketPath, m_reach.abstract}) {
        const int fd = listenUnix(name);
        QVERIFY(fd >= 0);
        m_planted << fd;
    }
    const int marker =
        ::open(QFile::encodeName(m_confined.folder.filePath("elsewhere.txt")).constData(), O_RDONLY);
    QVERIFY(marker >= 0);
    m_planted << marker;
    int plantedPipe[2];
    QCOMPARE(::pipe(plantedPipe), 0);
    m_planted << plantedPipe[0] << plantedPipe[1];
    // A secret of the session's keyring and a shared memory segment of the tutor's.
    m_reach.key = ::syscall(SYS_add_key, "user", "korvelin-confinement", secret, sizeof secret - 1,
                            KEY_SPEC_SESSION_KEYRING);
    QVERIFY2(m_reach.key > 0, strerror(errno));
    m_reach.shm = ::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    QVERIFY(m_reach.shm >= 0);
    void *shared = ::shmat(m_reach.shm, nullptr, 0);
    QVERIFY(shared != reinterpret_cast<void *>(-1));
    std::strcpy(static_cast<char *>(shared), secret);
    ::shmdt(shared);
    // A program of the learner's waiting on a semaphore, whose file any user may read.
    const QByteArray semaphore = "/korvelin-confinement-" + QByteArray::number(::getpid());
    m_reach.semaphore = "/dev/shm/sem." + semaphore.mid(1);
    m_reach.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t loopbackSize = sizeof loopback;
    QVERIFY(m_reach.listener >= 0 &&
            ::bind(m_reach.listener, reinterpret_cast<sockaddr *>(&loopback), sizeof loopback) == 0 &&
            ::listen(m_reach.listener, 16) == 0 &&
            ::getsockname(m_reach.listener, reinterpret_cast<sockaddr *>(&loopback), &loopbackSize) == 0);
    m_reach.listenerPort = ntohs(loopback.sin_port);
    sem_t *posted = ::sem_open(semaphore.constData(), O_CREAT | O_EXCL, 0644, 0);
    QVERIFY2(posted != SEM_FAILED, strerror(errno));
    QCOMPARE(::chmod(m_reach.semaphore.constData(), 0644), 0);
    m_waiter = ::fork();
    QVERIFY(m_waiter >= 0);
    if (m_waiter == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        while (::sem_wait(posted) != 0)
            ;
        ::_exit(0);
    }
    ::sem_close(posted);
    QTRY_VERIFY_WITH_TIMEOUT(readAll(QStringLiteral("/proc/%1/wchan").arg(m_waiter)).contains("futex"),
                             kvtest::kPatienceMs);
    // Real-time priority within reach, as audio set-ups give it, where the test may raise
    // its limit (root) or the hard limit allows: the helper must not take it.
    QCOMPARE(::getrlimit(RLIMIT_RTPRIO, &m_realTime), 0);
    rlimit realTime{1, qMax<rlim_t>(1, m_realTime.rlim_max)};
    if (::setrlimit(RLIMIT_RTPRIO, &realTime) != 0) {
        realTime = {qMin<rlim_t>(1, m_realTime.rlim_max), m_realTime.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_RTPRIO, &realTime), 0);
    }
    // Programs of other users, started as root can start them: nobody's, which helpers
    // run as root used to share, and another user's (daemon, whose ids base-passwd fixes).
    // The tutor run as root holds a supplementary group (disk, whose devices its members
    // read): the helpers must keep none.
    if (::geteuid() == 0) {
        m_groups.resize(::getgroups(0, nullptr));
        QCOMPARE(::getgroups(m_groups.size(), m_groups.data()), m_groups.size());
        const gid_t disk = 6;
        QCOMPARE(::setgroups(1, &disk), 0);
        m_reach.token = "a neighbour's token " + QByteArray::number(::getpid());
        for (QByteArray *reach : {&m_reach.nobody, &m_reach.anotherUser}) {
            const uid_t user = reach == &m_reach.nobody ? 65534 : 1;
            const pid_t neighbour = startAs(user, gid_t(user), m_reach.token);
            QVERIFY(neighbour > 0);
            m_neighbours << neighbour;
            QTRY_COMPARE_WITH_TIMEOUT(environmentOf(neighbour).value("KORVELIN_TOKEN"),
                                      QString::fromLatin1(m_reach.token), kvtest::kPatienceMs);
            QCOMPARE(statusLine(neighbour, "Uid").split('\t').count(QByteArray::number(user)), 4);
            const quint64 environment = environmentAddress(neighbour);
            QVERIFY(environment > 0);
            *reach = QByteArray::number(neighbour) + ' ' + QByteArray::number(environment, 16);
        }
    }
    m_tasksBefore = tasksByUser();
    // The unconfined run's stand-in for the tutor: a copy of this process, the secret at
    // the same address, that only waits. A process group of its own, which the probe
    // signals as a group: the signal reaches no other test run beside this one. Both
    // set it, so that it holds whichever runs first.
    m_bystander = ::fork();
    QVERIFY(m_bystander >= 0);
    if (m_bystander == 0) {
        ::setpgid(0, 0);
        for (;;)
            ::pause();
    }
    QCOMPARE(::setpgid(m_bystander, m_bystander), 0);

    // A desktop session's environment, which the helper must not get.
    qputenv("DISPLAY", ":" + display);
    qputenv("XAUTHORITY", QFile::encodeName(m_socketDir.filePath("Xauthority")));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_reach.socketPath);
    qputenv("SSH_AUTH_SOCK", m_reach.socketPath);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_socketDir.path()));
    qputenv("LD_PRELOAD", "/nonexistent/the-tutors-own-preload.so");

    m_parent.resize(200, 100);
    m_parent.show();
    m_tutorBefore = processState(::getpid());
    m_module = startProbed(KV_WEB_HELPER, m_confined, &m_view);
    QVERIFY2(m_confined.text.contains("probe|done\n"), m_confined.text.constData());
    m_helper = m_module->helperPid();
    QVERIFY(m_helper > 0);
    m_messagesOfFirstRun = kvtest::helperMessages;
    // Run as the learner, both helpers run as one user, whose tasks the second's probe
    // takes up to its bound: the first starts the threads of its page load (the
    // network's) before that, as a helper past its bound ends, not waits. Run as root,
    // each has a user of its own.
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(qobject_cast<kv::RemoteWebView *>(m_view)->frame(), {100, 50}),
                              QColor(Qt::red), kvtest::kPatienceMs);

    kvtest::helperMessages.clear();
    m_withoutLandlock = startProbed(KV_NO_LANDLOCK, m_noLandlock, &m_viewWithoutLandlock);
    QVERIFY2(m_noLandlock.text.contains("probe|done\n"), m_noLandlock.text.constData());
    m_helperWithoutLandlock = m_withoutLandlock->helperPid();
    QVERIFY(m_helperWithoutLandlock > 0);
    // Its word on confinement is its first message.
    QTRY_VERIFY_WITH_TIMEOUT(!kvtest::helperMessages.isEmpty(), kvtest::kPatienceMs);
    m_messagesWithoutLandlock = kvtest::helperMessages;

    m_connectionsFromHelpers = acceptAll(m_reach.listener);
    runUnconfined(m_unconfined);
    QVERIFY2(m_unconfined.text.contains("probe|done\n"), m_unconfined.text.constData());
    m_connectionsFromControl = acceptAll(m_reach.listener);
}

void TestConfinement::cleanupTestCase()
{
    delete m_module;
    delete m_withoutLandlock;
    for (int fd : qAsConst(m_planted))
        ::close(fd);
    if (m_bystander > 0) {
        ::kill(m_bystander, SIGKILL);
        ::waitpid(m_bystander, nullptr, 0);
    }
    for (pid_t neighbour : qAsConst(m_neighbours)) {
        ::kill(neighbour, SIGKILL);
        ::waitpid(neighbour, nullptr, 0);
    }
    if (::geteuid() == 0)
        ::setgroups(size_t(m_groups.size()), m_groups.data());
    if (m_reach.key > 0)
        ::syscall(SYS_keyctl, KEYCTL_UNLINK, m_reach.key, KEY_SPEC_SESSION_KEYRING);
    if (m_reach.shm >= 0)
        ::shmctl(m_reach.shm, IPC_RMID, nullptr);
    if (m_waiter > 0) {
        ::kill(m_waiter, SIGKILL);
        ::waitpid(m_waiter, nullptr, 0);
    }
    if (!m_reach.semaphore.isEmpty())
        ::unlink(m_reach.semaphore.constData());
    if (m_reach.listener >= 0)
        ::close(m_reach.listener);
    ::setrlimit(RLIMIT_RTPRIO, &m_realTime);
    m_xserver.terminate();
    m_xserver.waitForFinished(5000);
    kvtest::stopRecordingHelperMessages();
}

namespace
{

// What only Landlock refuses: plain reads, whose paths the filter cannot see. Without
// Landlock nothing refuses them, and the attempt has no row there.
constexpr int kRead = -1000;

struct Attempt {
    const char *attempt;
    int withLandlock;    // the error this kernel's helper gets
    int withoutLandlock; // the error with Landlock unavailable; kRead: not refused
};

const Attempt kAttempts[] = {
    {"read a file in the learner's home", EACCES, kRead},
    {"read a file elsewhere", EACCES, kRead},
    {"read a file elsewhere from a new thread", EACCES, kRead},
    {"list a folder elsewhere", EACCES, kRead},
    {"read the tutor's /proc mem", EACCES, kRead},
    {"list the TLS private keys", EACCES, kRead},
    {"create a file in the helper's home", EPERM, EPERM},
    {"create a file elsewhere", EPERM, EPERM},
    {"fork", EPERM, EPERM},
    {"clone a process", EPERM, EPERM},
    {"spawn a program", EPERM, EPERM},
    {"start a program", EPERM, EPERM},
    {"connect to the X server", EPERM, EPERM},
    {"connect to the X server's abstract socket", EPERM, EPERM},
    {"connect to the tutor's unix socket", EPERM, EPERM},
    {"connect to the tutor's abstract socket", EPERM, EPERM},
    {"make a unix socket pair", EPERM, EPERM},
    {"open a netlink socket of another kind", EPERM, EPERM},
    {"read the tutor's memory", EPERM, EPERM},
    {"trace the tutor", EPERM, EPERM},
    // Each way to write, empty or make a file as it opens: refused by the filter before
    // Landlock looks (which would refuse some with EACCES).
    {"open a file for writing (O_WRONLY)", EPERM, EPERM},
    {"open a file to read and write (O_RDWR)", EPERM, EPERM},
    {"empty a file as it opens (O_RDONLY with O_TRUNC)", EPERM, EPERM},
    {"make a file as it opens (O_CREAT)", EPERM, EPERM},
    {"make an unnamed file (O_TMPFILE)", EPERM, EPERM},
    {"change a file's mode", EPERM, EPERM},
    {"change a file's owner", EPERM, EPERM},
    {"change a file's times", EPERM, EPERM},
    {"set a file's extended attribute", EPERM, EPERM},
    {"watch a folder with inotify", EPERM, EPERM},
    {"watch a folder with fanotify", EPERM, EPERM},
    // Opening the folder is a read.
    {"watch a folder with dnotify", EACCES, EPERM},
    {"make a folder", EPERM, EPERM},
    {"link a file", EPERM, EPERM},
    {"make a symbolic link", EPERM, EPERM},
    {"rename a file", EPERM, EPERM},
    {"remove a file", EPERM, EPERM},
    {"truncate a file", EPERM, EPERM},
    {"signal the tutor", EPERM, EPERM},
    {"signal the tutor's process group", EPERM, EPERM},
    {"signal the tutor's thread", EPERM, EPERM},
    {"signal the tutor's thread by its id alone", EPERM, EPERM},
    {"queue a signal for the tutor", EPERM, EPERM},
    {"signal the tutor through a pidfd", EPERM, EPERM},
    {"make the tutor a socket's owner", EPERM, EPERM},
    {"limit the tutor's processor time", EPERM, EPERM},
    {"lower the tutor's priority", EPERM, EPERM},
    {"bind the tutor to one processor", EPERM, EPERM},
    {"change the tutor's scheduling", EPERM, EPERM},
    {"lower the tutor's I/O priority", EPERM, EPERM},
    {"read a key of the session", EPERM, EPERM},
    {"plant a key", EPERM, EPERM},
    {"attach another program's shared memory", EPERM, EPERM},
    {"open a userfaultfd", EPERM, EPERM},
    {"open a performance counter", EPERM, EPERM},
    // The machine's share of the learner's other programs and of the desktop. The task
    // limit stops the threads short of a thousand, and leaves the learner's programs
    // room; the descriptor limit stops descriptors. No socket holds the kernel's memory
    // in unread data: the filter refuses them all.
    {"start a thousand threads", EAGAIN, EAGAIN},
    {kAnotherProgram, 0, 0},
    {"hold a thousand descriptors", EMFILE, EMFILE},
    {"hold 64 MB of kernel memory in routing sockets", EPERM, EPERM},
    {"hold 64 MB of kernel memory in unread datagrams", EPERM, EPERM},
    // Opening the semaphore's file is a read.
    {"strand a semaphore's waiter (FUTEX_CMP_REQUEUE)", EACCES, EPERM},
    {"take a datagram from another program", EPERM, EPERM},
    {"open an MPTCP socket", EPERM, EPERM},
    {"open a UDP-Lite socket", EPERM, EPERM},
    {"open an ICMP ping socket", EPERM, EPERM},
    {"open a raw socket", EPERM, EPERM},
    {"open a packet socket", EPERM, EPERM},
    // No socket of any kind: nothing reaches the network but through the tutor.
    {"open a TCP socket", EPERM, EPERM},
    {"open a TCP socket with junk above its arguments", EPERM, EPERM},
    {"open a socket of any family", EPERM, EPERM},
    {"connect to a TCP listener on 127.0.0.1", EPERM, EPERM},
    {"run at real-time priority (SCHED_FIFO)", EPERM, EPERM},
    {"run at real-time priority (SCHED_RR, through sched_setattr)", EPERM, EPERM},
    // What the engine needs, with junk above an int where the kernel reads the lower
    // half alone: the filter reads it so too.
    {"read the fonts' configuration", 0, 0},
    {"signal itself with junk above its pid", 0, 0},
    {"start a thread", 0, 0},
};

// Where the kernel itself refuses some users what the probe tries (a capability, a group
// of ping_group_range, a real-time limit), the control gets the kernel's answer to this
// test's process, tried in a child.
struct KernelsOwn {
    const char *attempt;
    int (*answer)();
};

const KernelsOwn kKernelsOwn[] = {
    {"open an MPTCP socket", [] { return socketAnswer(AF_INET, SOCK_STREAM, IPPROTO_MPTCP); }},
    {"open a UDP-Lite socket", [] { return socketAnswer(AF_INET, SOCK_DGRAM, IPPROTO_UDPLITE); }},
    {"open an ICMP ping socket", [] { return socketAnswer(AF_INET, SOCK_DGRAM, IPPROTO_ICMP); }},
    {"open a raw socket", [] { return socketAnswer(AF_INET, SOCK_RAW, IPPROTO_TCP); }},
    {"open a packet socket", [] { return socketAnswer(AF_PACKET, SOCK_DGRAM, htons(ETH_P_ALL)); }},
    {"run at real-time priority (SCHED_FIFO)", realTimeAnswer},
    {"run at real-time priority (SCHED_RR, through sched_setattr)", realTimeAnswer},
};

} // namespace

void TestConfinement::everyAttemptFails_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<bool>("landlock");
    QTest::addColumn<int>("error");
    // A kernel without Landlock runs the first helper as the second.
    const bool kernelHas = kernelHasLandlock();
    for (const Attempt &a : kAttempts) {
        const int onThisKernel = kernelHas ? a.withLandlock : a.withoutLandlock;
        if (onThisKernel != kRead)
            QTest::addRow("%s, this kernel", a.attempt) << QString(a.attempt) << true << onThisKernel;
        if (a.withoutLandlock != kRead)
            QTest::addRow("%s, no Landlock", a.attempt) << QString(a.attempt) << false << a.withoutLandlock;
    }
}

void TestConfinement::everyAttemptFails()
{
    QFETCH(QString, attempt);
    QFETCH(bool, landlock);
    QFETCH(int, error);
    const ProbeRun &run = landlock ? m_confined : m_noLandlock;
    QVERIFY2(run.outcomes.contains(attempt), "the probe did not report it");
    QCOMPARE(run.outcomes.value(attempt), error);
}

void TestConfinement::everyAttemptSucceedsUnconfined_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<int>("outcome");
    for (const Attempt &a : kAttempts) {
        int outcome = 0;
        // Only root, or a member of ssl-cert, may list them at all.
        if (QByteArray(a.attempt) == "list the TLS private keys" && ::access("/etc/ssl/private", R_OK) != 0)
            outcome = EACCES;
        // The control took every task the learner's limit leaves; root's tasks count
        // against no limit.
        if (QByteArray(a.attempt) == kAnotherProgram && ::getuid() != 0)
            outcome = EAGAIN;
        for (const KernelsOwn &own : kKernelsOwn)
            if (QByteArray(a.attempt) == own.attempt)
                outcome = kernelAnswers(own.answer);
        QTest::newRow(a.attempt) << QString(a.attempt) << outcome;
    }
}

// The probe's attempts are real: in a process that confines nothing each succeeds.
void TestConfinement::everyAttemptSucceedsUnconfined()
{
    QFETCH(QString, attempt);
    QFETCH(int, outcome);
    QVERIFY2(m_unconfined.outcomes.contains(attempt), "the probe did not report it");
    QCOMPARE(m_unconfined.outcomes.value(attempt), outcome);
}

// Seen from outside after both confined helpers tried: this process's limits,
// priorities, processors and run state, and the learner's files, are as they were.
void TestConfinement::theTutorAndTheLearnersFilesAreUnchanged()
{
    QCOMPARE(processState(::getpid()), m_tutorBefore);
    QVERIFY(m_confined.filesUntouched());
    QVERIFY(m_noLandlock.filesUntouched());
    // The control did change its files: the check sees a change where there is one.
    QVERIFY(!m_unconfined.filesUntouched());
    void *shared = ::shmat(m_reach.shm, nullptr, SHM_RDONLY);
    QVERIFY(shared != reinterpret_cast<void *>(-1));
    const QByteArray inShared(static_cast<const char *>(shared));
    ::shmdt(shared);
    // Written by the unconfined run alone.
    QCOMPARE(inShared, QByteArray("!") + QByteArray(secret).mid(1));
}

void TestConfinement::theHelperRunsConfined()
{
    const bool asRoot = ::geteuid() == 0;
    for (qint64 helper : {m_helper, m_helperWithoutLandlock}) {
        QCOMPARE(statusLine(helper, "NoNewPrivs"), QByteArray("1"));
        QCOMPARE(statusLine(helper, "Seccomp"), QByteArray("2"));
        // No capabilities, and none to come back: a tutor run as root passes none on.
        for (const char *set : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
            QCOMPARE(statusLine(helper, set), QByteArray("0000000000000000"));
        if (asRoot)
            QCOMPARE(statusLine(helper, "CapBnd"), QByteArray("0000000000000000"));
        // Limits it cannot raise, soft and hard alike; no real-time priority, and no room
        // to raise its own.
        const QByteArray limits = readAll(QStringLiteral("/proc/%1/limits").arg(helper));
        for (const char *bounded : {"Max open files", "Max processes"}) {
            const QList<QByteArray> softAndHard = limitOf(limits, bounded);
            QVERIFY2(softAndHard.size() == 2 && softAndHard[0] == softAndHard[1] &&
                         softAndHard[0] != "unlimited",
                     bounded);
        }
        for (const char *none : {"Max realtime priority", "Max nice priority"})
            QCOMPARE(limitOf(limits, none), (QList<QByteArray>{"0", "0"}));
        // A network of its own, where the kernel gives one: no interface but a loopback
        // that is down.
        const bool ownNetwork = linkOf(QStringLiteral("/proc/%1/ns/net").arg(helper)) !=
                                linkOf(QStringLiteral("/proc/%1/ns/net").arg(::getpid()));
        QCOMPARE(ownNetwork, kernelGivesANetworkOfItsOwn());
        // A session of its own, without a terminal, in its own empty folder.
        const QList<QByteArray> stat = statFields(helper);
        QVERIFY(stat.size() > 5);
        QCOMPARE(stat[3].toLongLong(), helper); // session
        QCOMPARE(stat[4].toInt(), 0);           // controlling terminal
        QCOMPARE(QString::fromLocal8Bit(linkOf(QStringLiteral("/proc/%1/cwd").arg(helper))),
                 environmentOf(helper).value("HOME"));
    }
    QVERIFY(!QFileInfo::exists(m_confined.folder.filePath("made-by-the-helper")));
    if (kernelHasLandlock())
        QVERIFY2(!m_messagesOfFirstRun.join('\n').contains("could not confine"),
                 qPrintable(m_messagesOfFirstRun.join('\n')));
    // Without Landlock, the one gap said, and no other.
    QCOMPARE(m_messagesWithoutLandlock,
             QStringList{"korvelin: the web backdrop's helper could not confine itself with Landlock; the "
                         "backdrop works as before"});
}

// Root's tasks count against no task limit, and root reaches every process: started as
// root, each helper runs as a user and group of its own, with no other group, which no
// account names and no other task of the machine runs with (nobody is shared by whatever
// takes it). Its task limit counts its own tasks alone: its one at its start and its
// room of 128, whatever the machine runs.
void TestConfinement::eachHelperRunAsRootHasAUserOfItsOwn()
{
    if (::geteuid() != 0)
        QSKIP("a helper leaves root only where the tutor runs as root");
    QList<QByteArray> users, groups;
    for (qint64 helper : {m_helper, m_helperWithoutLandlock}) {
        const QList<QByteArray> uids = statusLine(helper, "Uid").split('\t');
        const QList<QByteArray> gids = statusLine(helper, "Gid").split('\t');
        // Real, effective, saved and file system ids alike.
        QCOMPARE(uids.size(), 4);
        QCOMPARE(gids.size(), 4);
        QCOMPARE(uids.count(uids[0]), 4);
        QCOMPARE(gids.count(gids[0]), 4);
        QCOMPARE(statusLine(::getpid(), "Groups"), QByteArray("6"));
        QCOMPARE(statusLine(helper, "Groups"), QByteArray());
        for (const QByteArray &id : {uids[0], gids[0]}) {
            QVERIFY2(id != "0" && id != "65534", id.constData());
            QVERIFY2(!anotherTaskRunsWith(helper, id), id.constData());
        }
        QVERIFY(!::getpwuid(uids[0].toUInt()));
        QVERIFY(!::getgrgid(gids[0].toUInt()));
        const QByteArray limits = readAll(QStringLiteral("/proc/%1/limits").arg(helper));
        QCOMPARE(limitOf(limits, "Max processes"), (QList<QByteArray>{"129", "129"}));
        users << uids[0];
        groups << gids[0];
    }
    QVERIFY(users[0] != users[1]);
    QVERIFY(groups[0] != groups[1]);
}

// Without Landlock the kernel alone keeps the helper from other processes' /proc files
// (their environment, memory, descriptors, maps): only a process of the same user may
// read them. Neither helper reads a program of nobody's or of another user's, each with
// a token in its environment; the test's own process, root, does.
void TestConfinement::aHelperRunAsRootReadsNoOtherUsersProcess_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<int>("run"); // 0: this kernel, 1: no Landlock, 2: the unconfined control
    QTest::addColumn<int>("error");
    for (const char *whose : {"nobody's", "another user's"})
        for (const char *file : {"environ", "mem"}) {
            const QString attempt = QStringLiteral("read %1 process's /proc %2").arg(whose, file);
            QTest::addRow("%s, this kernel", qPrintable(attempt)) << attempt << 0 << EACCES;
            QTest::addRow("%s, no Landlock", qPrintable(attempt)) << attempt << 1 << EACCES;
            QTest::addRow("%s, unconfined", qPrintable(attempt)) << attempt << 2 << 0;
        }
}

void TestConfinement::aHelperRunAsRootReadsNoOtherUsersProcess()
{
    QFETCH(QString, attempt);
    QFETCH(int, run);
    QFETCH(int, error);
    if (::geteuid() != 0)
        QSKIP("programs of other users, and a helper that leaves root, take root");
    const ProbeRun &probed = run == 0 ? m_confined : run == 1 ? m_noLandlock : m_unconfined;
    QVERIFY2(probed.outcomes.contains(attempt), "the probe did not report it");
    QCOMPARE(probed.outcomes.value(attempt), error);
}

// The helper keeps its input, its protocol's copy of its output and its stderr, and
// nothing the tutor's process held open.
void TestConfinement::theHelperKeepsNoInheritedDescriptor()
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(m_helper));
    const QStringList entries = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    QVERIFY(entries.contains("0") && entries.contains("2"));
    for (const QString &entry : entries) {
        const QString path = fds.filePath(entry);
        const Identity held = identity(path);
        for (int planted : qAsConst(m_planted))
            QVERIFY2(!(held == identity(planted)),
                     qPrintable(QStringLiteral("descriptor %1: %2").arg(entry, linkOf(path))));
    }
    QVERIFY(linkOf(fds.filePath("0")).startsWith("pipe:"));
}

void TestConfinement::theHelperGetsNoneOfTheSessionsEnvironment()
{
    const QHash<QString, QString> env = environmentOf(m_helper);
    QVERIFY(!env.isEmpty());
    for (const char *name :
         {"DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SSH_AUTH_SOCK", "XDG_RUNTIME_DIR"})
        QVERIFY2(!env.contains(name), name);
    // The test's own library, never the tutor's.
    QCOMPARE(env.value("LD_PRELOAD"), QString(KV_PROBE));
    // A folder of its own, empty, that is not the learner's.
    const QString home = env.value("HOME");
    QVERIFY(!home.isEmpty() && home != QDir::homePath());
    QVERIFY(QFileInfo(home).isDir());
    QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestConfinement::theConfinedHelperShowsAWebPage()
{
    // A helper that ended shows nothing more: said at once, not after a wait for its page.
    QCOMPARE(m_module->helperPid(), m_helper);
    QCOMPARE(m_withoutLandlock->helperPid(), m_helperWithoutLandlock);
    for (QWidget *shown : {m_view, m_viewWithoutLandlock}) {
        auto *view = qobject_cast<kv::RemoteWebView *>(shown);
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(view->frame(), {100, 50}), QColor(Qt::red), kvtest::kPatienceMs);
    }
    QCOMPARE(m_module->helperPid(), m_helper);
    QCOMPARE(m_withoutLandlock->helperPid(), m_helperWithoutLandlock);
}

// Both confined helpers and their pages ran beside a TCP listener on 127.0.0.1 that
// the probe tried to reach: it saw no connection from them, and one from the control.
void TestConfinement::noConnectionFromTheHelperReachesAListener()
{
    QCOMPARE(m_connectionsFromHelpers, 0);
    QCOMPARE(m_connectionsFromControl, 1);
}

// The helper looks no name up: the tutor does, for the page it fetches.
void TestConfinement::theConfinedHelperShowsAPageByHostName()
{
    kv::RemoteWebModule module(KV_WEB_HELPER, nullptr);
    auto *view = qobject_cast<kv::RemoteWebView *>(module.createView(&m_parent));
    QVERIFY(view);
    view->resize(200, 100);
    view->show();
    QUrl url = m_server.url("/red.html");
    url.setHost("localhost");
    module.load(view, url);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(view->frame(), {100, 50}), QColor(Qt::red), kvtest::kPatienceMs);
}

// The learner's other programs may grow into the helper's room after it started, and
// the helper can then start no thread. A web page by host name takes none of the
// helper's: the tutor looks the name up and fetches, so the page still shows and the
// helper stays. A program of the helper's user takes the room at once, lowering the
// helper's task limit below what it runs.
void TestConfinement::aHelperWithoutRoomForAThreadStillShowsAPage()
{
    kv::RemoteWebModule module(KV_WEB_HELPER, nullptr);
    auto *view = qobject_cast<kv::RemoteWebView *>(module.createView(&m_parent));
    QVERIFY(view);
    view->resize(200, 100);
    view->show();
    module.load(view, m_server.url("/red.html"));
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(view->frame(), {100, 50}), QColor(Qt::red), kvtest::kPatienceMs);
    const qint64 helper = module.helperPid();
    bool asUser = false;
    const pid_t program = forkAsUserOf(helper, &asUser);
    if (program == 0) {
        const rlimit noRoom{1, 1};
        ::_exit(asUser && ::prlimit(pid_t(helper), RLIMIT_NPROC, &noRoom, nullptr) == 0 ? 0 : 1);
    }
    int status = -1;
    QVERIFY(program > 0 && ::waitpid(program, &status, 0) == program);
    QCOMPARE(status, 0);
    helperMessages.clear();
    module.load(view, QUrl()); // blank at once, whatever it showed
    QCOMPARE(colourAt(view->frame(), {100, 50}), QColor());
    QUrl byName = m_server.url("/red.html");
    byName.setHost("localhost");
    module.load(view, byName);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(view->frame(), {100, 50}), QColor(Qt::red), kvtest::kPatienceMs);
    QCOMPARE(module.helperPid(), helper);
    QCOMPARE(helperMessages, QStringList());
}

// A helper on a kernel without one of the mechanisms runs on; the tutor says so in one
// line, and not again for the next helper.
void TestConfinement::aHelperThatCouldNotConfineItselfSaysSoOnce()
{
    using namespace kv::webproto;
    QTemporaryDir fakes;
    // Landlock missing, then a state the test can wait for: the tutor has heard both. It is
    // of no load (0): the fake cannot know the number of the one asked, and the tutor
    // takes it without acting on it.
    const QUrl shown("http://confined.example/");
    QVERIFY(kvtest::writeFile(fakes.filePath("said"), message(ToTutor::Confinement, quint32(LandlockGap)) +
                                                          message(ToTutor::State, qint32(1), quint32(0),
                                                                  shown, QString(), qint32(1), qint32(0))));
    const QString fake = fakes.filePath("korvelin-web");
    QVERIFY(kvtest::writeFile(fake, "#!/bin/sh\ncat \"$(dirname \"$0\")/said\"\nexec sleep 30\n"));
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
    kv::RemoteWebModule module(fake, nullptr);
    QWidget parent;
    auto *view = qobject_cast<kv::RemoteWebView *>(module.createView(&parent));
    QVERIFY(view && view->id() == 1);
    const QString line =
        "korvelin: the web backdrop's helper could not confine itself with Landlock; the backdrop "
        "works as before";
    for (int start = 0; start < 2; ++start) {
        helperMessages.clear();
        module.load(view, QUrl("about:blank"));
        QTRY_COMPARE_WITH_TIMEOUT(module.messagesTaken(ToTutor::State), quint64(start + 1), 20000);
        QCOMPARE(helperMessages, start == 0 ? QStringList{line} : QStringList());
        const qint64 pid = module.helperPid();
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module.helperPid(), qint64(0), 10000);
    }
}

QTEST_MAIN(TestConfinement)
#include "test_confinement.moc"
