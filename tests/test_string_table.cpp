// The parked string table: its cells, which of them hold items, and the texts
// that the game-type captions, the instructor and the closing lines read.
#include "testsupport.h"

#include <QTableWidget>

namespace
{

// Builds expected texts from numeric code points, so look-alike or combining characters can't be
// confused or altered in an editor. The input order is kept: {0x0905, 0x2D, 0x094C} gives three
// characters with a hyphen in the middle.
QString fromCodePoints(std::initializer_list<char32_t> cps)
{
    QString s;
    // The length 1 is required, since cp is a single value with no terminator after it.
    for (char32_t cp : cps)
        s += QString::fromUcs4(&cp, 1);
    return s;
}

} // namespace

class TestStringTable : public QObject
{
    Q_OBJECT
private slots:
    void shape();
    void itemsWithPropertiesOfTheirOwn();
    void cellsThatCodeReads_data();
    void cellsThatCodeReads();
};

void TestStringTable::shape()
{
    const QTableWidget *t = kvtest::form().table;
    QCOMPARE(t->rowCount(), 100);
    QCOMPARE(t->columnCount(), 2);
    // The checks address cells by fixed row numbers, and sorting would move items to other rows.
    QVERIFY(!t->isSortingEnabled());
    QCOMPARE(t->focusPolicy(), Qt::NoFocus);
    QCOMPARE(t->selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(t->dragDropMode(), QAbstractItemView::DragDrop);

    const QSet<QPair<int, int>> noItem{{65, 1}, {66, 1}, {99, 0}, {99, 1}};
    // Rows whose cells exist but stay empty; rows 57-67 have text in column 0 only,
    // rows 81 and 82 in column 1 only.
    const QSet<int> emptyRows{15, 29, 78, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98};
    int items = 0, texts = 0;
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem *it = t->item(r, c);
            const QString cell = QString("(%1,%2)").arg(r).arg(c);
            // The two sides must differ: a cell has an item exactly when it is not listed in
            // noItem. The cell name goes into the failure message because the loop covers 200
            // cells.
            QVERIFY2(bool(it) != noItem.contains({r, c}), qPrintable(cell));
            if (!it)
                continue;
            ++items;
            const bool shouldBeEmpty =
                emptyRows.contains(r) || (r >= 57 && r <= 67 && c == 1) || ((r == 81 || r == 82) && c == 0);
            QVERIFY2(it->text().isEmpty() == shouldBeEmpty, qPrintable(cell));
            texts += it->text().isEmpty() ? 0 : 1;
        }
    // 200 cells less the 4 without items. Of these 196, 45 are empty: 34 in the 17 empty rows, 9
    // in column 1 of rows 57-67 (65 and 66 have no item there) and 2 in column 0 of rows 81 and
    // 82. That leaves 151 texts.
    QCOMPARE(items, 196);
    QCOMPARE(texts, 151);
}

void TestStringTable::itemsWithPropertiesOfTheirOwn()
{
    const QTableWidget *t = kvtest::form().table;
    // The flags are cast to int because textAlignment() returns an int and QCOMPARE wants the same
    // type on both sides.
    const int rightCentre = int(Qt::AlignRight | Qt::AlignVCenter);
    const int leftCentre = int(Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(t->item(13, 0)->textAlignment(), rightCentre);
    QCOMPARE(t->item(13, 1)->textAlignment(), rightCentre);
    QCOMPARE(t->item(44, 0)->textAlignment(), leftCentre);
    QCOMPARE(t->item(44, 1)->textAlignment(), leftCentre);
    // A black brush whose style was then taken away: it paints nothing.
    QCOMPARE(t->item(13, 0)->background().style(), Qt::NoBrush);
    QCOMPARE(t->item(13, 0)->background().color(), QColor(Qt::black));
    QCOMPARE(t->item(26, 1)->font().pointSize(), 9);
    for (int r : {0, 1}) {
        // font() falls back to a default font when none is stored, and that is not italic either.
        // Checking the role first proves that the item carries its own font.
        QVERIFY(t->item(r, 1)->data(Qt::FontRole).isValid());
        QVERIFY(!t->item(r, 1)->font().italic());
    }
    QVERIFY(!t->item(2, 1)->data(Qt::FontRole).isValid());
    QCOMPARE(t->item(2, 0)->background().style(), Qt::NoBrush);
    // An item with no stored brush also reports NoBrush, so only the missing role shows that
    // nothing was set here.
    QVERIFY(!t->item(2, 0)->data(Qt::BackgroundRole).isValid());
}

void TestStringTable::cellsThatCodeReads_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Rows 5-9 hold the pairs of rows 0-4 in reverse order. Row 13 has 0x36 between two code
    // points of the 0x0900 range, so edit it by number, not by eye.
    const QList<std::tuple<int, int, QString>> cells{
        {0, 0, fromCodePoints({0x0905, 0x2D, 0x094C})},
        {1, 0, fromCodePoints({0x0915, 0x2D, 0x0933})},
        {2, 0, fromCodePoints({0x0902, 0x2D, 0x095C})},
        {3, 0, fromCodePoints({0x094A, 0x2D, 0x0944})},
        {4, 0, fromCodePoints({0x0905, 0x2D, 0x0944})},
        {5, 0, fromCodePoints({0x094C, 0x2D, 0x0905})},
        {6, 0, fromCodePoints({0x0933, 0x2D, 0x0915})},
        {7, 0, fromCodePoints({0x095C, 0x2D, 0x0902})},
        {8, 0, fromCodePoints({0x0944, 0x2D, 0x094A})},
        {9, 0, fromCodePoints({0x0944, 0x2D, 0x0905})},
        {10, 0, fromCodePoints({0x090F, 0x20, 0x0908, 0x20, 0x0962})},
        {11, 0, fromCodePoints({0x091B, 0x20, 0x092D, 0x20, 0x0920})},
        {12, 0, fromCodePoints({0x095F, 0x20, 0x095A, 0x20, 0x0970})},
        {13, 0, fromCodePoints({0x096B, 0x20, 0x36, 0x20, 0x090B})},
        {14, 0, fromCodePoints({0x0965, 0x20, 0x0916, 0x20, 0x0967})},
        {0, 1, "forward vowels"},
        {71, 0, "Class Over."},
        {71, 1, fromCodePoints({0x41A, 0x43B, 0x430, 0x441, 0x441, 0x20, 0x41D, 0x430, 0x434, 0x2E})},
        {72, 0, "Another lesson?"},
        {72, 1,
         fromCodePoints({0x414, 0x440, 0x443, 0x433, 0x43E, 0x439, 0x20, 0x443, 0x440, 0x43E, 0x43A, 0x3F})},
    };
    for (const auto &[r, c, text] : cells)
        QTest::addRow("(%d,%d)", r, c) << r << c << text;
}

void TestStringTable::cellsThatCodeReads()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    const QTableWidgetItem *it = kvtest::form().table->item(row, column);
    // item() returns null for a cell that was never given an item, so this must come before the
    // text is read.
    QVERIFY(it);
    // Compared as code points, a mismatch is reported as numbers. Nothing is normalised: 0x095C
    // does not match its decomposed form 0x0921 0x093C.
    QCOMPARE(it->text().toUcs4(), text.toUcs4());
}

KV_TEST_MAIN(TestStringTable)
#include "test_string_table.moc"
