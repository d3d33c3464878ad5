// The board's scenes against the learner's paths they stand for: found letters against
// correct entries typed in a game, the last letter against a key press and a cell
// hover, the colour fragments against the themes that set the same fragments.
#include "colour_fixture.h"
#include "core/letters.h"

#include <QMap>

using colourtest::fragments;
using colourtest::Fragments;
using gametest::Dir;
using gametest::F;
using gametest::Grp;
using gametest::S;
using gametest::W;
using kvtest::Scene;

namespace
{

using Flags = std::array<bool, 132>;

Flags foundFlags()
{
    return kvtest::Access::game(W()).isKeyPressed;
}

// Every Alphabet Bar cell with a sheet no routine writes.
void paintCells()
{
    for (QLabel *cell : kvtest::Access::lists(W()).qlab)
        cell->setStyleSheet(QStringLiteral("color: purple;"));
}

QStringList cellSheets()
{
    QStringList sheets;
    for (const QLabel *cell : kvtest::Access::lists(W()).qlab)
        sheets << cell->styleSheet();
    return sheets;
}

// The sheets a colour scheme writes: those of the whole window but the backdrops, which
// a theme sets and the fragments do not name.
QHash<QString, QString> letterSheets()
{
    auto sheets = kvtest::sheetSnapshot(&W());
    for (const QString &backdrop :
         colourtest::sections() + colourtest::panels() + QStringList{"imgBack", "main1"})
        sheets.remove(backdrop);
    return sheets;
}

} // namespace

Q_DECLARE_METATYPE(Dir)
Q_DECLARE_METATYPE(Grp)
Q_DECLARE_METATYPE(kvtest::Scene::Colours)

class TestScenesBoard : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void lettersFoundIsWhatCorrectEntriesLeave_data();
    void lettersFoundIsWhatCorrectEntriesLeave();
    void noLetterFoundIsWhatStartLeavesOfTheFlags();
    void lastLetterSeenIsWhatAPressOrAHoverLeaves();
    void paintedWithIsWhatAThemeLeaves_data();
    void paintedWithIsWhatAThemeLeaves();
    void fragmentsChosenAreWhatPaintedWithPaintsFrom();
};

void TestScenesBoard::cleanup()
{
    if (kvtest::Access::game(W()).spaceFlag)
        gametest::pressStop();
    W().changeDifficultySoft();
    F().goldenHighlight->setChecked(false);
    F().leMatch->clear();
    S().clear();
}

void TestScenesBoard::lettersFoundIsWhatCorrectEntriesLeave_data()
{
    QTest::addColumn<Dir>("dir");
    QTest::addColumn<Grp>("group");
    QTest::addColumn<QList<int>>("typed");
    // Letters without a twin, whose flash lights no cell but their own.
    QTest::newRow("forward vowels") << Dir::Forward << Grp::Vowels << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("reverse consonants") << Dir::Reverse << Grp::Consonants << QList<int>{64, 63};
}

// Typed in Strict mode, each correct entry is judged at its key press; the flags and the
// cells are compared before the flashes' restores repaint the cells.
void TestScenesBoard::lettersFoundIsWhatCorrectEntriesLeave()
{
    QFETCH(Dir, dir);
    QFETCH(Grp, group);
    QFETCH(QList<int>, typed);
    korvelin &w = W();
    w.changeDifficultyStrict();
    gametest::chooseGame(dir, group);
    gametest::pressStart();
    paintCells();
    for (int n : typed)
        gametest::typeLetter(n);
    QCOMPARE(kvtest::Access::game(w).correctForward, typed.size());
    const Flags played = foundFlags();
    const QStringList playedCells = cellSheets();
    gametest::pressStop();

    Scene::lettersFound(w, {1, 120}); // others, which the scene must drop
    paintCells();
    Scene::lettersFound(w, typed);
    QCOMPARE(foundFlags(), played);
    QCOMPARE(cellSheets(), playedCells);
}

// Start clears the flags (and then repaints the bar); the scene clears them alone.
void TestScenesBoard::noLetterFoundIsWhatStartLeavesOfTheFlags()
{
    korvelin &w = W();
    Scene::lettersFound(w, {3, 7, 111});
    gametest::pressStart();
    const Flags started = foundFlags();
    QCOMPARE(started, Flags{});
    gametest::pressStop();

    Scene::lettersFound(w, {3, 7, 111});
    const auto before = kvtest::sheetSnapshot(&w);
    Scene::noLetterFound(w);
    QCOMPARE(foundFlags(), started);
    QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList());
}

// Every letter's cell can be hovered; a key types each letter but the upper twins.
void TestScenesBoard::lastLetterSeenIsWhatAPressOrAHoverLeaves()
{
    korvelin &w = W();
    const auto num = [&] { return kvtest::Access::input(w).num; };
    for (int n = 1; n <= 122; ++n) {
        const int other = n % 122; // another letter's index
        Scene::lastLetterSeen(w, other);
        kvtest::passOverCell(n);
        const int hovered = num();
        Scene::lastLetterSeen(w, other);
        const auto before = kvtest::sheetSnapshot(&w);
        Scene::lastLetterSeen(w, n - 1);
        QCOMPARE(qMakePair(n, num()), qMakePair(n, hovered));
        QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList());
        const kv::Letter &l = kv::letter(n);
        if (l.twin && l.twin < n)
            continue;
        Scene::lastLetterSeen(w, other);
        gametest::typeLetter(n);
        QCOMPARE(qMakePair(n, num()), qMakePair(n, hovered));
    }
}

void TestScenesBoard::paintedWithIsWhatAThemeLeaves_data()
{
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<Scene::Colours>("colours");
    QTest::addColumn<Dir>("dir");
    QTest::addColumn<bool>("gold");
    const struct {
        const char *slot;
        Scene::Colours colours;
    } themes[] = {
        {"resetAll",
         {"color: white;", "color: white;", "background-color: black;", "color: gold;",
          " background-color: black;"}},
        {"theme2",
         {"color: red;", "color: rgb(37, 0, 56);", "background-color: black;", "color: maroon;",
          " background-color: black ;"}},
        {"theme3",
         {"color: red;", "color: red;", "background-color: white;", "color: lightsteelblue;",
          " background-color: white ;"}},
    };
    for (const auto &t : themes) {
        QTest::addRow("%s forward, golden highlight", t.slot)
            << QByteArray(t.slot) << t.colours << Dir::Forward << true;
        QTest::addRow("%s reverse", t.slot) << QByteArray(t.slot) << t.colours << Dir::Reverse << false;
        QTest::addRow("%s random, golden highlight", t.slot)
            << QByteArray(t.slot) << t.colours << Dir::Random << true;
    }
}

// With letters found and a target lit, a theme and the scene with the theme's fragments
// leave the same fragments and the same sheets on every letter widget and key.
void TestScenesBoard::paintedWithIsWhatAThemeLeaves()
{
    QFETCH(QByteArray, theme);
    QFETCH(Scene::Colours, colours);
    QFETCH(Dir, dir);
    QFETCH(bool, gold);
    korvelin &w = W();
    gametest::chooseGame(dir, Grp::Vowels);
    Scene::lettersFound(w, {1, 2, 3, 7});
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(3));
    F().goldenHighlight->setChecked(gold);

    w.theme1(); // sheets unlike those of the theme under test
    QVERIFY(QMetaObject::invokeMethod(&w, theme.constData()));
    const auto themed = letterSheets();
    const Fragments themedFragments = fragments();

    w.theme1();
    QVERIFY(letterSheets() != themed);
    Scene::paintedWith(w, colours);
    QCOMPARE(fragments(), themedFragments);
    QCOMPARE(kvtest::changedSheets(themed, letterSheets()), QStringList());
}

// The fragments alone: no sheet changes, and the repaint that follows is the one
// paintedWith makes.
void TestScenesBoard::fragmentsChosenAreWhatPaintedWithPaintsFrom()
{
    korvelin &w = W();
    const Scene::Colours colours{"color: red;", "color: green;", "background-color: navy;", "color: maroon;",
                                 " background-color: white ;"};
    w.theme1();
    const auto before = kvtest::sheetSnapshot(&w);
    Scene::fragmentsChosen(w, colours);
    QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList());
    const Fragments chosen = fragments();
    QCOMPARE(chosen, (Fragments{colours.korvelin, colours.english, colours.background, colours.press,
                                colours.pressBackground}));
    w.theme1();
    Scene::paintedWith(w, colours);
    QCOMPARE(fragments(), chosen);
}

KV_TEST_MAIN(TestScenesBoard)
#include "test_scenes_board.moc"
