// The golden highlight: while the "Jalebi Highlight" button is checked, the key
// tile and the Alphabet Bar cell(s) of the target letter are lit orange with green
// text; key presses on the target's tile answer in gold. Every routine here finds
// its widgets through the letter table (key number and glyph owner of a letter),
// so the numbered slots are thin wrappers over one routine each.
#include "korvelin/korvelin.h"

#include "core/groups.h"
#include "core/keymap.h"
#include "core/letters.h"
#include "core/scheduler.h"
#include "korvelin/sheets.h"
#include "korvelin_form.h"

#include <QLabel>

namespace
{

// The widgets that light up for letter n: its own cell, the glyph it shows on the
// keyboard (the lower twin's for an upper twin), and the legend, background and
// picture of its key tile.
struct LetterTile {
    QLabel *cell;
    QLabel *glyph;
    QLabel *legend;
    QLabel *background;
    QLabel *picture;
};

LetterTile tileOf(const kv::WidgetLists &lists, int n)
{
    const int p = kv::letter(n).key - 1;
    return {lists.qlab.at(n - 1), lists.qlab_2.at(kv::glyphOwner(n) - 1), lists.qlab_3.at(p),
            lists.qlab_bg.at(p), lists.img.at(p)};
}

bool letterIs(const kv::WidgetLists &lists, int n, const QString &text)
{
    return n >= 1 && n <= lists.sl.size() && lists.sl.at(n - 1) == text;
}

// Is the target letter on key tile p, in any of its layers?
bool targetOnTile(const kv::WidgetLists &lists, int p, const QString &target)
{
    for (int m : kv::lettersOnKey(p))
        if (letterIs(lists, m, target))
            return true;
    return false;
}

// Was the letter just typed the target? The key handler leaves the typed letter's
// index in num, passed here as typed; an index outside the list names no letter.
bool typedIsTarget(const kv::WidgetLists &lists, int typed, int n, const QString &target)
{
    // Letters 86 and 102 ask their own cell rather than the letter list.
    if (n == 86 || n == 102)
        return lists.qlab.at(n - 1)->text() == target;
    return typed >= 0 && typed < lists.sl.size() && lists.sl.at(typed) == target;
}

} // namespace

void korvelin::goldKeyPress(int n)
{
    const QString target = ui->leMatch->text();
    const LetterTile t = tileOf(lists, n);
    if (!targetOnTile(lists, kv::letter(n).key, target))
        return;
    t.glyph->setStyleSheet(look.ghKeyPressColor);
    t.legend->setStyleSheet(look.ghKeyPressColor);
    t.background->setStyleSheet(look.bgGoldHighStyleSheet);
    if (typedIsTarget(lists, input.num, n, target))
        t.cell->setStyleSheet(look.gh_qLabKeyPressColor);
    // A lower twin also answers for its upper twin's cell.
    const int twin = kv::letter(n).twin;
    if (twin > n && typedIsTarget(lists, input.num, n, target))
        lists.qlab.at(twin - 1)->setStyleSheet(look.gh_qLabKeyPressColor);
}

void korvelin::setGoldHigh()
{
    // Both directions give the button the same sheet (two blanks before "color").
    static const QString buttonSheet = QStringLiteral("background-color: orange;  color: black;");
    if (ui->goldenHighlight->isChecked()) {
        ui->goldenHighlight->setStyleSheet(buttonSheet);
        ui->rbGoldenHighlight->setChecked(true);
        ui->rbGoldenHighlight2->setChecked(false);
        ui->pbGoldenHighlight_Fill->setEnabled(true);
        // The highlight and the hint exclude each other.
        ui->hint->setEnabled(false);
        ui->hint->setStyleSheet(QStringLiteral(" color: #6e6e6e; "));
        ui->rbGoldenHighlightFillOff->setChecked(true);
        ui->rbGoldenHighlightFillOn->setChecked(false);
        goldHighOn();
        ui->display2->clear();
        ui->display2->setAlignment(Qt::AlignTop);
        ui->display2->setText(QStringLiteral("\"Mmmm... \nJalebi.\""));
        ui->cake2->show();
        ui->letterOfAlphabet2->clear();
        kv::later(5000, this, QStringLiteral("clearGoodJob"), [this] { clearGoodJob(); });
        if (ui->rbRandom_2->isChecked())
            ui->pbGoldenHighlight_Fill->setEnabled(false);
    } else {
        ui->goldenHighlight->setStyleSheet(buttonSheet);
        ui->rbGoldenHighlight->setChecked(false);
        ui->rbGoldenHighlight2->setChecked(true);
        ui->pbGoldenHighlight_Fill->setChecked(false);
        ui->pbGoldenHighlight_Fill->setEnabled(false);
        ui->rbGoldenHighlightFillOff->setChecked(true);
        ui->rbGoldenHighlightFillOn->setChecked(false);
        ui->hint->setEnabled(true);
        ui->hint->setStyleSheet(QStringLiteral(" color: gold; "));
        goldHighOff();
    }
}

void korvelin::goldHighOn()
{
    // No early exit: a twin letter matches at both its numbers and lights both cells.
    const QString target = ui->leMatch->text();
    const QString litText = QStringLiteral(" color:") + look.ghColorOn;
    for (int n = kv::allLetters().first; n <= kv::allLetters().last; ++n) {
        if (!letterIs(lists, n, target))
            continue;
        // Every restore ends here, so a hover's Leave lights the target once per letter it
        // restores: the sheets that stand are not given again.
        const LetterTile t = tileOf(lists, n);
        kv::setSheet(t.glyph, litText);
        kv::setSheet(t.legend, litText);
        kv::setSheet(t.background, look.bgGoldHighStyleSheet);
        t.picture->hide(); // the gold background shows where the picture lay
        kv::setSheet(t.cell, QStringLiteral("background-color: ") + look.ghBackGroundOn + litText);
    }
}

void korvelin::goldHighOff()
{
    ui->rbGoldenHighlight->setChecked(false);
    ui->rbGoldenHighlight2->setChecked(true);
    // Found shading is not consulted: a found cell comes back in the normal colours
    // until a repaint that reads its flag.
    for (int n = kv::allLetters().first; n <= kv::allLetters().last; ++n) {
        if (!letterIs(lists, n, ui->leMatch->text()))
            continue;
        const LetterTile t = tileOf(lists, n);
        t.glyph->setStyleSheet(look.keyColorNormalKorvelin);
        t.legend->setStyleSheet(look.keyColorNormalEnglish);
        t.background->setStyleSheet(look.bgColorNormal);
        t.picture->show();
        t.cell->setStyleSheet(look.bgColorNormal + look.keyColorNormalKorvelin);
    }
}

void korvelin::goldHighOff2()
{
    // Start clears whatever a stopped game left on the bar and the keyboard; key
    // pictures and the special keys keep what they show.
    for (int n = kv::allLetters().first; n <= kv::allLetters().last; ++n) {
        kv::setSheet(lists.qlab.at(n - 1), look.bgColorNormal + look.keyColorNormalKorvelin);
        kv::setSheet(lists.qlab_2.at(n - 1), look.keyColorNormalKorvelin);
    }
    for (int p = 1; p <= lists.qlab_3.size(); ++p) {
        kv::setSheet(lists.qlab_3.at(p - 1), look.keyColorNormalEnglish);
        kv::setSheet(lists.qlab_bg.at(p - 1), look.bgColorNormal);
    }
    labelASS();
}

#define KV_GOLD_FEEDBACK(n)                                                                                  \
    void korvelin::keyGoldHigh##n()                                                                          \
    {                                                                                                        \
        goldKeyPress(n);                                                                                     \
    }
KV_LETTERS(KV_GOLD_FEEDBACK)
#undef KV_GOLD_FEEDBACK
