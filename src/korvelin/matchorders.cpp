// Match games in reverse and random order, the reverse found shading, the
// re-application of found shading after colour changes, and the instructor's
// speech message.
//
// The game-type buttons stay usable during a game, so the letter group and the
// direction can change under a running game: everything here reads the radios
// afresh at every call.
#include "korvelin/korvelin.h"

#include "core/keymap.h"
#include "core/scheduler.h"
#include "korvelin/sheets.h"
#include "korvelin_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace
{

// Draws stop after this many tries; the target then stays.
constexpr int kDrawSpan = 900000;

const QString kItalic = QStringLiteral("font-style:italic");

} // namespace

void korvelin::reverseMG()
{
    const bool valid = game.spaceFlag && game.iRev >= 0 && game.iRev < lists.sl.size() &&
                       ui->leMatch->text() == lists.sl.at(game.iRev);
    if (valid) {
        if (ui->leUser->text() == ui->leMatch->text()) {
            const int found = game.iRev + 1;
            if (ui->rbGoldenHighlightFillOff->isChecked() && ui->goldenHighlight->isChecked())
                goldHighOff();
            // A larger group chosen mid-game would ask for a step below the first
            // letter; the target then stays where it is.
            if (game.correctForward < game.stopAt - 1 && game.iRev > 0) {
                --game.iRev;
                ui->leMatch->setText(lists.sl.at(game.iRev));
            }
            markFound(found);
            if (ui->goldenHighlight->isChecked())
                goldHighOn();
            scoreEntry(true);
        } else {
            scoreEntry(false);
        }
    }

    if (scoreReached(game.stopAt)) {
        finishGame();
        // The final letter (the target: the group's first, unless the game type changed
        // during the game) loses the gold the last correct entry gave it: its key tile,
        // its own glyph and a Shift+Alt glyph on the same tile. Its cell stays grey if
        // it was found. The other cell of a twin goes back to the normal colours.
        if (const kv::LetterRange letters = gameLetters();
            !letters.isEmpty() && game.iRev >= 0 && game.iRev < lists.sl.size()) {
            const kv::Letter &finalLetter = kv::letter(game.iRev + 1);
            ui->labelCorrect->setNum(letters.size());
            lists.qlab_bg.at(finalLetter.key - 1)->setStyleSheet(look.bgColorNormal);
            const QString &cell =
                game.isKeyPressed[size_t(finalLetter.number)] ? kv::kFoundGreyEnd : look.bgColorNormal;
            lists.qlab.at(finalLetter.number - 1)->setStyleSheet(cell + look.keyColorNormalKorvelin);
            for (int k : kv::shiftAltOnKey(finalLetter.key))
                lists.qlabAS_2.at(k - 1)->setStyleSheet(look.keyColorNormalKorvelin);
            lists.qlab_2.at(kv::glyphOwner(finalLetter.number) - 1)
                ->setStyleSheet(look.keyColorNormalKorvelin);
            lists.qlab_3.at(finalLetter.key - 1)->setStyleSheet(look.keyColorNormalEnglish);
            if (finalLetter.twin)
                lists.qlab.at(finalLetter.twin - 1)
                    ->setStyleSheet(look.bgColorNormal + look.keyColorNormalKorvelin);
        }
        closeScore(kItalic);
    } else {
        showScore();
    }
}

void korvelin::randomMG()
{
    const bool valid = game.spaceFlag && game.iRan >= 0 && game.iRan < lists.sl.size() &&
                       ui->leMatch->text() == lists.sl.at(game.iRan);
    if (valid) {
        if (ui->leUser->text() == ui->leMatch->text()) {
            if (ui->goldenHighlight->isChecked())
                goldHighOff();
            // Repeats are allowed, the same letter twice in a row included.
            if (const int n = kv::drawLetter(gameLetters(), kDrawSpan); n >= 1 && n <= lists.sl.size()) {
                game.iRan = n - 1;
                ui->leMatch->setText(lists.sl.at(game.iRan));
            }
            if (ui->goldenHighlight->isChecked())
                goldHighOn();
            scoreEntry(true);
        } else {
            scoreEntry(false);
        }
    }

    if (scoreReached(game.stopRan)) {
        finishGame();
        ui->labelCorrect->setNum(200);
        closeScore(kItalic);
        // The button is already unchecked here; the last target must not stay gold.
        goldHighOff();
    } else {
        showScore();
    }
}

// After a repaint the found letters are grey again: the letters whose flags are set,
// not a count from the checked group's end, which a game-type change may have moved.
// Forward paints from the first letter up, reverse from the last down.
void korvelin::forwardIsKeyPressed_CSS()
{
    const kv::LetterRange all = kv::allLetters();
    for (int n = all.first; n <= all.last; ++n)
        if (game.isKeyPressed[size_t(n)])
            markFound(n);
}

void korvelin::reverseIsKeyPressed_CSS()
{
    const kv::LetterRange all = kv::allLetters();
    for (int n = all.last; n >= all.first; --n)
        if (game.isKeyPressed[size_t(n)])
            markFound(n);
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
