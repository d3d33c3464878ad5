// The colour groups of the Advanced Keyboard Options panel: five style fragments that
// every repaint of a letter, legend or key background is built from, the 40 swatches
// that set them, the custom colour entries and the repaints they share with the
// themes. A repaint loop wipes the found shading and the golden highlight; the tail
// puts them back.
#include "korvelin/korvelin.h"

#include "korvelin/colours.h"
#include "korvelin/scheduler.h"
#include "korvelin_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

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
constexpr std::initializer_list<TailStep> kFullTail{TailStep::OtherKeys, TailStep::LabelASS,
                                                    TailStep::FoundShading, TailStep::GoldenHighlight};

void applySwatch(korvelin &w, SwatchGroup g, int n)
{
    const QString v = QLatin1String(kSwatchValues[int(g)][n - 1]);
    switch (g) {
    case SwatchGroup::keyNormalColor:
        w.keyColorNormalEnglish = v;
        w.keyColorNormalKorvelin = v;
        kv::paintCells(w, kv::CellOrder::LetterFirst, true);
        kv::paintLegends(w);
        kv::runTail(w, kFullTail);
        break;
    case SwatchGroup::engKeyColor:
        w.keyColorNormalEnglish = v;
        kv::paintLegends(w);
        kv::runTail(w, kFullTail);
        break;
    case SwatchGroup::korvelinKeyColor:
        w.keyColorNormalKorvelin = v;
        kv::paintCells(w, kv::CellOrder::LetterFirst, true);
        kv::runTail(w, kFullTail);
        break;
    case SwatchGroup::bgColor:
        w.bgColorNormal = v;
        kv::paintKeyBackgrounds(w, w.bgColorNormal);
        kv::paintCells(w, kv::CellOrder::BackgroundFirst, false);
        kv::runTail(w, {TailStep::FoundShading, TailStep::OtherKeys, TailStep::GoldenHighlight});
        break;
    case SwatchGroup::kpColor:
        w.kpColor = v;
        kv::runTail(w, {TailStep::FoundShading, TailStep::GoldenHighlight});
        break;
    case SwatchGroup::kpBGcolor:
        // Shows at the next key press; nothing on screen is built from it now.
        w.kpBackgroundColor = v;
        break;
    case SwatchGroup::kboardColor:
        w.ui->imgBack->setStyleSheet(v);
        break;
    case SwatchGroup::mainColor:
        w.ui->main1->setStyleSheet(v);
        // Only the first swatch keeps the grey sections and framed panels; the others
        // clear them so the whole window shows the chosen colour.
        if (n == 1)
            kv::paintPanels(w, kSectionGrey, kPanelGradient);
        else
            kv::paintPanels(w, kTransparent, kTransparent);
        break;
    }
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

void closeCustom(korvelin &w, int k)
{
    customEntry(w.ui, k).edit->setEnabled(false);
}

// Custom Color On: the line edit is open for 7000 ms from this click. Earlier clicks'
// closings still come, so two clicks 3 s apart lock it 7000 ms after the first.
void enableCustom(korvelin &w, int k)
{
    customEntry(w.ui, k).edit->setEnabled(true);
    kv::later(7000, &w, QStringLiteral("closeReceivers%1").arg(k), [&w, k] { closeCustom(w, k); });
}

// Go or a click on the receiver swatch: the typed text becomes the group's colour.
void applyCustom(korvelin &w, int k)
{
    const CustomEntry e = customEntry(w.ui, k);
    QLineEdit *edit = e.edit;
    QLabel *receiver = e.receiver;
    const QString t = edit->text();
    // A refused text changes nothing, so nothing looks applied; the line edit stays
    // open with the text for the learner to mend.
    if (!kv::customColourAccepted(t))
        return;
    const QString colour = QStringLiteral(" color: ") + t + QStringLiteral("; ");
    const QString background = QStringLiteral(" background-color: ") + t + QStringLiteral("; ");
    switch (e.kind) {
    case Custom::KeyColorAll:
        w.keyColorNormalEnglish = colour;
        w.keyColorNormalKorvelin = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + w.keyColorNormalKorvelin);
        kv::paintCells(w, kv::CellOrder::BackgroundFirst, true);
        kv::paintLegends(w);
        kv::runTail(w, kFullTail);
        break;
    case Custom::English:
        w.keyColorNormalEnglish = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + w.keyColorNormalEnglish);
        kv::paintLegends(w);
        kv::runTail(w, kFullTail);
        break;
    case Custom::Korvelin:
        w.keyColorNormalKorvelin = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + w.keyColorNormalKorvelin);
        kv::paintCells(w, kv::CellOrder::BackgroundFirst, true);
        kv::runTail(w, kFullTail);
        break;
    case Custom::KeyBackground:
        w.bgColorNormal = background;
        edit->setEnabled(false);
        receiver->setStyleSheet(w.bgColorNormal);
        kv::paintKeyBackgrounds(w, w.bgColorNormal);
        kv::paintCells(w, kv::CellOrder::BackgroundFirst, false);
        kv::runTail(
            w, {TailStep::FoundShading, TailStep::OtherKeys, TailStep::LabelASS, TailStep::GoldenHighlight});
        break;
    case Custom::KeyPress:
        w.kpColor = colour;
        edit->setEnabled(false);
        receiver->setStyleSheet(kReceiverPrefix + w.kpColor);
        kv::runTail(w, {TailStep::FoundShading, TailStep::GoldenHighlight});
        break;
    case Custom::KeyPressBackground:
        w.kpBackgroundColor = background;
        edit->setEnabled(false);
        receiver->setStyleSheet(w.kpBackgroundColor);
        break;
    case Custom::Keyboard:
    case Custom::Entire: {
        // The backdrop label takes the whole sheet; the section backdrops and panels
        // keep theirs, so the colour shows through them only while they are clear.
        edit->setEnabled(false);
        const QString sheet = QStringLiteral(" background-color: ") + t + QStringLiteral(";");
        (e.kind == Custom::Keyboard ? w.ui->imgBack : w.ui->main1)->setStyleSheet(sheet);
        receiver->setStyleSheet(sheet);
        break;
    }
    }
}

} // namespace

namespace kv
{

void paintCells(korvelin &w, CellOrder order, bool withGlyphs)
{
    const QString &k = w.keyColorNormalKorvelin;
    const QString &b = w.bgColorNormal;
    const QString cell = order == CellOrder::LetterFirst ? k + b : b + k;
    for (int i = 0; i < w.qlab.size(); ++i) {
        w.qlab.at(i)->setStyleSheet(cell);
        if (withGlyphs)
            w.qlab_2.at(i)->setStyleSheet(k);
    }
}

void paintLegends(korvelin &w)
{
    for (QLabel *legend : qAsConst(w.qlab_3))
        legend->setStyleSheet(w.keyColorNormalEnglish);
}

void paintKeyBackgrounds(korvelin &w, const QString &sheet)
{
    for (QLabel *bg : qAsConst(w.qlab_bg))
        bg->setStyleSheet(sheet);
}

void paintPanels(korvelin &w, const QString &sections, const QString &panels)
{
    Ui_korvelin *ui = w.ui;
    for (QWidget *s : {ui->bgVowels, ui->bgConsonants, ui->bgVarious, ui->bgNumberLine, ui->bgEverything})
        s->setStyleSheet(sections);
    for (QWidget *p : {ui->gamePlay, ui->labelScoreboard, ui->labelOptions})
        p->setStyleSheet(panels);
}

void runTail(korvelin &w, std::initializer_list<TailStep> steps)
{
    for (TailStep step : steps) {
        switch (step) {
        case TailStep::OtherKeys:
            w.otherKeys();
            break;
        case TailStep::LabelASS:
            w.labelASS();
            break;
        case TailStep::FoundShading:
            // Two separate tests; with Random checked neither shading runs.
            if (w.ui->rbForward_2->isChecked())
                w.forwardIsKeyPressed_CSS();
            if (w.ui->rbReverse_2->isChecked())
                w.reverseIsKeyPressed_CSS();
            break;
        case TailStep::GoldenHighlight:
            if (w.ui->goldenHighlight->isChecked())
                w.goldHighOn();
            break;
        }
    }
}

} // namespace kv

// The Shift+Alt cells and glyphs take the letter colour alone; their backgrounds come
// from the window's sheet.
void korvelin::labelASS()
{
    for (QLabel *cell : qAsConst(lists.qlabAS))
        cell->setStyleSheet(look.keyColorNormalKorvelin);
    for (QLabel *glyph : qAsConst(lists.qlabAS_2))
        glyph->setStyleSheet(look.keyColorNormalKorvelin);
    ui->labelAS9_3->setStyleSheet(look.keyColorNormalKorvelin);
}

#define KV_DEF_SWATCH(g, n)                                                                                  \
    void korvelin::g##n##_function()                                                                         \
    {                                                                                                        \
        applySwatch(*this, SwatchGroup::g, n);                                                               \
    }
#define KV_DEF_SWATCHES(g) KV_FIVE_SWATCHES(KV_DEF_SWATCH, g)
KV_SWATCH_GROUPS(KV_DEF_SWATCHES)
#undef KV_DEF_SWATCH
#undef KV_DEF_SWATCHES

#define KV_DEF_CUSTOM(k, enable, receive)                                                                    \
    void korvelin::enable()                                                                                  \
    {                                                                                                        \
        enableCustom(*this, k);                                                                              \
    }                                                                                                        \
    void korvelin::closeReceivers##k()                                                                       \
    {                                                                                                        \
        closeCustom(*this, k);                                                                               \
    }                                                                                                        \
    void korvelin::receive()                                                                                 \
    {                                                                                                        \
        applyCustom(*this, k);                                                                               \
    }
KV_CUSTOM_ENTRIES(KV_DEF_CUSTOM)
#undef KV_DEF_CUSTOM
