// The style-sheet backgrounds worked out once for each look: a label looks the same with
// its background cached as without, over a background of its own that shows every
// rounding, in each kind of background and through changes of its look, also of the
// sheets above it; and a blank background is not painted at all.
#include "platform/backgroundcache.h"
#include "testbase.h"

#include <QLabel>
#include <QPainter>
#include <QPicture>

#include <iterator>

namespace
{

// A label on a backdrop of its own: a gradient, so that a pixel blended twice shows.
struct Tile {
    QWidget backdrop;
    QLabel *label;

    Tile(const QString &sheet, bool cached) : label(new QLabel(&backdrop))
    {
        backdrop.resize(90, 80);
        backdrop.setStyleSheet("QWidget#backdrop { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, "
                               "stop: 0 #102030, stop: 0.5 #f0e070, stop: 1 #20a0ff); }");
        backdrop.setObjectName("backdrop");
        label->setGeometry(13, 11, 54, 54);
        label->setFrameShape(QFrame::Box);
        label->setText("Q");
        label->setStyleSheet(sheet);
        if (cached)
            kv::cacheBackground(label);
    }
    QImage grab() { return backdrop.grab().toImage(); }
    // Rendered at twice the size through a scaled painter.
    QImage scaled()
    {
        QImage picture(backdrop.size() * 2, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.scale(2, 2);
        backdrop.render(&painter);
        return picture;
    }
};

} // namespace

class TestBackgroundCache : public QObject
{
    Q_OBJECT
private slots:
    void sheetsAboveAreTakenByTheirText(); // first: on a fresh heap, freed memory comes back at once
    void looksTheSame_data();
    void looksTheSame();
    void blankBackgroundIsNotPainted();
};

void TestBackgroundCache::looksTheSame_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("flash"); // a sheet the label takes for a while

    const QString round = " border-radius: 10px;";
    QTest::newRow("transparent") << "background-color: transparent;" + round
                                 << "background-color: black;" + round;
    QTest::newRow("black") << "background-color: black;" + round
                           << "background-color: orange; color: black;" + round;
    QTest::newRow("green") << "background-color: rgb(0, 128, 0);" + round
                           << "background-color: transparent;" + round;
    QTest::newRow("translucent") << "background-color: rgba(255, 0, 0, 100);" + round
                                 << "background-color: rgba(0, 0, 255, 30);" + round;
    QTest::newRow("gradient") << "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E0E0E0, "
                                 "stop: 1 #FFFFFF);" +
                                     round
                              << "background-color: gold;";
    // A border over a background: two layers, which a picture would round twice.
    QTest::newRow("border") << "background-color: rgb(200, 60, 60); border: 2px solid blue;" + round
                            << "border: 3px dotted green; background-color: rgba(0, 0, 0, 120);" + round;
    QTest::newRow("no sheet") << QString() << "background-color: white;";
    QTest::newRow("disabled look") << "QLabel { background-color: rgb(0, 128, 0);" + round +
                                          " } QLabel:disabled { background-color: rgb(90, 90, 90); }"
                                   << "QLabel:disabled { background-color: pink; }";
}

void TestBackgroundCache::looksTheSame()
{
    QFETCH(QString, sheet);
    QFETCH(QString, flash);
    Tile plain(sheet, false), cached(sheet, true);
    const auto both = [&](const std::function<void(Tile &)> &change) {
        change(plain);
        change(cached);
    };
    QCOMPARE(cached.grab(), plain.grab());
    QCOMPARE(cached.scaled(), plain.scaled());
    both([&](Tile &t) { t.label->setStyleSheet(flash); });
    QCOMPARE(cached.grab(), plain.grab());
    both([&](Tile &t) { t.label->setStyleSheet(sheet); });
    QCOMPARE(cached.grab(), plain.grab());
    // Another look of the same sheet, and a change from outside the label's own sheet.
    both([](Tile &t) { t.label->resize(75, 54); });
    QCOMPARE(cached.grab(), plain.grab());
    both([](Tile &t) { t.label->setEnabled(false); });
    QCOMPARE(cached.grab(), plain.grab());
    both([](Tile &t) { t.label->setAutoFillBackground(true); });
    QCOMPARE(cached.grab(), plain.grab());
    both([](Tile &t) {
        QPalette p = t.label->palette();
        p.setColor(QPalette::Window, QColor(40, 80, 250, 140));
        t.label->setPalette(p);
    });
    QCOMPARE(cached.grab(), plain.grab());
    both([](Tile &t) {
        t.backdrop.setStyleSheet(t.backdrop.styleSheet() +
                                 " QLabel { border: 3px solid rgb(10, 200, 90); border-radius: 4px; }");
    });
    QCOMPARE(cached.grab(), plain.grab());
}

// New sheets on the backdrop, one after another, that change the shape of the label's
// background and nothing else of it (its palette, size and state stay). Each replaces a
// short sheet that freed the one before, whose memory the allocator hands to the next
// sheet of its size: a look told by where the sheets lie would come back for another
// sheet at the same place.
void TestBackgroundCache::sheetsAboveAreTakenByTheirText()
{
    Tile plain("color: white;", false), cached("color: white;", true);
    QCOMPARE(cached.grab(), plain.grab());
    const QString backdrop = plain.backdrop.styleSheet();
    // A comment makes each round's sheets a size of their own, for another part of the heap.
    const auto sheet = [&](int radius, int round = 0) {
        return backdrop +
               QString(" QLabel { background-color: rgb(200, 30, 30); border-radius: %1px; } /*%2*/")
                   .arg(radius)
                   .arg(QString(round * 24, QLatin1Char('x')));
    };
    const int radii[] = {10, 13, 16, 19, 22, 25};
    QList<QImage> looks;
    for (int radius : radii) {
        plain.backdrop.setStyleSheet(sheet(radius));
        looks << plain.grab();
    }
    for (int round = 0; round < 8; ++round)
        for (int k = 0; k < int(std::size(radii)); ++k) {
            cached.backdrop.setStyleSheet("QWidget { }");
            cached.backdrop.setStyleSheet(sheet(radii[k], round));
            QCOMPARE(cached.grab(), looks.at(k));
        }
}

// What painting a transparent label draws with its background cached: what it draws
// with no background pass at all.
void TestBackgroundCache::blankBackgroundIsNotPainted()
{
    const QString sheet = "background-color: transparent; border-radius: 10px;";
    const auto recorded = [](Tile &t) {
        QPicture picture;
        t.label->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        return picture.size();
    };
    Tile plain(sheet, false), cached(sheet, true), none(sheet, false);
    none.label->setAttribute(Qt::WA_NoSystemBackground);
    QVERIFY(recorded(plain) > recorded(none)); // Qt fills the rounded shape with nothing
    for (int paint = 0; paint < 2; ++paint)
        QCOMPARE(recorded(cached), recorded(none));
}

KV_TEST_MAIN(TestBackgroundCache)
#include "test_backgroundcache.moc"
