// Moving between the opening window and the main window, and how the program ends.
// The endings need Qt's event loop (quit on last window closed), so each runs in a
// child process: this executable started again with --scenario NAME.
#include "testsupport.h"

#include "platform/centering.h"
#include "windows/aboutwindow.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

#include <QCloseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <cstdio>
#include <functional>

namespace
{

QPushButton *button(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Centred, and kept on the screen: offscreen, 800 x 600, the main window is larger and
// keeps its top-left corner on it.
QPoint centredOnScreen(const QWidget *w)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = w->frameGeometry().size();
    return kv::keptOnArea(kv::centeredTopLeft(frame, area), frame, area);
}

void report(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Runs the steps 50 ms apart inside the event loop; a step that ends the program
// keeps the later ones from running. A watchdog ends a program that runs on after
// the last step.
int runScenario(const QString &name)
{
    korvelin w;
    QWidget *ow = kvtest::Access::windows(w).ow;
    const auto start = [&] { button(ow, "startQuorvik")->click(); };
    const auto exitOpening = [&] { button(ow, "owExitPushButton")->click(); };
    const auto help = [&] { kvtest::formOf(w).helpButton->click(); };
    const auto quit = [&] { kvtest::formOf(w).pbQuit->click(); };
    const auto running = [&] {
        report(QString("running main=%1 opening=%2").arg(w.isVisible()).arg(ow->isVisible()).toLatin1());
    };

    // A close request as the window manager sends it (close box, Alt+F4), to the window
    // a help button opens or to the opening window itself.
    const QString opener = name.section(':', 1);
    const auto helpWindow = [&]() -> QWidget * {
        if (opener == "instructionsForMG")
            return w.helpMg();
        if (opener == "owInstructionsForSE")
            return w.helpSe();
        if (opener == "owExploreTheWorld")
            return w.helpEtw();
        if (opener == "owAboutButton")
            return w.helpAw();
        return ow;
    };
    const auto openHelp = [&] {
        if (helpWindow() != ow)
            button(ow, opener.toLatin1())->click();
    };
    const auto closeRequest = [&] {
        QCloseEvent request;
        QCoreApplication::sendEvent(helpWindow()->windowHandle(), &request);
    };
    const auto runningWithHelp = [&] {
        report(QString("running main=%1 opening=%2 help=%3")
                   .arg(w.isVisible())
                   .arg(ow->isVisible())
                   .arg(helpWindow()->isVisible())
                   .toLatin1());
    };

    QList<std::function<void()>> steps;
    if (name.startsWith("close-request-before-start:"))
        steps = {openHelp, closeRequest, runningWithHelp, exitOpening};
    else if (name.startsWith("close-request-after-start:"))
        steps = {start, help, openHelp, closeRequest, runningWithHelp, quit};
    else if (name == "exit-before-start")
        steps = {exitOpening};
    else if (name == "exit-before-start-with-help-open")
        steps = {[&] { button(ow, "instructionsForMG")->click(); },
                 [&] { button(ow, "owAboutButton")->click(); }, exitOpening};
    else if (name == "start-then-quit")
        steps = {start, running, quit};
    else if (name == "start-before-the-build")
        steps = {[&] { report(QString("built=%1").arg(w.isConstructed()).toLatin1()); }, start,
                 [&] { report(QString("built=%1").arg(w.isConstructed()).toLatin1()); }, running, quit};
    else if (name == "exit-after-help")
        steps = {start, help, running, exitOpening, running, quit};
    else if (name == "quit-with-opening-window-shown")
        steps = {start, help, quit};
    else if (name == "close-box")
        steps = {start, [&] { w.close(); }};
    else
        return 64;

    // Each step is laid out when the one before has run, so that what a step posts (the
    // quit that follows a last window closed) is handled before the next step, as between
    // two clicks of a learner, even where a step takes longer (the first builds the form).
    std::function<void(int)> run = [&](int k) {
        steps[k]();
        if (k + 1 < steps.size()) {
            QTimer::singleShot(50, &w, [&run, k] { run(k + 1); });
            return;
        }
        QTimer::singleShot(3000, qApp, [] {
            report("watchdog");
            qApp->exit(99);
        });
    };
    QTimer::singleShot(50, &w, [&run] { run(0); });
    const int result = QApplication::exec();
    report(QString("exec returned %1").arg(result).toLatin1());
    return result;
}

} // namespace

class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    void endings_data();
    void endings();
    void startShowsAndCentresTheMainWindow();
    void helpShowsTheOpeningWindowAgain();
    void startAgainRecentresAndKeepsOneDemoChain();
};

void TestNavigation::endings_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("output");
    QTest::newRow("Exit before Start") << "exit-before-start" << QStringList{"exec returned 0"};
    QTest::newRow("Exit before Start, help windows open")
        << "exit-before-start-with-help-open" << QStringList{"exec returned 0"};
    QTest::newRow("Start keeps running, Quit ends")
        << "start-then-quit" << QStringList{"running main=1 opening=0", "exec returned 0"};
    // The tests' scheduler only records: the build waits for Start.
    QTest::newRow("Start before the form is built")
        << "start-before-the-build"
        << QStringList{"built=0", "built=1", "running main=1 opening=0", "exec returned 0"};
    QTest::newRow("Exit after Help only hides the opening window")
        << "exit-after-help"
        << QStringList{"running main=1 opening=1", "running main=1 opening=0", "exec returned 0"};
    QTest::newRow("Quit while the opening window is shown")
        << "quit-with-opening-window-shown" << QStringList{"exec returned 0"};
    QTest::newRow("close box of the main window") << "close-box" << QStringList{"exec returned 0"};
    // A close request to a help window only hides it, as its Close Window button does.
    for (const char *button :
         {"instructionsForMG", "owInstructionsForSE", "owExploreTheWorld", "owAboutButton"}) {
        QTest::addRow("close request to the help window of %s before Start", button)
            << QString("close-request-before-start:%1").arg(button)
            << QStringList{"running main=0 opening=1 help=0", "exec returned 0"};
        QTest::addRow("close request to the help window of %s after Start", button)
            << QString("close-request-after-start:%1").arg(button)
            << QStringList{"running main=1 opening=1 help=0", "exec returned 0"};
    }
    // The opening window's close box is its Exit: it ends the program before Start.
    QTest::newRow("close request to the opening window before Start")
        << "close-request-before-start:" << QStringList{"exec returned 0"};
    QTest::newRow("close request to the opening window after Start")
        << "close-request-after-start:" << QStringList{"running main=1 opening=0 help=0", "exec returned 0"};
}

void TestNavigation::endings()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, output);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--scenario", scenario});
    QVERIFY(child.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines =
        QString::fromLatin1(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, output);
}

void TestNavigation::startShowsAndCentresTheMainWindow()
{
    korvelin &w = kvtest::window();
    kv::Scheduler::instance().clear();
    for (const char *name :
         {"instructionsForMG", "owInstructionsForSE", "owExploreTheWorld", "owAboutButton"})
        button(kvtest::Access::windows(w).ow, name)->click();
    for (QWidget *help : {static_cast<QWidget *>(kvtest::Access::windows(w).mg),
                          static_cast<QWidget *>(kvtest::Access::windows(w).se),
                          static_cast<QWidget *>(kvtest::Access::windows(w).etw),
                          static_cast<QWidget *>(kvtest::Access::windows(w).aw)})
        QVERIFY(help->isVisible());

    button(kvtest::Access::windows(w).ow, "startQuorvik")->click();
    QVERIFY(w.isVisible());
    QVERIFY(!kvtest::Access::windows(w).ow->isVisible());
    QCOMPARE(w.pos(), centredOnScreen(&w));
    for (QWidget *help : {static_cast<QWidget *>(kvtest::Access::windows(w).mg),
                          static_cast<QWidget *>(kvtest::Access::windows(w).se),
                          static_cast<QWidget *>(kvtest::Access::windows(w).etw),
                          static_cast<QWidget *>(kvtest::Access::windows(w).aw)})
        QVERIFY(!help->isVisible());
    // The guided demo begins: its first cycle is laid out.
    QCOMPARE(kv::Scheduler::instance().pendingNames(),
             (QStringList{"demo1", "demo2", "demo3", "demo4", "arrowShow"}));
}

void TestNavigation::helpShowsTheOpeningWindowAgain()
{
    korvelin &w = kvtest::window();
    QVERIFY(w.isVisible());
    kvtest::Access::windows(w).ow->move(5, 7);
    kvtest::formOf(w).helpButton->click();
    QVERIFY(kvtest::Access::windows(w).ow->isVisible());
    QVERIFY(w.isVisible());
    QCOMPARE(kvtest::Access::windows(w).ow->pos(), QPoint(5, 7)); // where it was last, not centred again
    kvtest::formOf(w).helpButton->click();                        // already shown: it stays there
    QVERIFY(kvtest::Access::windows(w).ow->isVisible());
    button(kvtest::Access::windows(w).ow, "owExitPushButton")->click();
    QVERIFY(!kvtest::Access::windows(w).ow->isVisible());
    QVERIFY(w.isVisible());
}

void TestNavigation::startAgainRecentresAndKeepsOneDemoChain()
{
    korvelin &w = kvtest::window();
    kv::Scheduler &s = kv::Scheduler::instance();
    // The cycle the first Start laid out is still pending.
    const QStringList chain{"demo1", "demo2", "demo3", "demo4", "arrowShow"};
    QCOMPARE(s.pendingNames(), chain);
    kvtest::formOf(w).helpButton->click();
    button(kvtest::Access::windows(w).ow, "owAboutButton")->click();
    w.move(3, 4);
    button(kvtest::Access::windows(w).ow, "startQuorvik")->click();
    QCOMPARE(w.pos(), centredOnScreen(&w));
    QVERIFY(!kvtest::Access::windows(w).aw->isVisible());
    QVERIFY(!kvtest::Access::windows(w).ow->isVisible());
    QCOMPARE(s.pendingNames(), chain); // no second chain beside the first
}

int main(int argc, char **argv)
{
    kv::LaunchOptions options;
    options.recordScheduler = true;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    return kv::runTutorApp(argc, argv, options, [&](QApplication &) {
        const QStringList args = QCoreApplication::arguments();
        const int at = args.indexOf("--scenario");
        if (at >= 0)
            return runScenario(args.value(at + 1));
        TestNavigation tc;
        QTEST_SET_MAIN_SOURCE_PATH
        const int result = QTest::qExec(&tc, argc, argv);
        kvtest::releaseWindow();
        return result;
    });
}

#include "test_navigation.moc"
