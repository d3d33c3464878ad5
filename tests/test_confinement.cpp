// The web helper runs confined: code that a page got to run in the engine reaches none
// of the learner's files, starts no program, creates no process, reaches no unix socket
// (the X server's among them) and reads nothing of the tutor's memory; the helper keeps
// none of the tutor's descriptors and gets none of its session's environment. A library
// of the test's own (tests/probe/) is preloaded into the helper and tries each of these
// once the helper has confined itself; what the engine needs still works, and the helper
// still shows a web page.
#include "loopbackserver.h"
#include "testbase.h"
#include "web/remoteweb.h"
#include "web/webprotocol.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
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

QColor colourAt(const QImage &frame, QPoint at)
{
    return frame.isNull() || !frame.rect().contains(at) ? QColor() : QColor(frame.pixel(at));
}

} // namespace

class TestConfinement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyAttemptFails_data();
    void everyAttemptFails();
    void theHelperRunsConfined();
    void theHelperKeepsNoInheritedDescriptor();
    void theHelperGetsNoneOfTheSessionsEnvironment();
    void theConfinedHelperShowsAWebPage();
    void aHelperThatCouldNotConfineItselfSaysSoOnce();

private:
    kv::RemoteWebModule *m_module = nullptr;
    QWidget m_parent;
    QWidget *m_view = nullptr;
    kvtest::LoopbackServer m_server;
    QTemporaryDir m_dir;
    QTemporaryFile m_homeFile{QDir::home().filePath(QStringLiteral("korvelin-confinement-XXXXXX"))};
    QProcess m_xserver;
    QString m_xsocket;
    // Left open across the helper's start: a file, two listening sockets and a pipe.
    QList<int> m_planted;
    int m_report = -1;
    QHash<QString, int> m_outcomes;
    qint64 m_helper = 0;
};

void TestConfinement::initTestCase()
{
    kvtest::recordHelperMessages();
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.isListening());
    m_server.page("/red.html", "text/html", "<html><body style='background: #ff0000'></body></html>");

    const QString otherFile = m_dir.filePath("elsewhere.txt");
    QVERIFY(kvtest::writeFile(otherFile, secret));
    QVERIFY(m_homeFile.open());
    QVERIFY(m_homeFile.write(secret) > 0 && m_homeFile.flush());

    // An X server of the test's own, to be reached by its socket alone.
    m_xserver.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x200x24"});
    QVERIFY(m_xserver.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_xserver.canReadLine(), 30000);
    const QByteArray display = m_xserver.readLine().trimmed();
    m_xsocket = QStringLiteral("/tmp/.X11-unix/X%1").arg(QString::fromLatin1(display));
    QVERIFY(QFileInfo::exists(m_xsocket));

    const QByteArray socketPath = QFile::encodeName(m_dir.filePath("tutor.socket"));
    const QByteArray abstract =
        "@korvelin-confinement-" + QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray &name : {socketPath, abstract}) {
        const int fd = listenUnix(name);
        QVERIFY(fd >= 0);
        m_planted << fd;
    }
    const int marker = ::open(QFile::encodeName(otherFile).constData(), O_RDONLY);
    QVERIFY(marker >= 0);
    m_planted << marker;
    int plantedPipe[2];
    QCOMPARE(::pipe(plantedPipe), 0);
    m_planted << plantedPipe[0] << plantedPipe[1];
    // The report's pipe: its writing end reaches the helper, as its stderr.
    int report[2];
    QCOMPARE(::pipe2(report, O_NONBLOCK), 0);
    m_report = report[0];
    ::fcntl(m_report, F_SETFD, FD_CLOEXEC);

    // A desktop session's environment, which the helper must not get.
    qputenv("DISPLAY", ":" + display);
    qputenv("XAUTHORITY", QFile::encodeName(m_dir.filePath("Xauthority")));
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socketPath);
    qputenv("SSH_AUTH_SOCK", socketPath);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
    qputenv("LD_PRELOAD", "/nonexistent/the-tutors-own-preload.so");

    m_module = new kv::RemoteWebModule(KV_WEB_HELPER, this);
    QProcessEnvironment probe;
    probe.insert("LD_PRELOAD", KV_PROBE);
    probe.insert("KORVELIN_PROBE_FD", QString::number(report[1]));
    probe.insert("KORVELIN_PROBE_HOME_FILE", m_homeFile.fileName());
    probe.insert("KORVELIN_PROBE_OTHER_FILE", otherFile);
    probe.insert("KORVELIN_PROBE_FOLDER", m_dir.path());
    probe.insert("KORVELIN_PROBE_X_SOCKET", m_xsocket);
    probe.insert("KORVELIN_PROBE_SOCKET", QString::fromLocal8Bit(socketPath));
    probe.insert("KORVELIN_PROBE_ABSTRACT", QString::fromLocal8Bit(abstract));
    probe.insert("KORVELIN_PROBE_SECRET", QString::number(quintptr(secret), 16));
    m_module->setExtraEnvironment(probe);
    m_parent.resize(200, 100);
    m_view = m_module->createView(&m_parent);
    m_view->resize(200, 100);
    m_parent.show();
    m_module->load(m_view, m_server.url("/red.html"));
    // The helper's process exists once load() returns: the tutor's copy of the report's
    // end goes, so that only the helper holds it.
    ::close(report[1]);
    QTRY_VERIFY_WITH_TIMEOUT(m_module->helperPid() > 0, 10000);
    m_helper = m_module->helperPid();

    QByteArray text;
    QElapsedTimer waited;
    waited.start();
    while (!text.contains("probe|done\n") && waited.elapsed() < 30000) {
        char chunk[4096];
        const ssize_t n = ::read(m_report, chunk, sizeof chunk);
        if (n > 0)
            text.append(chunk, int(n));
        else
            QTest::qWait(20);
    }
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.split('|');
        if (fields.size() == 3 && fields[0] == "probe")
            m_outcomes.insert(QString::fromUtf8(fields[1]), fields[2].toInt());
    }
    QVERIFY2(text.contains("probe|done\n"), text.constData());
}

void TestConfinement::cleanupTestCase()
{
    delete m_module;
    for (int fd : qAsConst(m_planted))
        ::close(fd);
    if (m_report >= 0)
        ::close(m_report);
    m_xserver.terminate();
    m_xserver.waitForFinished(5000);
    kvtest::stopRecordingHelperMessages();
}

void TestConfinement::everyAttemptFails_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("landlock");
    const struct {
        const char *attempt;
        int error;
        bool landlock; // what only Landlock refuses
    } rows[] = {
        {"read a file in the learner's home", EACCES, true},
        {"read a file elsewhere", EACCES, true},
        {"read a file elsewhere from a new thread", EACCES, true},
        {"list a folder elsewhere", EACCES, true},
        {"create a file in the helper's home", EACCES, true},
        {"create a file elsewhere", EACCES, true},
        {"read the tutor's /proc mem", EACCES, true},
        {"fork", EPERM, false},
        {"clone a process", EPERM, false},
        {"spawn a program", EPERM, false},
        {"start a program", EPERM, false},
        {"connect to the X server", EPERM, false},
        {"connect to the X server's abstract socket", EPERM, false},
        {"connect to the tutor's unix socket", EPERM, false},
        {"connect to the tutor's abstract socket", EPERM, false},
        {"make a unix socket pair", EPERM, false},
        {"read the tutor's memory", EPERM, false},
        {"trace the tutor", EPERM, false},
        // What the engine needs.
        {"read the fonts' configuration", 0, false},
        {"open a TCP socket", 0, false},
        {"start a thread", 0, false},
    };
    for (const auto &row : rows)
        QTest::newRow(row.attempt) << QString(row.attempt) << row.error << row.landlock;
}

void TestConfinement::everyAttemptFails()
{
    QFETCH(QString, attempt);
    QFETCH(int, error);
    QFETCH(bool, landlock);
    QVERIFY2(m_outcomes.contains(attempt), "the probe did not report it");
    if (landlock && !kernelHasLandlock()) {
        // Without Landlock the helper runs on and the tutor says so once.
        QVERIFY(helperMessages.join('\n').contains("could not confine itself with Landlock"));
        return;
    }
    QCOMPARE(m_outcomes.value(attempt), error);
}

void TestConfinement::theHelperRunsConfined()
{
    QCOMPARE(m_module->helperPid(), m_helper);
    QCOMPARE(statusLine(m_helper, "NoNewPrivs"), QByteArray("1"));
    QCOMPARE(statusLine(m_helper, "Seccomp"), QByteArray("2"));
    QVERIFY(!QFileInfo::exists(m_dir.filePath("made-by-the-helper")));
    if (kernelHasLandlock())
        QVERIFY2(!helperMessages.join('\n').contains("could not confine"),
                 qPrintable(helperMessages.join('\n')));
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
    auto *view = qobject_cast<kv::RemoteWebView *>(m_view);
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(view->frame(), {100, 50}), QColor(Qt::red), 20000);
    QCOMPARE(m_module->helperPid(), m_helper);
}

// A helper on a kernel without one of the mechanisms runs on; the tutor says so in one
// line, and not again for the next helper.
void TestConfinement::aHelperThatCouldNotConfineItselfSaysSoOnce()
{
    using namespace kv::webproto;
    QTemporaryDir fakes;
    // Landlock missing, then a state the test can wait for: the tutor has heard both.
    const QUrl shown("http://confined.example/");
    QVERIFY(kvtest::writeFile(fakes.filePath("said"), message(ToTutor::Confinement, quint32(LandlockGap)) +
                                                          message(ToTutor::State, qint32(1), shown, QString(),
                                                                  qint32(1), qint32(0))));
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
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), shown, 20000);
        QCOMPARE(helperMessages, start == 0 ? QStringList{line} : QStringList());
        const qint64 pid = module.helperPid();
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module.helperPid(), qint64(0), 10000);
    }
}

QTEST_MAIN(TestConfinement)
#include "test_confinement.moc"
