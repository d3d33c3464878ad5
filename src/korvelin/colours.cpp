// The colour groups of the Advanced Keyboard Options panel: five style fragments that
// every repaint of a letter, legend or key background is built from, the 40 swatches
// that set them, the custom colour entries and the repaints they share with the
// themes. A repaint loop wipes the found shading and the golden highlight; the tail
// puts them back.
#include "korvelin/korvelin.h"

#include "core/colourtext.h"
#include "core/scheduler.h"
#include "korvelin/colours.h"
#include "korvelin/refusedsign.h"
#include "korvelin/sheets.h"
#include "korvelin_form.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <vector>

namespace
{

// Named after the swatch slots, so that the numbered slots below can name their group.
enum class SwatchGroup {
    keyNormalColor,
    engKeyColor,
    korvelinKeyColor,
    bgColor,
    kpColor,
    kpBGcolor,
    kboardColor,
    mainColor
};

// By swatch number, which is not the swatches' order on screen (the panel shows
// keyNormalColor2 first, bgBlue = bgColor4 third, kpColor3 first ...). Blanks count.
const char *const kSwatchValues[8][5] = {
    {" color: red; ", " color: white; ", " color: brown; ", " color: rgb(0, 255, 127); ",
     " color: orangered; "},
    {" color: white; ", " color:  rgb(37, 0, 56); ", " color: red; ", " color: hotpink; ", " color: gold; "},
    {" color: white; ", " color: rgb(37, 0, 56); ", " color: red; ", " color: hotpink; ", " color: gold; "},
    {" background-color: black; ", " background-color: white; ", " background-color: red; ",
     " background-color: blue; ", " background-color: green; "},
    {" color: rgb(0, 170, 0); ", " color: rgb(106, 146, 255); ", " color: black; ", " color: orange; ",
     " color: rgb(255, 0, 255); "},
    {" background-color: gold; ", " background-color: red; ", " background-color: white; ",
     " background-color: rgb(37, 0, 56); ", " background-color: hotpink; "},
    {"background-color: #E0E0E0;", "background-color: rgb(37, 0, 56);", "background-color: red;",
     "background-color: hotpink;", "background-color: gold;"},
    {"background-color: transparent;", "background-color: rgb(37, 0, 56);", "background-color: red;",
     "background-color: hotpink;", "background-color: gold;"},
};

// The start look of the backdrops that Entire Background swatch 1 brings back.
const QString kSectionGrey = QStringLiteral("background-color: rgb(170, 170, 170);");
const QString kPanelGradient = QStringLiteral(
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E0E0E0, stop: 1 "
    "#FFFFFF);  border: 1px solid gray; border-radius: 1px; border-width:1px; border-radius: 10px; ");
const QString kTransparent = QStringLiteral("background-color: transparent;");

// The start of the four text-colour receivers' sheets; the fragment follows it as is.
const QString kReceiverPrefix =
    QStringLiteral(" background-color: black; font-size: 11pt; font-family:arial 'unicode ms'; ");

using kv::TailStep;
using Tail = std::vector<TailStep>;
const Tail kFullTail{TailStep::OtherKeys, TailStep::LabelASS, TailStep::FoundShading,
                     TailStep::GoldenHighlight};

// Sets group g to swatch n and repaints what is built from it; returns what that
// repaint wiped out and the window must put back.
Tail applySwatch(kv::Appearance &look, const kv::WidgetLists &lists, Ui_korvelin &ui, SwatchGroup g, int n)
{
    const QString v = QLatin1String(kSwatchValues[int(g)][n - 1]);
    switch (g) {
    case SwatchGroup::keyNormalColor:
        look.keyColorNormalEnglish = v;
        look.keyColorNormalKorvelin = v;
        kv::paintCells(look, lists, kv::CellOrder::LetterFirst, true);
        kv::paintLegends(look, lists);
        return kFullTail;
    case SwatchGroup::engKeyColor:
        look.keyColorNormalEnglish = v;
        kv::paintLegends(look, lists);
        return kFullTail;
    case SwatchGroup::korvelinKeyColor:
        look.keyColorNormalKorvelin = v;
        kv::paintCells(look, lists, kv::CellOrder::LetterFirst, true);
        return kFullTail;
    case SwatchGroup::bgColor:
        look.bgColorNormal = v;
        kv::paintKeyBackgrounds(lists, look.bgColorNormal);
        kv::paintCells(look, lists, kv::CellOrder::BackgroundFirst, false);
        return {TailStep::FoundShading, TailStep::OtherKeys, TailStep::GoldenHighlight};
    case SwatchGroup::kpColor:
        look.kpColor = v;
        return {TailStep::FoundShading, TailStep::GoldenHighlight};
    case SwatchGroup::kpBGcolor:
        // Shows at the next key press; nothing on screen is built from it now.
        look.kpBackgroundColor = v;
        break;
    case SwatchGroup::kboardColor:
        ui.imgBack->setStyleSheet(v);
        break;
    case SwatchGroup::mainColor:
        ui.main1->setStyleSheet(v);
        // Only the first swatch keeps the grey sections and framed panels; the others
        // clear them so the whole window shows the chosen colour.
        if (n == 1)
            kv::paintPanels(ui, kSectionGrey, kPanelGradient);
        else
            kv::paintPanels(ui, kTransparent, kTransparent);
        break;
    }
    return {};
}

// --- Custom colour entries -------------------------------------------------------

// What a receiver does with the typed text, by entry.
enum class Custom {
    KeyColorAll,
    English,
    Korvelin,
    KeyBackground,
    KeyPress,
    KeyPressBackground,
    Keyboard,
    Entire
};

struct CustomEntry {
    QLineEdit *edit;
    QLabel *receiver;
    Custom kind;
};

// By closing number (closeReceivers1 .. closeReceivers8).
CustomEntry customEntry(const Ui_korvelin *ui, int k)
{
    const std::array<CustomEntry, 8> entries{{
        {ui->kpBGTextBox, ui->kpBGreciever, Custom::KeyPressBackground},
        {ui->kpTextBox, ui->kpColorReciever, Custom::KeyPress},
        {ui->bgCustomTextBox, ui->bgCustomReciever, Custom::KeyBackground},
        {ui->keyNormalTextBox, ui->keyNormalCustomReciever, Custom::KeyColorAll},
        {ui->engTextBox, ui->engReciever, Custom::English},
        {ui->korvelinTextBox, ui->korvelinReciever, Custom::Korvelin},
        {ui->kboardTextBox, ui->kboardReciever, Custom::Keyboard},
        {ui->mainTextBox, ui->mainReciever, Custom::Entire},
    }};
    return entries.at(size_t(k - 1));
}

void closeCustom(Ui_korvelin &ui, int k)
{
    customEntry(&ui, k).edit->setEnabled(false);
}

// Custom Color On: the line edit is open for 7000 ms from this click. Earlier clicks'
// closings still come, so two clicks 3 s apart lock it 7000 ms after the first.
// The closing goes with the window (context) that owns the form.
void enableCustom(Ui_korvelin &ui, QObject *context, int k)
{
    customEntry(&ui, k).edit->setEnabled(true);
    kv::later(7000, context, QStringLiteral("closeReceivers%1").arg(k), [&ui, k] { closeCustom(ui, k); });
}

// Go or a click on the receiver swatch: the typed text becomes the group's colour.
// Returns what the repaint wiped out and the window must put back.
Tail applyCustom(kv::Appearance &look, const kv::WidgetLists &lists, Ui_korvelin &ui, int k)
{
    const CustomEntry e = customEntry(&ui, k);
    QLineEdit *edit = e.edit;
    QLabel *receiver = e.receiver;
    const QString t = edit->text();
    // A refused text changes nothing else, so nothing looks applied; the line edit stays
    // open with the text for the learner to mend.
    if (!kv::customColourTaken(t)) {
        kv::markRefused(edit, QStringLiteral("not a colour: ") + t);
        return {};
    }
    kv::clearRefused(edit);
    const QString colour = QStringLiteral(" color: ") + t + QStringLiteral("; ");
    const QString background = QStringLiteral(" background-color: ") + t + QStringLiteral("; ");
    switch (e.kind) {
    case Custom::KeyColorAll:
        look.keyColorNormalEnglish = colour;
        look.keyColorNormalKorvelin = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + look.keyColorNormalKorvelin);
        kv::paintCells(look, lists, kv::CellOrder::BackgroundFirst, true);
        kv::paintLegends(look, lists);
        return kFullTail;
    case Custom::English:
        look.keyColorNormalEnglish = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + look.keyColorNormalEnglish);
        kv::paintLegends(look, lists);
        return kFullTail;
    case Custom::Korvelin:
        look.keyColorNormalKorvelin = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + look.keyColorNormalKorvelin);
        kv::paintCells(look, lists, kv::CellOrder::BackgroundFirst, true);
        return kFullTail;
    case Custom::KeyBackground:
        look.bgColorNormal = background;
        edit->setEnabled(false);
        receiver->setStyleSheet(look.bgColorNormal);
        kv::paintKeyBackgrounds(lists, look.bgColorNormal);
        kv::paintCells(look, lists, kv::CellOrder::BackgroundFirst, false);
        return kv::kShadingFirstTail;
    case Custom::KeyPress:
        look.kpColor = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + look.kpColor);
        return {TailStep::FoundShading, TailStep::GoldenHighlight};
    case Custom::KeyPressBackground:
        look.kpBackgroundColor = background;
        edit->setEnabled(false);
        receiver->setStyleSheet(look.kpBackgroundColor);
        break;
    case Custom::Keyboard:
    case Custom::Entire: {
        // The backdrop label takes the whole sheet; the section backdrops and panels
        // keep theirs, so the colour shows through them only while they are clear.
        edit->setEnabled(false);
        const QString sheet = QStringLiteral(" background-color: ") + t + QStringLiteral(";");
        (e.kind == Custom::Keyboard ? ui.imgBack : ui.main1)->setStyleSheet(sheet);
        receiver->setStyleSheet(sheet);
        break;
    }
    }
    return {};
}

} // namespace

namespace kv
{

bool customColourTaken(const QString &text)
{
    return customColourAccepted(text, [](const QString &word) { return QColor::isValidColor(word); });
}

void paintCells(const Appearance &look, const WidgetLists &lists, CellOrder order, bool withGlyphs)
{
    const QString &k = look.keyColorNormalKorvelin;
    const QString &b = look.bgColorNormal;
    const QString cell = order == CellOrder::LetterFirst ? k + b : b + k;
    for (int i = 0; i < lists.qlab.size(); ++i) {
        kv::setSheet(lists.qlab.at(i), cell);
        if (withGlyphs)
            kv::setSheet(lists.qlab_2.at(i), k);
    }
}

void paintLegends(const Appearance &look, const WidgetLists &lists)
{
    for (QLabel *legend : qAsConst(lists.qlab_3))
        kv::setSheet(legend, look.keyColorNormalEnglish);
}

void paintKeyBackgrounds(const WidgetLists &lists, const QString &sheet)
{
    for (QLabel *bg : qAsConst(lists.qlab_bg))
        kv::setSheet(bg, sheet);
}

void paintPanels(Ui_korvelin &ui, const QString &sections, const QString &panels)
{
    for (QWidget *s : {ui.bgVowels, ui.bgConsonants, ui.bgVarious, ui.bgNumberLine, ui.bgEverything})
        s->setStyleSheet(sections);
    for (QWidget *p : {ui.gamePlay, ui.labelScoreboard, ui.labelOptions})
        p->setStyleSheet(panels);
}

} // namespace kv

// What a repaint wiped out, put back in the order the caller lists.
void korvelin::runTail(const std::vector<kv::TailStep> &steps)
{
    for (kv::TailStep step : steps) {
        switch (step) {
        case kv::TailStep::OtherKeys:
            otherKeys();
            break;
        case kv::TailStep::LabelASS:
            labelASS();
            break;
        case kv::TailStep::FoundShading:
            // Two separate tests; with Random checked neither shading runs.
            if (ui->rbForward_2->isChecked())
                forwardIsKeyPressed_CSS();
            if (ui->rbReverse_2->isChecked())
                reverseIsKeyPressed_CSS();
            break;
        case kv::TailStep::GoldenHighlight:
            if (ui->goldenHighlight->isChecked())
                goldHighOn();
            break;
        }
    }
}

// The Shift+Alt cells and glyphs take the letter colour alone; their backgrounds come
// from the window's sheet.
void korvelin::labelASS()
{
    for (QLabel *cell : lists.allShiftAltCells())
        kv::setSheet(cell, look.keyColorNormalKorvelin);
    for (QLabel *glyph : qAsConst(lists.qlabAS_2))
        kv::setSheet(glyph, look.keyColorNormalKorvelin);
}

#define KV_DEF_SWATCH(g, n)                                                                                  \
    void korvelin::g##n##_function()                                                                         \
    {                                                                                                        \
        runTail(applySwatch(look, lists, *ui, SwatchGroup::g, n));                                           \
    }
#define KV_DEF_SWATCHES(g) KV_FIVE_SWATCHES(KV_DEF_SWATCH, g)
KV_SWATCH_GROUPS(KV_DEF_SWATCHES)
#undef KV_DEF_SWATCH
#undef KV_DEF_SWATCHES

#define KV_DEF_CUSTOM(k, enable, receive)                                                                    \
    void korvelin::enable()                                                                                  \
    {                                                                                                        \
        enableCustom(*ui, this, k);                                                                          \
    }                                                                                                        \
    void korvelin::closeReceivers##k()                                                                       \
    {                                                                                                        \
        closeCustom(*ui, k);                                                                                 \
    }                                                                                                        \
    void korvelin::receive()                                                                                 \
    {                                                                                                        \
        runTail(applyCustom(look, lists, *ui, k));                                                           \
    }
KV_CUSTOM_ENTRIES(KV_DEF_CUSTOM)
#undef KV_DEF_CUSTOM
