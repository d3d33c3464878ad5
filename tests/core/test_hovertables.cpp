// What leaving a key tile and the Alt and Shift labels restore, as rules over the letter
// table without a window: checked against the reference keyboard, and the orders against
// the ones written out here.
#include "core/hovertables.h"
#include "keyref.h"

#include <QtTest>
#include <algorithm>

namespace
{

// The restores leaving key tile P runs, at index P-1; "ASk" is Shift+Alt letter k.
// Leaving restores the Shift+Alt letter first, then the Alt, Shift and Normal letters;
// the lower twin of a pair after the rest. The last restore decides what the golden
// highlight leaves lit.
const char *const kKeyLeaveOrders[47] = {
    "14 29",               //  1 A
    "72 59",               //  2 B
    "77 45 55",            //  3 C
    "1 68",                //  4 D
    "2 16",                //  5 E
    "AS1 22 3 17",         //  6 F
    "5 19",                //  7 G
    "AS4 52 51",           //  8 H
    "83 34 33",            //  9 I
    "75 57",               // 10 J
    "AS5 80 32 31",        // 11 K
    "47 46",               // 12 L
    "60 62",               // 13 M
    "64 58",               // 14 N
    "49 48",               // 15 O
    "84 39 38",            // 16 P
    "15 30",               // 17 Q
    "AS7 82 4 18",         // 18 R
    "10 25",               // 19 S
    "6 20",                // 20 T
    "35 63",               // 21 U
    "71 50",               // 22 V
    "11 26",               // 23 W
    "AS2 70 65",           // 24 X
    "54 53",               // 25 Y
    "76 9 24",             // 26 Z
    "99 86 13 28",         // 27 grave accent
    "112 100 87 8",        // 28 1
    "113 101 88 23",       // 29 2
    "114 102 89",          // 30 3
    "115 103 90",          // 31 4
    "116 104 91",          // 32 5
    "117 105 92",          // 33 6
    "118 106 93",          // 34 7
    "119 107 94",          // 35 8
    "120 108 95",          // 36 9
    "121 109 96",          // 37 0
    "110 97",              // 38 minus
    "AS9 122 111 98 21 7", // 39 equals: the vowel sign's lower twin before the vowel's
    "AS8 85 44 43",        // 40 left bracket
    "40 69",               // 41 right bracket
    "12 27",               // 42 backslash
    "81 37 36",            // 43 semicolon
    "AS6 42 41",           // 44 apostrophe
    "78 61 66",            // 45 comma
    "AS3 79 73 67",        // 46 period
    "74 56",               // 47 slash
};

// The order the Alt and Shift labels light and restore their letters in: the vowels,
// the number line, the various signs, then the consonants.
// clang-format off
const QVector<int> kAltLayerOrder{
    22, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, // F, the digits 1..0, =
    76, 77, 78, 79, 80, 81, 82, 83, 84, 85};
const QVector<int> kShiftLayerOrder{
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23,
    99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    70, 71, 72, 73, 74, 75,
    32, 34, 35, 37, 39, 40, 42, 44, 45, 47, 49, 52, 54, 60, 61, 64};
// clang-format on

QStringList restoresOf(int p)
{
    QStringList out;
    for (int r : kv::keyLeaveRestores(p))
        out << (r < 0 ? QStringLiteral("AS%1").arg(-r) : QString::number(r));
    return out;
}

QVector<int> referenceLayer(kv::Layer layer)
{
    QVector<int> out;
    for (int n = 1; n <= 122; ++n)
        if (kvref::layerOf(n) == layer)
            out.append(n);
    return out;
}

} // namespace

class TestHoverTables : public QObject
{
    Q_OBJECT
private slots:
    void keyRestoresCoverTheKeysLetters();
    void layerListsAgreeWithTheKeyMap();
    void keyLeaveOrder_data();
    void keyLeaveOrder();
    void layerOrder_data();
    void layerOrder();
};

// Leaving a tile restores each letter the reference keyboard puts on it once, its
// Shift+Alt letter first.
void TestHoverTables::keyRestoresCoverTheKeysLetters()
{
    int total = 0;
    for (int p = 1; p <= 47; ++p) {
        QStringList want;
        for (int k = 1; k <= 9; ++k)
            if (kvref::kShiftAltKeys[size_t(k - 1)] == p)
                want << QStringLiteral("AS%1").arg(k);
        const int lettersFrom = want.size();
        for (int n : kvref::lettersOnKey(p))
            want << QString::number(n);
        QStringList got = restoresOf(p);
        total += got.size();
        // Letters in any order of their own; a Shift+Alt letter among them shows here.
        std::sort(got.begin() + std::min(lettersFrom, int(got.size())), got.end());
        std::sort(want.begin() + lettersFrom, want.end());
        QCOMPARE(qMakePair(p, got), qMakePair(p, want));
    }
    QCOMPARE(total, 122 + 9);
}

void TestHoverTables::layerListsAgreeWithTheKeyMap()
{
    const auto sorted = [](QVector<int> v) {
        std::sort(v.begin(), v.end()); // a letter listed twice shows as a difference
        return v;
    };
    const QVector<int> alt = kv::altLayerLetters();
    const QVector<int> shift = kv::shiftLayerLetters();
    QCOMPARE(sorted(alt), referenceLayer(kv::Layer::Alt));
    // The Shift label lights the upper twins 99, 100, 101 and 111 as Shift letters too.
    QCOMPARE(sorted(shift), referenceLayer(kv::Layer::Shift));
    for (int n : {99, 100, 101, 111})
        QVERIFY(shift.contains(n));
}

void TestHoverTables::keyLeaveOrder_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<QStringList>("restores");
    for (int p = 1; p <= 47; ++p)
        QTest::addRow("key %d", p) << p
                                   << QString::fromLatin1(kKeyLeaveOrders[p - 1]).split(QLatin1Char(' '));
}

void TestHoverTables::keyLeaveOrder()
{
    QFETCH(int, p);
    QFETCH(QStringList, restores);
    QCOMPARE(restoresOf(p), restores);
}

void TestHoverTables::layerOrder_data()
{
    QTest::addColumn<QVector<int>>("computed");
    QTest::addColumn<QVector<int>>("written");
    QTest::newRow("Alt") << kv::altLayerLetters() << kAltLayerOrder;
    QTest::newRow("Shift") << kv::shiftLayerLetters() << kShiftLayerOrder;
}

void TestHoverTables::layerOrder()
{
    QFETCH(QVector<int>, computed);
    QFETCH(QVector<int>, written);
    QCOMPARE(computed, written);
}

QTEST_GUILESS_MAIN(TestHoverTables)
#include "test_hovertables.moc"
