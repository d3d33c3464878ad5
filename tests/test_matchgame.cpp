// The match game's life: Start and Stop, the first target, forward judging with
// its found shading and end, wrong and not-valid entries, and the target guard.
#include "core/random.h"
#include "game_fixture.h"
#include "korvelin/sheets.h"
#include "scenes.h"

#include <QAbstractEventDispatcher>
#include <cstdlib>

using namespace gametest;

namespace
{

const QString kGrey = QStringLiteral("background-color:  rgb(115, 115, 115) ");

// Judges one entry the way the key handler hands it over.
void judge(const QString &entry)
{
    F().leUser->setText(entry);
    W().forwardMG();
}

QList<int> flaggedLetters()
{
    QList<int> flagged;
    for (int n = 0; n < int(kvtest::Access::game(W()).isKeyPressed.size()); ++n)
        if (kvtest::Access::game(W()).isKeyPressed[size_t(n)])
            flagged << n;
    return flagged;
}

// Cells painted the found grey, by any of the repaints (the letter restore writes it
// with one blank after the colon, the found shading with two).
QList<int> greyCells()
{
    QList<int> grey;
    for (int n = 1; n <= kvtest::Access::lists(W()).qlab.size(); ++n)
        if (kvtest::Access::lists(W()).qlab[n - 1]->styleSheet().contains(
                QLatin1String("rgb(115, 115, 115)")))
            grey << n;
    return grey;
}

QList<int> span(int first, int last)
{
    QList<int> letters;
    for (int n = first; n <= last; ++n)
        letters << n;
    return letters;
}

// Types the target shown, as the learner does, and lets the flash restore.
void typeTheTarget()
{
    typeLetter(targetLetter());
    pressSpace();
    S().advance(400);
}

struct WidgetState {
    QWidget *widget;
    bool enabled;
    bool shown;
    QString sheet;
};

void compareStates(const QList<WidgetState> &rows)
{
    for (const WidgetState &r : rows) {
        const QString name = r.widget->objectName();
        QVERIFY2(r.widget->isEnabled() == r.enabled, qPrintable(name + " enabled"));
        QVERIFY2(!r.widget->isHidden() == r.shown, qPrintable(name + " shown"));
        QVERIFY2(r.sheet.isNull() || r.widget->styleSheet() == r.sheet,
                 qPrintable(name + " sheet: [" + r.widget->styleSheet() + "] expected [" + r.sheet + "]"));
    }
}

// Lets the window's timer with this id fire, as a second passing does.
void tick(int id, int times)
{
    for (int k = 0; k < times; ++k) {
        QTimerEvent e(id);
        QCoreApplication::sendEvent(&W(), &e);
    }
}

// A game left with every target index at 50: a random All game that drew letter 51,
// then the forward and the reverse order of All moved to index 50.
void leaveTheIndexesAt50()
{
    {
        ScopedRandomSource source([] { return 50; });
        chooseGame(Dir::Random, Grp::All);
        pressStart();
    }
    chooseGame(Dir::Forward, Grp::All);
    kvtest::Scene::gameAdvancedTo(W(), kvtest::Order::Forward, 50);
    chooseGame(Dir::Reverse, Grp::All);
    kvtest::Scene::gameAdvancedTo(W(), kvtest::Order::Reverse, 71);
}

} // namespace

class TestMatchGame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void firstTarget_data();
    void firstTarget();
    void randomDrawsThatNeverFitLeaveNoTarget();
    void defaultDrawsAreTheUnseededLibraryRand();
    void consonantWelcome();
    void stateAfterStart();
    void stateAfterStop();
    void startDuringAGameBeginsAfresh();
    void difficulty_data();
    void difficulty();
    void wholeVowelsGameJudged();
    void finalLetterReset_data();
    void finalLetterReset();
    void wrongAndNotValidEntries_data();
    void wrongAndNotValidEntries();
    void foundShading_data();
    void foundShading();
    void targetStaysOnTheLastLetterWhenTheGroupGrows();
    void twinEntryCountsForEitherCell();
    void wholeVowelsGameByKeys_data();
    void wholeVowelsGameByKeys();
    void fastTypistKeepsTheNextEntry();
    void typeChangedMidGameShadesOnlyLettersTyped_data();
    void typeChangedMidGameShadesOnlyLettersTyped();
    void cleanup();
};

void TestMatchGame::init()
{
    S().clear();
    W().changeDifficultySoft();
    F().goldenHighlight->setChecked(false);
}

void TestMatchGame::cleanup()
{
    pressStop();
    S().clear();
}

void TestMatchGame::firstTarget_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("index");
    // Random rows all draw from 122, 99999, 100085, 64, 31, 12 (taken modulo 100000).
    const struct {
        const char *name;
        Dir d;
        Grp g;
        int index;
    } rows[] = {
        {"forward vowels", Dir::Forward, Grp::Vowels, 0},
        {"forward consonants", Dir::Forward, Grp::Consonants, 30},
        {"forward various", Dir::Forward, Grp::Various, 64},
        {"forward number line", Dir::Forward, Grp::NumberLine, 85},
        {"forward all", Dir::Forward, Grp::All, 0},
        {"reverse vowels", Dir::Reverse, Grp::Vowels, 29},
        {"reverse consonants", Dir::Reverse, Grp::Consonants, 63},
        {"reverse various", Dir::Reverse, Grp::Various, 84},
        {"reverse number line", Dir::Reverse, Grp::NumberLine, 121},
        {"reverse all", Dir::Reverse, Grp::All, 121},
        {"random vowels", Dir::Random, Grp::Vowels, 12},
        {"random consonants", Dir::Random, Grp::Consonants, 31},
        {"random various", Dir::Random, Grp::Various, 64},
        {"random number line", Dir::Random, Grp::NumberLine, 85},
        {"random all", Dir::Random, Grp::All, 85},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << int(r.d) << int(r.g) << r.index;
}

void TestMatchGame::firstTarget()
{
    QFETCH(int, dir);
    QFETCH(int, group);
    QFETCH(int, index);
    leaveTheIndexesAt50();
    QCOMPARE(kvtest::Access::game(W()).i, 50);
    QCOMPARE(kvtest::Access::game(W()).iRev, 50);
    QCOMPARE(kvtest::Access::game(W()).iRan, 50);
    QList<int> draws{122, 99999, 100085, 64, 31, 12};
    ScopedRandomSource source([&draws] { return draws.isEmpty() ? 0 : draws.takeFirst(); });
    chooseGame(Dir(dir), Grp(group));
    pressStart();

    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[index]);
    QCOMPARE(kvtest::Access::game(W()).i, Dir(dir) == Dir::Forward ? index : 0);
    QCOMPARE(kvtest::Access::game(W()).iRev, Dir(dir) == Dir::Reverse ? index : 121);
    QCOMPARE(kvtest::Access::game(W()).iRan, Dir(dir) == Dir::Random ? index : 50);
}

void TestMatchGame::randomDrawsThatNeverFitLeaveNoTarget()
{
    {
        ScopedRandomSource first([] { return 7; });
        chooseGame(Dir::Random, Grp::All);
        pressStart();
    }
    QCOMPARE(kvtest::Access::game(W()).iRan, 7);
    int draws = 0;
    ScopedRandomSource source([&draws] {
        ++draws;
        return 122;
    });
    chooseGame(Dir::Random, Grp::All);
    pressStart();
    QCOMPARE(draws, 100001);
    QCOMPARE(F().leMatch->text(), QString());
    QCOMPARE(kvtest::Access::game(W()).iRan, 7);

    // No entry of such a game is valid.
    chooseGame(Dir::Forward, Grp::All);
    judge(kvtest::Access::lists(W()).sl[0]);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 0);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
}

void TestMatchGame::defaultDrawsAreTheUnseededLibraryRand()
{
    std::srand(1); // what an unseeded rand() starts from
    QList<int> ours;
    for (int k = 0; k < 5; ++k)
        ours << kv::randomInt();
    std::srand(1);
    QList<int> library;
    for (int k = 0; k < 5; ++k)
        library << std::rand();
    QCOMPARE(ours, library);
}

void TestMatchGame::consonantWelcome()
{
    chooseGame(Dir::Reverse, Grp::Consonants);
    pressStart();
    QVERIFY(!F().display3->isHidden());
    QVERIFY(F().display2->isHidden());
    QCOMPARE(F().display3->styleSheet(),
             QString("font-size: 10pt; font-family: 'MS Shell Dlg 2'; color: blue;"));
    QCOMPARE(F().display3->text(),
             QString("\"Welcome to the land<br>of consonants. They <br>are all on the right "
                     "<Br>side except for 3.<br>Can you find those 3?\""));
    const auto shots = S().pending();
    QCOMPARE(shots.size(), 1);
    QCOMPARE(shots[0].name, QString("clearDis3"));
    QCOMPARE(shots[0].due, qint64(8000));

    // Any other group: the speech label is emptied and hidden, nothing is scheduled.
    S().clear();
    chooseGame(Dir::Forward, Grp::Various);
    pressStart();
    QVERIFY(F().display3->isHidden());
    QCOMPARE(F().display3->text(), QString());
    QVERIFY(S().pendingNames().isEmpty());
}

void TestMatchGame::stateAfterStart()
{
    // Leave a played, stopped game behind first.
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    judge(kvtest::Access::lists(W()).sl[0]);
    judge(kvtest::Access::lists(W()).sl[5]);
    kvtest::Scene::clockAt(W(), 17);
    F().display2->setText("left over");
    F().textEdit->setText("left over");
    pressStop();
    F().labelCorrect->setStyleSheet("font-style:italic;");

    pressStart();
    compareStates({
        {F().start, true, true, "font-size: 16pt; font-family: 'MS Shell Dlg 2'; color: rgb(0, 94, 0);"},
        {F().stop, true, true, "font-size: 16pt; font-family: 'MS Shell Dlg 2';  color: black;"},
        {F().hint, true, true, " color: gold;  "},
        {F().goldenHighlight, true, true, "background-color: orange; color: black;"},
        {F().animationOn, false, true, "color: #6e6e6e;"},
        {F().animationOff, false, true, "color: #6e6e6e;"},
        {F().labelCorrect, true, true, "font-style:normal"},
        {F().labelIncorrect, true, true, "font-style:normal"},
        {F().textEdit, true, true, "background-image: url(); background-color: white; "},
        {F().leMatch, true, true, " font: 24pt \"arial unicode ms\";"},
        {F().leUser, true, true, " \n font: 24pt \"arial unicode ms\";"},
        {F().display3, true, false, QString()},
        {F().piclabel1, true, true, ""},
        {F().piclabel1_2, true, false, ""},
    });
    QVERIFY(!F().hint->isChecked());
    QVERIFY(!F().goldenHighlight->isChecked());
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[0]);
    QCOMPARE(F().leUser->text(), QString());
    QCOMPARE(F().labelCorrect->text(), QString());
    QCOMPARE(F().labelIncorrect->text(), QString());
    QCOMPARE(F().textEdit->toPlainText(), QString());
    QCOMPARE(F().display2->text(), QString());
    QCOMPARE(F().display3->text(), QString());
    QCOMPARE(F().lcd->intValue(), 0);
    QCOMPARE(F().lcdSlider->value(), 2);
    QCOMPARE(F().piclabel1->pixmap(Qt::ReturnByValue).cacheKey(),
             kvtest::Access::lists(W()).instructorFrames.value(0).cacheKey());

    const korvelin &w = W();
    QVERIFY(kvtest::Access::game(w).spaceFlag);
    QVERIFY(!kvtest::Access::walk(w).animationFlag);
    QVERIFY(kvtest::Access::guide(w).stopDemoMaddness);
    QCOMPARE(kvtest::Access::game(w).correctForward, 0);
    QCOMPARE(kvtest::Access::game(w).incorrectForward, 0);
    QCOMPARE(kvtest::Access::game(w).iscorrect3, 0);
    QCOMPARE(kvtest::Access::game(w).i, 0);
    QCOMPARE(kvtest::Access::game(w).iRev, 121);
    QCOMPARE(kvtest::Access::game(w).coun, 0);
    QCOMPARE(kvtest::Access::game(w).counterInstructorPictures, 0);
    QVERIFY(timerRegistered(kvtest::Access::game(w).timerInstructorPictures));
    QVERIFY(timerRegistered(int(kvtest::Access::game(w).timerid)));
    QVERIFY(kvtest::Access::game(w).timerInstructorPictures != int(kvtest::Access::game(w).timerid));
    for (int n = 1; n <= 131; ++n)
        QVERIFY2(!kvtest::Access::game(w).isKeyPressed[size_t(n)], qPrintable(QString::number(n)));
}

void TestMatchGame::stateAfterStop()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    judge(kvtest::Access::lists(W()).sl[0]);
    S().clear();
    judge(kvtest::Access::lists(W()).sl[4]);
    const int instructor = kvtest::Access::game(W()).timerInstructorPictures;
    const int clock = int(kvtest::Access::game(W()).timerid);
    F().goldenHighlight->setChecked(true);
    F().hint->setChecked(true);

    pressStop();
    compareStates({
        {F().start, true, true, "font-size: 16pt; font-family: 'MS Shell Dlg 2'; color: black;"},
        {F().stop, true, true, "font-size: 16pt; font-family: 'MS Shell Dlg 2';  color: maroon;"},
        {F().hint, false, true, " color: #6e6e6e"},
        {F().goldenHighlight, false, true, "background-color: orange; color: #6e6e6e"},
        {F().animationOn, true, true, "color: blue;"},
        {F().animationOff, true, true, "color: black;"},
        {F().leMatch, false, true, " font: 24pt \"arial unicode ms\";"},
        {F().leUser, false, true, " \n font: 24pt \"arial unicode ms\";"},
        {F().piclabel1, true, false, ""},
        {F().piclabel1_2, true, true, ""},
    });
    QVERIFY(!F().hint->isChecked());
    QVERIFY(!F().goldenHighlight->isChecked());
    QCOMPARE(F().lcdSlider->value(), 1);
    // What stays: target, last entry, scores, found shading, counters.
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[1]);
    QCOMPARE(F().leUser->text(), kvtest::Access::lists(W()).sl[4]);
    QCOMPARE(F().labelCorrect->text(), QString("1"));
    QCOMPARE(F().labelIncorrect->text(), QString("1"));
    QCOMPARE(F().label1->styleSheet(), kGrey);
    QVERIFY(kvtest::Access::game(W()).isKeyPressed[1]);
    QVERIFY(!kvtest::Access::game(W()).spaceFlag);
    QVERIFY(kvtest::Access::walk(W()).animationFlag);
    // Both timers are gone and their ids forgotten.
    QVERIFY(!timerRegistered(instructor));
    QVERIFY(!timerRegistered(clock));
    QCOMPARE(kvtest::Access::game(W()).timerInstructorPictures, 0);
    QCOMPARE(kvtest::Access::game(W()).timerid, 0.0);
}

void TestMatchGame::startDuringAGameBeginsAfresh()
{
    chooseGame(Dir::Forward, Grp::Consonants);
    pressStart();
    for (int k = 30; k < 33; ++k)
        judge(kvtest::Access::lists(W()).sl[k]);
    judge(kvtest::Access::lists(W()).sl[0]);
    tick(kvtest::Access::game(W()).timerInstructorPictures, 7);
    tick(int(kvtest::Access::game(W()).timerid), 12);
    QCOMPARE(kvtest::Access::game(W()).counterInstructorPictures, 7);
    QCOMPARE(kvtest::Access::game(W()).coun, 12);

    pressStart();
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[30]);
    QCOMPARE(kvtest::Access::game(W()).i, 30);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 0);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
    QCOMPARE(kvtest::Access::game(W()).coun, 0);
    QCOMPARE(kvtest::Access::game(W()).counterInstructorPictures, 0);
    // Ids come back from Qt's free list, so only the count tells that the old timer is gone.
    QVERIFY(timerRegistered(kvtest::Access::game(W()).timerInstructorPictures));
    QVERIFY(timerRegistered(int(kvtest::Access::game(W()).timerid)));
    for (int n = 31; n <= 33; ++n)
        QVERIFY(!kvtest::Access::game(W()).isKeyPressed[size_t(n)]);
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&W());
    QCOMPARE(timers.size(), 2); // one clock, one instructor
}

void TestMatchGame::difficulty_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("soft");
    QTest::newRow("soft") << QStringList{"soft"} << true;
    QTest::newRow("strict") << QStringList{"strict"} << false;
    QTest::newRow("soft twice") << QStringList{"soft", "soft"} << true;
    QTest::newRow("strict twice") << QStringList{"strict", "strict"} << false;
    QTest::newRow("strict then soft") << QStringList{"strict", "soft"} << true;
}

void TestMatchGame::difficulty()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, soft);
    for (const QString &c : clicks)
        (c == "soft" ? F().soft : F().strict)->click();
    QCOMPARE(F().soft->isChecked(), soft);
    QCOMPARE(F().strict->isChecked(), !soft);
    QCOMPARE(F().soft->styleSheet(), QString(soft ? "color: blue;" : "color: black;"));
    QCOMPARE(F().strict->styleSheet(), QString(soft ? "color: black;" : "color: blue;"));
    QCOMPARE(F().displaySoft->isHidden(), !soft);
    QCOMPARE(F().displayStrict->isHidden(), soft);
}

void TestMatchGame::wholeVowelsGameJudged()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    S().clear();
    for (int k = 1; k <= 29; ++k) {
        judge(kvtest::Access::lists(W()).sl[k - 1]);
        QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[k]);
        QCOMPARE(kvtest::Access::game(W()).i, k);
        QCOMPARE(F().labelCorrect->text(), QString::number(k));
        QCOMPARE(F().labelIncorrect->text(), QString("0"));
        QCOMPARE(kvtest::Access::game(W()).iscorrect3, k);
        QCOMPARE(kvtest::Access::lists(W()).qlab[k - 1]->styleSheet(), kGrey);
        QVERIFY(kvtest::Access::game(W()).isKeyPressed[size_t(k)]);
        QVERIFY(S().pendingNames().contains("clearUser"));
        S().advance(100);
        QCOMPARE(F().leUser->text(), QString());
    }
    QVERIFY(!kvtest::Access::game(W()).isKeyPressed[30]);

    S().clear();
    judge(kvtest::Access::lists(W()).sl[29]);
    // The target stays on the last letter; the game is over.
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[29]);
    QCOMPARE(kvtest::Access::game(W()).i, 29);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 30);
    QVERIFY(kvtest::Access::game(W()).isKeyPressed[30]);
    QVERIFY(!kvtest::Access::game(W()).spaceFlag);
    QVERIFY(!F().leMatch->isEnabled());
    QCOMPARE(F().labelCorrect->text(), QString("30"));
    QCOMPARE(F().labelIncorrect->text(), QString("0"));
    QCOMPARE(F().labelCorrect->styleSheet(), QString("font-style:italic;"));
    QCOMPARE(F().labelIncorrect->styleSheet(), QString("font-style:italic;"));
    QCOMPARE(F().leUser->text(), kvtest::Access::lists(W()).sl[29]); // the last entry stays
    // The final-letter reset: key Q back to normal, cell 30 grey.
    QCOMPARE(F().label30->styleSheet(),
             "background-color:  rgb(115, 115, 115); " + kvtest::Access::look(W()).keyColorNormalKorvelin);
    QCOMPARE(F().bg17->styleSheet(), kvtest::Access::look(W()).bgColorNormal);
    QCOMPARE(F().label15_2->styleSheet(), kvtest::Access::look(W()).keyColorNormalKorvelin);
    QCOMPARE(F().label30_2->styleSheet(), kvtest::Access::look(W()).keyColorNormalKorvelin);
    QCOMPARE(F().label17_3->styleSheet(), kvtest::Access::look(W()).keyColorNormalEnglish);
    QCOMPARE(kvtest::Access::game(W()).timerInstructorPictures, 0);
    QCOMPARE(kvtest::Access::game(W()).timerid, 0.0);
    QCOMPARE(F().lcdSlider->value(), 1);

    // The perfect score's praise and the closing lines; no entry clearing.
    QCOMPARE(S().pendingNames(), (QStringList{"wouldYouLikeToPlayAgain", "clearGoodJob"}));
    S().advance(1999);
    QCOMPARE(F().textEdit->toPlainText(), QString());
    S().advance(1);
    QCOMPARE(F().textEdit->toPlainText(), QString("Class Over."));
    QCOMPARE(F().textEdit->styleSheet(), QString(" color: blue; "));
    S().advance(2499);
    QCOMPARE(F().textEdit->toPlainText(), QString("Class Over."));
    S().advance(1);
    QCOMPARE(F().textEdit->toPlainText(), QString("Class Over.\nAnother lesson?"));

    // A leftover entry judged after the end counts nothing and is cleared.
    judge(kvtest::Access::lists(W()).sl[29]);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 30);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
    S().advance(100);
    QCOMPARE(F().leUser->text(), QString());
}

void TestMatchGame::finalLetterReset_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("grey");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QStringList>("glyphs");
    QTest::addColumn<QString>("legend");
    const QString grey = "background-color:  rgb(115, 115, 115); ";
    QTest::newRow("vowels") << int(Grp::Vowels) << "label30" << grey << "bg17"
                            << QStringList{"label15_2", "label30_2"} << "label17_3";
    QTest::newRow("consonants") << int(Grp::Consonants) << "label64" << grey << "bg14"
                                << QStringList{"label64_2", "label58_2"} << "label14_3";
    QTest::newRow("various") << int(Grp::Various) << "label85" << grey << "bg40"
                             << QStringList{"labelAS8_2", "label85_2", "label44_2", "label43_2"}
                             << "label40_3";
    QTest::newRow("number line, no blank after the grey")
        << int(Grp::NumberLine) << "label122"
        << "background-color:  rgb(115, 115, 115);"
        << "bg39" << QStringList{"labelAS9_2", "label122_2", "label7_2", "label21_2"} << "label39_3";
    QTest::newRow("all") << int(Grp::All) << "label122" << grey << "bg39"
                         << QStringList{"labelAS9_2", "label122_2", "label7_2", "label21_2"} << "label39_3";
}

void TestMatchGame::finalLetterReset()
{
    QFETCH(int, group);
    QFETCH(QString, cell);
    QFETCH(QString, grey);
    QFETCH(QString, background);
    QFETCH(QStringList, glyphs);
    QFETCH(QString, legend);
    chooseGame(Dir::Forward, Grp(group));
    pressStart();
    // Straight to the group's last letter, one entry before the end.
    const int size = groupSize(Grp(group));
    kvtest::Scene::gameAdvancedTo(W(), kvtest::Order::Forward, size - 1);
    const auto paint = [](const QString &name) {
        W().findChild<QLabel *>(name)->setStyleSheet("color: green;");
    };
    for (const QString &name : glyphs + QStringList{cell, background, legend})
        paint(name);

    judge(kvtest::Access::lists(W()).sl[kvtest::Access::game(W()).i]);
    QVERIFY(!kvtest::Access::game(W()).spaceFlag);
    QCOMPARE(F().labelCorrect->text(), QString::number(size));
    const auto sheet = [](const QString &name) { return W().findChild<QLabel *>(name)->styleSheet(); };
    QCOMPARE(sheet(cell), grey + kvtest::Access::look(W()).keyColorNormalKorvelin);
    QCOMPARE(sheet(background), kvtest::Access::look(W()).bgColorNormal);
    for (const QString &g : glyphs)
        QCOMPARE(sheet(g), kvtest::Access::look(W()).keyColorNormalKorvelin);
    QCOMPARE(sheet(legend), kvtest::Access::look(W()).keyColorNormalEnglish);
}

void TestMatchGame::wrongAndNotValidEntries_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("streak");
    // Each row starts from a forward Vowels game with two correct entries (streak 2); the
    // blank-padded letter's row switches to Various and advances to its letter 74 first.
    QTest::newRow("wrong letter") << "wrong" << 2 << 1 << 0;
    QTest::newRow("after stop") << "stopped" << 2 << 0 << 2;
    QTest::newRow("target from another direction") << "foreign target" << 2 << 0 << 2;
    QTest::newRow("blank-padded letter without blanks") << "trimmed" << 9 << 1 << 0;
}

void TestMatchGame::wrongAndNotValidEntries()
{
    QFETCH(QString, situation);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(int, streak);
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    judge(kvtest::Access::lists(W()).sl[0]);
    judge(kvtest::Access::lists(W()).sl[1]);
    S().clear();

    QString entry = kvtest::Access::lists(W()).sl[7];
    if (situation == "stopped") {
        entry = kvtest::Access::lists(W()).sl[2];
        pressStop();
    }
    if (situation == "foreign target")
        F().leMatch->setText(entry = kvtest::Access::lists(W()).sl[50]);
    if (situation == "trimmed") {
        chooseGame(Dir::Forward, Grp::Various);
        kvtest::Scene::gameAdvancedTo(W(), kvtest::Order::Forward, 9);
        QCOMPARE(kvtest::Access::game(W()).i, 73);
        QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[73]);
        S().clear();
        entry = kvtest::Access::lists(W()).sl[73].trimmed();
    }
    const QString target = F().leMatch->text();
    judge(entry);

    QCOMPARE(kvtest::Access::game(W()).correctForward, correct);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, incorrect);
    QCOMPARE(kvtest::Access::game(W()).iscorrect3, streak);
    QCOMPARE(F().leMatch->text(), target);
    QCOMPARE(F().labelCorrect->text(), QString::number(correct));
    QCOMPARE(F().labelIncorrect->text(), QString::number(incorrect));
    QCOMPARE(S().pendingNames(), QStringList{"clearUser"});
    QCOMPARE(S().pending().first().due, qint64(100));
    S().advance(100);
    QCOMPARE(F().leUser->text(), QString());
}

// A correct entry shades the letter judged: its flag set, its cell alone repainted.
void TestMatchGame::foundShading_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("shaded");
    QTest::newRow("consonants, third") << int(Grp::Consonants) << 3 << 33;
    QTest::newRow("various, first") << int(Grp::Various) << 1 << 65;
    QTest::newRow("number line, first: not its twin 28") << int(Grp::NumberLine) << 1 << 86;
    QTest::newRow("all, 111th: upper twin alone") << int(Grp::All) << 111 << 111;
}

void TestMatchGame::foundShading()
{
    QFETCH(int, group);
    QFETCH(int, entries);
    QFETCH(int, shaded);
    chooseGame(Dir::Forward, Grp(group));
    pressStart();
    for (int k = 1; k < entries; ++k)
        judge(F().leMatch->text());
    for (QLabel *cell : kvtest::Access::lists(W()).qlab)
        kv::setSheet(cell, QString());
    const auto before = kvtest::sheetSnapshot(F().centralWidget);
    judge(F().leMatch->text());
    QCOMPARE(kvtest::Access::game(W()).correctForward, entries);
    const QStringList changed = kvtest::changedSheets(before, kvtest::sheetSnapshot(F().centralWidget));
    QCOMPARE(changed, QStringList{QString("label%1").arg(shaded)});
    QCOMPARE(kvtest::Access::lists(W()).qlab[shaded - 1]->styleSheet(), kGrey);
    QList<int> expected;
    for (int n = shaded - entries + 1; n <= shaded; ++n)
        expected << n;
    QCOMPARE(flaggedLetters(), expected);
}

void TestMatchGame::targetStaysOnTheLastLetterWhenTheGroupGrows()
{
    chooseGame(Dir::Forward, Grp::NumberLine);
    pressStart();
    for (int n = 86; n <= 121; ++n)
        judge(kvtest::Access::lists(W()).sl[n - 1]);
    QCOMPARE(kvtest::Access::game(W()).i, 121);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[121]);

    // A game-type button switches the group to All under the running game.
    chooseGame(Dir::Forward, Grp::All);
    typeLetter(122); // the key handler's last letter: the last one
    QCOMPARE(kvtest::Access::input(W()).num, 121);
    for (int k = 0; k < 20; ++k) {
        judge(kvtest::Access::lists(W()).sl[121]);
        QCOMPARE(kvtest::Access::game(W()).i, 121);
        QCOMPARE(kvtest::Access::input(W()).num, 121);
        QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[121]);
    }
    QCOMPARE(kvtest::Access::game(W()).correctForward, 56);
    QVERIFY(kvtest::Access::game(W()).spaceFlag);
    // Keep going: the game ends when the count reaches the new group size.
    while (kvtest::Access::game(W()).spaceFlag && kvtest::Access::game(W()).correctForward < 200)
        judge(kvtest::Access::lists(W()).sl[121]);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 122);
    QCOMPARE(F().labelCorrect->text(), QString("122"));
}

void TestMatchGame::twinEntryCountsForEitherCell()
{
    // Letter 86 is the Number Line twin of letter 28: the same text, typed on the same key.
    chooseGame(Dir::Forward, Grp::NumberLine);
    pressStart();
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[85]);
    judge(kvtest::Access::lists(W()).sl[27]);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 1);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[86]);
    QVERIFY(kvtest::Access::game(W()).isKeyPressed[86]);
    QVERIFY(!kvtest::Access::game(W()).isKeyPressed[28]);
}

void TestMatchGame::wholeVowelsGameByKeys_data()
{
    QTest::addColumn<bool>("strict");
    QTest::newRow("soft, judged on Space") << false;
    QTest::newRow("strict, judged at once") << true;
}

void TestMatchGame::wholeVowelsGameByKeys()
{
    QFETCH(bool, strict);
    strict ? W().changeDifficultyStrict() : W().changeDifficultySoft();
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();

    // One wrong letter first: counted, target kept.
    typeLetter(68);
    if (!strict)
        pressSpace();
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 1);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[0]);
    S().advance(400);

    for (int n = 1; n <= 30; ++n) {
        typeLetter(n);
        QCOMPARE(F().leUser->text(), kvtest::Access::lists(W()).sl[n - 1]);
        if (!strict)
            pressSpace();
        QCOMPARE(kvtest::Access::game(W()).correctForward, n);
        QVERIFY(kvtest::Access::game(W()).isKeyPressed[size_t(n)]);
        QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[std::min(n, 29)]);
        S().advance(400); // entry cleared, flash restored
    }
    QVERIFY(!kvtest::Access::game(W()).spaceFlag);
    QCOMPARE(F().labelCorrect->text(), QString("30"));
    QCOMPARE(F().labelIncorrect->text(), QString("1"));
    QCOMPARE(F().labelCorrect->styleSheet(), QString("font-style:italic;"));
    // Each letter restore paints a found cell grey again from its flag.
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(kvtest::Access::lists(W()).qlab[n - 1]->styleSheet(),
                 "background-color: rgb(115, 115, 115);" + kvtest::Access::look(W()).keyColorNormalKorvelin);
    S().advance(1600);
    QCOMPARE(F().textEdit->toPlainText(), QString("Class Over."));
    S().advance(2500);
    QCOMPARE(F().textEdit->toPlainText(), QString("Class Over.\nAnother lesson?"));
}

void TestMatchGame::fastTypistKeepsTheNextEntry()
{
    // Soft: the next letter typed within the 100 ms before the judged entry is cleared
    // must survive that clear, and a second Space must not judge the old entry again.
    W().changeDifficultySoft();
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    typeLetter(1);
    pressSpace();
    QCOMPARE(kvtest::Access::game(W()).correctForward, 1);
    pressSpace(); // a double tap of Space
    QCOMPARE(kvtest::Access::game(W()).correctForward, 1);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
    S().advance(50);
    typeLetter(2);
    S().advance(60); // the first entry's clear falls due here
    QCOMPARE(F().leUser->text(), kvtest::Access::lists(W()).sl[1]);
    pressSpace();
    QCOMPARE(kvtest::Access::game(W()).correctForward, 2);
    S().advance(400);
    QCOMPARE(F().leUser->text(), QString());
}

// A game-type button clicked during a game changes the selection under it. Found
// shading still goes only to the letters judged correct: at each correct entry, at
// the end of the game, in every letter restore and in the re-application after a
// colour change (Reset here), which random order does not make.
void TestMatchGame::typeChangedMidGameShadesOnlyLettersTyped_data()
{
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("before"); // targets typed before the click
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("after"); // targets typed after it
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QList<int>>("found");
    const struct {
        const char *name;
        Dir d;
        Grp g;
        int before;
        const char *button;
        int after;
        bool ends;
        QList<int> found;
    } rows[] = {
        {"forward vowels, then consonants", Dir::Forward, Grp::Vowels, 5, "pbForwardConsonants", 2, false,
         span(1, 7)},
        {"forward consonants, then vowels", Dir::Forward, Grp::Consonants, 3, "pbForwardVowels", 2, false,
         span(31, 35)},
        {"forward vowels, then consonants to the end", Dir::Forward, Grp::Vowels, 25, "pbForwardConsonants",
         9, true, span(1, 34)},
        {"forward vowels, then reverse", Dir::Forward, Grp::Vowels, 5, "pbReverseVowels", 2, false,
         span(1, 5)},
        {"forward vowels, then random", Dir::Forward, Grp::Vowels, 5, "pbRandomVowels", 2, false, span(1, 5)},
        {"reverse vowels, then all", Dir::Reverse, Grp::Vowels, 10, "pbReverseAll", 2, false, span(19, 30)},
        // The target stops at the first letter; its repeats count until the new size.
        {"reverse vowels, then consonants to the end", Dir::Reverse, Grp::Vowels, 20, "pbReverseConsonants",
         14, true, span(1, 30)},
        {"random vowels, then consonants", Dir::Random, Grp::Vowels, 5, "pbRandomConsonants", 3, false, {}},
        {"random vowels, then forward", Dir::Random, Grp::Vowels, 5, "pbForwardVowels", 2, false, {}},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << int(r.d) << int(r.g) << r.before << QString(r.button) << r.after << r.ends
                              << r.found;
}

void TestMatchGame::typeChangedMidGameShadesOnlyLettersTyped()
{
    QFETCH(int, dir);
    QFETCH(int, group);
    QFETCH(int, before);
    QFETCH(QString, button);
    QFETCH(int, after);
    QFETCH(bool, ends);
    QFETCH(QList<int>, found);
    // Random targets from 3 to 62: never letter 1, the forward target a switch finds.
    int draw = 0;
    ScopedRandomSource source([&draw] { return 2 + draw++ % 60; });
    korvelin &w = W();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    chooseGame(Dir(dir), Grp(group));
    pressStart();
    for (int k = 0; k < before; ++k)
        typeTheTarget();
    QCOMPARE(kvtest::Access::game(w).correctForward, before);

    auto *b = w.centralWidget()->findChild<QPushButton *>(button);
    QVERIFY(b);
    const QPoint at = b->mapTo(&w, b->rect().center());
    QTest::mouseMove(w.windowHandle(), at);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(kvtest::Access::game(w).spaceFlag); // the game runs on
    for (int k = 0; k < after; ++k)
        typeTheTarget();
    QCOMPARE(kvtest::Access::game(w).spaceFlag, !ends);

    QCOMPARE(flaggedLetters(), found);
    QCOMPARE(greyCells(), found);
    F().reset->click();
    QCOMPARE(flaggedLetters(), found);
    QCOMPARE(greyCells(), button.startsWith("pbRandom") ? QList<int>{} : found);
    w.hide();
}

KV_TEST_MAIN(TestMatchGame)
#include "test_matchgame.moc"
