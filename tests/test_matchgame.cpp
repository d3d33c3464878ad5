// The match game's life: Start and Stop, the first target, forward judging with
// its found shading and end, wrong and not-valid entries, and the target guard.
#include "game_fixture.h"
#include "korvelin/random.h"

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
    for (int n = 0; n < int(W().isKeyPressed.size()); ++n)
        if (W().isKeyPressed[size_t(n)])
            flagged << n;
    return flagged;
}

// Cells painted the found grey, by any of the repaints (the letter restore writes it
// with one blank after the colon, the found shading with two).
QList<int> greyCells()
{
    QList<int> grey;
    for (int n = 1; n <= W().qlab.size(); ++n)
        if (W().qlab[n - 1]->styleSheet().contains(QLatin1String("rgb(115, 115, 115)")))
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
    typeLetter(int(W().sl.indexOf(F().leMatch->text())) + 1);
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
    QList<int> draws{122, 99999, 100085, 64, 31, 12};
    ScopedRandomSource source([&draws] { return draws.isEmpty() ? 0 : draws.takeFirst(); });
    W().i = 50;
    W().iRev = 50;
    W().iRan = 50;
    chooseGame(Dir(dir), Grp(group));
    pressStart();

    QCOMPARE(F().leMatch->text(), W().sl[index]);
    QCOMPARE(W().i, Dir(dir) == Dir::Forward ? index : 0);
    QCOMPARE(W().iRev, Dir(dir) == Dir::Reverse ? index : 121);
    QCOMPARE(W().iRan, Dir(dir) == Dir::Random ? index : 50);
}

void TestMatchGame::randomDrawsThatNeverFitLeaveNoTarget()
{
    int draws = 0;
    ScopedRandomSource source([&draws] {
        ++draws;
        return 122;
    });
    W().iRan = 7;
    chooseGame(Dir::Random, Grp::All);
    pressStart();
    QCOMPARE(draws, 100001);
    QCOMPARE(F().leMatch->text(), QString());
    QCOMPARE(W().iRan, 7);

    // No entry of such a game is valid.
    chooseGame(Dir::Forward, Grp::All);
    judge(W().sl[0]);
    QCOMPARE(W().correctForward, 0);
    QCOMPARE(W().incorrectForward, 0);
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
    judge(W().sl[0]);
    judge(W().sl[5]);
    W().coun = 17;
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
    QCOMPARE(F().leMatch->text(), W().sl[0]);
    QCOMPARE(F().leUser->text(), QString());
    QCOMPARE(F().labelCorrect->text(), QString());
    QCOMPARE(F().labelIncorrect->text(), QString());
    QCOMPARE(F().textEdit->toPlainText(), QString());
    QCOMPARE(F().display2->text(), QString());
    QCOMPARE(F().display3->text(), QString());
    QCOMPARE(F().lcd->intValue(), 0);
    QCOMPARE(F().lcdSlider->value(), 2);
    QCOMPARE(F().piclabel1->pixmap(Qt::ReturnByValue).cacheKey(), W().instructorFrames.value(0).cacheKey());

    const korvelin &w = W();
    QVERIFY(w.spaceFlag);
    QVERIFY(!w.animationFlag);
    QVERIFY(w.stopDemoMaddness);
    QCOMPARE(w.correctForward, 0);
    QCOMPARE(w.incorrectForward, 0);
    QCOMPARE(w.iscorrect3, 0);
    QCOMPARE(w.i, 0);
    QCOMPARE(w.iRev, 121);
    QCOMPARE(w.coun, 0);
    QCOMPARE(w.counterInstructorPictures, 0);
    QVERIFY(timerRegistered(w.timerInstructorPictures));
    QVERIFY(timerRegistered(int(w.timerid)));
    QVERIFY(w.timerInstructorPictures != int(w.timerid));
    for (int n = 1; n <= 131; ++n)
        QVERIFY2(!w.isKeyPressed[size_t(n)], qPrintable(QString::number(n)));
}

void TestMatchGame::stateAfterStop()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    judge(W().sl[0]);
    S().clear();
    judge(W().sl[4]);
    const int instructor = W().timerInstructorPictures;
    const int clock = int(W().timerid);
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
    QCOMPARE(F().leMatch->text(), W().sl[1]);
    QCOMPARE(F().leUser->text(), W().sl[4]);
    QCOMPARE(F().labelCorrect->text(), QString("1"));
    QCOMPARE(F().labelIncorrect->text(), QString("1"));
    QCOMPARE(F().label1->styleSheet(), kGrey);
    QVERIFY(W().isKeyPressed[1]);
    QVERIFY(!W().spaceFlag);
    QVERIFY(W().animationFlag);
    // Both timers are gone and their ids forgotten.
    QVERIFY(!timerRegistered(instructor));
    QVERIFY(!timerRegistered(clock));
    QCOMPARE(W().timerInstructorPictures, 0);
    QCOMPARE(W().timerid, 0.0);
}

void TestMatchGame::startDuringAGameBeginsAfresh()
{
    chooseGame(Dir::Forward, Grp::Consonants);
    pressStart();
    for (int k = 30; k < 33; ++k)
        judge(W().sl[k]);
    judge(W().sl[0]);
    W().counterInstructorPictures = 7;
    W().coun = 12;

    pressStart();
    QCOMPARE(F().leMatch->text(), W().sl[30]);
    QCOMPARE(W().i, 30);
    QCOMPARE(W().correctForward, 0);
    QCOMPARE(W().incorrectForward, 0);
    QCOMPARE(W().coun, 0);
    QCOMPARE(W().counterInstructorPictures, 0);
    // Ids come back from Qt's free list, so only the count tells that the old timer is gone.
    QVERIFY(timerRegistered(W().timerInstructorPictures));
    QVERIFY(timerRegistered(int(W().timerid)));
    for (int n = 31; n <= 33; ++n)
        QVERIFY(!W().isKeyPressed[size_t(n)]);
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
        judge(W().sl[k - 1]);
        QCOMPARE(F().leMatch->text(), W().sl[k]);
        QCOMPARE(W().i, k);
        QCOMPARE(F().labelCorrect->text(), QString::number(k));
        QCOMPARE(F().labelIncorrect->text(), QString("0"));
        QCOMPARE(W().iscorrect3, k);
        QCOMPARE(W().qlab[k - 1]->styleSheet(), kGrey);
        QVERIFY(W().isKeyPressed[size_t(k)]);
        QVERIFY(S().pendingNames().contains("clearUser"));
        S().advance(100);
        QCOMPARE(F().leUser->text(), QString());
    }
    QVERIFY(!W().isKeyPressed[30]);

    S().clear();
    judge(W().sl[29]);
    // The target stays on the last letter; the game is over.
    QCOMPARE(F().leMatch->text(), W().sl[29]);
    QCOMPARE(W().i, 29);
    QCOMPARE(W().correctForward, 30);
    QVERIFY(W().isKeyPressed[30]);
    QVERIFY(!W().spaceFlag);
    QVERIFY(!F().leMatch->isEnabled());
    QCOMPARE(F().labelCorrect->text(), QString("30"));
    QCOMPARE(F().labelIncorrect->text(), QString("0"));
    QCOMPARE(F().labelCorrect->styleSheet(), QString("font-style:italic;"));
    QCOMPARE(F().labelIncorrect->styleSheet(), QString("font-style:italic;"));
    QCOMPARE(F().leUser->text(), W().sl[29]); // the last entry stays
    // The final-letter reset: key Q back to normal, cell 30 grey.
    QCOMPARE(F().label30->styleSheet(),
             "background-color:  rgb(115, 115, 115); " + W().keyColorNormalKorvelin);
    QCOMPARE(F().bg17->styleSheet(), W().bgColorNormal);
    QCOMPARE(F().label15_2->styleSheet(), W().keyColorNormalKorvelin);
    QCOMPARE(F().label30_2->styleSheet(), W().keyColorNormalKorvelin);
    QCOMPARE(F().label17_3->styleSheet(), W().keyColorNormalEnglish);
    QCOMPARE(W().timerInstructorPictures, 0);
    QCOMPARE(W().timerid, 0.0);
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
    judge(W().sl[29]);
    QCOMPARE(W().correctForward, 30);
    QCOMPARE(W().incorrectForward, 0);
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
    W().i += size - 1;
    W().correctForward = size - 1;
    F().leMatch->setText(W().sl[W().i]);
    const auto paint = [](const QString &name) {
        W().findChild<QLabel *>(name)->setStyleSheet("color: green;");
    };
    for (const QString &name : glyphs + QStringList{cell, background, legend})
        paint(name);

    judge(W().sl[W().i]);
    QVERIFY(!W().spaceFlag);
    QCOMPARE(F().labelCorrect->text(), QString::number(size));
    const auto sheet = [](const QString &name) { return W().findChild<QLabel *>(name)->styleSheet(); };
    QCOMPARE(sheet(cell), grey + W().keyColorNormalKorvelin);
    QCOMPARE(sheet(background), W().bgColorNormal);
    for (const QString &g : glyphs)
        QCOMPARE(sheet(g), W().keyColorNormalKorvelin);
    QCOMPARE(sheet(legend), W().keyColorNormalEnglish);
}

void TestMatchGame::wrongAndNotValidEntries_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("incorrect");
    QTest::addColumn<int>("streak");
    // Each row starts from a forward Vowels game with two correct entries (streak 2).
    QTest::newRow("wrong letter") << "wrong" << 2 << 1 << 0;
    QTest::newRow("after stop") << "stopped" << 2 << 0 << 2;
    QTest::newRow("target from another direction") << "foreign target" << 2 << 0 << 2;
    QTest::newRow("blank-padded letter without blanks") << "trimmed" << 2 << 1 << 0;
}

void TestMatchGame::wrongAndNotValidEntries()
{
    QFETCH(QString, situation);
    QFETCH(int, correct);
    QFETCH(int, incorrect);
    QFETCH(int, streak);
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    judge(W().sl[0]);
    judge(W().sl[1]);
    S().clear();

    QString entry = W().sl[7];
    if (situation == "stopped") {
        entry = W().sl[2];
        pressStop();
    }
    if (situation == "foreign target")
        F().leMatch->setText(entry = W().sl[50]);
    if (situation == "trimmed") {
        W().i = 73;
        F().leMatch->setText(W().sl[73]);
        entry = W().sl[73].trimmed();
    }
    const QString target = F().leMatch->text();
    judge(entry);

    QCOMPARE(W().correctForward, correct);
    QCOMPARE(W().incorrectForward, incorrect);
    QCOMPARE(W().iscorrect3, streak);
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
    for (QLabel *cell : W().qlab)
        cell->setStyleSheet(QString());
    const auto before = kvtest::sheetSnapshot(F().centralWidget);
    judge(F().leMatch->text());
    QCOMPARE(W().correctForward, entries);
    const QStringList changed = kvtest::changedSheets(before, kvtest::sheetSnapshot(F().centralWidget));
    QCOMPARE(changed, QStringList{QString("label%1").arg(shaded)});
    QCOMPARE(W().qlab[shaded - 1]->styleSheet(), kGrey);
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
        judge(W().sl[n - 1]);
    QCOMPARE(W().i, 121);
    QCOMPARE(F().leMatch->text(), W().sl[121]);

    // A game-type button switches the group to All under the running game.
    chooseGroup(Grp::All);
    W().num = 121;
    for (int k = 0; k < 20; ++k) {
        judge(W().sl[121]);
        QCOMPARE(W().i, 121);
        QCOMPARE(W().num, 121);
        QCOMPARE(F().leMatch->text(), W().sl[121]);
    }
    QCOMPARE(W().correctForward, 56);
    QVERIFY(W().spaceFlag);
    // Keep going: the game ends when the count reaches the new group size.
    while (W().spaceFlag && W().correctForward < 200)
        judge(W().sl[121]);
    QCOMPARE(W().correctForward, 122);
    QCOMPARE(F().labelCorrect->text(), QString("122"));
}

void TestMatchGame::twinEntryCountsForEitherCell()
{
    // Letter 86 is the Number Line twin of letter 28: the same text, typed on the same key.
    chooseGame(Dir::Forward, Grp::NumberLine);
    pressStart();
    QCOMPARE(F().leMatch->text(), W().sl[85]);
    judge(W().sl[27]);
    QCOMPARE(W().correctForward, 1);
    QCOMPARE(F().leMatch->text(), W().sl[86]);
    QVERIFY(W().isKeyPressed[86]);
    QVERIFY(!W().isKeyPressed[28]);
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
    QCOMPARE(W().incorrectForward, 1);
    QCOMPARE(F().leMatch->text(), W().sl[0]);
    S().advance(400);

    for (int n = 1; n <= 30; ++n) {
        typeLetter(n);
        QCOMPARE(F().leUser->text(), W().sl[n - 1]);
        if (!strict)
            pressSpace();
        QCOMPARE(W().correctForward, n);
        QVERIFY(W().isKeyPressed[size_t(n)]);
        QCOMPARE(F().leMatch->text(), W().sl[std::min(n, 29)]);
        S().advance(400); // entry cleared, flash restored
    }
    QVERIFY(!W().spaceFlag);
    QCOMPARE(F().labelCorrect->text(), QString("30"));
    QCOMPARE(F().labelIncorrect->text(), QString("1"));
    QCOMPARE(F().labelCorrect->styleSheet(), QString("font-style:italic;"));
    // Each letter restore paints a found cell grey again from its flag.
    for (int n = 1; n <= 30; ++n)
        QCOMPARE(W().qlab[n - 1]->styleSheet(),
                 "background-color: rgb(115, 115, 115);" + W().keyColorNormalKorvelin);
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
    QCOMPARE(W().correctForward, 1);
    pressSpace(); // a double tap of Space
    QCOMPARE(W().correctForward, 1);
    QCOMPARE(W().incorrectForward, 0);
    S().advance(50);
    typeLetter(2);
    S().advance(60); // the first entry's clear falls due here
    QCOMPARE(F().leUser->text(), W().sl[1]);
    pressSpace();
    QCOMPARE(W().correctForward, 2);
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
    QCOMPARE(w.correctForward, before);

    auto *b = w.centralWidget()->findChild<QPushButton *>(button);
    QVERIFY(b);
    const QPoint at = b->mapTo(&w, b->rect().center());
    QTest::mouseMove(w.windowHandle(), at);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(w.spaceFlag); // the game runs on
    for (int k = 0; k < after; ++k)
        typeTheTarget();
    QCOMPARE(w.spaceFlag, !ends);

    QCOMPARE(flaggedLetters(), found);
    QCOMPARE(greyCells(), found);
    F().reset->click();
    QCOMPARE(flaggedLetters(), found);
    QCOMPARE(greyCells(), button.startsWith("pbRandom") ? QList<int>{} : found);
    w.hide();
}

KV_TEST_MAIN(TestMatchGame)
#include "test_matchgame.moc"
