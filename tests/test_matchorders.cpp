// Match games in reverse and random order, the reverse found shading, its
// re-application after colour changes, and the instructor's speech message.
#include "core/random.h"
#include "game_fixture.h"
#include "goldtables.h"
#include "korvelin/sheets.h"
#include "scenes.h"
#include "testsupport.h"

#include <QMap>
#include <random>

using namespace goldref;
using gametest::F;
using gametest::letterNumberOf;
using gametest::S;
using gametest::W;

namespace
{

using Sheets = QMap<QString, QString>;

// QCOMPARE matches these strings character by character, so the double space after the colon and
// the blanks at either end count. kFound is also a prefix of nothing else here: kFinalGrey has a
// semicolon where kFound has its last blank, which is why greyCells() tests a shorter prefix.
const QString kFound = QStringLiteral("background-color:  rgb(115, 115, 115) ");
const QString kFinalGrey = QStringLiteral("background-color:  rgb(115, 115, 115);  color: white; ");
const QString kNormalCell = QStringLiteral(" background-color: black; color: white; ");
const QString kNormalGlyph = QStringLiteral(" color: white; ");
const QString kNormalBg = QStringLiteral(" background-color: black;");
const QString kLitCell = QStringLiteral("background-color: orange; color:green;");
const QString kLit = QStringLiteral(" color:green;");
const QString kGoldBg = QStringLiteral("background-color: orange;");
const QString kItalic = QStringLiteral("font-style:italic");

// The values are cast straight to gametest::Dir in selectGame(), so the order here must stay the
// same as in that enum.
enum Direction { Forward, Reverse, Random };

// Letters are numbered from 1, while iRev, iRan and the label lists count from 0. Consonants, for
// example, are letters 31 to 64 and indexes 30 to 63.
struct Group {
    const char *name;
    gametest::Grp grp;
    int first; // first letter number
    int size;
};
// The first four groups follow one another without a gap: 1 to 30, 31 to 64, 65 to 85 and 86 to
// 122. Their sizes add up to the 122 of All.
const Group kVowels{"Vowels", gametest::Grp::Vowels, 1, 30};
const Group kConsonants{"Consonants", gametest::Grp::Consonants, 31, 34};
const Group kVarious{"Various", gametest::Grp::Various, 65, 21};
const Group kNumberLine{"Number Line", gametest::Grp::NumberLine, 86, 37};
const Group kAll{"All", gametest::Grp::All, 1, 122};
// groupNamed() and the data functions of the random games walk this table, so a new entry gets
// random rows by itself. The reverse rows are written out by hand.
const Group kGroups[] = {kVowels, kConsonants, kVarious, kNumberLine, kAll};

// The name must match exactly, blank included: "Number Line" is found here, whereas the steps of
// play() write "NumberLine" because they are split at blanks. qFatal() ends the program, so no
// value is needed after it.
const Group &groupNamed(const QString &name)
{
    for (const Group &g : kGroups)
        if (name == QLatin1String(g.name))
            return g;
    qFatal("no group %s", qPrintable(name));
}

// A click on the game type's button.
void selectGame(Direction d, const Group &g)
{
    gametest::chooseGame(gametest::Dir(d), g.grp);
}

// The Start button's two slots.
void start()
{
    W().matchGameEnable();
    W().matchGameChooser();
}

// Sets the entry and calls the judging slot directly, without key presses or the Space handling.
// Every direction other than Reverse goes to randomMG(), so Forward must not be passed; play()
// calls forwardMG() itself.
void judge(Direction d, const QString &entry)
{
    F().leUser->setText(entry);
    if (d == Reverse)
        W().reverseMG();
    else
        W().randomMG();
}

// The flags are indexed by letter number, not by list index. The scan runs from 0 to 131 although
// letters end at 122, so a flag set outside the letters also spoils a comparison with range().
QSet<int> foundFlags()
{
    QSet<int> found;
    for (int n = 0; n < 132; ++n)
        if (kvtest::Access::game(W()).isKeyPressed[size_t(n)])
            found << n;
    return found;
}

// Returns letter numbers, hence the n - 1 for the list. The prefix stops before the semicolon and
// so accepts both kFound and kFinalGrey.
QSet<int> greyCells()
{
    QSet<int> grey;
    for (int n = 1; n <= 122; ++n)
        if (kvtest::Access::lists(W()).qlab.at(n - 1)->styleSheet().startsWith(
                QLatin1String("background-color:  rgb(115, 115, 115)")))
            grey << n;
    return grey;
}

// A seeded source whose draws stay below 1024. Most still fall outside the group and are
// drawn again, but an entry takes a few hundred tries where the full range of the
// default source takes tens of thousands.
void seedSmallDraws(std::mt19937 &engine)
{
    // The source keeps a reference to the caller's engine, so the engine must live as long as
    // draws can happen. cleanup() replaces the source after each test, when the local engine is
    // gone.
    kv::setRandomSource([&engine] { return int(engine() % 1024); });
}

// Both ends are included and may come in either order.
QSet<int> range(int from, int to)
{
    QSet<int> s;
    for (int n = std::min(from, to); n <= std::max(from, to); ++n)
        s << n;
    return s;
}

} // namespace

// Qt Test runs the private slots as tests, fills the rows of a test from the slot of the same name
// with _data, and calls init() and cleanup() around every row. Q_OBJECT in a .cpp file needs the
// .moc include at the end.
class TestMatchOrders : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void reverseGamePerGroup_data();
    void reverseGamePerGroup();
    void reverseWrongEntryKeepsTarget();
    void reverseEntryWithoutGameCountsNothing();
    void reverseAfterTheEndCountsNothing();
    void reverseGroupEnlargedMidGameKeepsTargetAtFirstLetter();
    void reverseThroughRealKeys();
    void entryTypedAfterAJudgingSurvivesItsClear_data();
    void entryTypedAfterAJudgingSurvivesItsClear();

    void reverseShadingMarks_data();
    void reverseShadingMarks();
    void reverseShadingFollowsGroupChange();

    void randomGameEndsAt200_data();
    void randomGameEndsAt200();
    void randomDrawsStayInTheGroupWithTheDefaultSource_data();
    void randomDrawsStayInTheGroupWithTheDefaultSource();
    void randomDrawTakesTheFirstHit();
    void randomDrawThatNeverHitsKeepsTheTarget();
    void randomGroupChangedMidGame();
    void randomWrongEntryKeepsTargetAndGold();

    void reapplication_data();
    void reapplication();

    void speechMessage();
    void speechMessageTwice();
};

// Puts the window back to a known state, since a game played with the highlight on can leave a
// picture hidden. The scheduler is cleared last, so that whatever the calls before it have
// scheduled is dropped as well.
void TestMatchOrders::init()
{
    kv::setRandomSource({});
    for (QLabel *pic : kvtest::Access::lists(W()).img)
        pic->show();
    selectGame(Forward, kAll);
    W().matchGameDisable();
    S().clear();
}

// Runs after a failed test too, so sources that refer to a test's local variables and shots still
// pending do not reach the next test.
void TestMatchOrders::cleanup()
{
    kv::setRandomSource({});
    W().matchGameDisable();
    S().clear();
}

// firstIndex is the index of the group's last letter, first + size - 2: for Consonants 31 + 34 - 2
// = 63. finalIndex is first - 1, here 30. reset maps object names to the sheets expected around
// the group's first letter once the game is over; labels not named there are not compared.
void TestMatchOrders::reverseGamePerGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("gold");
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<int>("finalIndex");
    QTest::addColumn<Sheets>("reset");
    const Sheets d{{"bg4", kNormalBg}, {"label1", kFinalGrey}, {"label1_2", kNormalGlyph}, {"label4_3", ""}};
    const Sheets k{{"bg11", kNormalBg},
                   {"label31", kFinalGrey},
                   {"labelAS5_2", kNormalGlyph},
                   {"label31_2", kNormalGlyph},
                   {"label11_3", ""}};
    const Sheets x{{"bg24", kNormalBg},
                   {"label65", kFinalGrey},
                   {"labelAS2_2", kNormalGlyph},
                   {"label65_2", kNormalGlyph},
                   {"label24_3", ""}};
    // label28 is listed although letter 28 is outside the group: it is the twin cell of 86, and
    // must end in normal colours while 86 turns grey.
    const Sheets g{{"bg27", kNormalBg},
                   {"label86", kFinalGrey},
                   {"label28_2", kNormalGlyph},
                   {"label27_3", ""},
                   {"label28", kNormalCell}};
    // Vowels and All share the same reset table because both games end on letter 1.
    for (bool gold : {false, true}) {
        const char *tag = gold ? "gold" : "plain";
        QTest::addRow("Vowels %s", tag) << "Vowels" << gold << 29 << 0 << d;
        QTest::addRow("Consonants %s", tag) << "Consonants" << gold << 63 << 30 << k;
        QTest::addRow("Various %s", tag) << "Various" << gold << 84 << 64 << x;
        QTest::addRow("Number Line %s", tag) << "Number Line" << gold << 121 << 85 << g;
        QTest::addRow("All %s", tag) << "All" << gold << 121 << 0 << d;
    }
}

// Plays a whole reverse game, checking target, counters, flags and colours after each entry, and
// then the state at the end. The last entry is checked apart, since it ends the game instead of
// choosing a target.
void TestMatchOrders::reverseGamePerGroup()
{
    QFETCH(QString, group);
    QFETCH(bool, gold);
    QFETCH(int, firstIndex);
    QFETCH(int, finalIndex);
    QFETCH(Sheets, reset);
    korvelin &w = W();
    const Group &g = groupNamed(group);
    selectGame(Reverse, g);
    start();
    // The highlight is clicked after start(), when a target already exists to be lit.
    if (gold)
        F().goldenHighlight->click();
    QCOMPARE(kvtest::Access::game(w).iRev, firstIndex);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(firstIndex));

    for (int k = 1; k <= g.size; ++k) {
        const int index = kvtest::Access::game(w).iRev;
        // The index falls by one per entry: in the Vowels rows entry 1 finds 29 and entry 30 finds
        // 0.
        QCOMPARE(index, firstIndex - (k - 1));
        const QString typed = F().leMatch->text();
        judge(Reverse, typed);
        // The tag stands on both sides of a comparison, so it never changes the result but shows
        // in a failure message which entry went wrong.
        const QString tag = QStringLiteral("entry %1: ").arg(k);
        QCOMPARE(tag + QString::number(kvtest::Access::game(w).correctForward), tag + QString::number(k));
        // The flag belongs to the letter just judged. index was read before judge(), because iRev
        // has already moved on by now.
        QVERIFY2(kvtest::Access::game(w).isKeyPressed[size_t(index + 1)], qPrintable(tag));
        QCOMPARE(kvtest::Access::game(w).iscorrect3, k);
        if (k < g.size) {
            QCOMPARE(kvtest::Access::game(w).iRev, index - 1);
            QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(index - 1));
            QCOMPARE(tag + kvtest::Access::lists(w).qlab.at(index)->styleSheet(), tag + kFound);
            QCOMPARE(F().labelCorrect->text(), QString::number(k));
            QCOMPARE(F().labelIncorrect->text(), QStringLiteral("0"));
            QVERIFY(S().pendingNames().contains("clearUser"));
            // The letter judged has number index + 1, so the next target, one lower, has number
            // index. After the first entry of Vowels, index 29, letter 30 is done and letter 29 is
            // lit.
            if (gold) {
                // The old target's key is back to normal unless the new one shares it.
                const int newN = index;
                QCOMPARE(tag + kvtest::Access::lists(w).qlab.at(newN - 1)->styleSheet(), tag + kLitCell);
                QCOMPARE(kvtest::Access::lists(w).qlab_bg.at(keyOf(newN) - 1)->styleSheet(), kGoldBg);
                // Two letters can sit on one key, plain and shifted. The background then has to
                // stay gold, so the check for normal colour applies only when the keys differ.
                if (keyOf(newN) != keyOf(index + 1))
                    QCOMPARE(tag + kvtest::Access::lists(w).qlab_bg.at(keyOf(index + 1) - 1)->styleSheet(),
                             tag + kNormalBg);
            }
            // Lets the scheduled clearing run before the next entry, so that each round sees its
            // own clearUser and not a leftover one.
            S().advance(100);
            QVERIFY(F().leUser->text().isEmpty());
        }
    }

    // The end: the target stays on the group's first letter.
    QCOMPARE(kvtest::Access::game(w).iRev, finalIndex);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(finalIndex));
    QVERIFY(!kvtest::Access::game(w).spaceFlag);
    QVERIFY(!F().goldenHighlight->isChecked());
    QVERIFY(!F().leUser->isEnabled());
    QCOMPARE(F().leUser->text(), kvtest::Access::lists(w).sl.at(finalIndex)); // no clearing scheduled
    QCOMPARE(F().labelCorrect->text(), QString::number(g.size));
    QCOMPARE(F().labelCorrect->styleSheet(), kItalic);
    QCOMPARE(F().labelIncorrect->styleSheet(), kItalic);
    QVERIFY(!S().pendingNames().contains("clearUser"));
    // Pairing the sheet with the object name makes a mismatch name the label it belongs to.
    for (auto it = reset.cbegin(); it != reset.cend(); ++it)
        QCOMPARE(qMakePair(it.key(), F().centralWidget->findChild<QLabel *>(it.key())->styleSheet()),
                 qMakePair(it.key(), it.value()));
    // All letters are flagged as found, even where the colour check below expects a cell that is
    // no longer grey.
    QCOMPARE(foundFlags(), range(g.first, g.first + g.size - 1));
    // With the highlight on, the final tile's picture stays hidden.
    QCOMPARE(kvtest::Access::lists(w).img.at(keyOf(finalIndex + 1) - 1)->isHidden(), gold);
    if (!gold || group != "All") {
        QCOMPARE(greyCells(), range(g.first, g.first + g.size - 1));
    } else {
        // Finding letter 7 with the highlight on gave its twin cell 111 the normal colours.
        QCOMPARE(kvtest::Access::lists(w).qlab.at(110)->styleSheet(), kNormalCell);
        // These cells turn grey early in the reverse order and lose it when their lower twin stops
        // being the gold target. Cell 111 is found at entry 12 (122 - 12 + 1) and letter 7 only at
        // entry 116.
        const QSet<int> upperTwins{111, 100, 99, 98, 101, 86};
        QCOMPARE(greyCells(), range(1, 122) - upperTwins);
    }
    // The closing lines follow 2000 ms later.
    QList<qint64> closing;
    for (const auto &shot : S().pending())
        if (shot.name == QLatin1String("wouldYouLikeToPlayAgain"))
            closing << shot.due;
    // Comparing the whole list also demands that exactly one such shot is pending. The Vowels rows
    // have advanced the clock 29 times by 100 ms by now and still expect 2000, so due counts from
    // the present moment.
    QCOMPARE(closing, QList<qint64>{2000});
}

// Two correct entries come first, so that the run in iscorrect3 has something to lose: it must
// fall to 0 while correctForward stays at 2.
void TestMatchOrders::reverseWrongEntryKeepsTarget()
{
    korvelin &w = W();
    selectGame(Reverse, kVowels);
    start();
    F().goldenHighlight->click();
    judge(Reverse, F().leMatch->text());
    judge(Reverse, F().leMatch->text());
    // The clearing shots of the two correct entries run before the snapshot is taken, so any
    // difference found later comes from the wrong entry alone.
    S().advance(100);
    const auto before = kvtest::sheetSnapshot(&w);
    const QString target = F().leMatch->text();
    // Index 0 is a wrong entry here because two correct ones have moved the target from index 29
    // to 27.
    judge(Reverse, kvtest::Access::lists(w).sl.at(0));
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 1);
    QCOMPARE(kvtest::Access::game(w).correctForward, 2);
    QCOMPARE(kvtest::Access::game(w).iscorrect3, 0);
    QCOMPARE(F().leMatch->text(), target);
    QCOMPARE(kvtest::Access::game(w).iRev, 27);
    QCOMPARE(F().labelCorrect->text(), QStringLiteral("2"));
    QCOMPARE(F().labelIncorrect->text(), QStringLiteral("1"));
    QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList());
    QVERIFY(S().pendingNames().contains("clearUser"));
    S().advance(100);
    QVERIFY(F().leUser->text().isEmpty());
}

// Judging needs a running game and a target that agrees with the reverse position. In both parts
// the typed text equals the target shown, so only those conditions can keep the counters still.
void TestMatchOrders::reverseEntryWithoutGameCountsNothing()
{
    korvelin &w = W();
    selectGame(Reverse, kVowels);
    start();
    judge(Reverse, F().leMatch->text());
    w.matchGameDisable(); // Stop
    const QString target = F().leMatch->text();
    judge(Reverse, target);
    // The 1 is the entry made before Stop. The later one adds to neither counter, yet its clearing
    // is still scheduled.
    QCOMPARE(kvtest::Access::game(w).correctForward, 1);
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 0);
    QCOMPARE(F().leMatch->text(), target);
    QCOMPARE(F().labelCorrect->text(), QStringLiteral("1"));
    QVERIFY(S().pendingNames().contains("clearUser"));

    // A target that is not the reverse order's (another direction chose it) is not judged either.
    selectGame(Forward, kVowels);
    start();
    selectGame(Reverse, kVowels);
    const QString forwardTarget = F().leMatch->text();
    kvtest::Scene::gameAdvancedTo(w, kvtest::Order::Reverse, 0); // a reverse position, at index 29
    QCOMPARE(kvtest::Access::game(w).iRev, 29);
    // The forward target is put back after the position was set, so that leMatch and iRev 29
    // belong to different orders.
    F().leMatch->setText(forwardTarget);
    judge(Reverse, F().leMatch->text());
    QCOMPARE(kvtest::Access::game(w).correctForward, 0);
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 0);
}

// Various has 21 letters, so 21 correct entries finish the game.
void TestMatchOrders::reverseAfterTheEndCountsNothing()
{
    korvelin &w = W();
    selectGame(Reverse, kVarious);
    start();
    for (int k = 0; k < 21; ++k)
        judge(Reverse, F().leMatch->text());
    QVERIFY(!kvtest::Access::game(w).spaceFlag);
    // Drops what the end of the game scheduled. The list compared below then holds only what the
    // extra call to reverseMG() adds.
    S().clear();
    w.reverseMG(); // the last entry is still in leUser
    QCOMPARE(kvtest::Access::game(w).correctForward, 21);
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 0);
    QCOMPARE(F().labelCorrect->text(), QStringLiteral("21"));
    QCOMPARE(F().labelCorrect->styleSheet(), kItalic);
    QCOMPARE(S().pendingNames(), QStringList{"clearUser"});
}

// After the switch to All, 112 more entries are needed but only 20 letters lie between letter 20
// and letter 1. The target therefore reaches index 0 at count 29 and must stay there, without
// going negative, until the count is 122.
void TestMatchOrders::reverseGroupEnlargedMidGameKeepsTargetAtFirstLetter()
{
    korvelin &w = W();
    selectGame(Reverse, kVowels);
    start();
    for (int k = 0; k < 10; ++k)
        judge(Reverse, F().leMatch->text());
    QCOMPARE(kvtest::Access::game(w).iRev, 19);
    selectGame(Reverse, kAll); // a game-type button pressed during the game
    judge(Reverse, F().leMatch->text());
    QVERIFY(kvtest::Access::game(w).isKeyPressed[20]); // the letter typed, not the 11th from the end of All
    // Letter 112 is what the count alone would give: the 11th from the end of All, 122 - 11 + 1.
    QVERIFY(!kvtest::Access::game(w).isKeyPressed[112]);
    while (kvtest::Access::game(w).spaceFlag) {
        QVERIFY(kvtest::Access::game(w).iRev >= 0 && kvtest::Access::game(w).iRev <= 121);
        judge(Reverse, F().leMatch->text());
        // A failed QVERIFY returns from the test, so this bound also stops the loop if the game
        // never ends.
        QVERIFY(kvtest::Access::game(w).correctForward <= 122);
    }
    QCOMPARE(kvtest::Access::game(w).correctForward, 122);
    QCOMPARE(kvtest::Access::game(w).iRev, 0);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(0));
    QCOMPARE(F().labelCorrect->text(), QStringLiteral("122"));
    QCOMPARE(kvtest::Access::lists(w).qlab.at(0)->styleSheet(), kFinalGrey);
}

void TestMatchOrders::reverseThroughRealKeys()
{
    // Shift+D types अ, Space judges it (Soft): the last entry of a reverse Vowels game.
    korvelin &w = W();
    selectGame(Reverse, kVowels);
    start();
    F().goldenHighlight->click();
    for (int k = 0; k < 29; ++k)
        judge(Reverse, F().leMatch->text());
    // Runs the clearings left by the 29 entries. One of them firing later could wipe the text
    // typed by the key press below.
    S().runAll();
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(0));
    QVERIFY(F().soft->isChecked());
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier, kvtest::Access::lists(w).sl.at(0));
    QCOMPARE(F().leUser->text(), kvtest::Access::lists(w).sl.at(0));
    // While the key's letter is typed, its cell is black on orange instead of the green of
    // kLitCell. Judging then replaces this with the final grey.
    QCOMPARE(kvtest::Access::lists(w).qlab.at(0)->styleSheet(),
             QStringLiteral("background-color: orange; color: black;"));
    kvtest::pressKey(&w, Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(kvtest::Access::game(w).correctForward, 30);
    QVERIFY(!kvtest::Access::game(w).spaceFlag);
    QCOMPARE(F().labelCorrect->text(), QStringLiteral("30"));
    QCOMPARE(kvtest::Access::lists(w).qlab.at(0)->styleSheet(), kFinalGrey);
    QCOMPARE(kvtest::Access::lists(w).qlab_bg.at(3)->styleSheet(), kNormalBg);
}

void TestMatchOrders::entryTypedAfterAJudgingSurvivesItsClear_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::newRow("reverse") << true;
    QTest::newRow("random") << false;
}

// The clearing shot of the first entry falls due at 100 ms, the second entry is typed at 50 ms. At
// 100 ms the field must still hold the second entry, which is cleared only 100 ms after its own
// judging.
void TestMatchOrders::entryTypedAfterAJudgingSurvivesItsClear()
{
    // Target अ (Shift+D); the next entry, ् (D), is typed within the 100 ms before
    // the judged entry is cleared.
    QFETCH(bool, reverse);
    korvelin &w = W();
    selectGame(reverse ? Reverse : Random, kVowels);
    // Set before start(), because the first target is drawn there and must already be index 0.
    kv::setRandomSource([] { return 0; }); // every random target is अ
    start();
    if (reverse) {
        // अ is the reverse game's last target: advance to it, and take a larger group so
        // that typing it does not end the game.
        kvtest::Scene::gameAdvancedTo(w, kvtest::Order::Reverse, 29);
        selectGame(Reverse, kAll);
    }
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(0));
    const int correct = kvtest::Access::game(w).correctForward;
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier, kvtest::Access::lists(w).sl.at(0));
    kvtest::pressKey(&w, Qt::Key_Space, Qt::NoModifier, " ");
    QCOMPARE(kvtest::Access::game(w).correctForward, correct + 1);
    S().advance(50);
    kvtest::pressKey(&w, Qt::Key_D, Qt::NoModifier, kvtest::Access::lists(w).sl.at(67));
    S().advance(50);
    QCOMPARE(F().leUser->text(), kvtest::Access::lists(w).sl.at(67));
    kvtest::pressKey(&w, Qt::Key_Space, Qt::NoModifier, " ");
    // The second entry is wrong in both rows, as the target is still index 0: the reverse order
    // has nothing below it, and the random source returns 0 again.
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 1);
    S().advance(100);
    QVERIFY(F().leUser->text().isEmpty());
}

// The k-th correct entry of a reverse game shades the letter judged, the k-th from the
// group's end, and repaints its cell alone.
void TestMatchOrders::reverseShadingMarks_data()
{
    // marked is first + size - count. For All with count 116 that is 1 + 122 - 116 = 7, for Number
    // Line with count 12 it is 86 + 37 - 12 = 111. Letters 7, 28 and 111 have twin cells, which
    // must not be painted along with them.
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("marked");
    const QList<std::tuple<const char *, int, int>> rows{
        {"Vowels", 1, 30},  {"Vowels", 3, 28},       {"Vowels", 8, 23}, {"Consonants", 1, 64},
        {"Various", 1, 85}, {"Number Line", 1, 122}, {"All", 1, 122},   {"Number Line", 12, 111},
        {"All", 12, 111},   {"All", 116, 7},         {"All", 95, 28},
    };
    for (const auto &r : rows)
        QTest::addRow("%s, count %d", std::get<0>(r), std::get<1>(r))
            << std::get<0>(r) << std::get<1>(r) << std::get<2>(r);
}

void TestMatchOrders::reverseShadingMarks()
{
    QFETCH(QString, group);
    QFETCH(int, count);
    QFETCH(int, marked);
    korvelin &w = W();
    const Group &g = groupNamed(group);
    selectGame(Reverse, g);
    start();
    for (int k = 1; k < count; ++k)
        judge(Reverse, F().leMatch->text());
    // Cells already grey from earlier entries get a sheet the game never writes, so painting one
    // of them again shows up as a change.
    for (QLabel *c : kvtest::Access::lists(w).qlab)
        c->setStyleSheet("x");
    const auto before = kvtest::sheetSnapshot(&w);
    judge(Reverse, F().leMatch->text());
    QCOMPARE(kvtest::Access::game(w).correctForward, count);
    const auto after = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(before, after), QStringList{cell(marked)});
    QCOMPARE(after.value(cell(marked)), kFound);
    QCOMPARE(foundFlags(), range(marked, g.first + g.size - 1));
}

void TestMatchOrders::reverseShadingFollowsGroupChange()
{
    // Ten entries of a reverse Vowels game, then Reverse All: the 11th correct entry
    // (target still letter 20) marks letter 20, not the 11th letter from the end of All.
    korvelin &w = W();
    selectGame(Reverse, kVowels);
    start();
    for (int k = 0; k < 10; ++k)
        judge(Reverse, F().leMatch->text());
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(19));
    selectGame(Reverse, kAll);
    judge(Reverse, F().leMatch->text());
    // The first ten entries flag letters 30 down to 21 and the 11th flags 20, which makes one
    // unbroken range.
    QCOMPARE(foundFlags(), range(20, 30));
    QCOMPARE(kvtest::Access::lists(w).qlab.at(19)->styleSheet(), kFound);
    QCOMPARE(greyCells(), range(20, 30));
}

void TestMatchOrders::randomGameEndsAt200_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("gold");
    for (const Group &g : kGroups) {
        QTest::addRow("%s plain", g.name) << QString(g.name) << false;
        QTest::addRow("%s gold", g.name) << QString(g.name) << true;
    }
}

// A random game ends at 200 correct entries whatever the size of the group, and it neither flags
// nor greys the letters found.
void TestMatchOrders::randomGameEndsAt200()
{
    QFETCH(QString, group);
    QFETCH(bool, gold);
    korvelin &w = W();
    // The fixed seed gives the same draws on every run, so a failure at a certain entry can be
    // repeated.
    std::mt19937 engine(12345);
    seedSmallDraws(engine);
    const Group &g = groupNamed(group);
    selectGame(Random, g);
    start();
    if (gold)
        F().goldenHighlight->click();
    // Empties the cells so that a colour found later was put there during the game. In the plain
    // rows too, the normal colours expected on the last target must therefore have been painted.
    for (QLabel *c : kvtest::Access::lists(w).qlab)
        kv::setSheet(c, QString());
    const QSet<int> members = range(g.first, g.first + g.size - 1);

    for (int k = 1; k <= 200; ++k) {
        const QString tag = QStringLiteral("entry %1: ").arg(k);
        QVERIFY2(members.contains(kvtest::Access::game(w).iRan + 1),
                 qPrintable(tag + QString::number(kvtest::Access::game(w).iRan)));
        QCOMPARE(tag + F().leMatch->text(),
                 tag + kvtest::Access::lists(w).sl.at(kvtest::Access::game(w).iRan));
        // Must be read before judge(), which draws the next target and overwrites iRan.
        const int oldN = kvtest::Access::game(w).iRan + 1;
        judge(Random, F().leMatch->text());
        QCOMPARE(kvtest::Access::game(w).correctForward, k);
        QCOMPARE(kvtest::Access::game(w).iscorrect3, k);
        QVERIFY(members.contains(kvtest::Access::game(w).iRan + 1));
        if (gold && k < 200) {
            const int newN = kvtest::Access::game(w).iRan + 1;
            QCOMPARE(tag + kvtest::Access::lists(w).qlab.at(newN - 1)->styleSheet(), tag + kLitCell);
            // The texts are compared, not the numbers, because twin cells hold the same letter
            // under two numbers. When the new target is the same letter, the old cell may rightly
            // stay gold.
            if (kvtest::Access::lists(w).sl.at(oldN - 1) != kvtest::Access::lists(w).sl.at(newN - 1))
                QCOMPARE(tag + kvtest::Access::lists(w).qlab.at(oldN - 1)->styleSheet(), tag + kNormalCell);
        }
        // No advance after the last entry: a clearUser scheduled by mistake would run and be gone
        // before the check for it below.
        if (k < 200)
            S().advance(100);
    }
    QVERIFY(!kvtest::Access::game(w).spaceFlag);
    QCOMPARE(F().labelCorrect->text(), QStringLiteral("200"));
    QCOMPARE(F().labelCorrect->styleSheet(), kItalic);
    QCOMPARE(F().labelIncorrect->styleSheet(), kItalic);
    QVERIFY(!S().pendingNames().contains("clearUser"));
    QVERIFY(foundFlags().isEmpty());
    QVERIFY(greyCells().isEmpty());
    // No gold left on the letters, although the button was unchecked before the removal.
    for (QLabel *l : kvtest::Access::lists(w).qlab + kvtest::Access::lists(w).qlab_2 +
                         kvtest::Access::lists(w).qlab_3 + kvtest::Access::lists(w).qlab_bg)
        QVERIFY2(!l->styleSheet().contains("orange"), qPrintable(l->objectName()));
    // iRan keeps the last target after the end, so the picture and the cell of that letter can
    // still be looked up.
    const int lastN = kvtest::Access::game(w).iRan + 1;
    QVERIFY(!kvtest::Access::lists(w).img.at(keyOf(lastN) - 1)->isHidden());
    QCOMPARE(kvtest::Access::lists(w).qlab.at(lastN - 1)->styleSheet(), kNormalCell);
    QVERIFY(F().rbGoldenHighlight2->isChecked());
}

void TestMatchOrders::randomDrawsStayInTheGroupWithTheDefaultSource_data()
{
    QTest::addColumn<QString>("group");
    for (const Group &g : kGroups)
        QTest::newRow(g.name) << QString(g.name);
}

// init() has put the default source back, so the draws differ from run to run and only the limits
// of the group are checked.
void TestMatchOrders::randomDrawsStayInTheGroupWithTheDefaultSource()
{
    QFETCH(QString, group);
    korvelin &w = W();
    const Group &g = groupNamed(group);
    selectGame(Random, g);
    start();
    QSet<int> seen;
    for (int k = 0; k < 200; ++k) {
        judge(Random, F().leMatch->text());
        // The limits are list indexes: for Various, letters 65 to 85, they are 64 and 84.
        QVERIFY(kvtest::Access::game(w).iRan >= g.first - 1 &&
                kvtest::Access::game(w).iRan <= g.first + g.size - 2);
        seen << kvtest::Access::game(w).iRan;
    }
    QVERIFY(!kvtest::Access::game(w).spaceFlag);
    // Rules out a target that never changes. The smallest group has 21 letters, so 200 fair draws
    // giving a single one is out of the question in practice.
    QVERIFY(seen.size() > 1);
}

void TestMatchOrders::randomDrawTakesTheFirstHit()
{
    // Vowels accept indexes 0..29: misses (outside the group, or far beyond the
    // list) are skipped, the first hit becomes the target.
    korvelin &w = W();
    selectGame(Random, kVowels);
    start();
    // 45 is in the list but not in Vowels, while 899999 and 123 lie past the last index, 121. The
    // fourth value, 900007, counts as 7, as the remainder after division by 900000, and is the
    // first hit. 12 would also be a hit but must not be read.
    QList<int> values{45, 899999, 123, 900000 + 7, 12};
    int calls = 0;
    // Installed after start(), so calls counts only the draws of the one judging below.
    kv::setRandomSource([&] { return values.at(calls++); });
    judge(Random, F().leMatch->text());
    QCOMPARE(calls, 4);
    QCOMPARE(kvtest::Access::game(w).iRan, 7);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(7));
}

// The drawing must end even when no value fits the group. The entry still counts as correct, and
// the old target simply stays.
void TestMatchOrders::randomDrawThatNeverHitsKeepsTheTarget()
{
    korvelin &w = W();
    selectGame(Random, kVowels);
    start();
    const int before = kvtest::Access::game(w).iRan;
    const QString target = F().leMatch->text();
    int calls = 0;
    kv::setRandomSource([&] {
        ++calls;
        return 500;
    });
    judge(Random, target);
    // The number of tries before giving up is pinned exactly, so a change to that limit has to be
    // made here too.
    QCOMPARE(calls, 900001);
    QCOMPARE(kvtest::Access::game(w).iRan, before);
    QCOMPARE(F().leMatch->text(), target);
    QCOMPARE(kvtest::Access::game(w).correctForward, 1);
    // A negative value from a replaced source is a miss, not an index.
    calls = 0;
    kv::setRandomSource([&] {
        ++calls;
        // The first draw gives -3, which must be skipped, and the second gives 4, a valid Vowels
        // index.
        return calls == 1 ? -3 : 4;
    });
    judge(Random, target);
    QCOMPARE(kvtest::Access::game(w).iRan, 4);
}

// The count goes on across the change of group: 5 Vowels and 195 Consonants make up the 200.
void TestMatchOrders::randomGroupChangedMidGame()
{
    korvelin &w = W();
    std::mt19937 engine(7);
    seedSmallDraws(engine);
    selectGame(Random, kVowels);
    start();
    for (int k = 0; k < 5; ++k)
        judge(Random, F().leMatch->text());
    selectGame(Random, kConsonants);
    while (kvtest::Access::game(w).spaceFlag) {
        // The first entry judged after the change is still a Vowels target. Only the target drawn
        // next has to lie in 30 to 63, so the range is checked after judge() and not before.
        judge(Random, F().leMatch->text());
        QVERIFY(kvtest::Access::game(w).iRan >= 30 && kvtest::Access::game(w).iRan <= 63);
    }
    QCOMPARE(kvtest::Access::game(w).correctForward, 200);
}

void TestMatchOrders::randomWrongEntryKeepsTargetAndGold()
{
    korvelin &w = W();
    selectGame(Random, kConsonants);
    start();
    F().goldenHighlight->click();
    // Empties the scheduler before the snapshot, so that no late shot is taken for an effect of
    // the wrong entry.
    S().runAll();
    const QString target = F().leMatch->text();
    const auto before = kvtest::sheetSnapshot(&w);
    judge(Random, QStringLiteral("x"));
    QCOMPARE(F().leMatch->text(), target);
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 1);
    QCOMPARE(kvtest::Access::game(w).iscorrect3, 0);
    QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList());
    QCOMPARE(kvtest::Access::lists(w).qlab.at(letterNumberOf(target) - 1)->styleSheet(), kLitCell);
    QCOMPARE(F().labelIncorrect->text(), QStringLiteral("1"));
}

// After a colour change the found letters are painted grey again from their flags,
// whatever game type is checked now and however many entries were counted. Each row
// gets there by play: "start" and "choose" a game type, "type" targets, "advance" the
// game to a count of correct entries.
void TestMatchOrders::reapplication_data()
{
    // forward selects which of the two repainting slots is called, count is the number of correct
    // entries expected after the steps, and found lists the letter numbers that must be flagged
    // and painted.
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("play");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("found");
    // Both ends are included. Five entries of a reverse Vowels game give span(26, 30), as 30 - 5 +
    // 1 is 26.
    const auto span = [](int from, int to) {
        QList<int> l;
        for (int n = from; n <= to; ++n)
            l << n;
        return l;
    };
    QTest::newRow("nothing found") << true << QStringList{"start Forward All"} << 0 << QList<int>{};
    QTest::newRow("forward Vowels 5")
        << true << QStringList{"start Forward Vowels", "type 5"} << 5 << span(1, 5);
    QTest::newRow("reverse Vowels 5")
        << false << QStringList{"start Reverse Vowels", "type 5"} << 5 << span(26, 30);
    QTest::newRow("reverse All 3") << false << QStringList{"start Reverse All", "type 3"} << 3
                                   << span(120, 122);
    QTest::newRow("forward Number Line 37")
        << true << QStringList{"start Forward NumberLine", "type 37"} << 37 << span(86, 122);
    QTest::newRow("forward All 122") << true << QStringList{"start Forward All", "type 122"} << 122
                                     << span(1, 122);
    QTest::newRow("forward Number Line 1: not the twin cell 28")
        << true << QStringList{"start Forward NumberLine", "type 1"} << 1 << QList<int>{86};
    QTest::newRow("forward All 7: not the twin cell 111")
        << true << QStringList{"start Forward All", "type 7"} << 7 << span(1, 7);
    // The group changed during the game: the letters typed, not the count's.
    QTest::newRow("forward Consonants, 5 Vowels and 2 Consonants found")
        << true << QStringList{"start Forward Vowels", "type 5", "choose Forward Consonants",
                               "advance Forward 0",    "type 2", "advance Forward 7"}
        << 7 << span(1, 5) + QList<int>{31, 32};
    QTest::newRow("reverse Consonants, 3 Vowels found")
        << false << QStringList{"start Reverse Vowels", "type 3", "choose Reverse Consonants"} << 3
        << span(28, 30);
    QTest::newRow("forward Vowels after a random game: nothing found")
        << true << QStringList{"start Random Vowels", "type 200", "choose Forward Vowels"} << 200
        << QList<int>{};
    QTest::newRow("reverse Vowels, 5 found forward")
        << false << QStringList{"start Forward Vowels", "type 5", "choose Reverse Vowels"} << 5 << span(1, 5);
    // 37 entries flag letters 122 down to 86. The step to 40 then raises the count past the size
    // of Number Line without flagging more, so painting by count would go wrong where painting by
    // flags does not.
    QTest::newRow("reverse Number Line 40")
        << false
        << QStringList{"start Reverse All", "type 37", "advance Reverse 40", "choose Reverse NumberLine"}
        << 40 << span(86, 122);
}

namespace
{

// Plays the steps of a reapplication row.
void play(const QStringList &steps)
{
    // The position of a word in these lists is cast to gametest::Dir or gametest::Grp, so both
    // must keep the order of those enums.
    const QStringList dirs{"Forward", "Reverse", "Random"};
    const QStringList groups{"Vowels", "Consonants", "Various", "NumberLine", "All"};
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (words[0] == "start" || words[0] == "choose") {
            // A failed check returns from this helper only. The test is marked as failed, but the
            // calling function goes on.
            QVERIFY2(dirs.contains(words[1]) && groups.contains(words[2]), qPrintable(step));
            gametest::chooseGame(gametest::Dir(dirs.indexOf(words[1])),
                                 gametest::Grp(groups.indexOf(words[2])));
            if (words[0] == "start")
                start();
        } else if (words[0] == "type") {
            for (int k = 0; k < words[1].toInt(); ++k) {
                F().leUser->setText(F().leMatch->text());
                // The direction is read from the checked button for each entry, so a "choose" step
                // changes how the "type" steps after it are judged.
                if (F().rbForward_2->isChecked())
                    W().forwardMG();
                else
                    judge(F().rbReverse_2->isChecked() ? Reverse : Random, F().leMatch->text());
            }
        } else if (words[0] == "advance") {
            // Any word other than "Forward" is taken as Reverse; there is no advance for random
            // games.
            kvtest::Scene::gameAdvancedTo(
                W(), words[1] == "Forward" ? kvtest::Order::Forward : kvtest::Order::Reverse,
                words[2].toInt());
        } else {
            QFAIL(qPrintable("no step " + step));
        }
    }
}

} // namespace

void TestMatchOrders::reapplication()
{
    QFETCH(bool, forward);
    // This local variable hides the function of the same name, hence the :: in the call below.
    QFETCH(QStringList, play);
    QFETCH(int, count);
    QFETCH(QList<int>, found);
    korvelin &w = W();
    ::play(play);
    // Confirms that the steps produced the flags the row promises, before any repainting is
    // tested.
    QCOMPARE(foundFlags(), QSet<int>(found.begin(), found.end()));
    // Whatever the game scheduled is dropped, so the pending count of 0 at the end speaks for the
    // repainting slot alone.
    S().clear();
    // Every letter label gets a foreign sheet, standing for a colour change. Exactly the found
    // cells may differ afterwards, and all other labels must keep it.
    for (QLabel *c : kvtest::Access::lists(w).qlab + kvtest::Access::lists(w).qlab_2 +
                         kvtest::Access::lists(w).qlab_3 + kvtest::Access::lists(w).qlab_bg)
        c->setStyleSheet("caller's colours");
    QCOMPARE(kvtest::Access::game(w).correctForward, count);
    const auto before = kvtest::sheetSnapshot(&w);
    if (forward)
        w.forwardIsKeyPressed_CSS();
    else
        w.reverseIsKeyPressed_CSS();
    const auto after = kvtest::sheetSnapshot(&w);
    QStringList expected;
    for (int n : found) {
        expected << cell(n);
        QCOMPARE(after.value(cell(n)), kFound);
    }
    // The expected names are sorted because the two lists are compared element by element.
    expected.sort();
    QCOMPARE(kvtest::changedSheets(before, after), expected);
    // Repainting only reads the flags and the count; both must be the same after it.
    QCOMPARE(foundFlags(), QSet<int>(found.begin(), found.end()));
    QCOMPARE(kvtest::Access::game(w).correctForward, count);
    QCOMPARE(S().pendingCount(), 0);
}

void TestMatchOrders::speechMessage()
{
    korvelin &w = W();
    F().display2->setText("Good job!");
    F().display3->hide();
    const QString sheet = F().display3->styleSheet();
    F().insOnOff->click();
    QVERIFY(F().display2->text().isEmpty());
    QVERIFY(!F().display3->isHidden());
    QCOMPARE(F().display3->text(), QStringLiteral("forward vowels"));
    QCOMPARE(F().display3->styleSheet(), sheet);
    QCOMPARE(S().pendingNames(), QStringList{"clearDis3"});
    QCOMPARE(S().pending().first().due, qint64(2000));
    QVERIFY(kvtest::Access::game(w).insFlag);
    // Hidden by hand, so that finding display2 visible at the end proves the timed step showed it
    // again.
    F().display2->hide();
    // Stops 1 ms short of the 2000 ms, then takes the last step, which pins the moment of the
    // switch exactly.
    S().advance(1999);
    QVERIFY(!F().display3->isHidden());
    S().advance(1);
    QVERIFY(F().display3->isHidden());
    QVERIFY(!F().display2->isHidden());
    // Checked or unchecked, every click repeats the same speech.
    QVERIFY(F().insOnOff->isChecked());
    F().insOnOff->click();
    QCOMPARE(F().display3->text(), QStringLiteral("forward vowels"));
    QVERIFY(!F().display3->isHidden());
    S().runAll();
}

// The calls come at 0 and 1000 ms, so their clearings fall due at 2000 and 3000 ms. The second
// call neither cancels nor delays the first clearing.
void TestMatchOrders::speechMessageTwice()
{
    korvelin &w = W();
    w.insMessages();
    S().advance(1000);
    w.insMessages();
    S().advance(1000);
    QVERIFY(F().display3->isHidden()); // the first call's clear
    // Shown again by hand, as otherwise the second clearing would hide a label already hidden and
    // leave nothing to observe.
    F().display3->show();
    S().advance(1000);
    QVERIFY(F().display3->isHidden()); // the second call's clear
    QCOMPARE(S().pendingCount(), 0);
}

KV_TEST_MAIN(TestMatchOrders)
#include "test_matchorders.moc"
