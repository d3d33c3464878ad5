// GIF decorations: one of sixteen animated pictures played on every key picture or
// behind the keyboard on imgBack, the swap between the two placements, the stretch
// of the wide keys and of the picture behind, and the start-up animations of the
// options panel.
#include "korvelin/korvelin.h"

#include "korvelin/moviegate.h"
#include "korvelin_form.h"

#include <QMovie>

namespace
{

const QString kPrefix = QStringLiteral(":/new/prefix1/");

struct Decoration {
    QRadioButton *Ui_korvelin::*radio;
    const char *onKeys;      // file played on the 55 key pictures
    bool wideKeysStretch;    // the nine wide key pictures scale the picture to their size
    bool fitKey;             // the picture is larger than a key and is played at 54 x 54
    const char *behind;      // file played on imgBack
    bool pictureStretch;     // imgBack scales the picture over the whole label
    const char *normalSheet; // normalGif and expandGif while the picture plays behind
    const char *expandSheet;
};

const char kBlackSpaced[] = "color: black ;";
const char kBlueSpaced[] = "color: blue ;";
const char kBlack[] = "color: black;";
const char kBlue[] = "color: blue;";

// Rain behind the keyboard is stretched like the other pictures played behind at their
// small on-key size (Swirl, Cat Walk, Pulsing, Candle, Marble, Lotus Rays). Lotus on the
// keys is a narrow upright figure like Sheep and, like Sheep, is not stretched over the
// wide keys.
const Decoration kDecorations[16] = {
    {&Ui_korvelin::radioSwirl, "swirl1.gif", true, false, "swirl1.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioKittyWalk, "kittyWalk.gif", false, false, "kittyWalk.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioPulsingLight, "pulsingLight.gif", false, false, "pulsingLight.gif", true,
     kBlackSpaced, kBlue},
    {&Ui_korvelin::radioSnow, "snowSmall.gif", true, false, "snow.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioRain, "rain.gif", true, false, "rain.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioCandle, "candle.gif", false, false, "candle.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioDiscoBall, "discoBallSmall.gif", true, false, "discoBallBig.gif", true, kBlackSpaced,
     kBlue},
    {&Ui_korvelin::radioAnimatedLotus, "animatedLotusSmall.gif", false, false, "animatedLotus.gif", false,
     kBlueSpaced, kBlack},
    {&Ui_korvelin::radioSheep, "bouncingSheepSmall.gif", false, false, "bouncingSheepBig.gif", false,
     kBlueSpaced, kBlack},
    {&Ui_korvelin::radioMarbleTransparent, "marbleTransparent.gif", true, true, "marbleTransparent.gif", true,
     kBlackSpaced, kBlue},
    {&Ui_korvelin::radioLotusRays, "lotusRays.gif", false, false, "lotusRays.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioLakshmi, "lakshmiSmall.gif", true, false, "lakshmi.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioGlassSwirl, "glassSwirlSmall.gif", true, false, "glassSwirl.gif", false, kBlueSpaced,
     kBlack},
    {&Ui_korvelin::radioTunnel, "tunnelSmall.gif", true, false, "tunnel.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioVortex, "vortexSmall.gif", true, false, "vortex.gif", true, kBlackSpaced, kBlue},
    {&Ui_korvelin::radioTwist, "twistSmall.gif", true, false, "twist.gif", true, kBlackSpaced, kBlue},
};

// The decoration whose radio button is checked, or null while None is.
const Decoration *checkedDecoration(Ui_korvelin *ui)
{
    for (const Decoration &d : kDecorations)
        if ((ui->*d.radio)->isChecked())
            return &d;
    return nullptr;
}

// The picture behind the keyboard goes blank; its label and background colour stay.
// A still picture of the blank GIF looks the same as a movie of it that never starts.
void blankBackdrop(Ui_korvelin *ui)
{
    ui->imgBack->setPixmap(QPixmap(kPrefix + QStringLiteral("blank.gif")));
}

void greyStretchButtons(Ui_korvelin *ui)
{
    for (QPushButton *b : {ui->normalGif, ui->expandGif}) {
        b->setEnabled(false);
        b->setStyleSheet(QStringLiteral("color: #6e6e6e;"));
    }
}

} // namespace

// --- Choosing a decoration ---------------------------------------------------------

void korvelin::chooseDecoration(int n)
{
    const Decoration &chosen = kDecorations[n - 1];
    (ui->*chosen.radio)->setChecked(true);
    for (const Decoration &d : kDecorations)
        if (&d != &chosen)
            (ui->*d.radio)->setChecked(false);
    swapImagesToFront();
    swapFlag = false;
}

#define KV_DEF_MOVIE(n)                                                                                      \
    void korvelin::movie##n()                                                                                \
    {                                                                                                        \
        chooseDecoration(n);                                                                                 \
    }
KV_MOVIES(KV_DEF_MOVIE)
#undef KV_DEF_MOVIE

// None: the key pictures hide and the picture behind goes blank. The stretch buttons
// go grey as after a placement on the keys: with nothing behind the keyboard they would
// act on a blank picture.
void korvelin::movieOff()
{
    for (QLabel *picture : qAsConst(img))
        picture->hide();
    whatIsMovie = QString();
    blankBackdrop(ui);
    swapFlag = false;
    for (const Decoration &d : kDecorations)
        (ui->*d.radio)->setChecked(false);
    ui->radioNone->setChecked(true);
    greyStretchButtons(ui);
    delete decorationMovie;
    decorationMovie = nullptr;
}

// --- The two placements --------------------------------------------------------------

void korvelin::swapImagesChooser()
{
    if (!checkedDecoration(ui))
        return;
    if (!swapFlag) {
        swapImagesToBack();
        swapFlag = true;
    } else {
        swapImagesToFront();
        swapFlag = false;
    }
}

void korvelin::swapImagesToFront()
{
    const Decoration *d = checkedDecoration(ui);
    if (!d)
        return;
    greyStretchButtons(ui);
    if (d->wideKeysStretch)
        otherKeysScaledContentsTrue();
    else
        otherKeysScaledContentsFalse();
    whatIsMovie = kPrefix + QLatin1String(d->onKeys);

    // One movie for all 55 pictures, so the keys animate in step and decode it once.
    auto *movie = new QMovie(whatIsMovie, QByteArray(), this);
    if (d->fitKey)
        movie->setScaledSize(QSize(54, 54));
    for (QLabel *picture : qAsConst(img)) {
        picture->setMovie(movie);
        picture->show();
    }
    blankBackdrop(ui);
    movie->start();
    delete decorationMovie;
    decorationMovie = movie;
}

void korvelin::swapImagesToBack()
{
    const Decoration *d = checkedDecoration(ui);
    if (!d)
        return;
    ui->normalGif->setEnabled(true);
    ui->expandGif->setEnabled(true);
    whatIsMovie = kPrefix + QLatin1String(d->behind);
    ui->imgBack->setScaledContents(d->pictureStretch);
    ui->normalGif->setStyleSheet(QLatin1String(d->normalSheet));
    ui->expandGif->setStyleSheet(QLatin1String(d->expandSheet));

    auto *movie = new QMovie(whatIsMovie, QByteArray(), this);
    ui->imgBack->setMovie(movie);
    for (QLabel *picture : qAsConst(img))
        picture->hide();
    ui->imgBack->show();
    movie->start();
    // The key pictures lose their movie with it; hidden, they showed nothing of it.
    delete decorationMovie;
    decorationMovie = movie;
}

// --- Stretch of the wide keys and of the picture behind -------------------------------

namespace
{

QList<QLabel *> wideKeyPictures(Ui_korvelin *ui)
{
    return {ui->imgCapsLock, ui->imgSpacebar,  ui->imgEnter, ui->imgShiftRight, ui->imgShiftLeft,
            ui->imgAlt,      ui->imgBackSpace, ui->imgTab,   ui->img42};
}

} // namespace

void korvelin::otherKeysScaledContentsTrue()
{
    for (QLabel *picture : wideKeyPictures(ui))
        picture->setScaledContents(true);
}

void korvelin::otherKeysScaledContentsFalse()
{
    for (QLabel *picture : wideKeyPictures(ui))
        picture->setScaledContents(false);
}

void korvelin::stfOff()
{
    ui->imgBack->setScaledContents(false);
    ui->normalGif->setStyleSheet(QStringLiteral("color: blue;"));
    ui->expandGif->setStyleSheet(QStringLiteral("color: black;"));
}

void korvelin::stfOn()
{
    ui->imgBack->setScaledContents(true);
    ui->normalGif->setStyleSheet(QStringLiteral("color: black;"));
    ui->expandGif->setStyleSheet(QStringLiteral("color: blue;"));
}

// --- Start-up animations of the options panel ---------------------------------------

// Thumbnails, flags and the arrows beside Reset run as long as the window lives;
// each movie belongs to its label and nothing else refers to it.
void korvelin::loadGifs()
{
    const QList<QPair<QLabel *, const char *>> animations{
        {ui->tnSwirl1, "swirl1.gif"},
        {ui->tnKittyWalk, "kittyWalk.gif"},
        {ui->tnPulsingLight, "pulsingLight.gif"},
        {ui->tnSnow, "snowSmall.gif"},
        {ui->tnRain, "rain.gif"},
        {ui->tnCandle, "candle.gif"},
        {ui->tnDiscoBall, "discoBallSmall.gif"},
        {ui->tnAnimatedLotus, "animatedLotus.gif"},
        {ui->tnSheep, "bouncingSheepSmall.gif"},
        {ui->imgEnglish, "english.gif"},
        {ui->imgIndia, "india.gif"},
        {ui->imgEnglish_2, "english.gif"},
        {ui->imgIndia_2, "india.gif"},
        {ui->tnGlassSwirl, "glassSwirlSmall.gif"},
        {ui->tnLotusRays, "lotusRays.gif"},
        {ui->tnTunnel, "tunnelSmall.gif"},
        {ui->tnVortex, "vortexSmall.gif"},
        {ui->tnTwist, "twistSmall.gif"},
        {ui->resetArrow2, "setBack.gif"},
        {ui->resetArrow1, "setForward.gif"},
    };
    for (const auto &a : animations) {
        auto *movie = new QMovie(kPrefix + QLatin1String(a.second), QByteArray(), a.first);
        a.first->setMovie(movie);
        movie->start();
        kv::playWhileShown(a.first, movie);
    }
}
