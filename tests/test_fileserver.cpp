// The tutor hands the web helper local files as bytes: it opens them itself, takes only
// regular files within the picture limit, streams them in chunks while the helper's
// pipe has room, and never serves more than a few at once.
#include "core/picturecheck.h"
#include "testbase.h"
#include "web/fileserver.h"
#include "web/loadedfiles.h"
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
    server.serve(request, path, kv::FileId::heldAt(path));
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
    void aLoadedFileIsHeldWhileItsLoadIsKept();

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
    QTest::newRow("edited in place") << "write" << QStringList{"chunk 7 9", "end 7 1"};
    QTest::newRow("another file renamed over it") << "rename" << QStringList{"end 7 0"};
    QTest::newRow("a link to another file in its place") << "link" << QStringList{"end 7 0"};
    QTest::newRow("none there when loaded") << "create" << QStringList{"end 7 0"};
    // As an editor that removes the file before it saves, or a download under the same
    // name: ext4 gives the new file the number the removed one had.
    QTest::newRow("removed and written anew") << "remove" << QStringList{"end 7 0"};
    QTest::newRow("removed, written anew and loaded again")
        << "remove load" << QStringList{"chunk 7 9", "end 7 1"};
}

// The file served is the one the learner loaded: one put in its place since, though of
// the same name, is refused; loaded again, it is the one served.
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
    kv::FileId loaded = kv::FileId::heldAt(page);
    QCOMPARE(loaded.known(), change != "create");
    if (change == "write" || change == "create") {
        QVERIFY(kvtest::writeFile(page, "<p>22</p>"));
    } else if (change == "rename") {
        QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(page).constData()) == 0);
    } else if (change == "link") {
        QVERIFY(QFile::remove(page));
        QVERIFY(QFile::link(other, page));
    } else if (change.startsWith("remove")) {
        QVERIFY(QFile::remove(page));
        QVERIFY(kvtest::writeFile(page, "<p>22</p>"));
        if (change.endsWith("load"))
            loaded = kv::FileId::heldAt(page);
    }
    Sink sink;
    kv::FileServer server = serverFor(sink);
    server.serve(7, page, loaded);
    QCOMPARE(sink.sent, sent);
    QCOMPARE(server.served(), 0);
}

namespace
{
// What the descriptors this process holds in folder lead to.
QStringList heldIn(const QTemporaryDir &folder)
{
    QStringList held;
    const QString in = QDir(folder.path()).canonicalPath() + '/';
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        char link[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), link, sizeof link);
        const QString target = QFile::decodeName(QByteArray(link, int(qMax<ssize_t>(n, 0))));
        if (target.startsWith(in))
            held << target.mid(in.size());
    }
    held.sort();
    return held;
}

ino_t inodeOf(const QString &path)
{
    struct stat st;
    return kv::statPath(path, &st) ? st.st_ino : 0;
}
} // namespace

// The file a view loaded stays open while the view keeps its load, removed or not, so
// that the file system gives its number to no file made since. A view keeps the files of
// its last loads, each once, and closes the others; a mirror given a file shares it.
void TestFileServer::aLoadedFileIsHeldWhileItsLoadIsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString page = dir.filePath("page.html");
    const QUrl url = QUrl::fromLocalFile(page);
    QVERIFY(kvtest::writeFile(page, "<p>1</p>"));
    const int descriptors = openDescriptors();
    {
        kv::LoadedFiles view, mirror;
        view.remember({url, kv::FileId::heldAt(page)});
        QCOMPARE(heldIn(dir), QStringList{"page.html"});
        const ino_t loaded = inodeOf(page);
        QVERIFY(QFile::remove(page));
        QCOMPARE(heldIn(dir), QStringList{"page.html (deleted)"});
        QVERIFY(kvtest::writeFile(page, "<p>22</p>"));
        QVERIFY(inodeOf(page) != loaded);
        mirror.remember(*view.find(url));
        QCOMPARE(openDescriptors(), descriptors + 1);

        // Loaded again: the view holds the new file, the mirror still the one it was given.
        view.remember({url, kv::FileId::heldAt(page)});
        QCOMPARE(heldIn(dir), QStringList({"page.html", "page.html (deleted)"}));
        struct stat now;
        QVERIFY(kv::statPath(page, &now));
        QVERIFY(view.find(url)->seen.sameAs(now));
        QVERIFY(!mirror.find(url)->seen.sameAs(now));

        // Past the bound the view forgets the load it made longest ago, and closes it; a
        // file loaded again counts from its newest load.
        const auto load = [&](const QString &name) {
            const QString next = dir.filePath(name);
            QVERIFY(kvtest::writeFile(next, "<p>f</p>"));
            view.remember({QUrl::fromLocalFile(next), kv::FileId::heldAt(next)});
        };
        const auto has = [&](const QString &name) {
            return view.find(QUrl::fromLocalFile(dir.filePath(name)));
        };
        for (int i = 0; i < kv::LoadedFiles::kMaxFiles - 1; ++i)
            load(QStringLiteral("f%1.html").arg(i));
        QCOMPARE(view.size(), kv::LoadedFiles::kMaxFiles);
        view.remember({url, kv::FileId::heldAt(page)});
        load("last.html");
        QCOMPARE(view.size(), kv::LoadedFiles::kMaxFiles);
        QVERIFY(has("page.html") && !has("f0.html") && has("f1.html") && has("last.html"));
        QCOMPARE(openDescriptors(), descriptors + 1 + kv::LoadedFiles::kMaxFiles);
        for (int i = 0; i < kv::LoadedFiles::kMaxFiles - 1; ++i)
            load(QStringLiteral("g%1.html").arg(i));
        QVERIFY(!has("page.html") && has("last.html"));
        QCOMPARE(openDescriptors(), descriptors + 1 + kv::LoadedFiles::kMaxFiles);
        QVERIFY(!heldIn(dir).contains("page.html"));
        QVERIFY(heldIn(dir).contains("page.html (deleted)"));
    }
    QCOMPARE(openDescriptors(), descriptors);
}

QTEST_GUILESS_MAIN(TestFileServer)
#include "test_fileserver.moc"
