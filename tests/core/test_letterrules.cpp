// The letter groups, the key map and the random draw as plain rules, without a window.
#include "core/groups.h"
#include "core/keymap.h"
#include "core/random.h"
#include "keyref.h"

#include <QtTest>
#include <deque>

Q_DECLARE_METATYPE(kv::Group)
Q_DECLARE_METATYPE(kv::Layer)

namespace
{

// Hands out the numbers given, then -1 forever, and counts what was taken.
struct Sequence {
    std::deque<int> numbers;
    int taken = 0;
    int next()
    {
        ++taken;
        if (numbers.empty())
            return -1;
        const int n = numbers.front();
        numbers.pop_front();
        return n;
    }
};

} // namespace

class TestLetterRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void groupRanges_data();
    void groupRanges();
    void groupsCoverTheBarOnce();
    void lettersOnKeyMatchReference();
    void lettersOnKeyByLayer();
    void glyphsOnKey_data();
    void glyphsOnKey();
    void shiftAltOnKey_data();
    void shiftAltOnKey();
    void everyLetterTypesOnItsKey();
    void drawLetter_data();
    void drawLetter();
    void drawFromNoLetters();
};

void TestLetterRules::cleanup()
{
    kv::setRandomSource({});
}

void TestLetterRules::groupRanges_data()
{
    QTest::addColumn<kv::Group>("group");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("vowels") << kv::Group::Vowels << 1 << 30;
    QTest::newRow("consonants") << kv::Group::Consonants << 31 << 64;
    QTest::newRow("various") << kv::Group::Various << 65 << 85;
    QTest::newRow("number line") << kv::Group::NumberLine << 86 << 122;
}

void TestLetterRules::groupRanges()
{
    QFETCH(kv::Group, group);
    QFETCH(int, first);
    QFETCH(int, last);
    const kv::LetterRange r = kv::groupRange(group);
    QCOMPARE(r.first, first);
    QCOMPARE(r.last, last);
    QCOMPARE(r.size(), last - first + 1);
    QVERIFY(!r.isEmpty());
    QVERIFY(r.contains(first) && r.contains(last));
    QVERIFY(!r.contains(first - 1) && !r.contains(last + 1));
    for (int n = first; n <= last; ++n)
        QVERIFY2(kv::letter(n).group == group, qPrintable(QString::number(n)));
}

void TestLetterRules::groupsCoverTheBarOnce()
{
    const kv::LetterRange all = kv::allLetters();
    QCOMPARE(all.first, 1);
    QCOMPARE(all.last, 122);
    int expectedFirst = all.first;
    for (kv::Group g : kv::kGroups) {
        const kv::LetterRange r = kv::groupRange(g);
        QCOMPARE(r.first, expectedFirst);
        expectedFirst = r.last + 1;
    }
    QCOMPARE(expectedFirst, all.last + 1);
    // No letter at all: nothing in it, no size.
    const kv::LetterRange none;
    QVERIFY(none.isEmpty());
    QCOMPARE(none.size(), 0);
    QVERIFY(!none.contains(0) && !none.contains(1));
}

void TestLetterRules::lettersOnKeyMatchReference()
{
    int total = 0;
    for (int p = 1; p <= 47; ++p) {
        QCOMPARE(kv::lettersOnKey(p), kvref::lettersOnKey(p));
        total += kv::lettersOnKey(p).size();
    }
    QCOMPARE(total, 122);
    QVERIFY(kv::lettersOnKey(0).isEmpty());
    QVERIFY(kv::lettersOnKey(48).isEmpty());
}

void TestLetterRules::lettersOnKeyByLayer()
{
    const QList<kv::Layer> layers{kv::Layer::Normal, kv::Layer::Shift, kv::Layer::Alt};
    QHash<int, int> perLayer;
    for (kv::Layer layer : layers) {
        QVector<int> inLayer;
        for (int p = 1; p <= 47; ++p) {
            QVector<int> expected;
            for (int n : kvref::lettersOnKey(p))
                if (kvref::layerOf(n) == layer)
                    expected.append(n);
            QCOMPARE(kv::lettersOnKey(p, layer), expected);
            inLayer += expected;
        }
        std::sort(inLayer.begin(), inLayer.end());
        QCOMPARE(kv::lettersInLayer(layer), inLayer);
        perLayer[int(layer)] = inLayer.size();
    }
    QCOMPARE(perLayer.value(int(kv::Layer::Normal)), 49);
    QCOMPARE(perLayer.value(int(kv::Layer::Shift)), 51);
    QCOMPARE(perLayer.value(int(kv::Layer::Alt)), 22);
    // The Shift+Alt letters are not letters of the bar.
    QVERIFY(kv::lettersInLayer(kv::Layer::ShiftAlt).isEmpty());
}

void TestLetterRules::glyphsOnKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVector<int>>("glyphs");
    // Key 39 carries two twin pairs and a third letter: the upper twins show no glyph.
    QTest::newRow("key 39, two twin pairs") << 39 << QVector<int>{7, 21, 122};
    QTest::newRow("key 27, one twin pair") << 27 << QVector<int>{13, 28};
    QTest::newRow("key 17, no twin") << 17 << QVector<int>{15, 30};
    QTest::newRow("key 40, three letters") << 40 << QVector<int>{43, 44, 85};
    QTest::newRow("key 22, two letters") << 22 << QVector<int>{50, 71};
}

void TestLetterRules::glyphsOnKey()
{
    QFETCH(int, key);
    QFETCH(QVector<int>, glyphs);
    QCOMPARE(kv::glyphsOnKey(key), glyphs);
}

void TestLetterRules::shiftAltOnKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QVector<int>>("letters");
    // The tiles the games end on.
    QTest::newRow("key 4") << 4 << QVector<int>{};
    QTest::newRow("key 11") << 11 << QVector<int>{5};
    QTest::newRow("key 24") << 24 << QVector<int>{2};
    QTest::newRow("key 27") << 27 << QVector<int>{};
    QTest::newRow("key 39") << 39 << QVector<int>{9};
    QTest::newRow("key 40") << 40 << QVector<int>{8};
    QTest::newRow("no such key") << 48 << QVector<int>{};
}

void TestLetterRules::shiftAltOnKey()
{
    QFETCH(int, key);
    QFETCH(QVector<int>, letters);
    QCOMPARE(kv::shiftAltOnKey(key), letters);
}

// The key stroke the reference gives for a letter types it (an upper twin types its
// lower twin, the same string); Control, Keypad and Shift+Alt type what no modifier does.
void TestLetterRules::everyLetterTypesOnItsKey()
{
    for (int n = 1; n <= 122; ++n) {
        const kvref::KeyStroke k = kvref::keyStroke(n);
        const int twin = kvref::twinOf(n);
        const int expected = twin != 0 && twin < n ? twin : n;
        QVERIFY2(kv::letterForKey(k.key, k.mods) == expected,
                 qPrintable(QString("letter %1 typed %2").arg(n).arg(kv::letterForKey(k.key, k.mods))));
        if (kvref::layerOf(n) == kv::Layer::Normal)
            for (Qt::KeyboardModifiers mods :
                 {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::KeypadModifier),
                  Qt::ShiftModifier | Qt::AltModifier})
                QCOMPARE(kv::letterForKey(k.key, mods), expected);
    }
    QCOMPARE(kv::letterForKey(Qt::Key_Space, Qt::NoModifier), 0);
    QCOMPARE(kv::letterForKey(Qt::Key_Return, Qt::NoModifier), 0);
}

void TestLetterRules::drawLetter_data()
{
    QTest::addColumn<kv::Group>("group");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("letter");
    QTest::addColumn<int>("taken");
    // A number is a list index: letter number minus one.
    QTest::newRow("first try") << kv::Group::Consonants << QList<int>{30} << 100000 << 31 << 1;
    QTest::newRow("misses, then the last letter")
        << kv::Group::Consonants << QList<int>{29, 64, 5, 63} << 100000 << 64 << 4;
    QTest::newRow("taken modulo the span") << kv::Group::Vowels << QList<int>{900029} << 900000 << 30 << 1;
    QTest::newRow("negative numbers miss") << kv::Group::Vowels << QList<int>{-1, -30, 0} << 100000 << 1 << 3;
    QTest::newRow("every try misses") << kv::Group::Various << QList<int>{} << 1000 << 0 << 1001;
}

void TestLetterRules::drawLetter()
{
    QFETCH(kv::Group, group);
    QFETCH(QList<int>, numbers);
    QFETCH(int, span);
    QFETCH(int, letter);
    QFETCH(int, taken);
    Sequence seq;
    seq.numbers.assign(numbers.cbegin(), numbers.cend());
    kv::setRandomSource([&seq] { return seq.next(); });
    QCOMPARE(kv::drawLetter(kv::groupRange(group), span), letter);
    QCOMPARE(seq.taken, taken);
}

// No game type checked: every try misses, and each still takes its number.
void TestLetterRules::drawFromNoLetters()
{
    int taken = 0;
    kv::setRandomSource([&taken] { return taken++; });
    QCOMPARE(kv::drawLetter(kv::LetterRange{}, 500), 0);
    QCOMPARE(taken, 501);
}

QTEST_GUILESS_MAIN(TestLetterRules)
#include "test_letterrules.moc"
