// Labels' text drawn from kept layouts: a label looks the same as one drawn by Qt alone,
// over a backdrop that shows every blended pixel, for the texts, fonts and alignments of
// the key tiles and those a kept layout must leave to Qt, through changes of its look;
// and a text shown again is not laid out again.
#include "platform/keptlayout.h"
#include "testbase.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

#include <functional>
#include <memory>

namespace
{

// A label on a gradient of its own, so that a glyph's edge blended differently shows.
struct Tile {
    QWidget backdrop;
    QLabel *label;

    Tile(const QString &text, const QString &sheet, Qt::Alignment align, bool kept)
        : label(new QLabel(&backdrop))
    {
        backdrop.resize(120, 90);
        backdrop.setObjectName("backdrop");
        backdrop.setStyleSheet("QWidget#backdrop { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, "
                               "stop: 0 #102030, stop: 0.5 #f0e070, stop: 1 #20a0ff); }");
        label->setGeometry(9, 7, 61, 57);
        label->setText(text);
        label->setStyleSheet(sheet);
        label->setAlignment(align);
        if (kept)
            kv::keepTextLayouts(label);
    }
    QImage grab() { return backdrop.grab().toImage(); }
};

const QString kTile = "background-color: transparent; color: white; border-width: 1px; border-color: black; "
                      "border-radius: 10px; font-family: Calibri; font-size: 20px;";

} // namespace

class TestKeptLayout : public QObject
{
    Q_OBJECT
private slots:
    void looksTheSame_data();
    void looksTheSame();
    void shownAgainIsNotLaidOutAgain();
    void aStyleOfItsOwnIsKept();
};

void TestKeptLayout::looksTheSame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("align");

    const int centre = Qt::AlignCenter;
    const QString letters = "font-family: 'Arial Unicode MS'; font-size: 18pt; color: rgb(255, 255, 127);";
    QTest::newRow("a letter") << QString::fromUtf8("\u0915") << kTile << centre;
    QTest::newRow("a conjunct") << QString::fromUtf8("\u0915\u094d\u0937") << letters << centre;
    QTest::newRow("a sign on a circle") << QString::fromUtf8("\u25cc\u093f") << letters << centre;
    QTest::newRow("with ZWJ") << QString::fromUtf8("\u0930\u094d\u200d") << letters << centre;
    QTest::newRow("a legend, top left")
        << "Shift" << kTile + " font-size: 9px;" << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("bottom right") << "Ctrl" << kTile << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("wider than the label") << QString::fromUtf8("\u0915\u0916\u0917\u0918\u0919\u091a")
                                          << letters + " font-size: 30pt;" << centre;
    QTest::newRow("taller than the label") << "Wg" << kTile + " font-size: 70px;" << centre;
    QTest::newRow("symbols") << QString::fromUtf8("\u0970 \u0964 \u20b9") << letters << centre;
    QTest::newRow("mixed with right to left") << QString::fromUtf8("a\u05d0\u05d1b") << kTile << centre;
    // Left to what Qt alone draws.
    QTest::newRow("two lines") << "Caps\nLock" << kTile + " font-size: 11px;" << centre;
    QTest::newRow("a mnemonic's ampersand") << "&Go" << kTile << centre;
    QTest::newRow("a tab") << "a\tb" << kTile << centre;
    QTest::newRow("a trailing blank") << "Alt " << kTile << centre;
}

void TestKeptLayout::looksTheSame()
{
    QFETCH(QString, text);
    QFETCH(QString, sheet);
    QFETCH(int, align);
    Tile plain(text, sheet, Qt::Alignment(align), false), kept(text, sheet, Qt::Alignment(align), true);
    const auto both = [&](const std::function<void(Tile &)> &change) {
        change(plain);
        change(kept);
    };
    QCOMPARE(kept.grab(), plain.grab());
    QCOMPARE(kept.grab(), plain.grab()); // drawn from the kept layout this time
    both([](Tile &t) { t.label->setStyleSheet(t.label->styleSheet() + " color: rgb(0, 0, 128);"); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Tile &t) { t.label->setStyleSheet(t.label->styleSheet() + " font-size: 13pt;"); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Tile &t) { t.label->resize(83, 41); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Tile &t) { t.label->setEnabled(false); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Tile &t) {
        t.label->setEnabled(true);
        t.label->setText(t.label->text() + QString::fromUtf8("\u0902"));
    });
    QCOMPARE(kept.grab(), plain.grab());
    // Grabbed at twice the resolution and drawn through a scaled painter.
    QCOMPARE(kept.label->grab(QRect()).toImage(), plain.label->grab(QRect()).toImage());
    QImage scaled[2];
    for (Tile *t : {&plain, &kept}) {
        QImage &picture = scaled[t == &kept];
        picture = QImage(t->backdrop.size() * 2, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(2, 2);
        t->backdrop.render(&painter);
    }
    QCOMPARE(scaled[1], scaled[0]);
}

void TestKeptLayout::shownAgainIsNotLaidOutAgain()
{
    Tile kept(QString::fromUtf8("\u0915\u094d\u0937"), kTile, Qt::AlignCenter, true);
    kept.grab();
    const int made = kv::keptLayoutsMade();
    for (int paint = 0; paint < 3; ++paint)
        kept.grab();
    QCOMPARE(kv::keptLayoutsMade(), made);
    kept.label->setText(QString::fromUtf8("\u0916"));
    kept.grab();
    QCOMPARE(kv::keptLayoutsMade(), made + 1);
    // Back to a text already laid out in that look.
    kept.label->setText(QString::fromUtf8("\u0915\u094d\u0937"));
    kept.grab();
    QCOMPARE(kv::keptLayoutsMade(), made + 1);
}

// A widget given a style of its own (the Plastique buttons and the like) keeps it.
void TestKeptLayout::aStyleOfItsOwnIsKept()
{
    const std::unique_ptr<QStyle> own(QStyleFactory::create("windows"));
    QVERIFY(own);
    QLabel label("Go"), plain("Go"); // a parent's sheet would wrap the style
    label.setStyle(own.get());
    kv::keepTextLayouts(&label);
    QCOMPARE(label.style(), own.get());
    kv::keepTextLayouts(&plain);
    QVERIFY(plain.style() != qApp->style());
}

KV_TEST_MAIN(TestKeptLayout)
#include "test_keptlayout.moc"
