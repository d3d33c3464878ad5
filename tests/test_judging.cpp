// Handing entries to the judges: when a key press judges, which judge runs, and
// that one entry is judged once only.
#include "core/random.h"
#include "game_fixture.h"
#include "keyref.h"
#include "scenes.h"
#include "testsupport.h"

#include <QPushButton>

namespace
{

kv::Scheduler &sched()
{
    return kv::Scheduler::instance();
}

gametest::Dir dirNamed(const QString &direction)
{
    return direction == "Random"    ? gametest::Dir::Random
           : direction == "Reverse" ? gametest::Dir::Reverse
                                    : gametest::Dir::Forward;
}

struct Call {
    QString judge;
    QString entry; // leUser at the moment the judge ran
};

} // namespace

class TestJudging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dispatch_data();
    void dispatch();
    void strictJudgesTheLetterJustTyped();
    void softSecondSpaceDoesNotJudgeAgain();
    void strictBareShiftDoesNotJudgeAgain();
    void staleClearSparesANewerEntry_data();
    void staleClearSparesANewerEntry();
    void entryLeftByAGameEndIsNotJudgedAgain();
    void entryLeftByStopIsJudgedOnce();
    void oneRecorderLeavesTheOtherJudgesReal_data();
    void oneRecorderLeavesTheOtherJudgesReal();

private:
    void record(bool clears);
    QList<Call> calls;
    kv::Hooks own; // the window's own judges
};

void TestJudging::record(bool clears)
{
    korvelin &w = kvtest::window();
    const auto recorder = [this, &w, clears](const char *name) {
        return [this, &w, clears, name] {
            calls << Call{name, kvtest::formOf(w).leUser->text()};
            if (clears)
                w.clearEntryLater();
        };
    };
    w.hooks().judgeRandom = recorder("randomMG");
    w.hooks().judgeForward = recorder("forwardMG");
    w.hooks().judgeReverse = recorder("reverseMG");
}

void TestJudging::initTestCase()
{
    own = kvtest::window().hooks();
}

void TestJudging::init()
{
    korvelin &w = kvtest::window();
    sched().clear();
    calls.clear();
    record(true);
    kvtest::formOf(w).goldenHighlight->setChecked(false);
    kvtest::formOf(w).soft->setChecked(true);
    kvtest::formOf(w).strict->setChecked(false);
    // A forward All game, a letter typed (Soft: not judged) so that the next entry is
    // open, then the entry line emptied.
    gametest::chooseGame(gametest::Dir::Forward, gametest::Grp::All);
    gametest::pressStart();
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    QVERIFY(calls.isEmpty());
    QCOMPARE(kvtest::Access::input(w).entryJudged, false);
    sched().clear();
    kvtest::formOf(w).leUser->clear();
}

void TestJudging::cleanup()
{
    korvelin &w = kvtest::window();
    w.hooks() = own;
    kv::setRandomSource({});
    gametest::pressStop();
}

// Soft/Strict x key x direction x guard. The entry is laid in place by hand (no game
// runs, so the key itself writes none); the letter group holds 30 letters.
void TestJudging::dispatch_data()
{
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("expected");

    struct Key {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
        bool space;
    };
    const Key keys[] = {
        {"Shift+D", Qt::Key_D, Qt::ShiftModifier, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Shift+Alt+Space", Qt::Key_Space, Qt::ShiftModifier | Qt::AltModifier, true},
        {"a (no letter)", 0x61, Qt::NoModifier, false},
        {"Enter", Qt::Key_Return, Qt::NoModifier, false},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, false},
    };
    struct Guard {
        const char *name;
        bool emptyEntry;
        int forwardCount; // correctForward in Forward and Reverse games
        int randomCount;  // in Random games
        bool passes;
    };
    const Guard guards[] = {
        {"empty entry", true, 0, 0, false},
        {"first entry", false, 0, 0, true},
        {"at the limit", false, 30, 200, true},
        {"past the limit", false, 31, 201, false},
    };
    const QPair<QString, QString> directions[] = {
        {"Random", "randomMG"}, {"Forward", "forwardMG"}, {"Reverse", "reverseMG"}};

    for (bool strict : {false, true})
        for (const Key &k : keys)
            for (const auto &d : directions)
                for (const Guard &g : guards) {
                    const bool point = strict || k.space;
                    const int count = d.first == "Random" ? g.randomCount : g.forwardCount;
                    QTest::addRow("%s/%s/%s/%s", strict ? "Strict" : "Soft", k.name, qPrintable(d.first),
                                  g.name)
                        << strict << k.key << int(k.mods) << d.first
                        << (g.emptyEntry ? QString() : QString("x")) << count
                        << (point && g.passes ? d.second : QString());
                }
    // Random counts against its own limit, not the group's.
    for (bool strict : {false, true})
        QTest::addRow("%s/Space/Random/past the group", strict ? "Strict" : "Soft")
            << strict << int(Qt::Key_Space) << 0 << QString("Random") << QString("x") << 31
            << QString("randomMG");
}

void TestJudging::dispatch()
{
    QFETCH(bool, strict);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, direction);
    QFETCH(QString, entry);
    QFETCH(int, correct);
    QFETCH(QString, expected);
    korvelin &w = kvtest::window();
    gametest::chooseGame(dirNamed(direction), gametest::Grp::Vowels);
    kvtest::Scene::gameAdvancedTo(w, dirNamed(direction), correct);
    gametest::pressStop();
    QCOMPARE(kvtest::Access::game(w).correctForward, correct);
    QVERIFY(w.findChild<QRadioButton *>("rb" + direction + "_2")->isChecked());
    kvtest::formOf(w).soft->setChecked(!strict);
    kvtest::formOf(w).strict->setChecked(strict);
    kvtest::formOf(w).leUser->setText(entry);

    kvtest::pressKey(&w, key, Qt::KeyboardModifiers(mods));
    QCOMPARE(calls.size(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty()) {
        QCOMPARE(calls.first().judge, expected);
        QCOMPARE(calls.first().entry, entry);
    }
    QCOMPARE(kvtest::formOf(w).leUser->text(), entry); // the dispatch never clears
}

void TestJudging::strictJudgesTheLetterJustTyped()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).soft->setChecked(false);
    kvtest::formOf(w).strict->setChecked(true);
    kvtest::formOf(w).leUser->setText("x");
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().entry, QStringLiteral("\u0905"));
    QCOMPARE(kvtest::Access::input(w).num, 0);
}

void TestJudging::softSecondSpaceDoesNotJudgeAgain()
{
    korvelin &w = kvtest::window();
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    QCOMPARE(calls.size(), 0);
    kvtest::pressKey(&w, Qt::Key_Space);
    QCOMPARE(calls.size(), 1);
    sched().advance(60);
    kvtest::pressKey(&w, Qt::Key_Space);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(kvtest::formOf(w).leUser->text(), QStringLiteral("\u0905"));
    sched().advance(40);
    QCOMPARE(kvtest::formOf(w).leUser->text(), QString());
    kvtest::pressKey(&w, Qt::Key_Space);
    QCOMPARE(calls.size(), 1);
    // The same letter typed again is a new entry.
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    kvtest::pressKey(&w, Qt::Key_Space);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.last().entry, QStringLiteral("\u0905"));
}

void TestJudging::strictBareShiftDoesNotJudgeAgain()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).soft->setChecked(false);
    kvtest::formOf(w).strict->setChecked(true);
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    QCOMPARE(calls.size(), 1);
    sched().advance(30);
    kvtest::pressKey(&w, Qt::Key_Shift, Qt::ShiftModifier);
    kvtest::pressKey(&w, Qt::Key_Space);
    kvtest::pressKey(&w, 0x61);
    QCOMPARE(calls.size(), 1);
    sched().advance(20);
    kvtest::pressKey(&w, Qt::Key_E, Qt::ShiftModifier);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.last().entry, QStringLiteral("\u0906"));
}

// A clear laid out for an earlier entry leaves a newer one alone; the newer entry is
// still cleared 100 ms after its own judging.
void TestJudging::staleClearSparesANewerEntry_data()
{
    QTest::addColumn<bool>("strict");
    QTest::newRow("Soft") << false;
    QTest::newRow("Strict") << true;
}

void TestJudging::staleClearSparesANewerEntry()
{
    QFETCH(bool, strict);
    korvelin &w = kvtest::window();
    kvtest::formOf(w).soft->setChecked(!strict);
    kvtest::formOf(w).strict->setChecked(strict);
    const auto judgeNow = [&] {
        if (!strict)
            kvtest::pressKey(&w, Qt::Key_Space);
    };
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    judgeNow(); // t = 0: first entry judged, its clear due at 100
    sched().advance(60);
    kvtest::pressKey(&w, Qt::Key_E, Qt::ShiftModifier); // t = 60: a newer entry
    judgeNow();
    QCOMPARE(calls.size(), 2);
    sched().advance(40); // t = 100: the first entry's clear
    QCOMPARE(kvtest::formOf(w).leUser->text(), QStringLiteral("\u0906"));
    sched().advance(59);
    QCOMPARE(kvtest::formOf(w).leUser->text(), QStringLiteral("\u0906"));
    sched().advance(1); // t = 160: the newer entry's own clear
    QCOMPARE(kvtest::formOf(w).leUser->text(), QString());
}

// The judging that ends a game lays out no clear; the entry stays and is not counted again.
void TestJudging::entryLeftByAGameEndIsNotJudgedAgain()
{
    korvelin &w = kvtest::window();
    record(false);
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    kvtest::pressKey(&w, Qt::Key_Space);
    gametest::pressStop(); // stands in for the end the judging would have reached
    sched().advance(1000);
    kvtest::pressKey(&w, Qt::Key_Space);
    kvtest::formOf(w).soft->setChecked(false);
    kvtest::formOf(w).strict->setChecked(true);
    kvtest::pressKey(&w, Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(kvtest::formOf(w).leUser->text(), QStringLiteral("\u0905"));
}

// Stop between typing and Space: the entry is judged (as not valid) once and cleared.
void TestJudging::entryLeftByStopIsJudgedOnce()
{
    korvelin &w = kvtest::window();
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    gametest::pressStop();
    kvtest::pressKey(&w, Qt::Key_Space);
    kvtest::pressKey(&w, Qt::Key_Space);
    QCOMPARE(calls.size(), 1);
    sched().advance(100);
    QCOMPARE(kvtest::formOf(w).leUser->text(), QString());
}

// A recorder in place of one judge leaves the other two the window's own: a right entry
// in a Vowels game of either other order advances that game, and only the entry of the
// recorded order reaches the recorder.
void TestJudging::oneRecorderLeavesTheOtherJudgesReal_data()
{
    QTest::addColumn<QString>("recorded");
    for (const char *direction : {"Random", "Forward", "Reverse"})
        QTest::newRow(direction) << QString(direction);
}

void TestJudging::oneRecorderLeavesTheOtherJudgesReal()
{
    QFETCH(QString, recorded);
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    w.hooks() = own;
    const auto recorder = [this, &f](const char *name) {
        return [this, &f, name] { calls << Call{name, f.leUser->text()}; };
    };
    if (recorded == "Random")
        w.hooks().judgeRandom = recorder("randomMG");
    else if (recorded == "Forward")
        w.hooks().judgeForward = recorder("forwardMG");
    else
        w.hooks().judgeReverse = recorder("reverseMG");
    // The random order's targets are drawn from a source of the test's own.
    kv::setRandomSource([] { return 7; });
    for (const QString direction : {"Random", "Forward", "Reverse"}) {
        w.findChild<QPushButton *>("pb" + direction + "Vowels")->click();
        sched().runAll(); // the walk of the section
        f.start->click();
        const QString target = f.leMatch->text();
        const int n = gametest::letterNumberOf(target);
        QVERIFY2(n >= 1, qPrintable(direction));
        const kvref::KeyStroke k = kvref::keyStroke(n);
        kvtest::pressKey(&w, k.key, k.mods);
        QCOMPARE(f.leUser->text(), target);
        kvtest::pressKey(&w, Qt::Key_Space, Qt::NoModifier, " ");
        const bool toRecorder = direction == recorded;
        QCOMPARE(calls.size(), toRecorder ? 1 : 0);
        QCOMPARE(kvtest::Access::game(w).correctForward, toRecorder ? 0 : 1);
        QCOMPARE(f.labelCorrect->text(), toRecorder ? QString() : QString("1"));
        if (toRecorder)
            QCOMPARE(calls.first().entry, target);
        f.stop->click();
        sched().clear();
        calls.clear();
    }
}

KV_TEST_MAIN(TestJudging)
#include "test_judging.moc"
