// Labels' text drawn from kept layouts: a label looks the same as one drawn by Qt alone,
// over a backdrop that shows every blended pixel, for the texts, fonts and alignments of
// the key tiles and those a kept layout must leave to Qt, through changes of its look;
// the texts of the key tiles are drawn from kept layouts, and a layout that would draw
// otherwise than Qt is not; a text shown again is not laid out again; and the label
// keeps the style it inherited for everything else.
#include "platform/keptlayout.h"
#include "testbase.h"

#include <QLabel>
#include <QPainter>
#include <QPointF>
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
            kv::keepTextLayouts(label, qApp->style()); // what the label inherits here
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
    void aLayoutThatDrawsOtherwiseIsRefused();
    void aStyleOfItsOwnIsKept();
    void theInheritedStyleIsKept();
};

void TestKeptLayout::looksTheSame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("drawnKept"); // drawn from a kept layout, not by drawText

    const int centre = Qt::AlignCenter;
    const QString letters = "font-family: 'Arial Unicode MS'; font-size: 18pt; color: rgb(255, 255, 127);";
    QTest::newRow("a letter") << QString::fromUtf8("\u0915") << kTile << centre << true;
    QTest::newRow("a conjunct") << QString::fromUtf8("\u0915\u094d\u0937") << letters << centre << true;
    QTest::newRow("a sign on a circle") << QString::fromUtf8("\u25cc\u093f") << letters << centre << true;
    QTest::newRow("with ZWJ") << QString::fromUtf8("\u0930\u094d\u200d") << letters << centre << true;
    QTest::newRow("a legend, top left")
        << "Shift" << kTile + " font-size: 9px;" << int(Qt::AlignLeft | Qt::AlignTop) << true;
    QTest::newRow("bottom right") << "Ctrl" << kTile << int(Qt::AlignRight | Qt::AlignBottom) << true;
    QTest::newRow("wider than the label") << QString::fromUtf8("\u0915\u0916\u0917\u0918\u0919\u091a")
                                          << letters + " font-size: 30pt;" << centre << true;
    QTest::newRow("taller than the label") << "Wg" << kTile + " font-size: 70px;" << centre << true;
    QTest::newRow("symbols") << QString::fromUtf8("\u0970 \u0964 \u20b9") << letters << centre << true;
    QTest::newRow("mixed with right to left")
        << QString::fromUtf8("a\u05d0\u05d1b") << kTile << centre << true;
    QTest::newRow("a trailing blank") << "Alt " << kTile << centre << true;
    // Left to what Qt alone draws.
    QTest::newRow("two lines") << "Caps\nLock" << kTile + " font-size: 11px;" << centre << false;
    QTest::newRow("a mnemonic's ampersand") << "&Go" << kTile << centre << false;
    QTest::newRow("a tab") << "a\tb" << kTile << centre << false;
}

void TestKeptLayout::looksTheSame()
{
    QFETCH(QString, text);
    QFETCH(QString, sheet);
    QFETCH(int, align);
    QFETCH(bool, drawnKept);
    Tile plain(text, sheet, Qt::Alignment(align), false), kept(text, sheet, Qt::Alignment(align), true);
    const auto both = [&](const std::function<void(Tile &)> &change) {
        change(plain);
        change(kept);
    };
    QCOMPARE(kept.grab(), plain.grab());
    const int drawn = kv::keptLayoutCounts().drawn;
    QCOMPARE(kept.grab(), plain.grab()); // drawn from the kept layout this time
    QCOMPARE(kv::keptLayoutCounts().drawn > drawn, drawnKept);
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
    const int made = kv::keptLayoutCounts().checked;
    for (int paint = 0; paint < 3; ++paint)
        kept.grab();
    QCOMPARE(kv::keptLayoutCounts().checked, made);
    kept.label->setText(QString::fromUtf8("\u0916"));
    kept.grab();
    QCOMPARE(kv::keptLayoutCounts().checked, made + 1);
    // Back to a text already laid out in that look.
    kept.label->setText(QString::fromUtf8("\u0915\u094d\u0937"));
    kept.grab();
    QCOMPARE(kv::keptLayoutCounts().checked, made + 1);
}

// Every text the rows above keep, a kept layout draws as drawText does; one that drew a
// pixel aside (a stand-in for a layout that lays the text out otherwise) is checked once,
// refused, and the text drawn by drawText.
void TestKeptLayout::aLayoutThatDrawsOtherwiseIsRefused()
{
    struct Shift {
        Shift() { kv::shiftKeptLayouts(QPointF(1, 0)); }
        ~Shift() { kv::shiftKeptLayouts(QPointF()); }
    } shift;
    Tile plain("Refused", kTile, Qt::AlignCenter, false), kept("Refused", kTile, Qt::AlignCenter, true);
    const kv::KeptLayoutCounts before = kv::keptLayoutCounts();
    for (int paint = 0; paint < 2; ++paint)
        QCOMPARE(kept.grab(), plain.grab());
    const kv::KeptLayoutCounts after = kv::keptLayoutCounts();
    QCOMPARE(after.checked, before.checked + 1);
    QCOMPARE(after.kept, before.kept);
    QCOMPARE(after.drawn, before.drawn);
}

// A widget given a style of its own (the Plastique buttons and the like) keeps it.
void TestKeptLayout::aStyleOfItsOwnIsKept()
{
    const std::unique_ptr<QStyle> own(QStyleFactory::create("windows"));
    QVERIFY(own);
    QLabel label("Go"), plain("Go"); // a parent's sheet would wrap the style
    label.setStyle(own.get());
    kv::keepTextLayouts(&label, qApp->style());
    QCOMPARE(label.style(), own.get());
    QVERIFY(!kv::keptLayoutBase(&label));
    kv::keepTextLayouts(&plain, qApp->style());
    QVERIFY(plain.style() != qApp->style());
    QVERIFY(kv::keptLayoutBase(&plain));
}

// A label under a window with a style of its own (the tutor's Plastique) keeps that
// style's frames, polish and metrics; its base is neither taken over nor deleted, and
// the labels over one base share one style.
void TestKeptLayout::theInheritedStyleIsKept()
{
    // Not the application's kind, and one whose metrics differ from it.
    std::unique_ptr<QStyle> base(QStyleFactory::create("windows"));
    QVERIFY(base);
    QVERIFY(base->pixelMetric(QStyle::PM_ScrollBarExtent) !=
            qApp->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QWidget window;
    window.setStyleSheet("QLabel { color: navy; }");
    window.setStyle(base.get());
    auto *first = new QLabel("Shift", &window);
    auto *second = new QLabel(QString::fromUtf8("\u0915"), &window);
    second->setStyleSheet("font-size: 20px;");
    window.resize(200, 100);
    window.ensurePolished();
    const QStyle::PixelMetric metrics[] = {QStyle::PM_ScrollBarExtent, QStyle::PM_DefaultFrameWidth,
                                           QStyle::PM_ButtonMargin,    QStyle::PM_IndicatorWidth,
                                           QStyle::PM_SliderThickness, QStyle::PM_MenuPanelWidth};
    const auto metricsOf = [&](QWidget *w) {
        QList<int> values;
        for (QStyle::PixelMetric m : metrics)
            values << w->style()->pixelMetric(m, nullptr, w);
        return values;
    };
    const QList<int> before = metricsOf(first);
    QCOMPARE(metricsOf(second), before);
    QCOMPARE(before.first(), base->pixelMetric(QStyle::PM_ScrollBarExtent));
    const QImage plain = window.grab().toImage();
    for (QLabel *label : {first, second})
        kv::keepTextLayouts(label, base.get());
    const int drawn = kv::keptLayoutCounts().drawn;
    QCOMPARE(window.grab().toImage(), plain);
    QVERIFY(kv::keptLayoutCounts().drawn > drawn);
    for (QLabel *label : {first, second}) {
        QCOMPARE(metricsOf(label), before);
        const QStyle *kept = kv::keptLayoutBase(label);
        QVERIFY(kept);
        QVERIFY(kept != base.get());
        QCOMPARE(kept->objectName(), base->objectName());
        QCOMPARE(kept->metaObject()->className(), base->metaObject()->className());
    }
    QCOMPARE(kv::keptLayoutBase(second), kv::keptLayoutBase(first));
    QCOMPARE(base->parent(), nullptr); // still the test's, which deletes it
    QLabel other("Alt");
    kv::keepTextLayouts(&other, qApp->style());
    QVERIFY(kv::keptLayoutBase(&other) != kv::keptLayoutBase(first));
    QCOMPARE(kv::keptLayoutBase(&other)->metaObject()->className(), qApp->style()->metaObject()->className());
}

KV_TEST_MAIN(TestKeptLayout)
#include "test_keptlayout.moc"
