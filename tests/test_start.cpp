// The start of the program as a learner meets it, each in a process of its own: without
// an X server, on a quiet desktop, and at a screen DPI other than 96.
#include "fonts.h"
#include "korvelin.h"
#include "screenscale.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace
{

// An X display nobody serves: no socket and no lock file.
QByteArray unservedDisplay()
{
    for (int n = 99; n < 400; ++n)
        if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
            return ":" + QByteArray::number(n);
    return {};
}

QProcessEnvironment environment(const QHash<QString, QString> &changes)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    return env;
}

// Child mode: starts as the program does, builds the main window and saves its grab.
int grabMainWindow(int argc, char **argv, const char *file)
{
    if (!kv::scaleWithScreen(kv::platformChoice(argc, argv)))
        return 3;
    QApplication app(argc, argv);
    kv::forgetScreenScale();
    kv::installFonts();
    korvelin w;
    w.finishConstruction();
    w.layout()->activate();
    std::printf("%g\n", QGuiApplication::primaryScreen()->logicalDotsPerInch());
    return w.grab().toImage().save(QString::fromLocal8Bit(file), "PNG") ? 0 : 2;
}

} // namespace

class TestStart : public QObject
{
    Q_OBJECT
private slots:
    void noDisplay_data();
    void noDisplay();
    void quietStart();
    void fontsAt96Dpi();
};

void TestStart::noDisplay_data()
{
    QTest::addColumn<QString>("display");
    QTest::newRow("no X server there") << QString::fromLatin1(unservedDisplay());
    QTest::newRow("DISPLAY not set") << QString();
}

// Qt alone aborts (status 134) with advice to reinstall the program.
void TestStart::noDisplay()
{
    QFETCH(QString, display);
    QProcess p;
    p.setProcessEnvironment(environment({{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}}));
    p.start(QStringLiteral(KV_PROGRAM), QStringList());
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(p.readAllStandardError(), kv::noDisplayMessage(display.toLocal8Bit()) + '\n');
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
}

// With the packages installed, a start that builds and paints the windows says nothing.
void TestStart::quietStart()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess p;
    p.setProcessEnvironment(
        environment({{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime.path()}}));
    p.start(QStringLiteral(KV_PROGRAM), QStringList());
    QVERIFY(p.waitForStarted());
    // The opening window paints at once, the main window unseen right after it: a
    // few seconds cover both.
    QVERIFY(!p.waitForFinished(4000));
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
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
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(grabs[i].load(file));
        dpi[i] = p.readAllStandardOutput().trimmed();
    }
    QCOMPARE(grabs[0].size(), QSize(1211, 706));
    QVERIFY(grabs[0] == grabs[1]);
    QCOMPARE(dpi[0], QByteArray("96"));
    QCOMPARE(dpi[1], QByteArray("96"));
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--grab-main-window") == 0)
        return grabMainWindow(argc, argv, argv[2]);
    QCoreApplication app(argc, argv);
    TestStart tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_start.moc"
