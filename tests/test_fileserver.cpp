// The tutor hands the web helper local files as bytes: it opens them itself, takes only
// regular files within the picture limit, streams them in chunks while the helper's
// pipe has room, and never serves more than a few at once.
#include "core/picturecheck.h"
#include "testbase.h"
#include "web/fileserver.h"
#include "web/webprotocol.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using kv::webproto::ToHelper;

// What the server sent, message by message: FileChunk as "chunk <request> <size>",
// FileEnd as "end <request> <ok>".
struct Sink {
    QStringList sent;
    QByteArray bytes; // the chunks' bytes, in order, when kept
    bool keepsBytes = false;
    qint64 backlog = 0;
    bool counts = true; // whether what is sent adds to the backlog

    void take(const QByteArray &message)
    {
        kv::webproto::MessageReader reader([](quint8) { return quint32(1 << 20); });
        reader.append(message.constData(), message.size());
        kv::webproto::Body whole;
        QVERIFY(reader.next(whole) == kv::webproto::MessageReader::Next::Message && reader.pending() == 0);
        QDataStream in(QByteArray(whole.data, whole.size));
        in.setVersion(kv::webproto::kStreamVersion);
        quint8 kind = 0;
        quint32 request = 0;
        in >> kind >> request;
        if (ToHelper(kind) == ToHelper::FileChunk) {
            QByteArray chunk;
            in >> chunk;
            sent << QStringLiteral("chunk %1 %2").arg(request).arg(chunk.size());
            if (keepsBytes)
                bytes += chunk;
        } else {
            bool ok = false;
            in >> ok;
            sent << QStringLiteral("end %1 %2").arg(request).arg(ok);
        }
        QVERIFY(in.status() == QDataStream::Ok && in.atEnd());
        if (counts)
            backlog += message.size();
    }
};

kv::FileServer serverFor(Sink &sink)
{
    return kv::FileServer([&sink](const QByteArray &m) { sink.take(m); }, [&sink] { return sink.backlog; });
}

// Serves the file at path as the learner loaded it just now.
void serveAsLoaded(kv::FileServer &server, quint32 request, const QString &path)
{
    server.serve(request, path, kv::fileIdAt(path));
}

QByteArray pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + i / 251);
    return data;
}

} // namespace

class TestFileServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void onlyRegularFilesWithinTheLimitAreServed_data();
    void onlyRegularFilesWithinTheLimitAreServed();
    void aFileComesInChunksWhileThePipeHasRoom();
    void filesTakeTurnsAndAFewAtOnce();
    void aCancelledFileStopsComing();
    void onlyTheFileLoadedIsServed_data();
    void onlyTheFileLoadedIsServed();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestFileServer::onlyRegularFilesWithinTheLimitAreServed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("sent");
    QVERIFY(kvtest::writeFile(path("small.html"), "<p>small</p>"));
    QVERIFY(kvtest::writeFile(path("empty.html"), ""));
    QVERIFY(::mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600) == 0);
    QVERIFY(QDir(m_dir.path()).mkdir("folder.html"));
    QFile huge(path("huge.png"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(kv::kMaxPictureBytes + 1));
    QFile largest(path("largest.png"));
    QVERIFY(largest.open(QIODevice::WriteOnly) && largest.resize(kv::kMaxPictureBytes));
    QTest::newRow("small") << "small.html" << QStringList{"chunk 7 12", "end 7 1"};
    QTest::newRow("empty") << "empty.html" << QStringList{"end 7 1"};
    QTest::newRow("missing") << "missing.html" << QStringList{"end 7 0"};
    QTest::newRow("named pipe") << "pipe.html" << QStringList{"end 7 0"};
    QTest::newRow("folder") << "folder.html" << QStringList{"end 7 0"};
    QTest::newRow("past the limit") << "huge.png" << QStringList{"end 7 0"};
    QTest::newRow("device") << "/dev/zero" << QStringList{"end 7 0"};
    QTest::newRow("no path") << "" << QStringList{"end 7 0"};
    // Taken: it goes on once the helper has taken the first megabyte.
    const QString chunk = QStringLiteral("chunk 7 %1").arg(kv::webproto::kFileChunkBytes);
    QTest::newRow("at the limit") << "largest.png" << QStringList{chunk, chunk, chunk, chunk};
}

void TestFileServer::onlyRegularFilesWithinTheLimitAreServed()
{
    QFETCH(QString, name);
    QFETCH(QStringList, sent);
    Sink sink;
    kv::FileServer server = serverFor(sink);
    serveAsLoaded(server, 7, name.isEmpty() || name.startsWith('/') ? name : path(name));
    QCOMPARE(sink.sent, sent);
    QCOMPARE(server.serving(7), !sent.last().startsWith("end"));
}

// The server holds a chunk at most: what it sends waits in the helper's pipe, and past
// the backlog it waits for the helper to take some.
void TestFileServer::aFileComesInChunksWhileThePipeHasRoom()
{
    constexpr int kChunk = kv::webproto::kFileChunkBytes;
    const QByteArray data = pattern(6 * kChunk + 1000);
    QVERIFY(kvtest::writeFile(path("page.html"), data));
    Sink sink;
    sink.keepsBytes = true;
    kv::FileServer server = serverFor(sink);
    serveAsLoaded(server, 1, path("page.html"));
    // Four chunks bring the backlog to the limit.
    QCOMPARE(sink.sent,
             QStringList({"chunk 1 262144", "chunk 1 262144", "chunk 1 262144", "chunk 1 262144"}));
    QVERIFY(server.serving(1));
    server.pump();
    QCOMPARE(sink.sent.size(), 4);
    sink.backlog -= 2 * kChunk; // the helper took two
    server.pump();
    QCOMPARE(sink.sent.size(), 6);
    sink.backlog = 0;
    server.pump();
    QCOMPARE(sink.sent.mid(6), QStringList({"chunk 1 1000", "end 1 1"}));
    QCOMPARE(sink.bytes, data);
    QVERIFY(!server.serving(1));
}

void TestFileServer::filesTakeTurnsAndAFewAtOnce()
{
    constexpr int kChunk = kv::webproto::kFileChunkBytes;
    Sink sink;
    sink.backlog = kv::FileServer::kMaxBacklog; // the helper takes nothing yet
    kv::FileServer server = serverFor(sink);
    for (quint32 request = 1; request <= quint32(kv::webproto::kMaxFileReads); ++request) {
        QVERIFY(kvtest::writeFile(path(QStringLiteral("f%1.png").arg(request)), pattern(kChunk + 10)));
        serveAsLoaded(server, request, path(QStringLiteral("f%1.png").arg(request)));
        if (request == 1) {
            // A number in use is refused, and the file of that number goes on.
            serveAsLoaded(server, 1, path("f1.png"));
            QCOMPARE(sink.sent, QStringList({"end 1 0"}));
            sink.sent.clear();
            QVERIFY(server.serving(1));
        }
    }
    QCOMPARE(sink.sent, QStringList());
    // One more than the limit is refused at once.
    serveAsLoaded(server, 9, path("f1.png"));
    QCOMPARE(sink.sent, QStringList({"end 9 0"}));
    sink.sent.clear();
    sink.counts = false;
    sink.backlog = 0;
    server.pump();
    QCOMPARE(sink.sent, QStringList({"chunk 1 262144", "chunk 2 262144", "chunk 3 262144", "chunk 4 262144",
                                     "chunk 1 10", "end 1 1", "chunk 2 10", "end 2 1", "chunk 3 10",
                                     "end 3 1", "chunk 4 10", "end 4 1"}));
}

namespace
{
int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}
} // namespace

// A file the helper no longer wants stops after what was sent: no more chunks, no end,
// and nothing of it held. A cancel of a request that ended, or was never made, changes
// nothing.
void TestFileServer::aCancelledFileStopsComing()
{
    constexpr int kChunk = kv::webproto::kFileChunkBytes;
    QVERIFY(kvtest::writeFile(path("large.html"), pattern(8 * kChunk)));
    QVERIFY(kvtest::writeFile(path("small.png"), pattern(10)));
    Sink sink;
    sink.backlog = kv::FileServer::kMaxBacklog - 1; // room for one chunk
    kv::FileServer server = serverFor(sink);
    const int descriptors = openDescriptors();
    serveAsLoaded(server, 1, path("large.html"));
    QCOMPARE(sink.sent, QStringList({"chunk 1 262144"}));
    QCOMPARE(openDescriptors(), descriptors + 1);
    server.cancel(1);
    QVERIFY(!server.serving(1));
    QCOMPARE(server.served(), 0);
    QCOMPARE(openDescriptors(), descriptors);
    sink.backlog = 0;
    server.pump();
    QCOMPARE(sink.sent, QStringList({"chunk 1 262144"}));
    QCOMPARE(server.bytesSent(), qint64(kChunk));

    serveAsLoaded(server, 2, path("small.png"));
    server.cancel(2);  // already ended
    server.cancel(1);  // already cancelled
    server.cancel(99); // never asked for
    QCOMPARE(sink.sent, QStringList({"chunk 1 262144", "chunk 2 10", "end 2 1"}));
    QCOMPARE(server.served(), 0);
    QCOMPARE(openDescriptors(), descriptors);
}

void TestFileServer::onlyTheFileLoadedIsServed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("unchanged") << "" << QStringList{"chunk 7 8", "end 7 1"};
    QTest::newRow("written anew in its place") << "write" << QStringList{"chunk 7 9", "end 7 1"};
    QTest::newRow("another file renamed over it") << "rename" << QStringList{"end 7 0"};
    QTest::newRow("a link to another file in its place") << "link" << QStringList{"end 7 0"};
    QTest::newRow("none there when loaded") << "create" << QStringList{"end 7 0"};
}

// The file served is the one the learner loaded: one put in its place since, though of
// the same name, is refused.
void TestFileServer::onlyTheFileLoadedIsServed()
{
    QFETCH(QString, change);
    QFETCH(QStringList, sent);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath("page.html"), other = dir.filePath("other.html");
    QVERIFY(kvtest::writeFile(other, "<p>other</p>"));
    if (change != "create")
        QVERIFY(kvtest::writeFile(page, "<p>1</p>"));
    const kv::FileId loaded = kv::fileIdAt(page);
    QCOMPARE(loaded.known, change != "create");
    if (change == "write" || change == "create") {
        QVERIFY(kvtest::writeFile(page, "<p>22</p>"));
    } else if (change == "rename") {
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(page).constData()) == 0);
    } else if (change == "link") {
        QVERIFY(QFile::remove(page));
        QVERIFY(QFile::link(other, page));
    }
    Sink sink;
    kv::FileServer server = serverFor(sink);
    server.serve(7, page, loaded);
    QCOMPARE(sink.sent, sent);
    QCOMPARE(server.served(), 0);
}

QTEST_GUILESS_MAIN(TestFileServer)
#include "test_fileserver.moc"
