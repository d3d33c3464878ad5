// Bar walks: the layouts of the 15 game-type walks against their timetables, the
// shields that cover the buttons while a walk runs, what a walk leaves on the bar, and
// how the animation switch and a match game meet a walk.
#include "game_fixture.h"
#include "keyref.h"
#include "korvelin/groups.h"
#include "korvelin/letters.h"
#include "korvelin/walklayout.h"

#include <QElapsedTimer>
#include <QSet>
#include <QWindow>
#include <algorithm>

using namespace gametest;
using kv::GameGroup;
using kv::WalkDirection;
using kv::WalkLayout;
using kv::WalkStep;

Q_DECLARE_METATYPE(kv::WalkDirection)
Q_DECLARE_METATYPE(kv::GameGroup)

class TestWalks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // --- layouts, no window ---
    void straightLayout_data();
    void straightLayout();
    void spotSteps_data();
    void spotSteps();
    void randomOrders_data();
    void randomOrders();
    void onlyTheAllWalksRestoreCellsAlone();
    void atMostOneCellLitInARandomWalk();

    // --- the running tutor ---
    void clickLaysOutTheWholeWalk_data();
    void clickLaysOutTheWholeWalk();
    void shieldsCoverTheButtonsForTheWholeWalk();
    void forwardWalkTimesItsCells();
    void restoresKeepFoundShadingAndGoldenHighlight();
    void allWalksEndTwinCellsWhite();
    void randomWalkLightsOneCellAtATime();
    void switchingOffDuringAWalkDoesNotStopIt();
    void aGameLocksTheSwitchAndLetsAWalkRunOn();
    void liveWalkThroughTheEventLoop();
};

namespace
{

const QString kRest = QStringLiteral(" color: white;  background-color: black;");
const QString kFound = QStringLiteral("background-color: rgb(115, 115, 115); color: white; ");
const QString kGold = QStringLiteral("background-color: orange; color:green;");
const QString kTwinCellEnd = QStringLiteral(" color:white;");

// Both letters of every twin pair, in letter-number order.
// Both letters of every twin pair, in letter order, from the tests' own key reference.
QList<int> twinLetters()
{
    QList<int> twins;
    for (const auto &t : kvref::kTwins)
        twins << t.first << t.second;
    std::sort(twins.begin(), twins.end());
    return twins;
}

QString stepName(const WalkStep &s)
{
    switch (s.kind) {
    case WalkStep::Light:
        return QStringLiteral("label%1Animate").arg(s.letter);
    case WalkStep::Restore:
        return QStringLiteral("changeColorBack%1").arg(s.letter);
    case WalkStep::RestoreCellAlone:
        return QStringLiteral("animateChangeColorBack%1").arg(s.letter);
    case WalkStep::HideShields:
        break;
    }
    return QStringLiteral("hideShields");
}

// What one game type's walk lays out, with the tutor's intervals.
WalkLayout layoutOf(WalkDirection d, GameGroup g)
{
    return kv::walkLayout(d, g, d == WalkDirection::Random ? 100 : 50);
}

QList<WalkDirection> allDirections()
{
    return {WalkDirection::Forward, WalkDirection::Reverse, WalkDirection::Random};
}
QList<GameGroup> allGroups()
{
    return {GameGroup::Vowels, GameGroup::Consonants, GameGroup::Various, GameGroup::NumberLine,
            GameGroup::All};
}

QList<QLabel *> sectionShields()
{
    return {F().shieldVowels, F().shieldConsonants, F().shieldVarious, F().shieldNumberLine,
            F().shieldEverything};
}
int shownShields()
{
    int shown = 0;
    for (QLabel *s : sectionShields())
        shown += s->isVisible() ? 1 : 0;
    return shown;
}

QList<QPushButton *> gameTypeButtons()
{
    Ui_korvelin &f = F();
    return {f.pbForwardVowels,     f.pbForwardConsonants, f.pbForwardVarious,    f.pbForwardNumberLine,
            f.pbForwardAll,        f.pbReverseVowels,     f.pbReverseConsonants, f.pbReverseVarious,
            f.pbReverseNumberLine, f.pbReverseAll,        f.pbRandomVowels,      f.pbRandomConsonants,
            f.pbRandomVarious,     f.pbRandomNumberLine,  f.pbRandomAll};
}

// A learner's click: the mouse moves there, then presses whatever lies on top.
void clickOnWindow(QWidget *target)
{
    const QPoint pos = target->mapTo(&W(), target->rect().center());
    QTest::mouseMove(W().windowHandle(), pos);
    QTest::mouseClick(W().windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
}

QString cell(int n)
{
    return W().qlab.at(n - 1)->styleSheet();
}
QList<int> blueCells()
{
    QList<int> lit;
    for (int n = 1; n <= 122; ++n)
        if (cell(n) == " color:blue" || cell(n) == " color: blue")
            lit << n;
    return lit;
}

// The selection the game panel shows.
QStringList selection()
{
    return {QString::number(W().stopAt), F().type->text(), F().direction->text(), F().typeOfGame->text()};
}

} // namespace

void TestWalks::initTestCase()
{
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
}

void TestWalks::init()
{
    S().clear();
    W().clearLables();
    W().animationOn_function();
}

// Each case ends with its walks run out, the bar at rest and no game running.
void TestWalks::cleanup()
{
    S().runAll();
    if (W().spaceFlag)
        pressStop();
    F().goldenHighlight->setChecked(false);
    W().goldHighOff(); // the target's key tile back to rest
    F().leMatch->clear();
    W().isKeyPressedAll();
    W().hideShields();
    W().makeForward();
    W().gameisAll();
}

// --- Layouts ---

void TestWalks::straightLayout_data()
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
    QTest::newRow("reverse vowels") << rev << GameGroup::Vowels << 30 << 1 << 1500 << 3000 << 3050 << 61;
    QTest::newRow("reverse consonants")
        << rev << GameGroup::Consonants << 64 << 31 << 1700 << 3400 << 3450 << 69;
    QTest::newRow("reverse various") << rev << GameGroup::Various << 85 << 65 << 1050 << 2100 << 2150 << 43;
    QTest::newRow("reverse number line")
        << rev << GameGroup::NumberLine << 122 << 86 << 1850 << 3700 << 3750 << 75;
    QTest::newRow("reverse all") << rev << GameGroup::All << 122 << 1 << 6100 << 12200 << 12250 << 245;
}

// Every letter lights once, one per 50 ms, and returns in the same order once all are lit.
void TestWalks::straightLayout()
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
    const int n = (steps - 1) / 2;
    const int dir = firstLetter <= lastLetter ? 1 : -1;
    QSet<int> times;
    for (int k = 1; k <= n; ++k) {
        const int letter = firstLetter + dir * (k - 1);
        const kv::WalkShot light = layout.at(k - 1);
        const kv::WalkShot restore = layout.at(n + k - 1);
        QCOMPARE(light.ms, 50 * k);
        QCOMPARE(stepName(light.step), QStringLiteral("label%1Animate").arg(letter));
        QCOMPARE(restore.ms, 50 * (n + k));
        QCOMPARE(restore.step.letter, letter);
        QVERIFY(restore.step.kind == WalkStep::Restore || restore.step.kind == WalkStep::RestoreCellAlone);
    }
    QCOMPARE(layout.at(n - 1).ms, lastLightMs);
    QCOMPARE(layout.at(n - 1).step.letter, lastLetter);
    QCOMPARE(layout.at(2 * n - 1).ms, lastRestoreMs);
    QCOMPARE(layout.last().ms, hideMs);
    QCOMPARE(stepName(layout.last().step), QString("hideShields"));
    for (const kv::WalkShot &shot : layout)
        times.insert(shot.ms);
    QCOMPARE(times.size(), layout.size()); // no two steps fall together
}

void TestWalks::spotSteps_data()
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
    QTest::newRow("reverse all 6700")
        << rev << GameGroup::All << 6700 << QStringList{"animateChangeColorBack111"};
    QTest::newRow("reverse all 12200") << rev << GameGroup::All << 12200 << QStringList{"changeColorBack1"};
    QTest::newRow("reverse all 12250") << rev << GameGroup::All << 12250 << QStringList{"hideShields"};
    QTest::newRow("forward all 450") << fwd << GameGroup::All << 450 << QStringList{"label9Animate"};
    QTest::newRow("forward all 4400") << fwd << GameGroup::All << 4400 << QStringList{"label88Animate"};
    QTest::newRow("forward all 6450")
        << fwd << GameGroup::All << 6450 << QStringList{"animateChangeColorBack7"};
    QTest::newRow("random vowels 100") << rnd << GameGroup::Vowels << 100 << QStringList{"label26Animate"};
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
    QTest::newRow("random various 2200")
        << rnd << GameGroup::Various << 2200 << QStringList{"changeColorBack75"};
    QTest::newRow("random various 2300") << rnd << GameGroup::Various << 2300 << QStringList{"hideShields"};
    QTest::newRow("random number line 400")
        << rnd << GameGroup::NumberLine << 400 << QStringList{"changeColorBack104"};
    QTest::newRow("random number line 500")
        << rnd << GameGroup::NumberLine << 500 << QStringList{"label120Animate"};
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

void TestWalks::spotSteps()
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

void TestWalks::randomOrders_data()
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
    QTest::newRow("all") << GameGroup::All << 122 << 115 << QList<int>{14, 19, 20, 31, 39, 40, 103}
                         << QList<int>{99, 65, 87, 107, 88, 92, 116, 70, 90}
                         << QList<int>{8, 75, 87, 88, 89, 90, 91, 92, 93, 117} << 12400 << 231;
}

void TestWalks::randomOrders()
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
        if (n == 0)
            empty << k;
        else
            stepsOf[n] << k;
    }
    QCOMPARE(empty, emptySteps);
    QCOMPARE(order.steps.size() - empty.size(), lit);
    QList<int> twice;
    for (auto it = stepsOf.cbegin(); it != stepsOf.cend(); ++it) {
        QVERIFY2(it.value().size() <= 2, qPrintable(QString::number(it.key())));
        if (it.value().size() == 2)
            twice << it.key() << it.value();
    }
    QList<int> expectedTwice;
    QMap<int, QList<int>> twiceByLetter;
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
    for (int n : stepsOf.keys())
        QVERIFY2(range.contains(n), qPrintable(QString::number(n)));

    // Neighbouring steps never hold one letter, nor the two cells of a twin letter.
    for (int k = 1; k < order.steps.size(); ++k) {
        const int a = order.steps.at(k - 1), b = order.steps.at(k);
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

void TestWalks::onlyTheAllWalksRestoreCellsAlone()
{
    for (WalkDirection d : allDirections())
        for (GameGroup g : allGroups()) {
            QList<int> alone;
            for (const kv::WalkShot &shot : layoutOf(d, g))
                if (shot.step.kind == WalkStep::RestoreCellAlone)
                    alone << shot.step.letter;
            std::sort(alone.begin(), alone.end());
            const bool all = g == GameGroup::All && d != WalkDirection::Random;
            QCOMPARE(alone, all ? twinLetters() : QList<int>{});
        }
}

// Playing the layout in order on a model of the bar: the restore of a letter clears
// both its cells, so no two cells are ever blue together.
void TestWalks::atMostOneCellLitInARandomWalk()
{
    for (GameGroup g : allGroups()) {
        QSet<int> lit;
        int last = 0;
        for (const kv::WalkShot &shot : kv::randomWalk(g, 100)) {
            QVERIFY(shot.ms >= last); // laid out in firing order
            last = shot.ms;
            const int n = shot.step.letter;
            if (shot.step.kind == WalkStep::Light)
                lit.insert(n);
            if (shot.step.kind == WalkStep::Restore) {
                lit.remove(n);
                lit.remove(kv::letter(n).twin);
            }
            QVERIFY2(lit.size() <= 1, qPrintable(QString("%1 ms").arg(shot.ms)));
        }
        QVERIFY(lit.isEmpty());
    }
}

// --- The running tutor ---

void TestWalks::clickLaysOutTheWholeWalk_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<WalkDirection>("direction");
    QTest::addColumn<GameGroup>("group");
    const QList<QPushButton *> buttons = gameTypeButtons();
    for (int row = 0; row < buttons.size(); ++row)
        QTest::newRow(qPrintable(buttons.at(row)->objectName()))
            << row << allDirections().at(row / 5) << allGroups().at(row % 5);
}

// The button's walk, shot for shot and in the layout's order (which decides between
// shots due together), is what the scheduler holds after the click.
void TestWalks::clickLaysOutTheWholeWalk()
{
    QFETCH(int, button);
    QFETCH(WalkDirection, direction);
    QFETCH(GameGroup, group);
    clickOnWindow(gameTypeButtons().at(button));
    QStringList expected, laidOut;
    for (const kv::WalkShot &shot : layoutOf(direction, group))
        expected << QStringLiteral("%1 %2").arg(shot.ms).arg(stepName(shot.step));
    for (const kv::Scheduler::Shot &shot : S().pending())
        laidOut << QStringLiteral("%1 %2").arg(shot.due).arg(shot.name);
    QCOMPARE(laidOut, expected);
}

void TestWalks::shieldsCoverTheButtonsForTheWholeWalk()
{
    const QList<QRect> rects{{309, 303, 122, 42},
                             {1086, 246, 125, 41},
                             {941, 247, 123, 39},
                             {630, 285, 123, 34},
                             {13, 276, 120, 38}};
    QCOMPARE(shownShields(), 0);
    clickOnWindow(F().pbForwardVowels);
    QCOMPARE(shownShields(), 5); // at once, before the first step
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(sectionShields().at(k)->geometry(), rects.at(k));
        QCOMPARE(sectionShields().at(k)->styleSheet(), QString());
    }
    QCOMPARE(S().pendingCount(), 61);

    // Mid-walk, a click on any button lands on its shield: nothing is selected or laid out.
    S().advance(700);
    const QStringList chosen = selection();
    const QStringList pending = S().pendingNames();
    const auto sheets = kvtest::sheetSnapshot(W().centralWidget());
    for (QPushButton *b : gameTypeButtons()) {
        QSignalSpy clicked(b, &QPushButton::clicked);
        clickOnWindow(b);
        QVERIFY2(clicked.isEmpty(), qPrintable(b->objectName()));
    }
    QCOMPARE(selection(), chosen);
    QCOMPARE(S().pendingNames(), pending);
    QCOMPARE(kvtest::changedSheets(sheets, kvtest::sheetSnapshot(W().centralWidget())), QStringList{});

    S().advance(3049 - 700);
    QCOMPARE(shownShields(), 5);
    S().advance(1);
    QCOMPARE(shownShields(), 0);
    QCOMPARE(S().pendingCount(), 0);
    // Free again: the next click selects and walks.
    clickOnWindow(F().pbReverseConsonants);
    QCOMPARE(F().type->text(), QString("Consonants"));
    QCOMPARE(shownShields(), 5);
}

void TestWalks::forwardWalkTimesItsCells()
{
    for (int twin : {86, 98, 99, 100, 101, 111})
        W().qlab.at(twin - 1)->setStyleSheet("color: red;");
    F().pbForwardVowels->click();
    S().advance(1499);
    QCOMPARE(blueCells().size(), 29);
    S().advance(1);
    QList<int> vowels;
    for (int n = 1; n <= 30; ++n)
        vowels << n;
    QCOMPARE(blueCells(), vowels); // the whole group, and nothing else
    S().advance(50);
    QCOMPARE(cell(1), kRest);
    QCOMPARE(blueCells().size(), 29);
    S().advance(3050 - 1550);
    QCOMPARE(blueCells(), QList<int>{});
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(cell(n), kRest);
    // The restores of the twin vowels repaint their cells in the Number Line too.
    for (int twin : {86, 98, 99, 100, 101, 111})
        QCOMPARE(cell(twin), kRest);
    QCOMPARE(shownShields(), 0);
}

void TestWalks::restoresKeepFoundShadingAndGoldenHighlight()
{
    korvelin &w = W();
    w.isKeyPressed[3] = true;
    w.isKeyPressed[99] = true;        // the Number Line cell of twin letter 13
    F().leMatch->setText(w.sl.at(4)); // letter 5 is the target
    F().goldenHighlight->setChecked(true);
    F().pbReverseVowels->click();
    S().advance(1500);
    QCOMPARE(cell(3), QString(" color:blue"));
    QCOMPARE(cell(5), QString(" color:blue"));
    S().advance(1550);
    QCOMPARE(shownShields(), 0);
    QCOMPARE(cell(3), kFound);
    QCOMPARE(cell(13), kRest);
    QCOMPARE(cell(99), kFound);
    QCOMPARE(cell(5), kGold);
    QCOMPARE(F().bg7->styleSheet(), QString("background-color: orange;")); // letter 5 is on key G
    QCOMPARE(cell(4), kRest);
}

void TestWalks::allWalksEndTwinCellsWhite()
{
    korvelin &w = W();
    w.isKeyPressed[3] = true;
    w.isKeyPressed[7] = true;
    w.isKeyPressed[111] = true;
    F().pbForwardAll->click();
    S().advance(12250);
    QCOMPARE(shownShields(), 0);
    QCOMPARE(cell(3), kFound);
    for (int n : twinLetters())
        QCOMPARE(cell(n), kTwinCellEnd);
    QCOMPARE(blueCells(), QList<int>{});
}

void TestWalks::randomWalkLightsOneCellAtATime()
{
    const QList<int> neverLit{93, 114, 116, 117, 122};
    for (int n : neverLit)
        W().qlab.at(n - 1)->setStyleSheet("color: red;");
    F().pbRandomNumberLine->click();
    QCOMPARE(F().direction->text(), QString("Random"));
    for (int ms = 50; ms <= 4150; ms += 50) {
        S().advance(50);
        QVERIFY2(blueCells().size() <= 1, qPrintable(QString("%1 ms").arg(ms)));
        if (ms == 450)
            QCOMPARE(blueCells(), QList<int>{}); // step 4 lights nothing
        if (ms == 2850 || ms == 3350)
            QCOMPARE(blueCells(), QList<int>{96});
        if (ms == 4050)
            QCOMPARE(shownShields(), 5);
    }
    QCOMPARE(shownShields(), 0);
    QCOMPARE(blueCells(), QList<int>{});
    for (int n : neverLit)
        QCOMPARE(cell(n), QString("color: red;"));
}

void TestWalks::switchingOffDuringAWalkDoesNotStopIt()
{
    F().pbForwardVarious->click();
    S().advance(500);
    clickOnWindow(F().animationOff);
    QVERIFY(!W().animationFlag);
    QCOMPARE(S().pendingCount(), 43 - 10);
    S().advance(2150 - 500);
    QCOMPARE(shownShields(), 0);
    for (int n = 65; n <= 85; ++n)
        QCOMPARE(cell(n), kRest);

    // Off: a click only selects.
    const auto sheets = kvtest::sheetSnapshot(W().centralWidget());
    clickOnWindow(F().pbRandomAll);
    QCOMPARE(selection(), (QStringList{"122", "Everything !!", "Random", "\u0965 \u0916 \u0967"}));
    QCOMPARE(shownShields(), 0);
    QCOMPARE(S().pendingCount(), 0);
    QCOMPARE(kvtest::changedSheets(sheets, kvtest::sheetSnapshot(W().centralWidget())), QStringList{});
    clickOnWindow(F().animationOn);
    clickOnWindow(F().pbRandomAll);
    QCOMPARE(shownShields(), 5);
    QCOMPARE(S().pendingCount(), 231);
}

void TestWalks::aGameLocksTheSwitchAndLetsAWalkRunOn()
{
    F().pbForwardNumberLine->click();
    S().advance(1000);
    pressStart(); // Start lies under no shield
    QVERIFY(W().spaceFlag);
    QVERIFY(!F().animationOn->isEnabled() && !F().animationOff->isEnabled());
    QCOMPARE(F().animationOn->styleSheet(), QString("color: #6e6e6e;"));
    // The walk goes on over the game's fresh bar and ends on time.
    S().advance(3749 - 1000);
    QCOMPARE(shownShields(), 5);
    S().advance(1);
    QCOMPARE(shownShields(), 0);
    for (int n = 86; n <= 122; ++n)
        QCOMPARE(cell(n), kRest);

    // During the game a click selects at once and walks nothing.
    clickOnWindow(F().pbReverseVarious);
    QCOMPARE(selection(), (QStringList{"21", "Various", "Reverse", "\u095C-\u0902"}));
    QCOMPARE(shownShields(), 0);
    QVERIFY(!S().pendingNames().contains("hideShields"));

    // After the game the buttons walk again.
    pressStop();
    clickOnWindow(F().pbReverseVarious);
    QCOMPARE(shownShields(), 5);
}

// The one walk through the live scheduler: real precise timers, in firing order.
void TestWalks::liveWalkThroughTheEventLoop()
{
    for (int n = 65; n <= 85; ++n)
        W().qlab.at(n - 1)->setStyleSheet("color: red;");
    S().setRecording(false);
    QElapsedTimer clock;
    clock.start();
    F().pbForwardVarious->click();
    QCOMPARE(shownShields(), 5);
    QCOMPARE(S().pendingCount(), 43);
    bool sawBlue = false;
    while (shownShields() != 0 && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        sawBlue = sawBlue || !blueCells().isEmpty();
    }
    const qint64 took = clock.elapsed();
    S().setRecording(true);
    QVERIFY(sawBlue);
    QVERIFY2(took >= 2150 && took < 10000, qPrintable(QString::number(took)));
    QCOMPARE(S().pendingCount(), 0);
    // A restore that overtook its lighting would leave the cell blue.
    for (int n = 65; n <= 85; ++n)
        QCOMPARE(cell(n), kRest);
}

KV_TEST_MAIN(TestWalks)
#include "test_walks.moc"
