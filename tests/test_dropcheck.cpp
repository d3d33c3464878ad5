// The drag checks decide, on every move of a drag over the backdrop, whether the web
// engine may be given a file: only regular files that are pictures by name and content,
// whose headers keep every frame and all frames together within the limit. A pipe must
// not be opened for reading (that blocks), a small file that promises gigabytes must be
// refused, and the answer must follow the file when it changes.
#include "web/backdropdrops.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/types.h>

namespace
{

void le16(QByteArray &b, quint32 v)
{
    b.append(char(v)).append(char(v >> 8));
}
void le32(QByteArray &b, quint32 v)
{
    b.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24));
}
void be32(QByteArray &b, quint32 v)
{
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

QByteArray pngChunk(const char *type, const QByteArray &payload)
{
    QByteArray c;
    be32(c, quint32(payload.size()));
    c += QByteArray(type, 4) + payload;
    be32(c, 0); // the checks go by the headers, not the checksums
    return c;
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray png(quint32 w, quint32 h)
{
    QByteArray ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr.append("\x08\x06\0\0\0", 5);
    return kPngSignature + pngChunk("IHDR", ihdr) + pngChunk("IDAT", QByteArray(12, 'x')) +
           pngChunk("IEND", {});
}

QByteArray jpegWithPadding(int segments)
{
    QByteArray b("\xff\xd8", 2);
    for (int i = 0; i < segments; ++i)
        b += QByteArray("\xff\xe1\x01\x02", 4) + QByteArray(256, 'p');
    return b +
           QByteArray("\xff\xff\xff\xc0\x00\x11\x08\x01\xe0\x02\x80\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00"
                      "\xff\xd9",
                      23);
}

QByteArray gif(quint32 screenW, quint32 screenH, quint32 frameW, quint32 frameH, int frames, int dataBytes)
{
    QByteArray b("GIF89a");
    le16(b, screenW);
    le16(b, screenH);
    b.append("\0\0\0", 3);
    for (int f = 0; f < frames; ++f) {
        b.append(char(0x2c));
        le32(b, 0);
        le16(b, frameW);
        le16(b, frameH);
        b.append("\0\2", 2);
        for (int left = dataBytes; left > 0; left -= 255) {
            const int n = std::min(left, 255);
            b.append(char(n)).append(QByteArray(n, 'g'));
        }
        b.append('\0');
    }
    return b.append(char(0x3b));
}

QByteArray icon(const QByteArray &entry)
{
    QByteArray b;
    le16(b, 0);
    le16(b, 1);
    le16(b, 1);
    b.append("\x10\x10\0\0", 4);
    le16(b, 1);
    le16(b, 32);
    le32(b, quint32(entry.size()));
    le32(b, 22);
    return b + entry;
}

QByteArray iconBitmap()
{
    QByteArray d;
    le32(d, 40);
    le32(d, 16);
    le32(d, 32);
    le16(d, 1);
    le16(d, 32);
    return d + QByteArray(24 + 16 * 16 * 4 + 64, '\0');
}

QByteArray webpLossless(quint32 w, quint32 h)
{
    QByteArray chunk("VP8L");
    le32(chunk, 10);
    chunk.append('\x2f');
    le32(chunk, (w - 1) | (h - 1) << 14);
    chunk += QByteArray(5, '\0');
    QByteArray b("RIFF");
    le32(b, quint32(4 + chunk.size()));
    return b + "WEBP" + chunk;
}

} // namespace

class TestDropCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pictureFiles_data();
    void pictureFiles();
    void specialFilesAreRefused();
    void verdictFollowsTheFile();
    void droppedPictureTakesTheFirstDroppable();
    void aDragIsJudgedOnce();
    void aDragLooksAtItsFirstFiles();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void TestDropCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestDropCheck::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestDropCheck::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("droppable");
    QTest::newRow("png") << "picture.png" << png(640, 480) << true;
    QTest::newRow("png 20000x20000") << "huge.png" << png(20000, 20000) << false;
    QTest::newRow("jpeg padded with markers") << "padded.jpg" << jpegWithPadding(200) << true;
    QTest::newRow("gif") << "small.gif" << gif(20, 10, 20, 10, 3, 40) << true;
    QTest::newRow("gif lying: 1x1 screen, 20000x20000 frame")
        << "lying.gif" << gif(1, 1, 20000, 20000, 1, 4000) << false;
    QTest::newRow("gif 100 frames of 5656x5656")
        << "animated.gif" << gif(5656, 5656, 5656, 5656, 100, 20) << false;
    QTest::newRow("icon with a bitmap") << "bitmap.ico" << icon(iconBitmap()) << true;
    QTest::newRow("icon of 62 bytes: a PNG cut short") << "short.ico" << icon(png(16, 16).left(40)) << false;
    QTest::newRow("webp") << "picture.webp" << webpLossless(300, 200) << true;
    QTest::newRow("webp 16384x16384") << "huge.webp" << webpLossless(16384, 16384) << false;
    QTest::newRow("png named as text") << "picture.txt" << png(64, 64) << false;
    QTest::newRow("text named as png") << "words.png" << QByteArray("not a picture at all") << false;
    QTest::newRow("svg") << "drawing.svg" << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") << false;
    QTest::newRow("png cut short") << "cut.png" << png(64, 64).left(30) << false;
    QTest::newRow("empty png") << "empty.png" << QByteArray() << false;
}

void TestDropCheck::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());
    QTEST(kv::isDroppablePicture(path), "droppable");
    QTEST(kv::isDroppablePicture(path), "droppable"); // as the moves of a drag ask again
}

void TestDropCheck::specialFilesAreRefused()
{
    const QString picture = write("target.png", png(64, 64));
    const QString huge = write("target-huge.png", png(20000, 20000));
    QVERIFY(kv::isDroppablePicture(picture));

    // A pipe opened for reading waits for a writer: it must not even be opened.
    const QString pipe = m_dir.filePath("pipe.png");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!kv::isDroppablePicture(pipe));

    const QString folder = m_dir.filePath("folder.png");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!kv::isDroppablePicture(folder));

    // A link is judged by what it points at.
    const QString link = m_dir.filePath("link.png"), hugeLink = m_dir.filePath("link-huge.png");
    QVERIFY(QFile::link(picture, link));
    QVERIFY(QFile::link(huge, hugeLink));
    QVERIFY(kv::isDroppablePicture(link));
    QVERIFY(!kv::isDroppablePicture(hugeLink));
    const QString dangling = m_dir.filePath("dangling.png");
    QVERIFY(QFile::link(m_dir.filePath("nothing.png"), dangling));
    QVERIFY(!kv::isDroppablePicture(dangling));

    QVERIFY(!kv::isDroppablePicture(m_dir.filePath("missing.png")));
    QVERIFY(!kv::isDroppablePicture(QString()));
    QVERIFY(!kv::isDroppablePicture("/dev/zero"));
}

void TestDropCheck::verdictFollowsTheFile()
{
    const QString path = write("changing.png", png(640, 480));
    QVERIFY(kv::isDroppablePicture(path));

    // Rewritten in place to the same size: its modification time tells.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
    QCOMPARE(file.write(png(20000, 20000)), png(640, 480).size());
    QVERIFY(file.setFileTime(written.addSecs(1), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!kv::isDroppablePicture(path));

    // Replaced by another file under the same name.
    const QString other = write("replacement.png", png(64, 64));
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    QVERIFY(kv::isDroppablePicture(path));

    // Grown past the byte limit: refused by its size without reading it.
    QVERIFY(QFile::resize(path, kv::kMaxDroppedBytes + 1));
    QVERIFY(!kv::isDroppablePicture(path));
}

void TestDropCheck::droppedPictureTakesTheFirstDroppable()
{
    const QString pipe = m_dir.filePath("first-pipe.gif");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString lying = write("first-lying.gif", gif(1, 1, 20000, 20000, 1, 4000));
    const QString good = write("first-good.webp", webpLossless(30, 20));
    QUrl onThisHost = QUrl::fromLocalFile(good);
    onThisHost.setHost("thishost");
    const QList<QUrl> urls{QUrl::fromLocalFile(m_dir.path()), QUrl::fromLocalFile(pipe),
                           QUrl::fromLocalFile(lying), onThisHost};
    QCOMPARE(kv::droppedPicture(urls, "thishost"), QUrl::fromLocalFile(good));
    QCOMPARE(kv::droppedPicture(urls, "otherhost"), QUrl());
    QCOMPARE(kv::droppedPicture(urls.mid(0, 3), "thishost"), QUrl());
}

// A drag of many links to one large GIF that is refused only at its end: judging them
// all costs one walk of a picture at most, and every later move of the same drag, or its
// coming back, costs nothing until a file changes.
void TestDropCheck::aDragIsJudgedOnce()
{
    const qint64 size = 24 * 1024 * 1024;
    QByteArray data = gif(16, 16, 16, 16, 1, 0);
    data.chop(2); // the frame's end and the trailer: its data runs on to the end
    QByteArray blocks;
    for (int i = 0; i < 4096; ++i)
        blocks.append(char(255)).append(QByteArray(255, 'g'));
    while (data.size() + blocks.size() <= size)
        data += blocks;
    const QString target = write("unending.gif", data);
    QVERIFY(!target.isEmpty());
    QList<QUrl> urls;
    for (int i = 0; i < 70; ++i) {
        const QString link = m_dir.filePath(QString("unending-%1.gif").arg(i));
        QVERIFY(QFile::link(target, link));
        urls << QUrl::fromLocalFile(link);
    }
    kv::PictureWork spent;
    QCOMPARE(kv::droppedPicture(urls, QString(), &spent), QUrl());
    QVERIFY2(spent.bytes >= size && spent.bytes <= kv::kDragWork.bytes, QByteArray::number(spent.bytes));
    QVERIFY(spent.reads <= kv::kDragWork.reads && spent.steps <= kv::kDragWork.steps);

    for (int move = 0; move < 3; ++move) {
        QCOMPARE(kv::droppedPicture(urls, QString(), &spent), QUrl());
        QCOMPARE(spent.bytes + spent.reads + spent.steps, qint64(0));
    }

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(1),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(kv::droppedPicture(urls, QString(), &spent), QUrl());
    QVERIFY(spent.bytes >= size);
}

void TestDropCheck::aDragLooksAtItsFirstFiles()
{
    const QString good = write("later.png", png(64, 64));
    QList<QUrl> urls;
    for (int i = 0; i < 15; ++i)
        urls << QUrl::fromLocalFile(write(QString("words-%1.txt").arg(i), "words"));
    QCOMPARE(kv::droppedPicture(urls + QList<QUrl>{QUrl::fromLocalFile(good)}, QString()),
             QUrl::fromLocalFile(good));
    urls << QUrl::fromLocalFile(write("words-15.txt", "words"));
    QCOMPARE(kv::droppedPicture(urls + QList<QUrl>{QUrl::fromLocalFile(good)}, QString()), QUrl());
}

QTEST_GUILESS_MAIN(TestDropCheck)
#include "test_dropcheck.moc"
