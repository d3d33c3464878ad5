// Keyboard input and letter feedback: the key handler, the key-press flash and its
// restore, the space bar flash, the colours of one bar-walk step, and the hand-over
// of an entry to the judges.
#include "korvelin/korvelin.h"

#include "core/keymap.h"
#include "core/letters.h"
#include "core/scheduler.h"
#include "korvelin/sheets.h"
#include "korvelin_form.h"
#include "platform/keyinput.h"

#include <QKeyEvent>

namespace
{

// Grey of a found letter's cell. The flash puts a blank after it, the restore does not;
// the two texts reach the learner's sheets as they stand.
const QString kFoundFlash = QStringLiteral("background-color: rgb(115, 115, 115); ");
const QString kFoundRestore = QStringLiteral("background-color: rgb(115, 115, 115);");

} // namespace

// --- Keyboard ---

void korvelin::keyPressEvent(QKeyEvent *event)
{
    // The letter is that of the US key at the position pressed, whatever the layout.
    const kv::UsKeyPress press = kv::usKeyPress(*event);
    const int code = press.code;
    if (code >= 0x20 && code <= 0x7E) {
        if (code == 0x20) {
            keySpace();
            if (ui->soft->isChecked())
                judgeEntry();
        } else if (const int n = kv::letterForKey(code, press.mods)) {
            input.num = n - 1;
            flashLetter(n);
            if (game.spaceFlag) {
                ui->leUser->setText(lists.sl.value(input.num));
                ++input.entrySeq;
                input.entryJudged = false;
            }
        }
    }
    // Strict judges after every key, the bare modifier keys included.
    if (ui->strict->isChecked())
        judgeEntry();
}

void korvelin::judgeEntry()
{
    // Each test reads afresh: a judge called by an earlier test has already acted.
    const auto judge = [this](const std::function<void()> &judgeFn) {
        input.entryJudged = true;
        judgeFn();
    };
    const auto open = [this] { return !input.entryJudged && !ui->leUser->text().isEmpty(); };
    if (open() && game.correctForward <= game.stopRan && ui->rbRandom_2->isChecked())
        judge(ownHooks.judgeRandom);
    if (open() && game.correctForward <= game.stopAt && ui->rbForward_2->isChecked())
        judge(ownHooks.judgeForward);
    if (open() && game.correctForward <= game.stopAt && ui->rbReverse_2->isChecked())
        judge(ownHooks.judgeReverse);
}

void korvelin::clearEntryLater()
{
    const quint64 entry = input.entrySeq;
    kv::later(game.speedtimer, this, QStringLiteral("clearUser"), [this, entry] {
        if (entry == input.entrySeq)
            clearUser();
    });
}

// --- Key-press flash and letter restore ---

void korvelin::flashLetter(int n)
{
    const kv::Letter &l = kv::letter(n);
    const auto paintCell = [this](int cell) {
        const QString &bg = game.isKeyPressed[size_t(cell)] ? kFoundFlash : look.kpBackgroundColor;
        lists.qlab.at(cell - 1)->setStyleSheet(bg + look.kpColor);
    };
    numToString();
    paintCell(n);
    if (l.twin)
        paintCell(l.twin);
    lists.qlab_2.at(kv::glyphOwner(n) - 1)->setStyleSheet(look.kpColor);
    lists.qlab_3.at(l.key - 1)->setStyleSheet(look.kpColor);
    lists.qlab_bg.at(l.key - 1)->setStyleSheet(look.kpBackgroundColor);
    if (ui->goldenHighlight->isChecked())
        goldKeyPress(n);
    kv::later(300, this, QStringLiteral("changeColorBack%1").arg(n), [this, n] { restoreLetter(n); });
}

// The restores skip sheets that already stand: a hover's Leave restores letters whose
// key tile was never lit, and the Shift label's Leave restores 51 of them.
void korvelin::restoreLetter(int n)
{
    const kv::Letter &l = kv::letter(n);
    const auto paintCell = [this](int cell) {
        kv::setSheet(lists.qlab.at(cell - 1), game.isKeyPressed[size_t(cell)]
                                                  ? kFoundRestore + look.keyColorNormalKorvelin
                                                  : look.keyColorNormalKorvelin + look.bgColorNormal);
    };
    paintCell(n);
    if (l.twin)
        paintCell(l.twin);
    kv::setSheet(lists.qlab_3.at(l.key - 1), look.keyColorNormalEnglish);
    kv::setSheet(lists.qlab_bg.at(l.key - 1), look.bgColorNormal);
    kv::setSheet(lists.qlab_2.at(kv::glyphOwner(n) - 1), look.keyColorNormalKorvelin);
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
}

void korvelin::restoreShiftAlt(int k)
{
    const kv::ShiftAltLetter &l = kv::kShiftAltLetters[size_t(k - 1)];
    for (QLabel *cell : lists.shiftAltCells(k))
        kv::setSheet(cell, look.keyColorNormalKorvelin);
    kv::setSheet(lists.qlab_3.at(l.key - 1), look.keyColorNormalEnglish);
    kv::setSheet(lists.qlab_bg.at(l.key - 1), look.bgColorNormal);
    kv::setSheet(lists.qlabAS_2.at(k - 1), look.keyColorNormalKorvelin);
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
}

void korvelin::numToString()
{
    ui->letterOfAlphabet2->clear();
    ui->letterOfAlphabet2->setText(QStringLiteral("Letter-number: ") + QString::number(input.num + 1));
}

void korvelin::letterOAlphabet() {}

// --- Space bar ---

void korvelin::keySpace()
{
    ui->labelSpacebar->setStyleSheet(look.bgColorNormal + look.kpColor);
    kv::later(walk.timer, this, QStringLiteral("changeColorBackSpace"), [this] { changeColorBackSpace(); });
}

void korvelin::changeColorBackSpace()
{
    ui->labelSpacebar->setStyleSheet(look.bgColorNormal + look.keyColorNormalKorvelin);
}

// --- Bar-walk steps ---

// A step replaces the cell's whole sheet: background, found grey and golden highlight
// go until the walk's restore repaints the cell.
void korvelin::animateStep(int n)
{
    lists.qlab.at(n - 1)->setStyleSheet(QStringLiteral(" color:blue"));
}

// The All walks end each twin cell on its own, leaving the other cell of the pair lit.
void korvelin::restoreCellAlone(int n)
{
    lists.qlab.at(n - 1)->setStyleSheet(QStringLiteral(" color:white;"));
}

// --- The numbered slots ---

// clang-format off
#define KV_DEFINE_FEEDBACK(n) \
    void korvelin::key##n() { flashLetter(n); } \
    void korvelin::changeColorBack##n() { restoreLetter(n); } \
    void korvelin::label##n##Animate() { animateStep(n); }
KV_LETTERS(KV_DEFINE_FEEDBACK)
#undef KV_DEFINE_FEEDBACK

#define KV_DEFINE_AS(k) \
    void korvelin::changeColorBackAS##k() { restoreShiftAlt(k); }
KV_SHIFT_ALT(KV_DEFINE_AS)
#undef KV_DEFINE_AS

#define KV_DEFINE_TWIN_STEP(n) \
    void korvelin::animateChangeColorBack##n() { restoreCellAlone(n); }
KV_TWIN_CELLS(KV_DEFINE_TWIN_STEP)
#undef KV_DEFINE_TWIN_STEP
// clang-format on
