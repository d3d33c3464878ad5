// Match games in reverse and random order, the reverse found shading, the
// re-application of found shading after colour changes, and the instructor's
// speech message.
//
// The game-type buttons stay usable during a game, so the letter group and the
// direction can change under a running game: everything here reads the radios
// afresh at every call.
#include "korvelin.h"

#include "korvelin_form.h"
#include "random.h"
#include "scheduler.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace
{

using Radio = QRadioButton *Ui_korvelin::*;

// A letter group: its radio, the letter number before its first letter, its size.
struct Group {
    Radio radio;
    int base;
    int size;
};

// In the order the found shading tests them (forward order; reverse tests them
// the other way round). Exactly one radio is checked at any time.
const Group kGroups[] = {
    {&Ui_korvelin::rbAll, 0, 122},        {&Ui_korvelin::rbVowels, 0, 30},
    {&Ui_korvelin::rbConsonants, 30, 34}, {&Ui_korvelin::rbVarious, 64, 21},
    {&Ui_korvelin::rbNumberLine, 85, 37},
};
const Group kGroupsReverseOrder[] = {
    {&Ui_korvelin::rbAll, 0, 122},     {&Ui_korvelin::rbNumberLine, 85, 37},
    {&Ui_korvelin::rbVarious, 64, 21}, {&Ui_korvelin::rbConsonants, 30, 34},
    {&Ui_korvelin::rbVowels, 0, 30},
};

// Only the grey background: the cell's rule in the window sheet gives the white text.
const QString kFoundSheet = QStringLiteral("background-color:  rgb(115, 115, 115) ");

void markFound(korvelin &w, int n)
{
    w.isKeyPressed[size_t(n)] = true;
    w.qlab.at(n - 1)->setStyleSheet(kFoundSheet);
}

// End of a reverse game: the final letter (the group's first) loses the gold the
// last correct entry gave it. Glyphs are listed in the order they are painted; a
// Shift+Alt glyph standing on the same tile goes first.
struct FinalLetter {
    Radio radio;
    int size;
    int key;  // key tile P
    int cell; // letter number of the grey cell
    QLabel *Ui_korvelin::*shiftAltGlyph;
    int glyph;    // number of the key glyph label
    int twinCell; // the other cell of a twin letter, 0 if none
};

const FinalLetter kReverseFinals[] = {
    {&Ui_korvelin::rbVowels, 30, 4, 1, nullptr, 1, 0},
    {&Ui_korvelin::rbConsonants, 34, 11, 31, &Ui_korvelin::labelAS5_2, 31, 0},
    {&Ui_korvelin::rbVarious, 21, 24, 65, &Ui_korvelin::labelAS2_2, 65, 0},
    {&Ui_korvelin::rbNumberLine, 37, 27, 86, nullptr, 28, 28},
    {&Ui_korvelin::rbAll, 122, 4, 1, nullptr, 1, 0},
};

// Accepted list indexes of a random draw, by group, tested in this order.
struct DrawRange {
    Radio radio;
    int first;
    int last;
};
const DrawRange kDrawRanges[] = {
    {&Ui_korvelin::rbVowels, 0, 29},   {&Ui_korvelin::rbConsonants, 30, 63},
    {&Ui_korvelin::rbVarious, 64, 84}, {&Ui_korvelin::rbNumberLine, 85, 121},
    {&Ui_korvelin::rbAll, 0, 121},
};

// Draws stop after this many tries; the target then stays.
constexpr int kDrawSpan = 900000;

const QString kItalic = QStringLiteral("font-style:italic");

} // namespace

void korvelin::reverseMG()
{
    const bool valid = spaceFlag && iRev >= 0 && iRev < sl.size() && ui->leMatch->text() == sl.at(iRev);
    if (valid) {
        if (ui->leUser->text() == ui->leMatch->text()) {
            if (ui->rbGoldenHighlightFillOff->isChecked() && ui->goldenHighlight->isChecked())
                goldHighOff();
            // A larger group chosen mid-game would ask for a step below the first
            // letter; the target then stays where it is.
            if (correctForward < stopAt - 1 && iRev > 0) {
                --iRev;
                ui->leMatch->setText(sl.at(iRev));
            }
            ++correctForward;
            reverseIsKeyPressed();
            if (ui->goldenHighlight->isChecked())
                goldHighOn();
            ++iscorrect3;
            if (insFlag)
                messages1();
        } else {
            ++incorrectForward;
            iscorrect3 = 0;
        }
    }

    if (correctForward == stopAt && spaceFlag) {
        finishGame();
        const QString greyCell =
            QStringLiteral("background-color:  rgb(115, 115, 115); ") + keyColorNormalKorvelin;
        for (const FinalLetter &f : kReverseFinals) {
            if (!(ui->*f.radio)->isChecked())
                continue;
            ui->labelCorrect->setNum(f.size);
            qlab_bg.at(f.key - 1)->setStyleSheet(bgColorNormal);
            qlab.at(f.cell - 1)->setStyleSheet(greyCell);
            if (f.shiftAltGlyph)
                (ui->*f.shiftAltGlyph)->setStyleSheet(keyColorNormalKorvelin);
            qlab_2.at(f.glyph - 1)->setStyleSheet(keyColorNormalKorvelin);
            qlab_3.at(f.key - 1)->setStyleSheet(keyColorNormalEnglish);
            if (f.twinCell)
                qlab.at(f.twinCell - 1)->setStyleSheet(bgColorNormal + keyColorNormalKorvelin);
        }
        stopCounter();
        ui->labelCorrect->setStyleSheet(kItalic);
        ui->labelIncorrect->setStyleSheet(kItalic);
    } else {
        clearEntryLater(); // spares an entry typed after this one
        ui->labelCorrect->setNum(correctForward);
        ui->labelIncorrect->setNum(incorrectForward);
    }
}

void korvelin::randomMG()
{
    const bool valid = spaceFlag && iRan >= 0 && iRan < sl.size() && ui->leMatch->text() == sl.at(iRan);
    if (valid) {
        if (ui->leUser->text() == ui->leMatch->text()) {
            if (ui->goldenHighlight->isChecked())
                goldHighOff();
            // Repeats are allowed, the same letter twice in a row included.
            bool hit = false;
            for (int draw = 0; draw <= kDrawSpan && !hit; ++draw) {
                const int v = kv::randomInt() % kDrawSpan;
                for (const DrawRange &r : kDrawRanges) {
                    if ((ui->*r.radio)->isChecked() && v >= r.first && v <= r.last && v < sl.size()) {
                        iRan = v;
                        ui->leMatch->setText(sl.at(v));
                        hit = true;
                        break;
                    }
                }
            }
            if (ui->goldenHighlight->isChecked())
                goldHighOn();
            ++correctForward;
            ++iscorrect3;
            if (insFlag)
                messages1();
        } else {
            ++incorrectForward;
            iscorrect3 = 0;
        }
    }

    if (correctForward == stopRan && spaceFlag) {
        finishGame();
        ui->labelCorrect->setNum(200);
        stopCounter();
        ui->labelCorrect->setStyleSheet(kItalic);
        ui->labelIncorrect->setStyleSheet(kItalic);
        // The button is already unchecked here; the last target must not stay gold.
        goldHighOff();
    } else {
        clearEntryLater(); // spares an entry typed after this one
        ui->labelCorrect->setNum(correctForward);
        ui->labelIncorrect->setNum(incorrectForward);
    }
}

void korvelin::reverseIsKeyPressed()
{
    // The k-th correct entry marks the k-th letter from the group's end: the letter
    // just typed, as long as the group has not changed during the game.
    for (const Group &g : kGroupsReverseOrder) {
        if ((ui->*g.radio)->isChecked() && correctForward >= 1 && correctForward <= g.size)
            markFound(*this, g.base + g.size + 1 - correctForward);
    }
}

void korvelin::forwardIsKeyPressed_CSS()
{
    for (const Group &g : kGroups) {
        if (!(ui->*g.radio)->isChecked())
            continue;
        for (int k = 1; k <= g.size && k <= correctForward; ++k)
            markFound(*this, g.base + k);
    }
}

void korvelin::reverseIsKeyPressed_CSS()
{
    for (const Group &g : kGroupsReverseOrder) {
        if (!(ui->*g.radio)->isChecked())
            continue;
        for (int k = 1; k <= g.size && k <= correctForward; ++k)
            markFound(*this, g.base + g.size + 1 - k);
    }
}

void korvelin::insMessages()
{
    ui->display2->clear();
    ui->display3->show();
    if (const QTableWidgetItem *item = ui->table->item(0, 1))
        ui->display3->setText(item->text());
    kv::later(2000, this, QStringLiteral("clearDis3"), [this] { clearDis3(); });
}

void korvelin::clearDis3()
{
    ui->display3->hide();
    ui->display2->show();
}
