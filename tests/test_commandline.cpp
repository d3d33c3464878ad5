// The program's command line, answered as a learner meets it in a terminal: the program
// itself in a process of its own, with no display and no platform named, so an answer
// that waited for a window system would show as a failure here.
#include "desktop.h"
#include "platform/screenscale.h"

#include <QtTest>

namespace
{

QProcessEnvironment withoutDisplay()
{
    return kvtest::environment({{"DISPLAY", QString()}, {"QT_QPA_PLATFORM", QString()}});
}

struct Run {
    int status = -1;
    QByteArray out, err;
};

Run runProgram(const QStringList &arguments)
{
    QProcess p;
    p.setProcessEnvironment(withoutDisplay());
    p.start(QStringLiteral(KV_PROGRAM), arguments);
    Run run;
    if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit)
        run.status = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

QByteArray helpText()
{
    return "Usage: " KV_PROGRAM " [options]\n"
           "Typing tutor for the Korvelin letters on an InScript keyboard.\n"
           "Qt's other options, such as -style, -geometry and -reverse, are taken too.\n"
           "\n"
           "Options:\n"
           "  -h, --help           Prints this help and exits.\n"
           "  -v, --version        Prints the version and exits.\n"
           "  --display <display>  The X server to show the tutor on, instead of DISPLAY.\n"
           "  --platform <name>    The Qt platform, instead of QT_QPA_PLATFORM; one that is\n"
           "                       not installed gives way to X.\n";
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void qtOptionsPassOn_data();
    void qtOptionsPassOn();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << helpText() << QByteArray();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << helpText() << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("korvelin " KV_VERSION "\n")
                               << QByteArray();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QByteArray("korvelin " KV_VERSION "\n") << QByteArray();
    QTest::newRow("--bogus") << QStringList{"--bogus"} << 1 << QByteArray()
                             << QByteArray("korvelin: Unknown option 'bogus'. 'korvelin --help' lists the "
                                           "options.\n");
    QTest::newRow("-bogus") << QStringList{"-bogus"} << 1 << QByteArray()
                            << QByteArray("korvelin: Unknown option 'bogus'. 'korvelin --help' lists the "
                                          "options.\n");
    // A mistyped option beside --version is not taken for a request of the version.
    QTest::newRow("--version --bogus") << QStringList{"--version", "--bogus"} << 1 << QByteArray()
                                       << QByteArray("korvelin: Unknown option 'bogus'. 'korvelin --help' "
                                                     "lists the options.\n");
    QTest::newRow("two unknown") << QStringList{"--bogus", "-hv"} << 1 << QByteArray()
                                 << QByteArray("korvelin: Unknown options: bogus, hv. 'korvelin --help' "
                                               "lists the options.\n");
    QTest::newRow("a file") << QStringList{"lesson.txt"} << 1 << QByteArray()
                            << QByteArray("korvelin: Unexpected argument 'lesson.txt'. 'korvelin --help' "
                                          "lists the options.\n");
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << 1 << QByteArray()
                               << QByteArray("korvelin: Unexpected arguments: a.txt, b.txt. 'korvelin "
                                             "--help' lists the options.\n");
    // Qt would pass over these without a word, and the tutor would show on another display.
    QTest::newRow("-platform=xcb") << QStringList{"-platform=xcb"} << 1 << QByteArray()
                                   << QByteArray(
                                          "korvelin: Qt reads '-platform xcb', not '-platform=xcb'.\n");
    QTest::newRow("--display=:0") << QStringList{"--display=:0"} << 1 << QByteArray()
                                  << QByteArray("korvelin: Qt reads '--display :0', not '--display=:0'.\n");
    QTest::newRow("Qt's option without its value")
        << QStringList{"-platform"} << 1 << QByteArray()
        << QByteArray("korvelin: Missing value after '-platform'.\n");
    // The display given on the command line is the one named, and the option to mend.
    const QByteArray unserved = kvtest::unservedDisplay();
    for (const QByteArray option : {"--display", "-display"})
        QTest::newRow((option + " with no X server there").constData())
            << QStringList{QString(option), QString(unserved)} << 1 << QByteArray()
            << "korvelin: cannot show its windows: no X server answers at the display \"" + unserved +
                   "\" that " + option + " names. Name a running X server with " + option +
                   ", or leave it out to use DISPLAY.\n";
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const Run run = runProgram(arguments);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
}

void TestCommandLine::qtOptionsPassOn_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("one dash") << QStringList{"-style",   "fusion",    "-stylesheet", "a.qss",
                                             "-reverse", "-geometry", "800x600+0+0", "-title",
                                             "t",        "-name",     "n",           "-nograb"};
    QTest::newRow("two dashes") << QStringList{
        "--style=fusion",  "--plugin", "evdevkeyboard", "--session", "s",
        "--platformtheme", "gtk3",     "--widgetcount"};
}

// Qt's own options are Qt's to read once the application object is made: the command
// line lets them through, values and all, and the program goes on to look for the X
// server -display names, where there is none.
void TestCommandLine::qtOptionsPassOn()
{
    QFETCH(QStringList, arguments);
    const QByteArray display = kvtest::unservedDisplay();
    QVERIFY(!display.isEmpty());
    const Run run = runProgram(QStringList{"-platform", "xcb", "-display", QString(display)} + arguments);
    QCOMPARE(run.err, kv::noDisplayMessage(display, QByteArray(), "-display") + '\n');
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 1);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
