// The bar walks of the 15 game types as plain layouts, against their timetables,
// without a window.
#include "walksteps.h"

#include <QMap>
#include <QSet>
#include <QtTest>
#include <algorithm>

using namespace walktest;
using kv::GameGroup;
using kv::WalkDirection;
using kv::WalkLayout;
using kv::WalkStep;

// Compares walk layouts, lists of shots that each pair a due time with a step, against written-out
// timetables, without running a timer or the event loop. The forward and reverse walks are checked
// whole by formula, then at chosen instants. The random walks are checked first as bare step
// orders, then as the layouts built from them, and last by replaying their shots on a small model
// of the lit cells. The slots ending in _data supply named rows that the slot of the same name
// fetches, and each test asks for its own layouts, so no state passes between slots.
class TestWalkLayout : public QObject
{
    Q_OBJECT
private slots:
    void straightLayout_data();
    void straightLayout();
    void spotSteps_data();
    void spotSteps();
    void randomOrders_data();
    void randomOrders();
    void onlyTheAllWalksRestoreCellsAlone();
    void atMostOneCellLitInARandomWalk();
};

// The numbers in a row hang together: a group of n letters gives n lights, n restores and one
// hide, 2n + 1 steps spaced 50 ms apart. For the 34 consonants the last light is due at 34 * 50 =
// 1700, the last restore at 68 * 50 = 3400 and the hide at 69 * 50 = 3450, 69 steps in all. A
// change to a group's size or to the spacing has to be carried through all of these columns.
void TestWalkLayout::straightLayout_data()
{
    QTest::addColumn<WalkDirection>("direction");
    QTest::addColumn<GameGroup>("group");
    QTest::addColumn<int>("firstLetter"); // lit first
    QTest::addColumn<int>("lastLetter");  // lit last
    QTest::addColumn<int>("lastLightMs");
    QTest::addColumn<int>("lastRestoreMs");
    QTest::addColumn<int>("hideMs");
    QTest::addColumn<int>("steps");
    const auto fwd = WalkDirection::Forward;
    const auto rev = WalkDirection::Reverse;
    QTest::newRow("forward vowels") << fwd << GameGroup::Vowels << 1 << 30 << 1500 << 3000 << 3050 << 61;
    QTest::newRow("forward consonants")
        << fwd << GameGroup::Consonants << 31 << 64 << 1700 << 3400 << 3450 << 69;
    QTest::newRow("forward various") << fwd << GameGroup::Various << 65 << 85 << 1050 << 2100 << 2150 << 43;
    QTest::newRow("forward number line")
        << fwd << GameGroup::NumberLine << 86 << 122 << 1850 << 3700 << 3750 << 75;
    QTest::newRow("forward all") << fwd << GameGroup::All << 1 << 122 << 6100 << 12200 << 12250 << 245;
    // Reversing a walk swaps its first and last letter only; the times and the step count are
    // those of the forward row.
    QTest::newRow("reverse vowels") << rev << GameGroup::Vowels << 30 << 1 << 1500 << 3000 << 3050 << 61;
    QTest::newRow("reverse consonants")
        << rev << GameGroup::Consonants << 64 << 31 << 1700 << 3400 << 3450 << 69;
    QTest::newRow("reverse various") << rev << GameGroup::Various << 85 << 65 << 1050 << 2100 << 2150 << 43;
    QTest::newRow("reverse number line")
        << rev << GameGroup::NumberLine << 122 << 86 << 1850 << 3700 << 3750 << 75;
    QTest::newRow("reverse all") << rev << GameGroup::All << 122 << 1 << 6100 << 12200 << 12250 << 245;
}

// Every letter lights once, one per 50 ms, and returns in the same order once all are lit.
void TestWalkLayout::straightLayout()
{
    QFETCH(WalkDirection, direction);
    QFETCH(GameGroup, group);
    QFETCH(int, firstLetter);
    QFETCH(int, lastLetter);
    QFETCH(int, lastLightMs);
    QFETCH(int, lastRestoreMs);
    QFETCH(int, hideMs);
    QFETCH(int, steps);
    const WalkLayout layout = layoutOf(direction, group);
    QCOMPARE(layout.size(), steps);
    // Drops the closing hide and halves the rest: 61 steps give 30 letters. The size was compared
    // just before, so the indexes used below stay inside the layout.
    const int n = (steps - 1) / 2;
    // The letters of a group are consecutive numbers, so the two ends give the direction: 1 to 30
    // counts up, 30 to 1 counts down.
    const int dir = firstLetter <= lastLetter ? 1 : -1;
    QSet<int> times;
    for (int k = 1; k <= n; ++k) {
        const int letter = firstLetter + dir * (k - 1);
        const kv::WalkShot light = layout.at(k - 1);
        // Restores fill the second half of the layout, n places after their lights. With 30 vowels
        // going forward, k = 1 pairs index 0, letter 1 lit at 50 ms, with index 30, letter 1
        // restored at 1550 ms.
        const kv::WalkShot restore = layout.at(n + k - 1);
        QCOMPARE(light.ms, 50 * k);
        QCOMPARE(stepName(light.step), QStringLiteral("label%1Animate").arg(letter));
        QCOMPARE(restore.ms, 50 * (n + k));
        QCOMPARE(restore.step.letter, letter);
        // Both kinds of restore pass here, since this test is about time and letter; which letters
        // get which kind is settled in onlyTheAllWalksRestoreCellsAlone.
        QVERIFY(restore.step.kind == WalkStep::Restore || restore.step.kind == WalkStep::RestoreCellAlone);
    }
    QCOMPARE(layout.at(n - 1).ms, lastLightMs);
    QCOMPARE(layout.at(n - 1).step.letter, lastLetter);
    QCOMPARE(layout.at(2 * n - 1).ms, lastRestoreMs);
    QCOMPARE(layout.last().ms, hideMs);
    QCOMPARE(stepName(layout.last().step), QString("hideShields"));
    // A set keeps equal times once, so a shared instant would leave it smaller than the layout.
    for (const kv::WalkShot &shot : layout)
        times.insert(shot.ms);
    QCOMPARE(times.size(), layout.size()); // no two steps fall together
}

// Instants picked at the starts, the ends and the irregular places of the walks. Straight walks
// move every 50 ms, random ones every 100 ms, and there a letter's restore shares its instant with
// the next letter's light.
void TestWalkLayout::spotSteps_data()
{
    QTest::addColumn<WalkDirection>("direction");
    QTest::addColumn<GameGroup>("group");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QStringList>("steps"); // everything due at ms, in layout order
    const auto fwd = WalkDirection::Forward;
    const auto rev = WalkDirection::Reverse;
    const auto rnd = WalkDirection::Random;
    QTest::newRow("forward vowels 50") << fwd << GameGroup::Vowels << 50 << QStringList{"label1Animate"};
    QTest::newRow("forward vowels 1500") << fwd << GameGroup::Vowels << 1500 << QStringList{"label30Animate"};
    QTest::newRow("forward vowels 1550")
        << fwd << GameGroup::Vowels << 1550 << QStringList{"changeColorBack1"};
    QTest::newRow("forward vowels 3000")
        << fwd << GameGroup::Vowels << 3000 << QStringList{"changeColorBack30"};
    QTest::newRow("forward vowels 3050") << fwd << GameGroup::Vowels << 3050 << QStringList{"hideShields"};
    QTest::newRow("reverse all 50") << rev << GameGroup::All << 50 << QStringList{"label122Animate"};
    QTest::newRow("reverse all 2300") << rev << GameGroup::All << 2300 << QStringList{"label77Animate"};
    QTest::newRow("reverse all 6100") << rev << GameGroup::All << 6100 << QStringList{"label1Animate"};
    QTest::newRow("reverse all 6150") << rev << GameGroup::All << 6150 << QStringList{"changeColorBack122"};
    // Restore number 12 of the reverse walk, 6100 + 12 * 50 ms, falls on letter 122 - 11 = 111.
    // Its name differs from the plain changeColorBack of its neighbours, as does that of letter 7
    // in the forward walk.
    QTest::newRow("reverse all 6700")
        << rev << GameGroup::All << 6700 << QStringList{"animateChangeColorBack111"};
    QTest::newRow("reverse all 12200") << rev << GameGroup::All << 12200 << QStringList{"changeColorBack1"};
    QTest::newRow("reverse all 12250") << rev << GameGroup::All << 12250 << QStringList{"hideShields"};
    QTest::newRow("forward all 450") << fwd << GameGroup::All << 450 << QStringList{"label9Animate"};
    QTest::newRow("forward all 4400") << fwd << GameGroup::All << 4400 << QStringList{"label88Animate"};
    QTest::newRow("forward all 6450")
        << fwd << GameGroup::All << 6450 << QStringList{"animateChangeColorBack7"};
    QTest::newRow("random vowels 100") << rnd << GameGroup::Vowels << 100 << QStringList{"label26Animate"};
    // The restore is listed before the light, and that order is part of the expectation: letter
    // 26, lit at 100 ms, must be cleared before letter 6 lights.
    QTest::newRow("random vowels 200")
        << rnd << GameGroup::Vowels << 200 << QStringList{"changeColorBack26", "label6Animate"};
    QTest::newRow("random vowels 3000")
        << rnd << GameGroup::Vowels << 3000 << QStringList{"changeColorBack15", "label27Animate"};
    QTest::newRow("random vowels 3100")
        << rnd << GameGroup::Vowels << 3100 << QStringList{"changeColorBack27", "hideShields"};
    QTest::newRow("random consonants 3500")
        << rnd << GameGroup::Consonants << 3500 << QStringList{"changeColorBack40", "hideShields"};
    QTest::newRow("random various 2100")
        << rnd << GameGroup::Various << 2100 << QStringList{"changeColorBack73", "label75Animate"};
    // Here the last restore and the hide are a step apart, 2200 and 2300 ms, whereas the vowels
    // and consonants have both at one instant.
    QTest::newRow("random various 2200")
        << rnd << GameGroup::Various << 2200 << QStringList{"changeColorBack75"};
    QTest::newRow("random various 2300") << rnd << GameGroup::Various << 2300 << QStringList{"hideShields"};
    // Step 4 of this order is empty: the letter before it is still restored on time, but nothing
    // lights until step 5 at 500 ms.
    QTest::newRow("random number line 400")
        << rnd << GameGroup::NumberLine << 400 << QStringList{"changeColorBack104"};
    QTest::newRow("random number line 500")
        << rnd << GameGroup::NumberLine << 500 << QStringList{"label120Animate"};
    // Letter 96 lights at steps 28 and 33, so this row and the 3300 one expect the same light.
    QTest::newRow("random number line 2800")
        << rnd << GameGroup::NumberLine << 2800 << QStringList{"changeColorBack121", "label96Animate"};
    QTest::newRow("random number line 3300")
        << rnd << GameGroup::NumberLine << 3300 << QStringList{"changeColorBack86", "label96Animate"};
    QTest::newRow("random number line 4000")
        << rnd << GameGroup::NumberLine << 4000 << QStringList{"changeColorBack88"};
    QTest::newRow("random number line 4100")
        << rnd << GameGroup::NumberLine << 4100 << QStringList{"hideShields"};
    QTest::newRow("random all 12300") << rnd << GameGroup::All << 12300 << QStringList{"changeColorBack41"};
    QTest::newRow("random all 12400") << rnd << GameGroup::All << 12400 << QStringList{"hideShields"};
}

// Collects whatever is due at the instant and compares the whole list, so an extra step, a missing
// one or a swapped pair fails alike.
void TestWalkLayout::spotSteps()
{
    QFETCH(WalkDirection, direction);
    QFETCH(GameGroup, group);
    QFETCH(int, ms);
    QFETCH(QStringList, steps);
    QStringList due;
    for (const kv::WalkShot &shot : layoutOf(direction, group))
        if (shot.ms == ms)
            due << stepName(shot.step);
    QCOMPARE(due, steps);
}

// Step numbers count from 1. The columns check one another: steps less the empty ones gives lit,
// and laidOut is 2 * lit + 1, a light and a restore for each filled step plus the hide. The number
// line has 39 - 6 = 33 lit steps and 67 shots; one letter comes twice, so 32 different letters are
// lit, and with the 5 left out they make up its 37.
void TestWalkLayout::randomOrders_data()
{
    QTest::addColumn<GameGroup>("group");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("lit");
    QTest::addColumn<QList<int>>("emptySteps");
    QTest::addColumn<QList<int>>("litTwice"); // letter, first step, second step, ...
    QTest::addColumn<QList<int>>("neverLit");
    QTest::addColumn<int>("hideMs");
    QTest::addColumn<int>("laidOut");
    QTest::newRow("vowels") << GameGroup::Vowels << 30 << 30 << QList<int>{} << QList<int>{} << QList<int>{}
                            << 3100 << 61;
    QTest::newRow("consonants") << GameGroup::Consonants << 34 << 34 << QList<int>{} << QList<int>{}
                                << QList<int>{} << 3500 << 69;
    QTest::newRow("various") << GameGroup::Various << 21 << 21 << QList<int>{} << QList<int>{} << QList<int>{}
                             << 2300 << 43;
    QTest::newRow("number line") << GameGroup::NumberLine << 39 << 33 << QList<int>{4, 7, 15, 16, 25, 26}
                                 << QList<int>{96, 28, 33} << QList<int>{93, 114, 116, 117, 122} << 4100
                                 << 67;
    // Three triples stand in litTwice: letter 99 at steps 65 and 87, 107 at 88 and 92, 116 at 70
    // and 90. So 115 lit steps cover 112 letters, and the 10 left out complete the 122.
    QTest::newRow("all") << GameGroup::All << 122 << 115 << QList<int>{14, 19, 20, 31, 39, 40, 103}
                         << QList<int>{99, 65, 87, 107, 88, 92, 116, 70, 90}
                         << QList<int>{8, 75, 87, 88, 89, 90, 91, 92, 93, 117} << 12400 << 231;
}

// Turns the order around, from a letter per step into the steps of each letter, and reads repeats
// and gaps from that map. The layout is checked after the order it is built from, so a wrong order
// shows up as such first.
void TestWalkLayout::randomOrders()
{
    QFETCH(GameGroup, group);
    QFETCH(int, steps);
    QFETCH(int, lit);
    QFETCH(QList<int>, emptySteps);
    QFETCH(QList<int>, litTwice);
    QFETCH(QList<int>, neverLit);
    QFETCH(int, hideMs);
    QFETCH(int, laidOut);
    const kv::RandomWalkOrder &order = kv::randomWalkOrder(group);
    QCOMPARE(order.steps.size(), steps);

    QList<int> empty;
    QMap<int, QList<int>> stepsOf;
    for (int k = 1; k <= order.steps.size(); ++k) {
        const int n = order.steps.at(k - 1);
        // A 0 in the order marks a step that lights nothing; it must stay out of the map, or it
        // would count as a repeated letter outside the group.
        if (n == 0)
            empty << k;
        else
            stepsOf[n] << k;
    }
    QCOMPARE(empty, emptySteps);
    QCOMPARE(order.steps.size() - empty.size(), lit);
    QList<int> twice;
    for (auto it = stepsOf.cbegin(); it != stepsOf.cend(); ++it) {
        // The litTwice triples have room for two steps only, so a third lighting is refused here.
        QVERIFY2(it.value().size() <= 2, qPrintable(QString::number(it.key())));
        if (it.value().size() == 2)
            twice << it.key() << it.value();
    }
    QList<int> expectedTwice;
    QMap<int, QList<int>> twiceByLetter;
    // Going through a map sorts the expected triples by letter, the order in which stepsOf yields
    // the actual ones; rows may therefore list them in any order.
    for (int k = 0; k + 2 < litTwice.size(); k += 3)
        twiceByLetter[litTwice.at(k)] = {litTwice.at(k + 1), litTwice.at(k + 2)};
    for (auto it = twiceByLetter.cbegin(); it != twiceByLetter.cend(); ++it)
        expectedTwice << it.key() << it.value();
    QCOMPARE(twice, expectedTwice);

    const kv::LetterRange range = kv::gameGroupRange(group);
    QList<int> never;
    for (int n = range.first; n <= range.last; ++n)
        if (!stepsOf.contains(n))
            never << n;
    QCOMPARE(never, neverLit);
    // The gap check above looks only inside the range, so a stray letter from another group has to
    // be caught separately.
    for (int n : stepsOf.keys())
        QVERIFY2(range.contains(n), qPrintable(QString::number(n)));

    // Neighbouring steps never hold one letter, nor the two cells of a twin letter.
    for (int k = 1; k < order.steps.size(); ++k) {
        const int a = order.steps.at(k - 1), b = order.steps.at(k);
        // An empty step has no letter to look up. It also parts its neighbours: the letters on
        // either side of it are not compared with each other.
        if (a == 0 || b == 0)
            continue;
        QVERIFY2(a != b && kv::letter(a).twin != b, qPrintable(QString("steps %1, %2").arg(k).arg(k + 1)));
    }

    const WalkLayout layout = kv::randomWalk(group, 100);
    QCOMPARE(layout.size(), laidOut);
    QCOMPARE(layout.last().ms, hideMs);
    QCOMPARE(stepName(layout.last().step), QString("hideShields"));
    // The same order at every click.
    const WalkLayout again = kv::randomWalk(group, 100);
    QCOMPARE(again.size(), layout.size());
    for (int k = 0; k < layout.size(); ++k)
        QVERIFY(again.at(k).ms == layout.at(k).ms &&
                stepName(again.at(k).step) == stepName(layout.at(k).step));
}

// Goes through all directions and groups, so the walks that must have no such restore are checked
// as well as the two that must.
void TestWalkLayout::onlyTheAllWalksRestoreCellsAlone()
{
    for (WalkDirection d : allDirections())
        for (GameGroup g : allGroups()) {
            QList<int> alone;
            for (const kv::WalkShot &shot : layoutOf(d, g))
                if (shot.step.kind == WalkStep::RestoreCellAlone)
                    alone << shot.step.letter;
            // A reverse walk meets its letters from high to low; sorting lets both directions be
            // compared with one list. A letter restored twice would still show, as duplicates are
            // kept.
            std::sort(alone.begin(), alone.end());
            const bool all = g == GameGroup::All && d != WalkDirection::Random;
            QCOMPARE(alone, all ? twinLetters() : QList<int>{});
        }
}

// Playing the layout in order on a model of the bar: the restore of a letter clears
// both its cells, so no two cells are ever blue together.
void TestWalkLayout::atMostOneCellLitInARandomWalk()
{
    // The model knows only lights and plain restores; that random walks hold no other kind of
    // restore is checked in the test above.
    for (GameGroup g : allGroups()) {
        QSet<int> lit;
        int last = 0;
        for (const kv::WalkShot &shot : kv::randomWalk(g, 100)) {
            // Equal times are allowed, since a restore and the next light share an instant. Their
            // order in the list then decides: were the light of letter 6 laid out before the
            // restore of 26 at 200 ms, two cells would be lit and the size check below would fail.
            QVERIFY(shot.ms >= last); // laid out in firing order
            last = shot.ms;
            const int n = shot.step.letter;
            if (shot.step.kind == WalkStep::Light)
                lit.insert(n);
            if (shot.step.kind == WalkStep::Restore) {
                lit.remove(n);
                lit.remove(kv::letter(n).twin);
            }
            // Checked after each shot rather than once per instant, so an overlap between two
            // shots of the same millisecond is seen too.
            QVERIFY2(lit.size() <= 1, qPrintable(QString("%1 ms").arg(shot.ms)));
        }
        // The last letter must be restored as well, or its cell would stay lit after the walk.
        QVERIFY(lit.isEmpty());
    }
}

// Layouts are plain data, so a core application without a GUI is enough. The moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWalkLayout)
#include "test_walklayout.moc"
