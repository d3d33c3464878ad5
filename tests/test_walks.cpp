// Bar walks in the running tutor: a click lays out its game type's walk, the shields
// cover the buttons while a walk runs, what a walk leaves on the bar, and how the
// animation switch and a match game meet a walk. The layouts themselves are checked
// without a window in core/test_walklayout.cpp.
#include "core/groups.h"
#include "core/letters.h"
#include "game_fixture.h"
#include "keyref.h"
#include "scenes.h"
#include "walksteps.h"

#include <QElapsedTimer>
#include <QSet>
#include <QWindow>
#include <algorithm>

using namespace gametest;
using namespace walktest;
using kv::GameGroup;
using kv::WalkDirection;
using kv::WalkLayout;
using kv::WalkStep;

class TestWalks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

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

int shownShields()
{
    int shown = 0;
    for (QLabel *s : kvtest::sectionShields())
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

QString cell(int n)
{
    return kvtest::Access::lists(W()).qlab.at(n - 1)->styleSheet();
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
    return {QString::number(kvtest::Access::game(W()).stopAt), F().type->text(), F().direction->text(),
            F().typeOfGame->text()};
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
    if (kvtest::Access::game(W()).spaceFlag)
        pressStop();
    F().goldenHighlight->setChecked(false);
    W().goldHighOff(); // the target's key tile back to rest
    F().leMatch->clear();
    W().isKeyPressedAll();
    W().hideShields();
    W().makeForward();
    W().gameisAll();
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
        QCOMPARE(kvtest::sectionShields().at(k)->geometry(), rects.at(k));
        QCOMPARE(kvtest::sectionShields().at(k)->styleSheet(), QString());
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
        kvtest::Access::lists(W()).qlab.at(twin - 1)->setStyleSheet("color: red;");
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
    kvtest::Scene::lettersFound(w, {3, 99});                 // 99: the Number Line cell of twin letter 13
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(4)); // letter 5 is the target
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
    kvtest::Scene::lettersFound(w, {3, 7, 111});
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
        kvtest::Access::lists(W()).qlab.at(n - 1)->setStyleSheet("color: red;");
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
    QVERIFY(!kvtest::Access::walk(W()).animationFlag);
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
    QVERIFY(kvtest::Access::game(W()).spaceFlag);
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
        kvtest::Access::lists(W()).qlab.at(n - 1)->setStyleSheet("color: red;");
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
