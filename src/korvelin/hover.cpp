// Hover highlighting: resting the mouse on a letter, a key tile or a layer label lights
// the letters and keys that belong to it; leaving runs the ordinary letter restores,
// which bring back the found shading and the golden highlight. Nothing is remembered
// between Enter and Leave: Leave repaints from the state of the moment. A hover passes
// over many widgets whose sheet already stands (a layer label's Leave restores 51
// letters whose legends and key tiles were never lit), so its writes skip those.
#include "korvelin/korvelin.h"

#include "korvelin/hovertables.h"
#include "korvelin/keymap.h"
#include "korvelin/letters.h"
#include "korvelin/sheets.h"
#include "korvelin_form.h"

#include <QEvent>

namespace
{

// A hover sheet names only colour (and a font); the rest comes from the window's sheet.
const QString kRed = QStringLiteral(" color: red; ");
const QString kRedOnly = QStringLiteral(" color: red;");
const QString kRedOnFound = QStringLiteral(" color: red; background-color:  rgb(115, 115, 115); ");
const QString kRedOnFoundBare = QStringLiteral(" color: red; background-color:  rgb(115, 115, 115)");
const QString kKeyBlack = QStringLiteral("background-color: black;");
const QString kCaptionLit = QStringLiteral(" color:blue; font: 9pt 'MS Shell Dlg 2' ; ");
const QString kCaptionRest = QStringLiteral(" color:black; font: 9pt 'MS Shell Dlg 2' ; ");

using Label = QLabel *Ui_korvelin::*;

// Each display-mode and hover-size sample lights the caption under it.
const std::pair<Label, Label> kSampleCaptions[] = {
    {&Ui_korvelin::rcNone, &Ui_korvelin::none},         {&Ui_korvelin::rcRussian, &Ui_korvelin::russian2},
    {&Ui_korvelin::rcEnglish, &Ui_korvelin::english},   {&Ui_korvelin::rcBoth, &Ui_korvelin::both},
    {&Ui_korvelin::rcFontNormal, &Ui_korvelin::normal}, {&Ui_korvelin::rcFontBig, &Ui_korvelin::big},
};

// Shift+Alt letter 9 has a second cell; either one is the letter.
QList<QLabel *> shiftAltCells(const korvelin &w, int k)
{
    QList<QLabel *> cells{w.qlabAS.at(k - 1)};
    if (k == 9)
        cells << w.ui->labelAS9_3;
    return cells;
}

const QString &glyphFont(const korvelin &w, int n)
{
    switch (kv::glyphSize(n)) {
    case kv::GlyphSize::Small15:
        return w.qLab_2Font15SizeOver;
    case kv::GlyphSize::Medium16:
        return w.qLab_2Font16SizeOver;
    case kv::GlyphSize::Regular:
        break;
    }
    return w.qLab_2FontSizeOver;
}

void lightKeyTile(korvelin &w, int p)
{
    kv::setSheet(w.qlab_3.at(p - 1), kRedOnly);
    kv::setSheet(w.qlab_bg.at(p - 1), kKeyBlack);
}

// --- Alphabet Bar cells ---

// A found letter keeps its grey under the red. Letter 122 then gets no hover font,
// so it stays at its resting size in either hover size.
void lightCell(korvelin &w, int n, const QString &font)
{
    QString sheet;
    if (!w.isKeyPressed[size_t(n)])
        sheet = kRed + font;
    else if (n == 122)
        sheet = kRedOnFoundBare;
    else
        sheet = kRedOnFound + font;
    kv::setSheet(w.qlab.at(n - 1), sheet);
}

void enterCell(korvelin &w, int n)
{
    const kv::Letter &l = kv::letter(n);
    // Names the letter as a key press does. A running game judges the entry and picks
    // its targets from its own indexes, so a hover between a key press and Space
    // changes neither.
    w.num = n - 1;
    lightCell(w, n, kv::hasSpecialHoverFont(n) ? w.qLabASFontSizeOverSpecial : w.qLabFontSizeOver);
    if (l.twin)
        lightCell(w, l.twin, w.qLabFontSizeOver);
    lightKeyTile(w, l.key);
    kv::setSheet(w.qlab_2.at(kv::glyphOwner(n) - 1), kRed + glyphFont(w, n));
}

void leaveCell(korvelin &w, int n)
{
    w.hoverRestoreLetter(n);
    if (const int twin = kv::letter(n).twin)
        w.hoverRestoreLetter(twin);
}

// --- Key tiles ---

// Letters at their resting size, whatever the hover size: only the colour changes.
void enterKey(korvelin &w, int p)
{
    const QVector<int> letters = kv::lettersOnKey(p);
    const QVector<int> shiftAlt = kv::shiftAltOnKey(p);
    for (int k : shiftAlt)
        for (QLabel *cell : shiftAltCells(w, k))
            kv::setSheet(cell, kRed);
    for (int n : letters)
        kv::setSheet(w.qlab.at(n - 1), w.isKeyPressed[size_t(n)] ? kRedOnFoundBare : kRed);
    for (int k : shiftAlt)
        kv::setSheet(w.qlabAS_2.at(k - 1), kRedOnly);
    // A twin pair shows one glyph, the lower twin's.
    for (int n : kv::glyphsOnKey(p))
        kv::setSheet(w.qlab_2.at(n - 1), kRedOnly);
    lightKeyTile(w, p);
}

void leaveKey(korvelin &w, int p)
{
    for (int r : kv::keyLeaveRestores(p)) {
        if (r > 0)
            w.hoverRestoreLetter(r);
        else if (r < 0)
            w.hoverRestoreShiftAlt(-r);
    }
}

// --- Layer labels ---

template <size_t N> void enterLayer(korvelin &w, const std::array<int, N> &letters)
{
    for (int n : letters)
        kv::setSheet(w.qlab.at(n - 1), kRedOnly);
    // An upper twin's own glyph lies outside the window; its lower twin lights the key.
    for (int n : letters)
        kv::setSheet(w.qlab_2.at(n - 1), kRedOnly);
}

template <size_t N> void leaveLayer(korvelin &w, const std::array<int, N> &letters)
{
    for (int n : letters)
        w.hoverRestoreLetter(n);
}

void enterShiftAltLayer(korvelin &w)
{
    for (QLabel *cell : qAsConst(w.qlabAS))
        kv::setSheet(cell, kRedOnly);
    kv::setSheet(w.ui->labelAS9_3, kRedOnly);
    for (QLabel *glyph : qAsConst(w.qlabAS_2))
        kv::setSheet(glyph, kRedOnly);
}

void leaveShiftAltLayer(korvelin &w)
{
    for (int k = 1; k <= 9; ++k)
        w.hoverRestoreShiftAlt(k);
}

// --- Shift+Alt cells ---

void enterShiftAltCell(korvelin &w, int k)
{
    const QString &font = k == 9 ? w.qLabASFontSizeOverSpecial : w.qLabFontSizeOver;
    for (QLabel *cell : shiftAltCells(w, k))
        kv::setSheet(cell, kRed + font);
    kv::setSheet(w.qlabAS_2.at(k - 1), kRed + w.qLab_2ASFontSizeOver);
    lightKeyTile(w, kv::kShiftAltLetters[size_t(k - 1)].key);
}

// Position (from 1) of the watched object in a widget list, 0 when it is not there.
int positionIn(const QList<QLabel *> &list, const QObject *watched)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i) == watched)
            return i + 1;
    return 0;
}

// Runs the block that serves the watched widget; most watched widgets have none.
void hover(korvelin &w, QObject *watched, bool enter)
{
    Ui_korvelin *ui = w.ui;
    if (watched == ui->Shift_Alt_Sign) {
        enter ? enterShiftAltLayer(w) : leaveShiftAltLayer(w);
        return;
    }
    for (const auto &sample : kSampleCaptions) {
        if (watched == ui->*sample.first) {
            kv::setSheet(ui->*sample.second, enter ? kCaptionLit : kCaptionRest);
            return;
        }
    }
    if (watched == ui->alt) {
        enter ? enterLayer(w, kv::kAltLayerLetters) : leaveLayer(w, kv::kAltLayerLetters);
        return;
    }
    if (watched == ui->labelShift_left || watched == ui->labelShift_right) {
        enter ? enterLayer(w, kv::kShiftLayerLetters) : leaveLayer(w, kv::kShiftLayerLetters);
        return;
    }
    for (int k = 1; k <= 9; ++k) {
        if (positionIn(shiftAltCells(w, k), watched)) {
            enter ? enterShiftAltCell(w, k) : w.hoverRestoreShiftAlt(k);
            return;
        }
    }
    if (const int p = positionIn(w.qlab_shield, watched)) {
        enter ? enterKey(w, p) : leaveKey(w, p);
        return;
    }
    if (const int n = positionIn(w.qlab, watched)) {
        enter ? enterCell(w, n) : leaveCell(w, n);
    }
}

} // namespace

// Acts on Enter and Leave of the watched widgets only, and never keeps an event from
// its widget.
bool korvelin::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave)
        hover(*this, watched, type == QEvent::Enter);
    return false;
}
