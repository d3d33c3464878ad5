// The three themes and Reset: every colour fragment and both backdrops in one step,
// then every cell, glyph, legend and key background repainted and the full tail.
// Their letter and legend values carry no leading blank, unlike the swatches'.
#include "korvelin/korvelin.h"

#include "korvelin/colours.h"
#include "korvelin/webviews.h"
#include "korvelin_form.h"
#include "web/backdropdrops.h"
#include "web/webmodule.h"

#include <QLabel>

namespace
{

struct Theme {
    const char *korvelin;
    const char *english;
    const char *background;
    const char *press;
    const char *pressBackground;
    const char *keyboard;
};

const Theme kReset{"color: white;",
                   "color: white;",
                   "background-color: black;",
                   "color: gold;",
                   " background-color: black;",
                   "background-color: transparent;"};
const Theme kSpritesAtNight{"color: rgb(37, 0, 56);",    "color: #0174DF;",
                            "background-color: black;",  "color: rgb(37, 0, 56);",
                            " background-color: black;", "background-color: rgb(37, 0, 56);"};
const Theme kSimplyRed{"color: red;",    "color: rgb(37, 0, 56);",     "background-color: black;",
                       "color: maroon;", " background-color: black ;", "background-color: red;"};
const Theme kWinterBird{"color: red;",
                        "color: red;",
                        "background-color: white;",
                        "color: lightsteelblue;",
                        " background-color: white ;",
                        "background-color: transparent;"};

void setLetterColours(kv::Appearance &look, const Theme &t)
{
    look.keyColorNormalKorvelin = QLatin1String(t.korvelin);
    look.keyColorNormalEnglish = QLatin1String(t.english);
    look.bgColorNormal = QLatin1String(t.background);
}

void setPressColours(kv::Appearance &look, const Theme &t)
{
    look.kpColor = QLatin1String(t.press);
    look.kpBackgroundColor = QLatin1String(t.pressBackground);
}

} // namespace

void korvelin::repaintBoard(const QString &keyBackground)
{
    kv::paintCells(look, lists, kv::CellOrder::BackgroundFirst, true);
    kv::paintLegends(look, lists);
    kv::paintKeyBackgrounds(lists, keyBackground);
    runTail(kv::kShadingFirstTail);
}

// Reset also blanks the keyboard backdrop and takes the decoration away; the custom
// entries' texts, the receivers, the hover size and the display mode stay.
void korvelin::resetAll()
{
    if (kv::WebModule *web = kv::webViews(*ui))
        kv::emptyPage(*web, ui->webView);
    setLetterColours(look, kReset);
    ui->imgBack->setStyleSheet(QLatin1String(kReset.keyboard));
    movieOff();
    mainColor1_function();
    setPressColours(look, kReset);
    repaintBoard(look.bgColorNormal);
}

// "Sprites at Night": its key backgrounds carry the legend colour as well.
void korvelin::theme1()
{
    setLetterColours(look, kSpritesAtNight);
    setPressColours(look, kSpritesAtNight);
    ui->imgBack->setStyleSheet(QLatin1String(kSpritesAtNight.keyboard));
    mainColor2_function();
    repaintBoard(look.bgColorNormal + look.keyColorNormalEnglish);
}

// "Simply Red".
void korvelin::theme2()
{
    setLetterColours(look, kSimplyRed);
    setPressColours(look, kSimplyRed);
    ui->imgBack->setStyleSheet(QLatin1String(kSimplyRed.keyboard));
    mainColor3_function();
    repaintBoard(look.bgColorNormal);
}

// "Winter Bird": the window's own background shows through every backdrop.
void korvelin::theme3()
{
    setLetterColours(look, kWinterBird);
    setPressColours(look, kWinterBird);
    ui->imgBack->setStyleSheet(QLatin1String(kWinterBird.keyboard));
    const QString clear = QStringLiteral("background-color: transparent;");
    ui->main1->setStyleSheet(clear);
    kv::paintPanels(*ui, clear, clear);
    repaintBoard(look.bgColorNormal);
}
