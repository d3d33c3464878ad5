// Hover highlighting: resting the mouse on a letter, a key tile or a layer label lights
// the letters and keys that belong to it; leaving runs the ordinary letter restores,
// which bring back the found shading and the golden highlight. Nothing is remembered
// between Enter and Leave: Leave repaints from the state of the moment. A hover passes
// over many widgets whose sheet already stands (a layer label's Leave restores 51
// letters whose legends and key tiles were never lit), so its writes skip those.
#include "korvelin/korvelin.h"

#include "core/hovertables.h"
#include "core/keymap.h"
#include "core/letters.h"
#include "korvelin/hoverfonts.h"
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

// What a hover lights and reads: the form, the widget lists, the hover sizes, the found
// flags, and the letter it names. Leaving runs the restores the hooks name.
struct Scene {
    const Ui_korvelin &ui;
    const kv::WidgetLists &lists;
    const kv::Appearance &look;
    const kv::Game &game;
    kv::Input &input;
    const kv::Hooks &hooks;
};

const QString &glyphFont(const kv::Appearance &look, int n)
{
    switch (kv::glyphSize(n)) {
    case kv::GlyphSize::Small15:
        return look.qLab_2Font15SizeOver;
    case kv::GlyphSize::Medium16:
        return look.qLab_2Font16SizeOver;
    case kv::GlyphSize::Regular:
        break;
    }
    return look.qLab_2FontSizeOver;
}

void lightKeyTile(const Scene &s, int p)
{
    kv::setSheet(s.lists.qlab_3.at(p - 1), kRedOnly);
    kv::setSheet(s.lists.qlab_bg.at(p - 1), kKeyBlack);
}

// --- Alphabet Bar cells ---

// A found letter keeps its grey under the red. Letter 122 then gets no hover font,
// so it stays at its resting size in either hover size.
void lightCell(const Scene &s, int n, const QString &font)
{
    QString sheet;
    if (!s.game.isKeyPressed[size_t(n)])
        sheet = kRed + font;
    else if (n == 122)
        sheet = kRedOnFoundBare;
    else
        sheet = kRedOnFound + font;
    kv::setSheet(s.lists.qlab.at(n - 1), sheet);
}

void enterCell(const Scene &s, int n)
{
    const kv::Letter &l = kv::letter(n);
    // Names the letter as a key press does. A running game judges the entry and picks
    // its targets from its own indexes, so a hover between a key press and Space
    // changes neither.
    s.input.num = n - 1;
    lightCell(s, n, kv::hasSpecialHoverFont(n) ? s.look.qLabASFontSizeOverSpecial : s.look.qLabFontSizeOver);
    if (l.twin)
        lightCell(s, l.twin, s.look.qLabFontSizeOver);
    lightKeyTile(s, l.key);
    kv::setSheet(s.lists.qlab_2.at(kv::glyphOwner(n) - 1), kRed + glyphFont(s.look, n));
}

void leaveCell(const kv::Hooks &in, int n)
{
    in.restoreLetter(n);
    if (const int twin = kv::letter(n).twin)
        in.restoreLetter(twin);
}

// --- Key tiles ---

// Letters at their resting size, whatever the hover size: only the colour changes.
void enterKey(const Scene &s, int p)
{
    const QVector<int> letters = kv::lettersOnKey(p);
    const QVector<int> shiftAlt = kv::shiftAltOnKey(p);
    for (int k : shiftAlt)
        for (QLabel *cell : s.lists.shiftAltCells(k))
            kv::setSheet(cell, kRed);
    for (int n : letters)
        kv::setSheet(s.lists.qlab.at(n - 1), s.game.isKeyPressed[size_t(n)] ? kRedOnFoundBare : kRed);
    for (int k : shiftAlt)
        kv::setSheet(s.lists.qlabAS_2.at(k - 1), kRedOnly);
    // A twin pair shows one glyph, the lower twin's.
    for (int n : kv::glyphsOnKey(p))
        kv::setSheet(s.lists.qlab_2.at(n - 1), kRedOnly);
    lightKeyTile(s, p);
}

void leaveKey(const kv::Hooks &in, int p)
{
    for (int r : kv::keyLeaveRestores(p)) {
        if (r > 0)
            in.restoreLetter(r);
        else if (r < 0)
            in.restoreShiftAlt(-r);
    }
}

// --- Layer labels ---

void enterLayer(const Scene &s, const QVector<int> &letters)
{
    for (int n : letters)
        kv::setSheet(s.lists.qlab.at(n - 1), kRedOnly);
    // An upper twin's own glyph lies outside the window; its lower twin lights the key.
    for (int n : letters)
        kv::setSheet(s.lists.qlab_2.at(n - 1), kRedOnly);
}

void leaveLayer(const kv::Hooks &in, const QVector<int> &letters)
{
    for (int n : letters)
        in.restoreLetter(n);
}

void enterShiftAltLayer(const Scene &s)
{
    for (QLabel *cell : s.lists.allShiftAltCells())
        kv::setSheet(cell, kRedOnly);
    for (QLabel *glyph : qAsConst(s.lists.qlabAS_2))
        kv::setSheet(glyph, kRedOnly);
}

void leaveShiftAltLayer(const kv::Hooks &in)
{
    for (int k = 1; k <= 9; ++k)
        in.restoreShiftAlt(k);
}

// --- Shift+Alt cells ---

void enterShiftAltCell(const Scene &s, int k)
{
    const QString &font = k == 9 ? s.look.qLabASFontSizeOverSpecial : s.look.qLabFontSizeOver;
    for (QLabel *cell : s.lists.shiftAltCells(k))
        kv::setSheet(cell, kRed + font);
    kv::setSheet(s.lists.qlabAS_2.at(k - 1), kRed + s.look.qLab_2ASFontSizeOver);
    lightKeyTile(s, kv::kShiftAltLetters[size_t(k - 1)].key);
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
void hover(const Scene &s, QObject *watched, bool enter)
{
    const Ui_korvelin *ui = &s.ui;
    if (watched == ui->Shift_Alt_Sign) {
        enter ? enterShiftAltLayer(s) : leaveShiftAltLayer(s.hooks);
        return;
    }
    for (const auto &sample : kSampleCaptions) {
        if (watched == ui->*sample.first) {
            kv::setSheet(ui->*sample.second, enter ? kCaptionLit : kCaptionRest);
            return;
        }
    }
    if (watched == ui->alt) {
        enter ? enterLayer(s, kv::altLayerLetters()) : leaveLayer(s.hooks, kv::altLayerLetters());
        return;
    }
    if (watched == ui->labelShift_left || watched == ui->labelShift_right) {
        enter ? enterLayer(s, kv::shiftLayerLetters()) : leaveLayer(s.hooks, kv::shiftLayerLetters());
        return;
    }
    for (int k = 1; k <= 9; ++k) {
        if (positionIn(s.lists.shiftAltCells(k), watched)) {
            enter ? enterShiftAltCell(s, k) : s.hooks.restoreShiftAlt(k);
            return;
        }
    }
    if (const int p = positionIn(s.lists.qlab_shield, watched)) {
        enter ? enterKey(s, p) : leaveKey(s.hooks, p);
        return;
    }
    if (const int n = positionIn(s.lists.qlab, watched)) {
        enter ? enterCell(s, n) : leaveCell(s.hooks, n);
    }
}

} // namespace

// Acts on Enter and Leave of the watched widgets only, and never keeps an event from
// its widget.
bool korvelin::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::Leave)
        hover({*ui, lists, look, game, input, ownHooks}, watched, type == QEvent::Enter);
    return false;
}
