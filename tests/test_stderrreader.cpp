// The tutor's stderr when whatever reads it stops (a terminal held with Ctrl-S, a log
// that falls behind): the tutor, this executable started again with --flood, says a flood
// of lines through Qt's messages, as the program says its own, into a pipe the test
// leaves unread. Its main thread never stops for the reader; the lines past the bound are
// dropped and counted in their place once the reader reads again; at its end it waits,
// within a bound, for a stopped reader to take what is left.
#include "platform/stderrlines.h"
#include "stallmeter.h"
#include "testbase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The flood's lines; the last is said once the test lets the tutor end.
constexpr int kFloodLines = 20000;
const QByteArray kUnread = "korvelin: stderr was not being read; ";

QByteArray floodLine(int i)
{
    return "flood line " + QByteArray::number(i).rightJustified(5, '0');
}

// The child: the flood, a hundred lines at each turn of its event loop, then the longest
// stop of that loop on stdout; a line on stdin lets it say its last line and end.
int flood()
{
    kvtest::StallMeter stall(5);
    int said = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        for (int i = 0; i < 100 && said < kFloodLines; ++i)
            qWarning("%s", floodLine(said++).constData());
        if (said == kFloodLines)
            QCoreApplication::quit();
    });
    tick.start(1);
    QCoreApplication::exec();
    std::printf("flooded; the longest stop: %lld ms\n", static_cast<long long>(stall.longestMs()));
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    qWarning("%s", floodLine(kFloodLines).constData());
    std::printf("ending\n");
    std::fflush(stdout);
    return 0;
}

// The flood as the reader got it: the lines in order, each gap counted, in its place, by
// one line of the writer's.
struct Received {
    int next = 0;       // the flood's next line after the last that came
    qint64 counted = 0; // lines the last count said were dropped, where no line came after it
    qint64 dropped = 0; // all the counts said
    qsizetype floodBytes = 0;
    bool inPlace = true;
    QList<QByteArray> others;

    explicit Received(const QByteArray &stream)
    {
        QList<QByteArray> lines = stream.split('\n');
        lines.removeLast(); // what follows the last newline: nothing, or a line cut short
        for (const QByteArray &line : qAsConst(lines)) {
            if (line.startsWith("flood line ")) {
                const int i = line.mid(11).toInt();
                inPlace = inPlace && line == floodLine(i) && i - next == counted;
                next = i + 1;
                counted = 0;
                floodBytes += line.size() + 1;
            } else if (line.startsWith(kUnread)) {
                const qint64 n = line.mid(kUnread.size()).split(' ').first().toLongLong();
                inPlace = inPlace && counted == 0 && line == kv::droppedLinesLine(n);
                counted = n;
                dropped += n;
            } else {
                others << line;
            }
        }
    }
    // Every line of the first lines came or was counted.
    bool accounts(int lines) const { return inPlace && next + counted == lines; }
};

enum class Reader { ReadsAgain, ReadsAsTheTutorEnds, StaysStopped };

} // namespace

Q_DECLARE_METATYPE(Reader)

class TestStderrReader : public QObject
{
    Q_OBJECT
private slots:
    void aStoppedReaderHoldsNothing_data();
    void aStoppedReaderHoldsNothing();
};

void TestStderrReader::aStoppedReaderHoldsNothing_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::newRow("the reader reads again") << Reader::ReadsAgain;
    QTest::newRow("the reader reads again as the tutor ends") << Reader::ReadsAsTheTutorEnds;
    QTest::newRow("the reader stays stopped past the tutor's end") << Reader::StaysStopped;
}

void TestStderrReader::aStoppedReaderHoldsNothing()
{
    QFETCH(Reader, reader);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath("stderr");
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const int end = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(end >= 0);
    const int capacity = ::fcntl(end, F_SETPIPE_SZ, 4096);
    QVERIFY(capacity > 0);
    QByteArray stream;
    // Reads what comes until nothing has come for a while, or until the tutor has gone.
    const auto read = [&](bool untilGone) {
        char buffer[65536];
        pollfd ready{end, POLLIN, 0};
        while (::poll(&ready, 1, untilGone ? kvtest::kPatienceMs : 100) > 0) {
            const ssize_t n = ::read(end, buffer, sizeof buffer);
            if (n <= 0)
                return;
            stream.append(buffer, int(n));
        }
    };

    QProcess tutor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.path()); // Qt says so where there is none
    tutor.setProcessEnvironment(env);
    tutor.setStandardErrorFile(fifo);
    tutor.start(QCoreApplication::applicationFilePath(), {"--flood"});
    QVERIFY(tutor.waitForStarted(kvtest::kPatienceMs));
    // However long a reader stops, the flood goes on: a tutor that waits for it never
    // gets here.
    QVERIFY2(QTest::qWaitFor([&] { return tutor.canReadLine() || tutor.state() != QProcess::Running; },
                             kvtest::kPatienceMs),
             "the tutor stopped while its stderr was not read");
    const QByteArray said = tutor.readLine();
    std::fprintf(stderr, "%s", said.constData());
    QVERIFY2(said.startsWith("flooded; the longest stop: "), said.constData());
    QVERIFY2(said.mid(27).split(' ').first().toInt() < 100, said.constData());

    if (reader == Reader::ReadsAgain) {
        QVERIFY(QTest::qWaitFor(
            [&] {
                read(false);
                return Received(stream).accounts(kFloodLines);
            },
            kvtest::kPatienceMs));
        const Received received(stream);
        std::fprintf(stderr, "%d lines came, %lld were dropped\n",
                     received.next - int(received.dropped - received.counted),
                     static_cast<long long>(received.dropped));
        QVERIFY(received.dropped > 0);
        // What the pipe held, and at most the bound besides, and one line past it.
        QVERIFY2(received.floodBytes <= capacity + kv::kStderrWaitingBytes + floodLine(0).size() + 1,
                 qPrintable(QString::number(received.floodBytes)));
    }
    tutor.write("go on\n");
    QVERIFY(tutor.waitForBytesWritten(kvtest::kPatienceMs));
    if (reader == Reader::ReadsAsTheTutorEnds) {
        // The tutor has said its last line and waits at its end, its main thread asleep
        // on the writer, before the reader reads again.
        QVERIFY(tutor.canReadLine() || tutor.waitForReadyRead(kvtest::kPatienceMs));
        QCOMPARE(tutor.readLine(), QByteArray("ending\n"));
        const QString wchan = QStringLiteral("/proc/%1/wchan").arg(tutor.processId());
        QVERIFY(QTest::qWaitFor(
            [&] {
                QFile file(wchan);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("futex");
            },
            kvtest::kPatienceMs));
    } else {
        QVERIFY(tutor.waitForFinished(kvtest::kPatienceMs));
    }
    read(true);
    ::close(end);
    QVERIFY(tutor.state() == QProcess::NotRunning || tutor.waitForFinished(kvtest::kPatienceMs));
    QCOMPARE(tutor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tutor.exitCode(), 0);
    const Received received(stream);
    QVERIFY2(received.others.isEmpty(), received.others.join("\n").constData());
    QVERIFY(received.inPlace);
    switch (reader) {
    case Reader::ReadsAgain: // the last line comes, itself
        QCOMPARE(received.next, kFloodLines + 1);
        QCOMPARE(received.counted, 0);
        break;
    case Reader::ReadsAsTheTutorEnds: // the last line comes, or is counted
        QVERIFY(received.accounts(kFloodLines + 1));
        break;
    case Reader::StaysStopped: // the tutor ended without it
        QVERIFY(!received.accounts(kFloodLines + 1));
        break;
    }
}

int main(int argc, char **argv)
{
    const bool child = argc > 1 && qstrcmp(argv[1], "--flood") == 0;
    return kv::runTutorApp(argc, argv, {}, [&](QApplication &) {
        if (child)
            return flood();
        TestStderrReader tc;
        QTEST_SET_MAIN_SOURCE_PATH
        return QTest::qExec(&tc, argc, argv);
    });
}

#include "test_stderrreader.moc"
