// The start of the program as a learner meets it, each in a process of its own: without
// an X server, on a quiet desktop, at a screen DPI other than 96, and on the screens of
// ordinary laptops and desktops (virtual ones, Xvfb with the openbox window manager).
#include "desktop.h"
#include "korvelin/korvelin.h"
#include "korvelin_shell.h"
#include "platform/launch.h"
#include "platform/screenscale.h"
#include "windows/instructionswindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace
{

using kvtest::environment;
using kvtest::isPrivate;
using kvtest::rectOf;
using kvtest::unservedDisplay;

// Child modes start as the program does (kv::runTutorApp), build the main window and
// hand it to `body`.
template <typename Body> int startAsTheProgram(int argc, char **argv, Body body)
{
    kv::LaunchOptions options;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    return kv::runTutorApp(argc, argv, options, [&body](QApplication &) {
        korvelin w;
        w.finishConstruction();
        return body(w);
    });
}

// Child mode: saves the main window's grab.
int grabMainWindow(int argc, char **argv, const char *file)
{
    return startAsTheProgram(argc, argv, [file](korvelin &w) {
        w.layout()->activate();
        std::printf("%g\n", QGuiApplication::primaryScreen()->logicalDotsPerInch());
        return w.grab().toImage().save(QString::fromLocal8Bit(file), "PNG") ? 0 : 2;
    });
}

// Child mode: starts as the program does on the X display of DISPLAY, opens the
// Instructions before Start, then presses Start and opens them again, and prints the
// screen and where the windows lie once the window manager has framed them:
// "dpr dpi | area | main | instructions before Start | instructions after Start",
// rectangles as x y width height of the frame, in Qt's (scaled) pixels. Exits with 4
// where a window is not framed in time.
int showWindows(int argc, char **argv)
{
    return startAsTheProgram(argc, argv, [](korvelin &w) {
        const auto framed = [](std::initializer_list<const QWidget *> windows) {
            QElapsedTimer framing;
            framing.start();
            const auto all = [&] {
                for (const QWidget *x : windows)
                    if (x->frameGeometry() == x->geometry())
                        return false;
                return true;
            };
            while (framing.elapsed() < kvtest::kPatienceMs && !all())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            // The window manager's last word on where the windows lie.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            return all();
        };
        QWidget *instructions = w.helpMg();
        instructions->show();
        if (!framed({instructions}))
            return 4;
        const QRect before = instructions->frameGeometry();
        w.openKorvelin();
        instructions->show();
        if (!framed({&w, instructions}))
            return 4;
        const QScreen *screen = QGuiApplication::primaryScreen();
        const auto rect = [](const QRect &r) {
            return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        std::printf("%g %g | %s | %s | %s | %s\n", screen->devicePixelRatio(), screen->logicalDotsPerInch(),
                    qPrintable(rect(screen->availableGeometry())), qPrintable(rect(w.frameGeometry())),
                    qPrintable(rect(before)), qPrintable(rect(instructions->frameGeometry())));
        return 0;
    });
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT
private slots:
    void noDisplay_data();
    void noDisplay();
    void missingPlatformRunsOnX_data();
    void missingPlatformRunsOnX();
    void refusedConnection_data();
    void refusedConnection();
    void quietStart();
    void fontsAt96Dpi();
    void screens_data();
    void screens();
};

void TestStart::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("line");
    const QByteArray unserved = unservedDisplay();
    QTest::newRow("no X server there") << QString(unserved) << "xcb" << kv::noDisplayMessage(unserved);
    QTest::newRow("DISPLAY not set") << QString() << "xcb" << kv::noDisplayMessage("");
    // The platform named is not installed (Debian's Qt has no Wayland plugin without
    // qtwayland5): the tutor would run on X, but there is none.
    QTest::newRow("Wayland missing, no X server there")
        << QString(unserved) << "wayland" << kv::noDisplayMessage(unserved, "wayland");
    QTest::newRow("Wayland missing, DISPLAY not set")
        << QString() << "wayland:nodecorations" << kv::noDisplayMessage("", "wayland");
}

// Qt alone aborts (status 134) with advice to reinstall the program.
void TestStart::noDisplay()
{
    QFETCH(QString, display);
    QFETCH(QString, platform);
    QFETCH(QByteArray, line);
    QProcess p;
    p.setProcessEnvironment(environment({{"DISPLAY", display}, {"QT_QPA_PLATFORM", platform}}));
    p.start(QStringLiteral(KV_PROGRAM), QStringList());
    QVERIFY(p.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardError(), line + '\n');
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
}

void TestStart::missingPlatformRunsOnX_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("QT_QPA_PLATFORM=wayland") << "wayland" << QStringList();
    QTest::newRow("-platform wayland") << QString() << QStringList{"-platform", "wayland"};
}

// The tutor reads X key codes: a platform named that is not installed gives way to X,
// with one line that says so.
void TestStart::missingPlatformRunsOnX()
{
    QFETCH(QString, variable);
    QFETCH(QStringList, arguments);
    kvtest::Desktop desktop;
    QVERIFY(desktop.start("1366x768", "96"));
    QTemporaryDir runtime;
    QVERIFY(isPrivate(runtime));
    QProcess p;
    p.setProcessEnvironment(environment(
        {{"DISPLAY", desktop.display}, {"QT_QPA_PLATFORM", variable}, {"XDG_RUNTIME_DIR", runtime.path()}}));
    p.start(QStringLiteral(KV_PROGRAM), arguments);
    QVERIFY(p.waitForStarted(kvtest::kPatienceMs));
    const bool shown = kvtest::waitFor([&] {
        return !desktop.run("xdotool", {"search", "--onlyvisible", "--name", "Korvelin \\| Welcome"})
                    .isEmpty() ||
               p.state() != QProcess::Running;
    });
    QCOMPARE(p.state(), QProcess::Running);
    QVERIFY(shown);
    p.terminate();
    QVERIFY(p.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(p.readAllStandardError(),
             QByteArray("korvelin: the platform \"wayland\" is not installed; the windows show on X.\n"));
}

void TestStart::refusedConnection_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QByteArray>("missing");
    QTest::newRow("X") << "xcb" << QByteArray();
    QTest::newRow("Wayland missing") << "wayland" << QByteArray("wayland");
}

// An X server that wants a cookie the program does not have: the line says it refused,
// in the server's words, not that no server answers.
void TestStart::refusedConnection()
{
    QFETCH(QString, platform);
    QFETCH(QByteArray, missing);
    kvtest::Desktop desktop;
    QVERIFY(desktop.start("1024x768", "96", 0, "0123456789abcdef0123456789abcdef"));
    QProcess p;
    p.setProcessEnvironment(environment({{"DISPLAY", desktop.display},
                                         {"QT_QPA_PLATFORM", platform},
                                         {"XAUTHORITY", desktop.files.filePath("none")}}));
    p.start(QStringLiteral(KV_PROGRAM), QStringList());
    QVERIFY(p.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardError(),
             kv::refusedMessage(desktop.display,
                                "Authorization required, but no authorization protocol specified", missing) +
                 '\n');
}

// With the packages installed, a start that builds and paints the windows says nothing.
void TestStart::quietStart()
{
    QTemporaryDir runtime;
    QVERIFY(isPrivate(runtime));
    QProcess p;
    p.setProcessEnvironment(
        environment({{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime.path()}}));
    p.start(QStringLiteral(KV_PROGRAM), QStringList());
    QVERIFY(p.waitForStarted(kvtest::kPatienceMs));
    // The opening window paints at once, the main window unseen right after it: a
    // few seconds cover both.
    QVERIFY(!p.waitForFinished(4000));
    p.terminate();
    QVERIFY(p.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), QString());
}

// The offscreen screen has 100 DPI; a screen of 96 gives the same window, pixel for pixel.
void TestStart::fontsAt96Dpi()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage grabs[2];
    QByteArray dpi[2];
    const QString dpis[2] = {QString(), QStringLiteral("96")};
    for (int i = 0; i < 2; ++i) {
        const QString file = dir.filePath(QString("main%1.png").arg(i));
        QProcess p;
        p.setProcessEnvironment(environment({{"QT_QPA_PLATFORM", "offscreen"}, {"QT_FONT_DPI", dpis[i]}}));
        p.start(QCoreApplication::applicationFilePath(), {"--grab-main-window", file});
        QVERIFY(p.waitForFinished(kvtest::kPatienceMs));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(grabs[i].load(file));
        dpi[i] = p.readAllStandardOutput().trimmed();
    }
    QCOMPARE(grabs[0].size(), QSize(1211, 706));
    QVERIFY(grabs[0] == grabs[1]);
    QCOMPARE(dpi[0], QByteArray("96"));
    QCOMPARE(dpi[1], QByteArray("96"));
}

void TestStart::screens_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("dpi");
    QTest::addColumn<QString>("fontDpi");
    QTest::addColumn<double>("factor");
    QTest::newRow("1366 x 768 at 96") << "1366x768"
                                      << "96" << QString() << 1.0;
    QTest::newRow("1366 x 768 at 112") << "1366x768"
                                       << "112" << QString() << 1.0;
    QTest::newRow("1280 x 800, text at 125 %") << "1280x800"
                                               << "96"
                                               << "120" << 1.0;
    QTest::newRow("1920 x 1080 at 192") << "1920x1080"
                                        << "192" << QString() << 1.25;
    QTest::newRow("2600 x 1600 at 192") << "2600x1600"
                                        << "192" << QString() << 2.0;
    // The main window is 706 high: with its title bar it cannot fit 720 rows. It takes the
    // usable area, and its form scrolls.
    QTest::newRow("1280 x 720 at 96") << "1280x720"
                                      << "96" << QString() << 1.0;
    // Nor 600 rows, nor the Instructions window (687 high): its content scrolls as well.
    QTest::newRow("1024 x 600 at 96") << "1024x600"
                                      << "96" << QString() << 1.0;
}

// On each screen the windows lie wholly on the usable area with their title bars, the
// Instructions opened before Start as well as after it.
void TestStart::screens()
{
    QFETCH(QString, size);
    QFETCH(QString, dpi);
    QFETCH(QString, fontDpi);
    QFETCH(double, factor);
    kvtest::Desktop desktop;
    QVERIFY(desktop.start(size, dpi));
    QTemporaryDir runtime;
    QVERIFY(isPrivate(runtime));
    QProcess p;
    p.setProcessEnvironment(environment({{"DISPLAY", desktop.display},
                                         {"QT_QPA_PLATFORM", "xcb"},
                                         {"QT_FONT_DPI", fontDpi},
                                         {"XDG_RUNTIME_DIR", runtime.path()}}));
    p.start(QCoreApplication::applicationFilePath(), {"--show-windows"});
    QVERIFY(p.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), QString()); // quiet on X as well
    const QStringList parts = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().split(" | ");
    QCOMPARE(parts.size(), 5);
    QCOMPARE(parts[0], QString("%1 96").arg(factor));
    const QRect area = rectOf(parts[1]);
    for (int window = 2; window < 5; ++window)
        QVERIFY2(area.contains(rectOf(parts[window])), qPrintable(parts[1] + " / " + parts[window]));
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--show-windows") == 0)
        return showWindows(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--grab-main-window") == 0)
        return grabMainWindow(argc, argv, argv[2]);
    QCoreApplication app(argc, argv);
    TestStart tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_start.moc"
