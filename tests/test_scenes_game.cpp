// The game's scenes against the paths a learner takes to the same place: each scene
// must leave what the play leaves, or the tests built on it test another tutor.
#include "game_fixture.h"
#include "scenes.h"

#include <QTimerEvent>

using namespace gametest;

namespace
{

// Types the target shown, as the learner does (Soft: Space judges), and lets the
// flash restore and the entry clear.
void typeTheTarget()
{
    typeLetter(targetLetter());
    pressSpace();
    S().advance(400);
}

void tick(int id, int times)
{
    for (int k = 0; k < times; ++k) {
        QTimerEvent e(id);
        QCoreApplication::sendEvent(&W(), &e);
    }
}

// What the game's counters and its panel show.
QStringList gameShown()
{
    const kv::Game &g = kvtest::Access::game(W());
    return {QString("i %1 iRev %2 iRan %3").arg(g.i).arg(g.iRev).arg(g.iRan),
            QString("correct %1 incorrect %2 streak %3")
                .arg(g.correctForward)
                .arg(g.incorrectForward)
                .arg(g.iscorrect3),
            QString("running %1 stopAt %2 clock %3").arg(g.spaceFlag).arg(g.stopAt).arg(g.coun),
            "target " + F().leMatch->text(),
            "entry " + F().leUser->text(),
            "score " + F().labelCorrect->text() + " / " + F().labelIncorrect->text(),
            "lcd " + QString::number(F().lcd->intValue())};
}

} // namespace

class TestScenesGame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void gameAdvancedToIsTheTypedGame_data();
    void gameAdvancedToIsTheTypedGame();
    void clockAtIsTheClockLeftRunning();
    void streakIsTheEntriesInARow();
    void instructorFramesAreThoseTheClockShows();
    void noGameYetIsTheOpenedTutor();
    void englishTextsAreTheTutorsOwn();

private:
    // The untouched tutor, before any test plays.
    QList<qint64> m_frameKeys;
    bool m_demoStopped = true;
    bool m_demoRunning = true;
    bool m_english = false;
};

void TestScenesGame::initTestCase()
{
    const korvelin &w = W();
    for (const QPixmap &p : kvtest::Access::lists(w).instructorFrames)
        m_frameKeys << p.cacheKey();
    m_demoStopped = kvtest::Access::guide(w).stopDemoMaddness;
    m_demoRunning = kvtest::Access::guide(w).demoRunning;
    m_english = kvtest::Access::guide(w).languageFlag;
}

void TestScenesGame::init()
{
    S().clear();
    F().soft->click();
    F().goldenHighlight->setChecked(false);
}

void TestScenesGame::cleanup()
{
    pressStop();
    S().clear();
}

void TestScenesGame::gameAdvancedToIsTheTypedGame_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("reached");
    QTest::newRow("forward vowels, 5") << int(Dir::Forward) << int(Grp::Vowels) << 5;
    QTest::newRow("forward all, 0") << int(Dir::Forward) << int(Grp::All) << 0;
    QTest::newRow("forward various, 20: its last target") << int(Dir::Forward) << int(Grp::Various) << 20;
    QTest::newRow("reverse consonants, 3") << int(Dir::Reverse) << int(Grp::Consonants) << 3;
    QTest::newRow("reverse number line, 11") << int(Dir::Reverse) << int(Grp::NumberLine) << 11;
}

void TestScenesGame::gameAdvancedToIsTheTypedGame()
{
    QFETCH(int, dir);
    QFETCH(int, group);
    QFETCH(int, reached);
    chooseGame(Dir(dir), Grp(group));
    pressStart();
    for (int k = 0; k < reached; ++k)
        typeTheTarget();
    S().runAll(); // praise and flashes over
    const QStringList typed = gameShown();
    const auto typedSheets = kvtest::sheetSnapshot(&W());
    QList<int> found;
    for (int n = 1; n <= 122; ++n)
        if (kvtest::Access::game(W()).isKeyPressed[size_t(n)])
            found << n;
    QCOMPARE(found.size(), reached);

    pressStop();
    pressStart();
    if (reached > 0) {
        pressSpace(); // the space bar as the typing left it; no entry to judge
        QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
    }
    kvtest::Scene::gameAdvancedTo(W(), Dir(dir), reached);
    S().runAll();
    QCOMPARE(gameShown(), typed);
    // The found letters are the one difference: the scene leaves them as they are.
    QStringList foundCells;
    for (int n : found)
        foundCells << kvtest::cell(n);
    foundCells.sort();
    QCOMPARE(kvtest::changedSheets(typedSheets, kvtest::sheetSnapshot(&W())), foundCells);
}

void TestScenesGame::clockAtIsTheClockLeftRunning()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    tick(int(kvtest::Access::game(W()).timerid), 17);
    const QStringList waited = gameShown();
    const auto waitedSheets = kvtest::sheetSnapshot(&W());
    QVERIFY(waited.contains("lcd 17"));

    pressStart();
    kvtest::Scene::clockAt(W(), 17);
    QCOMPARE(gameShown(), waited);
    QCOMPARE(kvtest::changedSheets(waitedSheets, kvtest::sheetSnapshot(&W())), QStringList());
}

// Four in a row, then the fifth: the praise for five, whether the four were typed or set.
void TestScenesGame::streakIsTheEntriesInARow()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    for (int k = 0; k < 5; ++k)
        typeTheTarget();
    const int typed = kvtest::Access::game(W()).iscorrect3;
    const QString praise = F().display2->text();
    QCOMPARE(typed, 5);
    QCOMPARE(praise, QString("\"5 in a row.\nGood job!\""));

    pressStart();
    typeLetter(68); // wrong: the streak is broken
    pressSpace();
    S().advance(400);
    QCOMPARE(kvtest::Access::game(W()).iscorrect3, 0);
    kvtest::Scene::streak(W(), 4);
    typeTheTarget();
    QCOMPARE(kvtest::Access::game(W()).iscorrect3, typed);
    QCOMPARE(F().display2->text(), praise);
}

void TestScenesGame::instructorFramesAreThoseTheClockShows()
{
    const QList<QPixmap> original = kvtest::Access::lists(W()).instructorFrames;
    const QList<QPixmap> frames = colouredFrames();
    kvtest::Scene::instructorFrames(W(), frames);
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    QCOMPARE(F().piclabel1->pixmap(Qt::ReturnByValue).cacheKey(), frames[0].cacheKey());
    W().instructorFrame2();
    QCOMPARE(F().piclabel1->pixmap(Qt::ReturnByValue).cacheKey(), frames[2].cacheKey());

    // Put back, they are the tutor's own again.
    kvtest::Scene::instructorFrames(W(), original);
    QList<qint64> keys;
    for (const QPixmap &p : kvtest::Access::lists(W()).instructorFrames)
        keys << p.cacheKey();
    QCOMPARE(keys, m_frameKeys);
    pressStart();
    QCOMPARE(F().piclabel1->pixmap(Qt::ReturnByValue).cacheKey(), m_frameKeys.value(0));
}

void TestScenesGame::noGameYetIsTheOpenedTutor()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart(); // the first game ends the demo for good
    pressStop();
    QVERIFY(kvtest::Access::guide(W()).stopDemoMaddness);

    kvtest::Scene::noGameYet(W());
    QCOMPARE(kvtest::Access::guide(W()).stopDemoMaddness, m_demoStopped);
    QCOMPARE(kvtest::Access::guide(W()).demoRunning, m_demoRunning);
    // The demo runs again as on the opened tutor: one cycle laid out.
    W().demo();
    QCOMPARE(S().pendingNames(), (QStringList{"demo1", "demo2", "demo3", "demo4", "arrowShow"}));
}

// A game played to its end closes in the tutor's own language; the translation shown
// instead, and English set back, close it as before.
void TestScenesGame::englishTextsAreTheTutorsOwn()
{
    chooseGame(Dir::Forward, Grp::Various);
    pressStart();
    for (int k = 0; k < 21; ++k)
        typeTheTarget();
    QVERIFY(!kvtest::Access::game(W()).spaceFlag);
    S().advance(4500);
    const QString closing = F().textEdit->toPlainText();
    QCOMPARE(closing, QString("Class Over.\nAnother lesson?"));

    kvtest::Scene::englishTexts(W(), false);
    W().wouldYouLikeToPlayAgain();
    S().advance(2500);
    QVERIFY(F().textEdit->toPlainText() != closing);
    kvtest::Scene::englishTexts(W(), true);
    QCOMPARE(kvtest::Access::guide(W()).languageFlag, m_english);
    W().wouldYouLikeToPlayAgain();
    S().advance(2500);
    QCOMPARE(F().textEdit->toPlainText(), closing);
}

KV_TEST_MAIN(TestScenesGame)
#include "test_scenes_game.moc"
