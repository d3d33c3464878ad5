// Every signal connection of the program, in the order they are made. Where one
// signal has several slots, Qt calls them in this order. The opening window and the
// help windows connect their own buttons; Start of the opening window asks the main
// window to show itself (13) before the opening window closes (14), so that closing
// it does not end the program. Nothing emits a signal while the
// constructor runs, so making all connections in one place is the same as making
// them between its other steps.
#include "korvelin/korvelin.h"

#include "korvelin/decorations.h"
#include "korvelin_form.h"
#include "windows/aboutwindow.h"
#include "windows/centering.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

void korvelin::makeConnections()
{
    using K = korvelin;
    const auto clicked = &QAbstractButton::clicked;
    Ui_korvelin *f = ui;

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
    // The opening window wires its own buttons: Start and Exit close it (14, 15), a help
    // button lowers it (22 to 25). The rest it asks for through its signals.
    // The help window comes to the front with the focus, also when it was minimised.
    const auto showAndRaise = [](QWidget *help) { kv::bringToFront(help); };
    /* 11, 26 */ connect(windows.ow, &openingWindow::instructionsRequested, this,
                         [this, showAndRaise] { showAndRaise(helpMg()); });
    /*  12: mgExitButton hides mg: the window connects its own Close Window button. */
    /*  13 */ connect(windows.ow, &openingWindow::startRequested, this, &K::openKorvelin);
    /* 16, 27 */ connect(windows.ow, &openingWindow::selfExploreRequested, this,
                         [this, showAndRaise] { showAndRaise(helpSe()); });
    /*  17: seExitbutton hides se, made by the window itself. */
    /* 18, 28 */ connect(windows.ow, &openingWindow::exploreWorldRequested, this,
                         [this, showAndRaise] { showAndRaise(helpEtw()); });
    /*  19: etwExitButton hides etw, made by the window itself. */
    /* 20, 29 */ connect(windows.ow, &openingWindow::aboutRequested, this,
                         [this, showAndRaise] { showAndRaise(helpAw()); });
    /*  21: awExitButton hides aw, made by the window itself. */
    /*  30 */ connect(f->insOnOff, clicked, this, &K::insMessages);
    /*  31 */ connect(f->buttonInstructionsRight, clicked, this, &K::hideInsRight);
    /*  32 */ connect(f->buttonInstructionsLeft, clicked, this, &K::hideInsLeft);
    /*  33 */ connect(f->dragAndDropButton, clicked, this, &K::showDragAndDrop);
    /*  34 */ connect(f->rbReverse_2, clicked, this, &K::makeReverse);
    /*  35 */ connect(f->rbForward_2, clicked, this, &K::makeForward);
    /*  36 */ connect(f->rbVowels, clicked, this, &K::gameisVowels);
    /*  37 */ connect(f->rbConsonants, clicked, this, &K::gameisConsonants);
    /*  38 */ connect(f->rbAll, clicked, this, &K::gameisAll);
    /*  39 */ connect(f->pbForwardVowels, clicked, this, &K::forwardVowels);
    /*  40 */ connect(f->pbForwardConsonants, clicked, this, &K::forwardConsonants);
    /*  41 */ connect(f->pbForwardVarious, clicked, this, &K::forwardVarious);
    /*  42 */ connect(f->pbForwardNumberLine, clicked, this, &K::forwardNumberLine);
    /*  43 */ connect(f->pbForwardAll, clicked, this, &K::forwardAll);
    /*  44 */ connect(f->pbReverseVowels, clicked, this, &K::reverseVowels);
    /*  45 */ connect(f->pbReverseConsonants, clicked, this, &K::reverseConsonants);
    /*  46 */ connect(f->pbReverseVarious, clicked, this, &K::reverseVarious);
    /*  47 */ connect(f->pbReverseNumberLine, clicked, this, &K::reverseNumberLine);
    /*  48 */ connect(f->pbReverseAll, clicked, this, &K::reverseAll);
    /*  49 */ connect(f->pbRandomVowels, clicked, this, &K::randomVowels);
    /*  50 */ connect(f->pbRandomConsonants, clicked, this, &K::randomConsonants);
    /*  51 */ connect(f->pbRandomVarious, clicked, this, &K::randomVarious);
    /*  52 */ connect(f->pbRandomNumberLine, clicked, this, &K::randomNumberLine);
    /*  53 */ connect(f->pbRandomAll, clicked, this, &K::randomAll);
    /*  54 */ connect(f->goldenHighlight, clicked, this, &K::setGoldHigh);
    /*  55 */ connect(f->kpGo, clicked, this, &K::kpColorReciever_function);
    /*  56 */ connect(f->kpCustom, clicked, this, &K::enableCustomColor);
    /*  57 */ connect(f->bgGo, clicked, this, &K::bgCustomReciever_function);
    /*  58 */ connect(f->bgCustom, clicked, this, &K::enableCustomBackgroundColor);
    /*  59 */ connect(f->keyNormalGo, clicked, this, &K::keyNormalCustomReciever_function);
    /*  60 */ connect(f->keyNormalCustom, clicked, this, &K::enableCustomKeyNormalColor);
    /*  61 */ connect(f->kpBGgo, clicked, this, &K::kpBGreciever_function);
    /*  62 */ connect(f->kpBGcustom, clicked, this, &K::enablekpBGColor);
    /*  63 */ connect(f->engGo, clicked, this, &K::engReciever_function);
    /*  64 */ connect(f->engCustom, clicked, this, &K::enableEngTextBox);
    /*  65 */ connect(f->korvelinGo, clicked, this, &K::korvelinReciever_function);
    /*  66 */ connect(f->korvelinCustom, clicked, this, &K::enableKorvelinTextBox);
    /*  67 */ connect(f->kboardGo, clicked, this, &K::kboardReciever_function);
    /*  68 */ connect(f->kboardCustom, clicked, this, &K::enablekboard);
    /*  69 */ connect(f->mainGo, clicked, this, &K::mainReciever_function);
    /*  70 */ connect(f->mainCustom, clicked, this, &K::enableMain);
    /*  71 */ connect(f->animationOff, clicked, this, &K::animationOff_function);
    /*  72 */ connect(f->animationOn, clicked, this, &K::animationOn_function);
    /*  73 */ connect(f->reset, clicked, this, &K::resetAll);
    /*  74 */ connect(f->theme1, clicked, this, &K::theme1);
    /*  75 */ connect(f->theme2, clicked, this, &K::theme2);
    /*  76 */ connect(f->theme3, clicked, this, &K::theme3);
    /*  77 */ connect(f->options, clicked, this, &K::showFrame);
    /*  78 */ connect(f->closeX, clicked, this, &K::hideFrame);
    /* 79-94: each decoration's radio button */
    for (const kv::Decoration &d : kv::kDecorations)
        connect(f->*d.radio, clicked, this, d.choose);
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
