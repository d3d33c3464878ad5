// Every signal connection of the program, in the order they are made. Where one
// signal has several slots, Qt calls them in this order: Start of the opening
// window shows the main window (13) before it closes the opening window (14), so
// that closing it does not end the program. Nothing emits a signal while the
// constructor runs, so making all connections in one place is the same as making
// them between its other steps.
#include "korvelin.h"

#include "aboutwindow.h"
#include "exploreworld.h"
#include "korvelin_form.h"
#include "matchgame.h"
#include "openingwindow.h"
#include "selfexplore.h"
#include "ui_aboutwindow.h"
#include "ui_exploreworld.h"
#include "ui_matchgame.h"
#include "ui_openingwindow.h"
#include "ui_selfexplore.h"

void korvelin::makeConnections()
{
    using K = korvelin;
    const auto clicked = &QAbstractButton::clicked;
    Ui_korvelin *f = ui;
    Ui_openingWindow *o = ow->ui;

    /*   1 */ connect(f->pbQuit, clicked, this, &QWidget::close);
    /*   2 */ connect(f->start, clicked, this, &K::matchGameEnable);
    /*   3 */ connect(f->start, clicked, this, &K::matchGameChooser);
    /*   4 */ connect(f->stop, clicked, this, &K::matchGameDisable);
    /*   5 */ connect(f->soft, clicked, this, &K::changeDifficultySoft);
    /*   6 */ connect(f->strict, clicked, this, &K::changeDifficultyStrict);
    /*   7 */ connect(f->start, clicked, this, &K::startCounter);
    /*   8 */ connect(f->stop, clicked, this, &K::stopCounter);
    /*   9 */ connect(f->helpButton, clicked, this, &K::showOW);
    /*  10 */ connect(f->hint, clicked, this, &K::hint2);
    /*  11 */ connect(o->instructionsForMG, clicked, mg, &QWidget::show);
    /*  12 */ connect(mg->ui->mgExitButton, clicked, mg, &QWidget::hide);
    /*  13 */ connect(o->startQuorvik, clicked, this, &K::openKorvelin);
    /*  14 */ connect(o->startQuorvik, clicked, ow, &QWidget::close);
    /*  15 */ connect(o->owExitPushButton, clicked, ow, &QWidget::close);
    /*  16 */ connect(o->owInstructionsForSE, clicked, se, &QWidget::show);
    /*  17 */ connect(se->ui->seExitbutton, clicked, se, &QWidget::hide);
    /*  18 */ connect(o->owExploreTheWorld, clicked, etw, &QWidget::show);
    /*  19 */ connect(etw->ui->etwExitButton, clicked, etw, &QWidget::hide);
    /*  20 */ connect(o->owAboutButton, clicked, aw, &QWidget::show);
    /*  21 */ connect(aw->ui->awExitButton, clicked, aw, &QWidget::hide);
    /*  22 */ connect(o->instructionsForMG, clicked, ow, &QWidget::lower);
    /*  23 */ connect(o->owInstructionsForSE, clicked, ow, &QWidget::lower);
    /*  24 */ connect(o->owExploreTheWorld, clicked, ow, &QWidget::lower);
    /*  25 */ connect(o->owAboutButton, clicked, ow, &QWidget::lower);
    /*  26 */ connect(o->instructionsForMG, clicked, mg, &QWidget::raise);
    /*  27 */ connect(o->owInstructionsForSE, clicked, se, &QWidget::raise);
    /*  28 */ connect(o->owExploreTheWorld, clicked, etw, &QWidget::raise);
    /*  29 */ connect(o->owAboutButton, clicked, aw, &QWidget::raise);
    /*  30 */ connect(f->insOnOff, clicked, this, &K::insMessages);
    /*  31 */ connect(f->buttonInstructionsRight, clicked, this, &K::hideInsRight);
    /*  32 */ connect(f->buttonInstructionsLeft, clicked, this, &K::hideInsLeft);
    /*  33 */ connect(f->dragAndDropButton, clicked, this, &K::showDragAndDrop);
    /*  34 */ connect(f->rbReverse_2, clicked, this, &K::makeReverse);
    /*  35 */ connect(f->rbForward_2, clicked, this, &K::makeForward);
    /*  36 */ connect(f->rbVowels, clicked, this, &K::gameisVowels);
    /*  37 */ connect(f->rbConsonants, clicked, this, &K::gameisConsonants);
    /*  38 */ connect(f->rbAll, clicked, this, &K::gameisAll);
    /* 39-53: the 15 game-type buttons pbForwardVowels .. pbRandomAll to forwardVowels() ..
              randomAll(), in that order: connected when the bar walks exist. */
    /*  54 */ connect(f->goldenHighlight, clicked, this, &K::setGoldHigh);
    /* 55-70: the Go and Custom Color On buttons of the eight custom colour entries, kpGo ..
              mainCustom: connected when the colour entries exist. */
    /*  71 */ connect(f->animationOff, clicked, this, &K::animationOff_function);
    /*  72 */ connect(f->animationOn, clicked, this, &K::animationOn_function);
    /* 73-76: reset, theme1, theme2, theme3 to resetAll(), theme1() .. theme3(): connected
              when the themes exist. */
    /*  77 */ connect(f->options, clicked, this, &K::showFrame);
    /*  78 */ connect(f->closeX, clicked, this, &K::hideFrame);
    /*  79 */ connect(f->radioSwirl, clicked, this, &K::movie1);
    /*  80 */ connect(f->radioKittyWalk, clicked, this, &K::movie2);
    /*  81 */ connect(f->radioPulsingLight, clicked, this, &K::movie3);
    /*  82 */ connect(f->radioSnow, clicked, this, &K::movie4);
    /*  83 */ connect(f->radioRain, clicked, this, &K::movie5);
    /*  84 */ connect(f->radioCandle, clicked, this, &K::movie6);
    /*  85 */ connect(f->radioDiscoBall, clicked, this, &K::movie7);
    /*  86 */ connect(f->radioAnimatedLotus, clicked, this, &K::movie8);
    /*  87 */ connect(f->radioSheep, clicked, this, &K::movie9);
    /*  88 */ connect(f->radioMarbleTransparent, clicked, this, &K::movie10);
    /*  89 */ connect(f->radioLotusRays, clicked, this, &K::movie11);
    /*  90 */ connect(f->radioLakshmi, clicked, this, &K::movie12);
    /*  91 */ connect(f->radioGlassSwirl, clicked, this, &K::movie13);
    /*  92 */ connect(f->radioTunnel, clicked, this, &K::movie14);
    /*  93 */ connect(f->radioVortex, clicked, this, &K::movie15);
    /*  94 */ connect(f->radioTwist, clicked, this, &K::movie16);
    /*  95 */ connect(f->radioNone, clicked, this, &K::movieOff);
    /*  96 */ connect(f->backWebView, clicked, this, &K::backWebView);
    /*  97 */ connect(f->forwardWebView, clicked, this, &K::forwardWebView);
    /*  98 */ connect(f->closeDragAndDrop, clicked, this, &K::closeDragAndDrop_function);
    /*  99 */ connect(f->normalGif, clicked, this, &K::stfOff);
    /* 100 */ connect(f->expandGif, clicked, this, &K::stfOn);
    /* 101 */ connect(f->wvBack, clicked, this, &K::wvBack_function);
    /* 102 */ connect(f->wvForward, clicked, this, &K::wvForward_function);
    /* 103 */ connect(f->aKeysMap, clicked, this, &K::aKeysMap_function);
    /* 104 */ connect(f->enableURL, clicked, this, &K::enableURL);
    /* 105 */ connect(f->urlGo, clicked, this, &K::goBrowswer);
}
