// The match game: start and stop, the first target, forward judging with its
// found shading, the hint, and the difficulty switch. Praise and closing
// messages live in gamemessages.cpp, the clock and the instructor in gameclock.cpp.
#include "korvelin.h"

#include "korvelin_form.h"
#include "random.h"
#include "scheduler.h"

namespace
{

// The grey of a found letter's cell; the two blanks after the colon are the program's own.
const QString kFoundSheet = QStringLiteral("background-color:  rgb(115, 115, 115) ");

const QString kLastLetterGrey = QStringLiteral("background-color:  rgb(115, 115, 115); ");
const QString kLastLetterGreyNumberLine = QStringLiteral("background-color:  rgb(115, 115, 115);");

using Slot = void (korvelin::*)();
#define KV_KEY_SLOT(n) &korvelin::key##n,
const Slot kKeySlots[] = {KV_LETTERS(KV_KEY_SLOT)};
#undef KV_KEY_SLOT

} // namespace

// --- Start and stop ---

void korvelin::matchGameEnable()
{
    matchGameDisable();
    spaceFlag = true;
    ui->labelCorrect->setStyleSheet("font-style:normal");
    ui->labelIncorrect->setStyleSheet("font-style:normal");
    clears();
    ui->leMatch->setEnabled(true);
    ui->leUser->setEnabled(true);
    animationOff_function();
    isKeyPressedAll();
    timerInstructorPictures = startTimer(1000, Qt::PreciseTimer);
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
    animationFlag = false;
    ui->animationOff->setEnabled(false);
    ui->animationOn->setEnabled(false);
    ui->animationOff->setStyleSheet("color: #6e6e6e;");
    ui->animationOn->setStyleSheet("color: #6e6e6e;");
    // The guided demo ends for good with the first game.
    stopDemoMaddness = true;
    hideDemo();
    demo();
    ui->piclabel1_2->hide();
    ui->piclabel1->setPixmap(instructorFrames.value(0));
    ui->piclabel1->show();
}

void korvelin::clears()
{
    ui->leMatch->clear();
    ui->leUser->clear();
    ui->leMatch->setEnabled(false);
    ui->labelCorrect->clear();
    ui->labelIncorrect->clear();
    correctForward = 0;
    incorrectForward = 0;
    ui->textEdit->clear();
    i = 0;
    iRev = 121;
    coun = 0;
    stopCounter();
    ui->lcd->display(0);
    ui->display2->clear();
    iscorrect3 = 0;
    ui->labelCorrect->setStyleSheet("font-style:normal");
    ui->labelIncorrect->setStyleSheet("font-style:normal");
    clearLables();
    ui->textEdit->setStyleSheet("background-image: url(); background-color: white; ");
    ui->animationOff->setEnabled(true);
    ui->animationOn->setEnabled(true);
    animationFlag = true;
}

void korvelin::isKeyPressedAll()
{
    for (bool &found : isKeyPressed)
        found = false;
}

void korvelin::matchGameChooser()
{
    if (ui->rbForward_2->isChecked()) {
        if (ui->rbVowels->isChecked() || ui->rbAll->isChecked())
            ui->leMatch->setText(sl[0]);
        if (ui->rbConsonants->isChecked()) {
            ui->leMatch->setText(sl[30]);
            i = 30;
        }
        if (ui->rbVarious->isChecked()) {
            ui->leMatch->setText(sl[64]);
            i = 64;
        }
        if (ui->rbNumberLine->isChecked()) {
            ui->leMatch->setText(sl[85]);
            i = 85;
        }
    }
    if (ui->rbReverse_2->isChecked()) {
        if (ui->rbVowels->isChecked()) {
            ui->leMatch->setText(sl[29]);
            iRev = 29;
        }
        if (ui->rbConsonants->isChecked()) {
            ui->leMatch->setText(sl[63]);
            iRev = 63;
        }
        if (ui->rbVarious->isChecked()) {
            ui->leMatch->setText(sl[84]);
            iRev = 84;
        }
        if (ui->rbNumberLine->isChecked() || ui->rbAll->isChecked()) {
            ui->leMatch->setText(sl[121]);
            iRev = 121;
        }
    }
    if (ui->rbRandom_2->isChecked()) {
        for (int j = 0; j <= 100000; ++j) {
            const int v = kv::randomInt() % 100000;
            const bool accepted = v >= 0 && ((ui->rbVowels->isChecked() && v <= 29) ||
                                             (ui->rbConsonants->isChecked() && v >= 30 && v <= 63) ||
                                             (ui->rbVarious->isChecked() && v >= 64 && v <= 84) ||
                                             (ui->rbNumberLine->isChecked() && v >= 85 && v <= 121) ||
                                             (ui->rbAll->isChecked() && v <= 121));
            if (accepted) {
                iRan = v;
                ui->leMatch->setText(sl[v]);
                break;
            }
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
    spaceFlag = false;
    ui->animationOff->setEnabled(true);
    ui->animationOn->setEnabled(true);
    animationFlag = true;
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
    const int last = sl.size() - 1;
    const bool valid = spaceFlag && ui->leMatch->text() == sl[i];
    if (valid && ui->leUser->text() == ui->leMatch->text()) {
        // The group can be switched under a running game; the target then stops at
        // the last letter of the alphabet instead of running off its end.
        if (correctForward < stopAt - 1 && i < last) {
            if (ui->goldenHighlight->isChecked())
                goldHighOff();
            ++i;
            ui->leMatch->setText(sl[i]);
            if (num < last)
                ++num;
        }
        ++correctForward;
        forwardIsKeyPressed();
        if (ui->goldenHighlight->isChecked())
            goldHighOn();
        ++iscorrect3;
        if (insFlag)
            messages1();
    } else if (valid) {
        ++incorrectForward;
        iscorrect3 = 0;
    }

    if (correctForward == stopAt && spaceFlag) {
        finishGame();
        // The last target keeps its golden highlight through Stop; put its key tile
        // back to normal and leave its cell grey.
        struct LastLetter {
            QRadioButton *radio;
            int groupSize;
            QLabel *background;
            QLabel *cell;
            const QString &grey;
            QList<QLabel *> glyphs;
            QLabel *legend;
        };
        // clang-format off
        const LastLetter lastLetters[] = {
            {ui->rbVowels, 30, ui->bg17, ui->label30, kLastLetterGrey,
             {ui->label15_2, ui->label30_2}, ui->label17_3},
            {ui->rbConsonants, 34, ui->bg14, ui->label64, kLastLetterGrey,
             {ui->label64_2, ui->label58_2}, ui->label14_3},
            {ui->rbVarious, 21, ui->bg40, ui->label85, kLastLetterGrey,
             {ui->labelAS8_2, ui->label85_2, ui->label44_2, ui->label43_2}, ui->label40_3},
            {ui->rbNumberLine, 37, ui->bg39, ui->label122, kLastLetterGreyNumberLine,
             {ui->labelAS9_2, ui->label122_2, ui->label7_2, ui->label21_2}, ui->label39_3},
            {ui->rbAll, 122, ui->bg39, ui->label122, kLastLetterGrey,
             {ui->labelAS9_2, ui->label122_2, ui->label7_2, ui->label21_2}, ui->label39_3},
        };
        // clang-format on
        for (const LastLetter &l : lastLetters) {
            if (!l.radio->isChecked())
                continue;
            ui->labelCorrect->setNum(l.groupSize);
            l.background->setStyleSheet(bgColorNormal);
            l.cell->setStyleSheet(l.grey + keyColorNormalKorvelin);
            for (QLabel *glyph : l.glyphs)
                glyph->setStyleSheet(keyColorNormalKorvelin);
            l.legend->setStyleSheet(keyColorNormalEnglish);
        }
        stopCounter();
        ui->labelCorrect->setStyleSheet("font-style:italic;");
        ui->labelIncorrect->setStyleSheet("font-style:italic;");
    } else {
        clearEntryLater(); // spares an entry typed after this one
        ui->labelCorrect->setNum(correctForward);
        ui->labelIncorrect->setNum(incorrectForward);
    }
}

void korvelin::forwardIsKeyPressed()
{
    struct Group {
        QRadioButton *radio;
        int base;
        int count;
    };
    const Group groups[] = {
        {ui->rbAll, 0, 122},     {ui->rbVowels, 0, 30},      {ui->rbConsonants, 30, 34},
        {ui->rbVarious, 64, 21}, {ui->rbNumberLine, 85, 37},
    };
    // The k-th correct entry of a forward game is always the group's k-th letter.
    for (const Group &g : groups) {
        if (!g.radio->isChecked() || correctForward < 1 || correctForward > g.count)
            continue;
        const int n = g.base + correctForward;
        isKeyPressed[size_t(n)] = true;
        qlab[n - 1]->setStyleSheet(kFoundSheet);
    }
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
    for (int n = 1; n <= int(sl.size()) && n <= 122; ++n) {
        if (ui->leMatch->text() == sl[n - 1] && spaceFlag && flag2) {
            flag2 = false;
            const Slot key = kKeySlots[n - 1];
            const QString name = QStringLiteral("key%1").arg(n);
            for (int ms : {400, 1000, 1600})
                kv::later(ms, this, name, [this, key] { (this->*key)(); });
            kv::later(2200, this, "boolFlag2", [this] { boolFlag2(); });
        }
    }
}

void korvelin::boolFlag2()
{
    flag2 = true;
    ui->goldenHighlight->setEnabled(true);
    ui->goldenHighlight->setStyleSheet("background-color: orange; color: black;");
    ui->hint->setChecked(false);
}
