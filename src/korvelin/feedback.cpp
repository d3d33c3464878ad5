// Keyboard input and letter feedback: the key handler, the key-press flash and its
// restore, the space bar flash, the colours of one bar-walk step, and the hand-over
// of an entry to the judges.
#include "korvelin.h"

#include "korvelin_form.h"
#include "keyinput.h"
#include "keymap.h"
#include "letters.h"
#include "scheduler.h"

#include <QKeyEvent>

namespace
{

// Grey of a found letter's cell. The flash puts a blank after it, the restore does not;
// the two texts reach the learner's sheets as they stand.
const QString kFoundFlash = QStringLiteral("background-color: rgb(115, 115, 115); ");
const QString kFoundRestore = QStringLiteral("background-color: rgb(115, 115, 115);");

using Label = QLabel *Ui_korvelin::*;
using Slot = void (korvelin::*)();

#define KV_CELL(n) &Ui_korvelin::label##n,
#define KV_GLYPH(n) &Ui_korvelin::label##n##_2,
const Label kCells[] = {KV_LETTERS(KV_CELL)};
const Label kGlyphs[] = {KV_LETTERS(KV_GLYPH)};
#undef KV_CELL
#undef KV_GLYPH

// clang-format off
#define KV_KEY_NUMBERS(X) \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) \
    X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) \
    X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47)
// clang-format on
#define KV_LEGEND(p) &Ui_korvelin::label##p##_3,
#define KV_BACKGROUND(p) &Ui_korvelin::bg##p,
const Label kLegends[] = {KV_KEY_NUMBERS(KV_LEGEND)};
const Label kBackgrounds[] = {KV_KEY_NUMBERS(KV_BACKGROUND)};
#undef KV_LEGEND
#undef KV_BACKGROUND

#define KV_AS_CELL(k) &Ui_korvelin::labelAS##k,
#define KV_AS_GLYPH(k) &Ui_korvelin::labelAS##k##_2,
const Label kShiftAltCells[] = {KV_SHIFT_ALT(KV_AS_CELL)};
const Label kShiftAltGlyphs[] = {KV_SHIFT_ALT(KV_AS_GLYPH)};
#undef KV_AS_CELL
#undef KV_AS_GLYPH

#define KV_SLOT_KEY(n) &korvelin::key##n,
#define KV_SLOT_GOLD(n) &korvelin::keyGoldHigh##n,
#define KV_SLOT_RESTORE(n) &korvelin::changeColorBack##n,
const Slot kFlashSlots[] = {KV_LETTERS(KV_SLOT_KEY)};
const Slot kGoldSlots[] = {KV_LETTERS(KV_SLOT_GOLD)};
const Slot kRestoreSlots[] = {KV_LETTERS(KV_SLOT_RESTORE)};
#undef KV_SLOT_KEY
#undef KV_SLOT_GOLD
#undef KV_SLOT_RESTORE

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
            num = n - 1;
            (this->*kFlashSlots[n - 1])();
            if (spaceFlag) {
                ui->leUser->setText(sl.value(num));
                ++entrySeq;
                entryJudged = false;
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
        entryJudged = true;
        judgeFn();
    };
    const auto open = [this] { return !entryJudged && !ui->leUser->text().isEmpty(); };
    if (open() && correctForward <= stopRan && ui->rbRandom_2->isChecked())
        judge(judgeRandom);
    if (open() && correctForward <= stopAt && ui->rbForward_2->isChecked())
        judge(judgeForward);
    if (open() && correctForward <= stopAt && ui->rbReverse_2->isChecked())
        judge(judgeReverse);
}

void korvelin::clearEntryLater()
{
    const quint64 entry = entrySeq;
    kv::later(speedtimer, this, QStringLiteral("clearUser"), [this, entry] {
        if (entry == entrySeq)
            clearUser();
    });
}

// --- Key-press flash and letter restore ---

void korvelin::flashLetter(int n)
{
    const kv::Letter &l = kv::letter(n);
    const auto paintCell = [this](int cell) {
        const QString &bg = isKeyPressed[size_t(cell)] ? kFoundFlash : kpBackgroundColor;
        (ui->*kCells[cell - 1])->setStyleSheet(bg + kpColor);
    };
    numToString();
    paintCell(n);
    if (l.twin)
        paintCell(l.twin);
    (ui->*kGlyphs[kv::glyphOwner(n) - 1])->setStyleSheet(kpColor);
    (ui->*kLegends[l.key - 1])->setStyleSheet(kpColor);
    (ui->*kBackgrounds[l.key - 1])->setStyleSheet(kpBackgroundColor);
    if (ui->goldenHighlight->isChecked())
        (this->*kGoldSlots[n - 1])();
    kv::later(300, this, QStringLiteral("changeColorBack%1").arg(n),
              [this, n] { (this->*kRestoreSlots[n - 1])(); });
}

void korvelin::restoreLetter(int n)
{
    const kv::Letter &l = kv::letter(n);
    const auto paintCell = [this](int cell) {
        (ui->*kCells[cell - 1])
            ->setStyleSheet(isKeyPressed[size_t(cell)] ? kFoundRestore + keyColorNormalKorvelin
                                                       : keyColorNormalKorvelin + bgColorNormal);
    };
    paintCell(n);
    if (l.twin)
        paintCell(l.twin);
    (ui->*kLegends[l.key - 1])->setStyleSheet(keyColorNormalEnglish);
    (ui->*kBackgrounds[l.key - 1])->setStyleSheet(bgColorNormal);
    (ui->*kGlyphs[kv::glyphOwner(n) - 1])->setStyleSheet(keyColorNormalKorvelin);
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
}

void korvelin::restoreShiftAlt(int k)
{
    const kv::ShiftAltLetter &l = kv::kShiftAltLetters[size_t(k - 1)];
    (ui->*kShiftAltCells[k - 1])->setStyleSheet(keyColorNormalKorvelin);
    if (k == 9)
        ui->labelAS9_3->setStyleSheet(keyColorNormalKorvelin);
    (ui->*kLegends[l.key - 1])->setStyleSheet(keyColorNormalEnglish);
    (ui->*kBackgrounds[l.key - 1])->setStyleSheet(bgColorNormal);
    (ui->*kShiftAltGlyphs[k - 1])->setStyleSheet(keyColorNormalKorvelin);
    if (ui->goldenHighlight->isChecked())
        goldHighOn();
}

void korvelin::numToString()
{
    ui->letterOfAlphabet2->clear();
    ui->letterOfAlphabet2->setText(QStringLiteral("Letter-number: ") + QString::number(num + 1));
}

void korvelin::letterOAlphabet() {}

// --- Space bar ---

void korvelin::keySpace()
{
    ui->labelSpacebar->setStyleSheet(bgColorNormal + kpColor);
    kv::later(timer, this, QStringLiteral("changeColorBackSpace"), [this] { changeColorBackSpace(); });
}

void korvelin::changeColorBackSpace()
{
    ui->labelSpacebar->setStyleSheet(bgColorNormal + keyColorNormalKorvelin);
}

// --- Bar-walk steps ---

// A step replaces the cell's whole sheet: background, found grey and golden highlight
// go until the walk's restore repaints the cell.
void korvelin::animateStep(int n)
{
    (ui->*kCells[n - 1])->setStyleSheet(QStringLiteral(" color:blue"));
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

// The All walks end each twin cell on its own, leaving the other cell of the pair lit.
#define KV_DEFINE_TWIN_STEP(n) \
    void korvelin::animateChangeColorBack##n() { ui->label##n->setStyleSheet(QStringLiteral(" color:white;")); }
KV_TWIN_CELLS(KV_DEFINE_TWIN_STEP)
#undef KV_DEFINE_TWIN_STEP
// clang-format on
