// What the tutor made in the temporary folder (the web helper's home) is gone however it
// ends: by SIGTERM (a session's logout), SIGHUP (its terminal closed), SIGINT (Ctrl+C),
// or by losing its X display. Each end is a child process, this executable started
// again with --child, with a temporary folder of the test's own (TMPDIR) to look into.
#include "desktop.h"
#include "testsupport.h"
#include "web/remoteweb.h"
#include "webfixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

namespace
{

using kvtest::environment;
using kvtest::isPrivate;

// Child mode: the tutor's window, its web views and a helper started by a load, then its
// event loop until the end under test. Prints "ready" once the helper's folder is made.
int runChild()
{
    korvelin w;
    w.finishConstruction();
    Ui_korvelin &ui = kvtest::formOf(w);
    if (!kvtest::loadWebModule(ui))
        return 3;
    kvtest::remoteModule()->load(ui.webView, QUrl("about:blank"));
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// What the child's temporary folder holds.
QStringList entries(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestLeftovers : public QObject
{
    Q_OBJECT
private slots:
    void signalsLeaveNoFolder_data();
    void signalsLeaveNoFolder();
    void aLostDisplayLeavesNoFolder();

private:
    // Starts the child in env with a temporary folder of its own and waits until its
    // helper's folder is there, the one thing in it.
    void startChild(QProcess &child, QProcessEnvironment env, const QTemporaryDir &tmp,
                    const QTemporaryDir &runtime);
};

void TestLeftovers::startChild(QProcess &child, QProcessEnvironment env, const QTemporaryDir &tmp,
                               const QTemporaryDir &runtime)
{
    QVERIFY(tmp.isValid());
    QVERIFY(isPrivate(runtime)); // else Qt makes a runtime folder of its own in TMPDIR
    env.insert("TMPDIR", tmp.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--child"});
    QVERIFY(kvtest::waitFor([&] {
        child.waitForReadyRead(100);
        return child.canReadLine() || child.state() == QProcess::NotRunning;
    }));
    QCOMPARE(child.readLine(), QByteArray("ready\n"));
    const QStringList made = entries(tmp);
    QCOMPARE(made.size(), 1);
    QVERIFY2(made[0].startsWith(QCoreApplication::applicationName() + "-"), qPrintable(made[0]));
    QVERIFY(QFileInfo(tmp.filePath(made[0])).isDir());
}

void TestLeftovers::signalsLeaveNoFolder_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

// The tutor ends as its parent asked, by that signal, once its folder is removed.
void TestLeftovers::signalsLeaveNoFolder()
{
    QFETCH(int, signal);
    QTemporaryDir tmp, runtime;
    QProcess child;
    startChild(child, environment({{"QT_QPA_PLATFORM", "offscreen"}}), tmp, runtime);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    QVERIFY(child.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit); // ended by the signal
    QCOMPARE(entries(tmp), QStringList());
}

// Qt's X platform ends the program with exit(1) when its X server goes away: no
// destructor of the window runs then.
void TestLeftovers::aLostDisplayLeavesNoFolder()
{
    kvtest::Desktop desktop;
    QVERIFY(desktop.start("1280x800", "96"));
    QTemporaryDir tmp, runtime;
    QProcess child;
    startChild(child, environment({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", desktop.display}}), tmp, runtime);
    if (QTest::currentTestFailed())
        return;
    desktop.server.kill();
    QVERIFY(child.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 1);
    QCOMPARE(entries(tmp), QStringList());
}

int main(int argc, char **argv)
{
    const bool child = argc > 1 && qstrcmp(argv[1], "--child") == 0;
    kv::LaunchOptions options;
    options.recordScheduler = true;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    options.endOnSignals = child; // as the tutor's main has it
    return kv::runTutorApp(argc, argv, options, [&](QApplication &) {
        if (child)
            return runChild();
        TestLeftovers tc;
        QTEST_SET_MAIN_SOURCE_PATH
        const int result = QTest::qExec(&tc, argc, argv);
        kvtest::releaseWindow();
        return result;
    });
}

#include "test_leftovers.moc"
