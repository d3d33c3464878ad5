// The program's own artwork: every picture of the resources at its size, the
// animations that are played as movies, and the symbol font behind the arrow captions.
#include "platform/fonts.h"
#include "testbase.h"

#include <QDirIterator>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>

namespace
{

const QString kPrefix = QStringLiteral(":/new/prefix1/");
const QString kOwnFamily = QStringLiteral("Korvelin Symbols");

enum Kind { Still, Movie };
enum Alpha { Opaque, Transparent, Either };

struct Picture {
    const char *file;
    int w, h;
    Kind kind;   // Movie: some label or key plays it with a QMovie
    Alpha alpha; // what the picture must be where it says so
};

// Sizes are the ones the pictures are drawn for: their own where the form or the
// decorations name one, otherwise the size of the label that shows them.
const Picture kPictures[] = {
    {"viDown.png", 144, 90, Still, Opaque},
    {"viMiddle.png", 144, 90, Still, Opaque},
    {"viUp.png", 144, 90, Still, Opaque},
    {"jalebiYum.png", 75, 52, Still, Transparent},
    {"arrow2.png", 51, 68, Still, Transparent},
    {"blank.gif", 1, 1, Still, Transparent},
    {"india.gif", 37, 25, Movie, Either},
    {"english.gif", 37, 25, Movie, Either},
    {"setForward.gif", 44, 23, Movie, Either},
    {"setBack.gif", 44, 23, Movie, Either},
    {"swap.png", 26, 26, Still, Either},
    {"extreme1.png", 213, 35, Still, Either},
    {"transparent_text_effectCov.png", 193, 30, Still, Either},
    {"dragDrop.png", 1017, 169, Still, Either},
    {"youGottaBeKidding.png", 1889, 171, Still, Either},
    {"mainSmall.png", 784, 473, Still, Opaque},
    {"dragAndDrop800.png", 800, 483, Still, Opaque},
    // The rich texts of the Instructions window: parts of the main window in a state.
    {"start1.png", 430, 155, Still, Opaque},
    {"start2.png", 187, 116, Still, Opaque},
    {"start3.png", 212, 116, Still, Opaque},
    {"start4.png", 135, 116, Still, Opaque},
    {"gamePlay.png", 236, 132, Still, Opaque},
    {"grayedOut.png", 432, 93, Still, Opaque},
    {"scoreboard.png", 187, 210, Still, Opaque},
    {"shiftAlt11.png", 170, 49, Still, Opaque},
    {"currentGame.png", 155, 121, Still, Opaque},
    {"animation.png", 95, 84, Still, Opaque},
    {"sof.png", 212, 116, Still, Opaque},
    {"strick.png", 212, 116, Still, Opaque},
    {"options.png", 217, 206, Still, Opaque},
    {"insRight.png", 119, 141, Still, Opaque},
    {"insLeft.png", 119, 144, Still, Opaque},
    {"quit.png", 119, 49, Still, Opaque},
    {"help.png", 119, 49, Still, Opaque},
    {"cantFindIt.png", 135, 116, Still, Opaque},
    {"colorMatching1.png", 360, 246, Still, Opaque},
    {"colorMatching2.png", 360, 246, Still, Opaque},
    {"colorMatching3.png", 360, 246, Still, Opaque},
    {"colorMatching4.png", 360, 246, Still, Opaque},
    {"colorMatching5.png", 360, 246, Still, Opaque},
    {"multiCharacters.png", 784, 400, Still, Opaque},
    {"jalebiHighlight800.png", 800, 387, Still, Opaque},
    {"alt.png", 800, 301, Still, Opaque},
    {"shift.png", 800, 301, Still, Opaque},
    {"shiftAlt.png", 800, 301, Still, Opaque},
    {"swirl1.gif", 100, 100, Movie, Either},
    {"kittyWalk.gif", 100, 46, Movie, Either},
    {"pulsingLight.gif", 160, 160, Movie, Either},
    {"pulsingLight25x25.png", 25, 25, Still, Either},
    {"snowSmall.gif", 84, 54, Movie, Either},
    {"snow.gif", 531, 341, Movie, Either},
    {"rain.gif", 80, 60, Movie, Either},
    {"rain25x25.png", 25, 25, Still, Either},
    {"candle.gif", 29, 30, Movie, Either},
    {"candle.png", 25, 25, Still, Either},
    {"discoBallSmall.gif", 73, 54, Movie, Either},
    {"discoBallBig.gif", 400, 300, Movie, Either},
    {"animatedLotus.gif", 224, 298, Movie, Either},
    {"animatedLotusSmall.gif", 40, 54, Movie, Either},
    {"bouncingSheep.gif", 25, 30, Still, Either},
    {"bouncingSheepSmall.gif", 34, 54, Movie, Either},
    {"bouncingSheepBig.gif", 187, 300, Movie, Either},
    {"marbleTransparent.gif", 130, 130, Movie, Transparent},
    {"lotusRays.gif", 340, 255, Movie, Either},
    {"lakshmi.gif", 450, 332, Movie, Either},
    {"lakshmiSmall.gif", 73, 54, Movie, Either},
    {"glassSwirl.gif", 400, 400, Movie, Either},
    {"glassSwirlSmall.gif", 54, 54, Movie, Either},
    {"tunnel.gif", 640, 640, Movie, Either},
    {"tunnelSmall.gif", 54, 54, Movie, Either},
    {"vortex.gif", 320, 240, Movie, Either},
    {"vortexSmall.gif", 72, 54, Movie, Either},
    {"twist.gif", 320, 320, Movie, Either},
    {"twistSmall.gif", 54, 54, Movie, Either},
};

// The program carries no picture that nothing names; none is excused here.
const QStringList kUnusedOnPurpose{};

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Filled columns at the left and right end of a glyph drawn large.
QPair<int, int> endColumns(const QPainterPath &glyph)
{
    QImage img(220, 220, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        const QRectF box = glyph.boundingRect();
        p.scale(200 / box.width(), 200 / box.width());
        p.translate(-box.left(), -box.top());
        p.fillPath(glyph, Qt::black);
    }
    int left = 0, right = 0;
    for (int y = 0; y < img.height(); ++y) {
        left += qAlpha(img.pixel(2, y)) > 128;
        right += qAlpha(img.pixel(197, y)) > 128;
    }
    return {left, right};
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT
private slots:
    void resourceListHoldsExactlyThePictures();
    void pictureLoadsAtItsSize_data();
    void pictureLoadsAtItsSize();
    void everyPictureIsUsed();
    void symbolFamiliesResolveToOwnFont_data();
    void symbolFamiliesResolveToOwnFont();
    void arrowsPointTheirWay();
    void desktopIconIsTheWindowIcon_data();
    void desktopIconIsTheWindowIcon();
};

void TestArtwork::resourceListHoldsExactlyThePictures()
{
    QStringList expected;
    for (const Picture &p : kPictures)
        expected << QString::fromLatin1(p.file);
    expected.sort();
    QStringList listed = QDir(kPrefix).entryList(QDir::Files);
    listed.sort();
    QCOMPARE(listed, expected);
}

void TestArtwork::pictureLoadsAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("alpha");
    for (const Picture &p : kPictures)
        QTest::newRow(p.file) << kPrefix + QString::fromLatin1(p.file) << QSize(p.w, p.h) << int(p.kind)
                              << int(p.alpha);
}

void TestArtwork::pictureLoadsAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, kind);
    QFETCH(int, alpha);

    QImageReader reader(path);
    const QImage first = reader.read();
    QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(first.size(), size);
    QCOMPARE(QPixmap(path).size(), size);

    if (alpha == Transparent) {
        // The corner lies outside every drawn shape and must show what is behind.
        QVERIFY(first.hasAlphaChannel());
        QCOMPARE(qAlpha(first.pixel(0, 0)), 0);
    } else if (alpha == Opaque) {
        QVERIFY(!first.hasAlphaChannel());
    }

    if (kind == Movie) {
        QImageReader frames(path);
        QVERIFY2(frames.imageCount() > 1, "a movie needs more than one frame");
        QCOMPARE(frames.loopCount(), -1); // loops for ever
        QMovie movie(path);
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
        // Played through, the frames show a change, each at the full size.
        int changed = 0;
        for (int i = 0; i < movie.frameCount(); ++i) {
            QVERIFY(movie.jumpToNextFrame());
            QCOMPARE(movie.currentImage().size(), size);
            changed += movie.currentImage() != first;
        }
        QVERIFY(changed > 0);
    }
}

void TestArtwork::everyPictureIsUsed()
{
    // The program names a picture in its code, its window forms or the tables the
    // main form is generated from; the generated form holds what the generator adds.
    const QString src = QFINDTESTDATA("../src");
    QVERIFY(!src.isEmpty());
    QString text;
    QDirIterator it(src, {"*.cpp", "*.h", "*.py", "*.ui", "*.txt", "*.html"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        text += readAll(it.next());
    const QString generatedForm = readAll(QCoreApplication::applicationDirPath() + "/gen/korvelin.ui");
    QVERIFY(!generatedForm.isEmpty());
    text += generatedForm;

    QStringList unused;
    for (const QString &file : QDir(kPrefix).entryList(QDir::Files)) {
        const QRegularExpression named("(?<![A-Za-z0-9_])" + QRegularExpression::escape(file));
        if (!named.match(text).hasMatch() && !kUnusedOnPurpose.contains(file))
            unused << file;
    }
    QVERIFY2(unused.isEmpty(), qPrintable("pictures nothing names: " + unused.join(", ")));
}

void TestArtwork::symbolFamiliesResolveToOwnFont_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("caption");
    // The sheets and captions as the forms write them.
    QTest::newRow("forward and reverse buttons") << "font: 18pt \"Wingdings 3\";"
                                                 << "[Z";
    QTest::newRow("demo arrow") << "font: 58pt \"Wingdings 3\";\ncolor: red;"
                                << "_";
    QTest::newRow("random buttons") << "font: 16pt \"Webdings \";"
                                    << "sq";
    QTest::newRow("mouse sign")
        << "color: rgb(0, 0, 0);\nfont: 22pt \"Wingdings\";\n\ncolor: rgb(255, 85, 0);\n"
        << "8";
    // QFont drops the trailing blank; the bare names must resolve as well.
    QTest::newRow("Webdings without blank") << "font: 16pt \"Webdings\";"
                                            << "sq";
}

void TestArtwork::symbolFamiliesResolveToOwnFont()
{
    QFETCH(QString, sheet);
    QFETCH(QString, caption);

    QLabel label(caption);
    label.setStyleSheet(sheet);
    label.ensurePolished();
    QCOMPARE(QFontInfo(label.font()).family(), kOwnFamily);

    // The label draws each caption character with the glyph of the font file.
    const QRawFont raw = QRawFont::fromFont(label.font());
    const QRawFont own(QString::fromLatin1(kv::kSymbolFontFile), raw.pixelSize());
    QVERIFY(own.isValid());
    for (const QChar ch : caption) {
        QVERIFY2(raw.supportsCharacter(ch), qPrintable(QString(ch)));
        const QVector<quint32> glyphs = raw.glyphIndexesForString(QString(ch));
        const QVector<quint32> ownGlyphs = own.glyphIndexesForString(QString(ch));
        QCOMPARE(glyphs.size(), 1);
        QCOMPARE(glyphs, ownGlyphs);
        const QRectF drawn = raw.pathForGlyph(glyphs[0]).boundingRect();
        const QRectF designed = own.pathForGlyph(ownGlyphs[0]).boundingRect();
        QVERIFY2(!drawn.isEmpty(), qPrintable(QString(ch)));
        QVERIFY2(qAbs(drawn.width() - designed.width()) < 0.5 &&
                     qAbs(drawn.height() - designed.height()) < 0.5,
                 qPrintable(QString(ch)));
    }
}

void TestArtwork::arrowsPointTheirWay()
{
    QRawFont raw(QString::fromLatin1(kv::kSymbolFontFile), 100);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), kOwnFamily);
    // An arrow's tip is a point, its tail the full width of the shaft.
    const struct {
        char ch;
        bool right;
    } arrows[] = {{'[', true}, {'Z', false}, {'_', true}};
    for (const auto &a : arrows) {
        const QVector<quint32> g = raw.glyphIndexesForString(QString(QChar(a.ch)));
        const QPair<int, int> ends = endColumns(raw.pathForGlyph(g[0]));
        const int tip = a.right ? ends.second : ends.first;
        const int tail = a.right ? ends.first : ends.second;
        QVERIFY2(tip * 4 < tail,
                 qPrintable(QStringLiteral("%1: tip %2, tail %3").arg(a.ch).arg(tip).arg(tail)));
    }
}

void TestArtwork::desktopIconIsTheWindowIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString("%1x%1").arg(size))) << size;
}

// The installed icons show the window icon, the flag of its first frame, on a square
// that is see-through around it.
void TestArtwork::desktopIconIsTheWindowIcon()
{
    QFETCH(int, size);
    const QString path =
        QFINDTESTDATA(QString("../resources/icons/%1x%1/apps/org.korvelin.Tutor.png").arg(size));
    QVERIFY2(!path.isEmpty(), "icon missing");
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);

    QRect drawn;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (qAlpha(icon.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
    QVERIFY(drawn.width() >= size * 3 / 4);
    const QImage window = QImage(kPrefix + "india.gif").convertToFormat(QImage::Format_ARGB32);
    const QImage flag =
        icon.copy(drawn).scaled(window.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Colour by colour, on the rows the wave leaves inside the flag at every size.
    double difference = 0;
    int compared = 0;
    for (int y = 6; y < window.height() - 6; ++y) {
        for (int x = 2; x < window.width() - 2; ++x) {
            const QRgb a = window.pixel(x, y), b = flag.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            ++compared;
        }
    }
    const double mean = difference / (3 * compared);
    QVERIFY2(mean < (size < 32 ? 40 : 25), qPrintable(QString("mean difference %1").arg(mean)));
}

KV_TEST_MAIN(TestArtwork)
#include "test_artwork.moc"
