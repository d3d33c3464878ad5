// GIF decorations: one of sixteen animated pictures played on every key picture or
// behind the keyboard on imgBack, the swap between the two placements, the stretch
// of the wide keys and of the picture behind, and the start-up animations of the
// options panel.
#include "korvelin/korvelin.h"

#include "korvelin/decorations.h"
#include "korvelin_form.h"
#include "platform/moviegate.h"

#include <QMovie>
#include <QRect>

namespace
{

const QString kPrefix = QStringLiteral(":/new/prefix1/");

const char kBlackSpaced[] = "color: black ;";
const char kBlueSpaced[] = "color: blue ;";
const char kBlack[] = "color: black;";
const char kBlue[] = "color: blue;";

} // namespace

namespace kv
{

// Rain behind the keyboard is stretched like the other pictures played behind at their
// small on-key size (Swirl, Cat Walk, Pulsing, Candle, Marble, Lotus Rays). Lotus on the
// keys is a narrow upright figure like Sheep and, like Sheep, is not stretched over the
// wide keys. Marble and Lakshmi show still thumbnails.
using U = Ui_korvelin;
using K = korvelin;
// clang-format off
const std::array<Decoration, 16> kDecorations{{
    {&U::radioSwirl, &U::tnSwirl1, &K::movie1, "swirl1.gif",
     "swirl1.gif", true, false, "swirl1.gif", true, kBlackSpaced, kBlue},
    {&U::radioKittyWalk, &U::tnKittyWalk, &K::movie2, "kittyWalk.gif",
     "kittyWalk.gif", false, false, "kittyWalk.gif", true, kBlackSpaced, kBlue},
    {&U::radioPulsingLight, &U::tnPulsingLight, &K::movie3, "pulsingLight.gif",
     "pulsingLight.gif", false, false, "pulsingLight.gif", true, kBlackSpaced, kBlue},
    {&U::radioSnow, &U::tnSnow, &K::movie4, "snowSmall.gif",
     "snowSmall.gif", true, false, "snow.gif", true, kBlackSpaced, kBlue},
    {&U::radioRain, &U::tnRain, &K::movie5, "rain.gif",
     "rain.gif", true, false, "rain.gif", true, kBlackSpaced, kBlue},
    {&U::radioCandle, &U::tnCandle, &K::movie6, "candle.gif",
     "candle.gif", false, false, "candle.gif", true, kBlackSpaced, kBlue},
    {&U::radioDiscoBall, &U::tnDiscoBall, &K::movie7, "discoBallSmall.gif",
     "discoBallSmall.gif", true, false, "discoBallBig.gif", true, kBlackSpaced, kBlue},
    {&U::radioAnimatedLotus, &U::tnAnimatedLotus, &K::movie8, "animatedLotus.gif",
     "animatedLotusSmall.gif", false, false, "animatedLotus.gif", false, kBlueSpaced, kBlack},
    {&U::radioSheep, &U::tnSheep, &K::movie9, "bouncingSheepSmall.gif",
     "bouncingSheepSmall.gif", false, false, "bouncingSheepBig.gif", false, kBlueSpaced, kBlack},
    {&U::radioMarbleTransparent, &U::tnMarbleTransparent, &K::movie10, nullptr,
     "marbleTransparent.gif", true, true, "marbleTransparent.gif", true, kBlackSpaced, kBlue},
    {&U::radioLotusRays, &U::tnLotusRays, &K::movie11, "lotusRays.gif",
     "lotusRays.gif", false, false, "lotusRays.gif", true, kBlackSpaced, kBlue},
    {&U::radioLakshmi, &U::tnLakshmi, &K::movie12, nullptr,
     "lakshmiSmall.gif", true, false, "lakshmi.gif", true, kBlackSpaced, kBlue},
    {&U::radioGlassSwirl, &U::tnGlassSwirl, &K::movie13, "glassSwirlSmall.gif",
     "glassSwirlSmall.gif", true, false, "glassSwirl.gif", false, kBlueSpaced, kBlack},
    {&U::radioTunnel, &U::tnTunnel, &K::movie14, "tunnelSmall.gif",
     "tunnelSmall.gif", true, false, "tunnel.gif", true, kBlackSpaced, kBlue},
    {&U::radioVortex, &U::tnVortex, &K::movie15, "vortexSmall.gif",
     "vortexSmall.gif", true, false, "vortex.gif", true, kBlackSpaced, kBlue},
    {&U::radioTwist, &U::tnTwist, &K::movie16, "twistSmall.gif",
     "twistSmall.gif", true, false, "twist.gif", true, kBlackSpaced, kBlue},
}};
// clang-format on

void greyStretchButtons(Ui_korvelin &ui)
{
    for (QPushButton *b : {ui.normalGif, ui.expandGif}) {
        b->setEnabled(false);
        b->setStyleSheet(QStringLiteral("color: #6e6e6e;"));
    }
}

// A movie that never starts has no frame, and QLabel draws a movie only by its frame: the
// label shows nothing there, as blank as the GIF's one transparent pixel. A still picture
// of that pixel would be drawn instead, stretched over the disabled imgBack and greyed
// anew (two conversions of a megabyte on Qt's thread pool) at every paint of the keyboard.
QMovie *newBlankBackdrop(QObject *owner)
{
    return new QMovie(kPrefix + QStringLiteral("blank.gif"), QByteArray(), owner);
}

} // namespace kv

namespace
{

using kv::Decoration;
using kv::kDecorations;

// The decoration whose radio button is checked, or null while None is.
const Decoration *checkedDecoration(Ui_korvelin *ui)
{
    for (const Decoration &d : kDecorations)
        if ((ui->*d.radio)->isChecked())
            return &d;
    return nullptr;
}

// The picture behind the keyboard goes blank; its label and background colour stay.
void blankBackdrop(Ui_korvelin *ui, const kv::Decorations &decor)
{
    ui->imgBack->setMovie(decor.blankBackdrop);
}

} // namespace

// --- Choosing a decoration ---------------------------------------------------------

void korvelin::chooseDecoration(int n)
{
    const Decoration &chosen = kDecorations[n - 1];
    (ui.get()->*chosen.radio)->setChecked(true);
    for (const Decoration &d : kDecorations)
        if (&d != &chosen)
            (ui.get()->*d.radio)->setChecked(false);
    swapImagesToFront();
    decor.swapFlag = false;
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
    for (QLabel *picture : qAsConst(lists.img))
        picture->hide();
    decor.whatIsMovie = QString();
    blankBackdrop(ui.get(), decor);
    decor.swapFlag = false;
    for (const Decoration &d : kDecorations)
        (ui.get()->*d.radio)->setChecked(false);
    ui->radioNone->setChecked(true);
    kv::greyStretchButtons(*ui);
    delete decor.decorationMovie;
    decor.decorationMovie = nullptr;
}

// --- The two placements --------------------------------------------------------------

void korvelin::swapImagesChooser()
{
    if (!checkedDecoration(ui.get()))
        return;
    if (!decor.swapFlag) {
        swapImagesToBack();
        decor.swapFlag = true;
    } else {
        swapImagesToFront();
        decor.swapFlag = false;
    }
}

void korvelin::swapImagesToFront()
{
    const Decoration *d = checkedDecoration(ui.get());
    if (!d)
        return;
    kv::greyStretchButtons(*ui);
    if (d->wideKeysStretch)
        otherKeysScaledContentsTrue();
    else
        otherKeysScaledContentsFalse();
    decor.whatIsMovie = kPrefix + QLatin1String(d->onKeys);

    // One movie for all 55 pictures, so the keys animate in step and decode it once.
    auto *movie = new QMovie(decor.whatIsMovie, QByteArray(), this);
    if (d->fitKey)
        movie->setScaledSize(QSize(54, 54));
    for (QLabel *picture : qAsConst(lists.img)) {
        picture->setMovie(movie);
        // Each picture would take each frame as an update of its own, and Qt weighs every
        // updated widget against the 900 that lie above it: one update of the central
        // widget over all the pictures that show costs the same painting without that.
        QObject::disconnect(movie, nullptr, picture, nullptr);
        picture->show();
    }
    // The rectangle around them, not the pictures' own region: each widget painted is
    // cut to the update and added to what is flushed, and with 55 rectangles those cuts
    // and unions cost more than painting the narrow gaps between the keys again.
    connect(movie, &QMovie::updated, this, [this] {
        QRect shown;
        for (const QLabel *picture : qAsConst(lists.img))
            if (picture->isVisible())
                shown |= picture->geometry();
        centralWidget()->update(shown);
    });
    blankBackdrop(ui.get(), decor);
    movie->start();
    delete decor.decorationMovie;
    decor.decorationMovie = movie;
}

void korvelin::swapImagesToBack()
{
    const Decoration *d = checkedDecoration(ui.get());
    if (!d)
        return;
    ui->normalGif->setEnabled(true);
    ui->expandGif->setEnabled(true);
    decor.whatIsMovie = kPrefix + QLatin1String(d->behind);
    ui->imgBack->setScaledContents(d->pictureStretch);
    ui->normalGif->setStyleSheet(QLatin1String(d->normalSheet));
    ui->expandGif->setStyleSheet(QLatin1String(d->expandSheet));

    auto *movie = new QMovie(decor.whatIsMovie, QByteArray(), this);
    ui->imgBack->setMovie(movie);
    for (QLabel *picture : qAsConst(lists.img))
        picture->hide();
    ui->imgBack->show();
    movie->start();
    // The key pictures lose their movie with it; hidden, they showed nothing of it.
    delete decor.decorationMovie;
    decor.decorationMovie = movie;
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
    for (QLabel *picture : wideKeyPictures(ui.get()))
        picture->setScaledContents(true);
}

void korvelin::otherKeysScaledContentsFalse()
{
    for (QLabel *picture : wideKeyPictures(ui.get()))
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

namespace
{

// The panel's animations in the order they start: a decoration's number stands for its
// thumbnail and thumbnail movie; the flags and the arrows beside Reset name their own.
struct StartUpAnimation {
    int decoration;
    QLabel *Ui_korvelin::*label = nullptr;
    const char *file = nullptr;
};
// clang-format off
const StartUpAnimation kStartUpAnimations[] = {
    {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9},
    {0, &Ui_korvelin::imgEnglish, "english.gif"},
    {0, &Ui_korvelin::imgIndia, "india.gif"},
    {0, &Ui_korvelin::imgEnglish_2, "english.gif"},
    {0, &Ui_korvelin::imgIndia_2, "india.gif"},
    {13}, {11}, {14}, {15}, {16},
    {0, &Ui_korvelin::resetArrow2, "setBack.gif"},
    {0, &Ui_korvelin::resetArrow1, "setForward.gif"},
};
// clang-format on

} // namespace

// Thumbnails, flags and the arrows beside Reset run as long as the window lives;
// each movie belongs to its label and nothing else refers to it.
void korvelin::loadGifs()
{
    for (const StartUpAnimation &a : kStartUpAnimations) {
        const Decoration *d = a.decoration ? &kDecorations[size_t(a.decoration - 1)] : nullptr;
        QLabel *label = ui.get()->*(d ? d->thumbnail : a.label);
        const char *file = d ? d->thumbnailMovie : a.file;
        auto *movie = new QMovie(kPrefix + QLatin1String(file), QByteArray(), label);
        label->setMovie(movie);
        movie->start();
        kv::playWhileShown(label, movie);
    }
}
