// The writer every line of the tutor's stderr goes through, on a pipe of the test's: a
// reader that has stopped holds no one who writes, lines past the bound are dropped and
// counted in their place once the reader reads again, and a reader that is gone ends
// nothing. The tutor itself, its main thread and its end, is watched in test_stderrreader.
#include "platform/stderrlines.h"
#include "testbase.h"

#include <QtTest>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <unistd.h>

namespace
{

// A pipe of one page whose reader has stopped: full, so that the next write waits.
struct StoppedPipe {
    int read = -1, write = -1;
    QByteArray filling; // what fills it, which the reader gets first

    bool open()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        if (::fcntl(write, F_SETPIPE_SZ, 4096) < 0 || ::fcntl(write, F_SETFL, O_NONBLOCK) != 0)
            return false;
        const QByteArray page(4096, 'p');
        for (ssize_t n; (n = ::write(write, page.constData(), size_t(page.size()))) > 0;)
            filling += page.left(int(n));
        // The writer's copy shares this open file: it must block as stderr does.
        return errno == EAGAIN && ::fcntl(write, F_SETFL, 0) == 0;
    }
    ~StoppedPipe()
    {
        for (int fd : {read, write})
            if (fd >= 0)
                ::close(fd);
    }
    // Reads while the writer writes; what came once all it had was written.
    QByteArray readAll(kv::LineWriter &writer)
    {
        QByteArray got;
        char buffer[4096];
        QElapsedTimer patience;
        patience.start();
        pollfd ready{read, POLLIN, 0};
        while (!patience.hasExpired(kvtest::kPatienceMs)) {
            const bool written = writer.flush(0);
            if (::poll(&ready, 1, 10) > 0) {
                const ssize_t n = ::read(read, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, int(n));
            } else if (written) {
                break;
            }
        }
        return got;
    }
};

// The flood's lines, 22 bytes each with the newline the writer adds.
QByteArray floodLine(int i)
{
    return QByteArray("line ") + QByteArray::number(i).rightJustified(3, '0') + " of the flood";
}

} // namespace

class TestLineWriter : public QObject
{
    Q_OBJECT
private slots:
    void aStoppedReaderDropsWhatPassesTheBound_data();
    void aStoppedReaderDropsWhatPassesTheBound();
    void aReaderGoneEndsNothing();
};

void TestLineWriter::aStoppedReaderDropsWhatPassesTheBound_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QByteArray>("count"); // the line said in place of those dropped
    QTest::newRow("within the bound") << 1000 << 10 << 10 << QByteArray();
    // Lines are taken while less than the bound waits: 45 lines wait 990 bytes.
    const QByteArray unread = "korvelin: stderr was not being read; ";
    QTest::newRow("one past the bound") << 1000 << 47 << 46 << unread + "1 line was dropped here";
    QTest::newRow("a flood") << 1000 << 500 << 46 << unread + "454 lines were dropped here";
    QTest::newRow("a bound smaller than a line") << 5 << 3 << 1 << unread + "2 lines were dropped here";
}

// The lines are written from a thread of the test's, so that a writer that waits for
// the reader fails the test instead of holding it: it has a generous limit to return.
void TestLineWriter::aStoppedReaderDropsWhatPassesTheBound()
{
    QFETCH(int, bound);
    QFETCH(int, lines);
    QFETCH(int, kept);
    QFETCH(QByteArray, count);
    StoppedPipe pipe;
    QVERIFY(pipe.open());
    kv::LineWriter writer(pipe.write, bound);
    std::future<void> flood = std::async(std::launch::async, [&] {
        for (int i = 0; i < lines; ++i)
            writer.write(floodLine(i));
    });
    const bool returned = flood.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!returned) {
        while (flood.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            pipe.readAll(writer);
        QFAIL("a write waited for the stopped reader");
    }
    QVERIFY(!writer.flush(20));

    // The reader reads again: the lines that waited, then the count in place of the rest,
    // and what comes after.
    QByteArray expected = pipe.filling;
    for (int i = 0; i < kept; ++i)
        expected += floodLine(i) + '\n';
    if (!count.isEmpty())
        expected += count + '\n';
    QCOMPARE(pipe.readAll(writer), expected);
    writer.write("after");
    QCOMPARE(pipe.readAll(writer), QByteArray("after\n"));
    QVERIFY(writer.flush(kvtest::kPatienceMs));
}

// A reader that closes its end fails the writes: the tutor goes on (no SIGPIPE ends it)
// and nothing waits.
void TestLineWriter::aReaderGoneEndsNothing()
{
    StoppedPipe pipe;
    QVERIFY(pipe.open());
    ::close(pipe.read);
    pipe.read = -1;
    kv::LineWriter writer(pipe.write, 1000);
    for (int i = 0; i < 10; ++i)
        writer.write(floodLine(i));
    QVERIFY(writer.flush(kvtest::kPatienceMs));
}

QTEST_GUILESS_MAIN(TestLineWriter)
#include "test_linewriter.moc"
