// The match game: start and stop, the first target, forward judging with its
// found shading, the hint, and the difficulty switch. Praise and closing
// messages live in gamemessages.cpp, the clock and the instructor in gameclock.cpp.
#include "korvelin/korvelin.h"

#include "core/keymap.h"
#include "core/scheduler.h"
#include "korvelin/sheets.h"
#include "korvelin_form.h"

namespace
{

// The first random target is drawn from this many numbers.
constexpr int kChooserDrawSpan = 100000;

} // namespace

// --- Start and stop ---

void korvelin::matchGameEnable()
{
    matchGameDisable();
    game.spaceFlag = true;
    ui->labelCorrect->setStyleSheet("font-style:normal");
    ui->labelIncorrect->setStyleSheet("font-style:normal");
    clears();
    ui->leMatch->setEnabled(true);
    ui->leUser->setEnabled(true);
    animationOff_function();
    isKeyPressedAll();
    game.timerInstructorPictures = startTimer(1000, Qt::PreciseTimer);
    displayBoth();
    ui->hint->setEnabled(true);
    ui->hint->setStyleSheet(" color: gold;  ");
    ui->goldenHighlight->setChecked(false);
    ui->goldenHighlight->setEnabled(true);
    ui->goldenHighlight->setStyleSheet("background-color: orange; color: black;");
    goldHighOff2();
    ui->display3->clear();
    ui->display3->hide();
    ui->start->setStyleSheet("font-size: 16pt; font-family: 'MS Shell Dlg 2'; color: rgb(0, 94, 0);");
    ui->stop->setStyleSheet("font-size: 16pt; font-family: 'MS Shell Dlg 2';  color: black;");
    walk.animationFlag = false;
    ui->animationOff->setEnabled(false);
    ui->animationOn->setEnabled(false);
    ui->animationOff->setStyleSheet("color: #6e6e6e;");
    ui->animationOn->setStyleSheet("color: #6e6e6e;");
    // The guided demo ends for good with the first game.
    guide.stopDemoMaddness = true;
    hideDemo();
    demo();
    ui->piclabel1_2->hide();
    ui->piclabel1->setPixmap(lists.instructorFrames.value(0));
    ui->piclabel1->show();
}

void korvelin::clears()
{
    ui->leMatch->clear();
    ui->leUser->clear();
    ui->leMatch->setEnabled(false);
    ui->labelCorrect->clear();
    ui->labelIncorrect->clear();
    game.correctForward = 0;
    game.incorrectForward = 0;
    ui->textEdit->clear();
    game.i = 0;
    game.iRev = 121;
    game.coun = 0;
    stopCounter();
    ui->lcd->display(0);
    ui->display2->clear();
    game.iscorrect3 = 0;
    ui->labelCorrect->setStyleSheet("font-style:normal");
    ui->labelIncorrect->setStyleSheet("font-style:normal");
    clearLables();
    ui->textEdit->setStyleSheet("background-image: url(); background-color: white; ");
    ui->animationOff->setEnabled(true);
    ui->animationOn->setEnabled(true);
    walk.animationFlag = true;
}

void korvelin::isKeyPressedAll()
{
    for (bool &found : game.isKeyPressed)
        found = false;
}

// The first target: the group's first letter forward, its last in reverse, any of its
// letters in random order.
void korvelin::matchGameChooser()
{
    const kv::LetterRange letters = gameLetters();
    if (ui->rbForward_2->isChecked() && !letters.isEmpty()) {
        game.i = letters.first - 1;
        ui->leMatch->setText(lists.sl[game.i]);
    }
    if (ui->rbReverse_2->isChecked() && !letters.isEmpty()) {
        game.iRev = letters.last - 1;
        ui->leMatch->setText(lists.sl[game.iRev]);
    }
    if (ui->rbRandom_2->isChecked()) {
        if (const int n = kv::drawLetter(letters, kChooserDrawSpan)) {
            game.iRan = n - 1;
            ui->leMatch->setText(lists.sl[game.iRan]);
        }
    }
    ui->display3->clear();
    if (ui->rbConsonants->isChecked()) {
        ui->display3->show();
        ui->display2->hide();
        ui->display3->clear();
        ui->display3->setStyleSheet("font-size: 10pt; font-family: 'MS Shell Dlg 2'; color: blue;");
        ui->display3->setText(
            "\"Welcome to the land<br>of consonants. They <br>are all on the right <Br>side except "
            "for 3.<br>Can you find those 3?\"");
        kv::later(8000, this, "clearDis3", [this] { clearDis3(); });
    }
}

void korvelin::matchGameDisable()
{
    ui->leMatch->setEnabled(false);
    ui->leUser->setEnabled(false);
    game.spaceFlag = false;
    ui->animationOff->setEnabled(true);
    ui->animationOn->setEnabled(true);
    walk.animationFlag = true;
    ui->animationOff->setStyleSheet("color: black;");
    ui->animationOn->setStyleSheet("color: blue;");
    killInstructorTimer();
    ui->hint->setEnabled(false);
    ui->hint->setChecked(false);
    ui->goldenHighlight->setChecked(false);
    ui->goldenHighlight->setEnabled(false);
    ui->goldenHighlight->setStyleSheet("background-color: orange; color: #6e6e6e");
    ui->hint->setStyleSheet(" color: #6e6e6e");
    ui->start->setStyleSheet("font-size: 16pt; font-family: 'MS Shell Dlg 2'; color: black;");
    ui->stop->setStyleSheet("font-size: 16pt; font-family: 'MS Shell Dlg 2';  color: maroon;");
    ui->piclabel1_2->show();
    ui->piclabel1->hide();
}

// matchGameDisable() already clears the game flag and stops the instructor's pictures.
void korvelin::finishGame()
{
    matchGameDisable();
    kv::later(2000, this, "wouldYouLikeToPlayAgain", [this] { wouldYouLikeToPlayAgain(); });
}

void korvelin::changeDifficultySoft()
{
    ui->soft->setChecked(true);
    ui->strict->setChecked(false);
    ui->soft->setStyleSheet("color: blue;");
    ui->strict->setStyleSheet("color: black;");
    ui->displaySoft->show();
    ui->displayStrict->hide();
}

void korvelin::changeDifficultyStrict()
{
    ui->soft->setChecked(false);
    ui->strict->setChecked(true);
    ui->soft->setStyleSheet("color: black;");
    ui->strict->setStyleSheet("color: blue;");
    ui->displaySoft->hide();
    ui->displayStrict->show();
}

// --- Forward judging ---

void korvelin::forwardMG()
{
    const int last = lists.sl.size() - 1;
    const bool valid = game.spaceFlag && ui->leMatch->text() == lists.sl[game.i];
    if (valid && ui->leUser->text() == ui->leMatch->text()) {
        const int found = game.i + 1;
        // The group can be switched under a running game; the target then stops at
        // the last letter of the alphabet instead of running off its end.
        if (game.correctForward < game.stopAt - 1 && game.i < last) {
            if (ui->goldenHighlight->isChecked())
                goldHighOff();
            ++game.i;
            ui->leMatch->setText(lists.sl[game.i]);
            if (input.num < last)
                ++input.num;
        }
        markFound(found);
        if (ui->goldenHighlight->isChecked())
            goldHighOn();
        scoreEntry(true);
    } else if (valid) {
        scoreEntry(false);
    }

    if (scoreReached(game.stopAt)) {
        finishGame();
        // The last target keeps its golden highlight through Stop; put its key tile
        // (every glyph on it) back to normal and leave its cell grey. It is the group's
        // last letter, unless the game type changed during the game: then it may even
        // be a letter not found.
        if (const kv::LetterRange letters = gameLetters(); !letters.isEmpty()) {
            const int n = game.i + 1;
            const int p = kv::letter(n).key;
            ui->labelCorrect->setNum(letters.size());
            lists.qlab_bg.at(p - 1)->setStyleSheet(look.bgColorNormal);
            // The number line's grey alone has no blank after its semicolon.
            const QString &grey = ui->rbNumberLine->isChecked() ? kv::kFoundGreyTight : kv::kFoundGreyEnd;
            lists.qlab.at(n - 1)->setStyleSheet((game.isKeyPressed[size_t(n)] ? grey : look.bgColorNormal) +
                                                look.keyColorNormalKorvelin);
            for (int k : kv::shiftAltOnKey(p))
                lists.qlabAS_2.at(k - 1)->setStyleSheet(look.keyColorNormalKorvelin);
            for (int n : kv::glyphsOnKey(p))
                lists.qlab_2.at(n - 1)->setStyleSheet(look.keyColorNormalKorvelin);
            lists.qlab_3.at(p - 1)->setStyleSheet(look.keyColorNormalEnglish);
        }
        closeScore(QStringLiteral("font-style:italic;"));
    } else {
        showScore();
    }
}

void korvelin::scoreEntry(bool correct)
{
    if (correct) {
        ++game.correctForward;
        // The instructor's praise counts the correct entries in a row.
        ++game.iscorrect3;
        if (game.insFlag)
            messages1();
    } else {
        ++game.incorrectForward;
        game.iscorrect3 = 0;
    }
}

bool korvelin::scoreReached(int stop) const
{
    return game.correctForward == stop && game.spaceFlag;
}

void korvelin::showScore()
{
    clearEntryLater(); // spares an entry typed after this one
    ui->labelCorrect->setNum(game.correctForward);
    ui->labelIncorrect->setNum(game.incorrectForward);
}

// The orders close with sheets of their own spelling, which stay as they are.
void korvelin::closeScore(const QString &labelSheet)
{
    stopCounter();
    ui->labelCorrect->setStyleSheet(labelSheet);
    ui->labelIncorrect->setStyleSheet(labelSheet);
}

// The letter judged correct, not the group's k-th letter for the k-th correct entry:
// the game-type buttons can change the group and the direction during a game.
void korvelin::markFound(int n)
{
    game.isKeyPressed[size_t(n)] = true;
    lists.qlab.at(n - 1)->setStyleSheet(kv::kFoundGrey);
}

void korvelin::clearUser()
{
    ui->leUser->clear();
}

// --- Hint ---

void korvelin::hint2()
{
    ui->goldenHighlight->setEnabled(false);
    ui->goldenHighlight->setStyleSheet("background-color: orange; color: #6e6e6e; ");
    // The lowest letter number wins, so a twin target flashes through its lower twin.
    for (int n = 1; n <= int(lists.sl.size()) && n <= 122; ++n) {
        if (ui->leMatch->text() == lists.sl[n - 1] && game.spaceFlag && game.flag2) {
            game.flag2 = false;
            const QString name = QStringLiteral("key%1").arg(n);
            for (int ms : {400, 1000, 1600})
                kv::later(ms, this, name, [this, n] { flashLetter(n); });
            kv::later(2200, this, "boolFlag2", [this] { boolFlag2(); });
        }
    }
}

void korvelin::boolFlag2()
{
    game.flag2 = true;
    ui->goldenHighlight->setEnabled(true);
    ui->goldenHighlight->setStyleSheet("background-color: orange; color: black;");
    ui->hint->setChecked(false);
}
