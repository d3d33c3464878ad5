// Every signal connection of the main window, in the order they are made. Where one
// signal has several slots, Qt calls them in this order. The opening window and the
// help windows connect their own buttons; Start of the opening window asks the main
// window to show itself before the opening window closes, so that closing it does not
// end the program. Nothing emits a signal while the constructor runs, so making all
// connections in one place is the same as making them between its other steps.
#include "korvelin/korvelin.h"

#include "korvelin/decorations.h"
#include "korvelin_form.h"
#include "platform/centering.h"
#include "windows/aboutwindow.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

void korvelin::makeConnections()
{
    using K = korvelin;
    const auto clicked = &QAbstractButton::clicked;
    Ui_korvelin *f = ui.get();

    connect(f->pbQuit, clicked, this, &QWidget::close);
    connect(f->start, clicked, this, &K::matchGameEnable);
    connect(f->start, clicked, this, &K::matchGameChooser);
    connect(f->stop, clicked, this, &K::matchGameDisable);
    connect(f->soft, clicked, this, &K::changeDifficultySoft);
    connect(f->strict, clicked, this, &K::changeDifficultyStrict);
    connect(f->start, clicked, this, &K::startCounter);
    connect(f->stop, clicked, this, &K::stopCounter);
    connect(f->helpButton, clicked, this, &K::showOW);
    connect(f->hint, clicked, this, &K::hint2);
    // The opening window wires its own buttons: Start and Exit close it, a help button
    // lowers it. The rest it asks for through its signals.
    // The help window comes to the front with the focus, also when it was minimised.
    connect(windows.ow, &openingWindow::instructionsRequested, this, [this] { kv::bringToFront(helpMg()); });
    connect(windows.ow, &openingWindow::startRequested, this, &K::openKorvelin);
    connect(windows.ow, &openingWindow::selfExploreRequested, this, [this] { kv::bringToFront(helpSe()); });
    connect(windows.ow, &openingWindow::exploreWorldRequested, this, [this] { kv::bringToFront(helpEtw()); });
    connect(windows.ow, &openingWindow::aboutRequested, this, [this] { kv::bringToFront(helpAw()); });
    connect(f->insOnOff, clicked, this, &K::insMessages);
    connect(f->buttonInstructionsRight, clicked, this, &K::hideInsRight);
    connect(f->buttonInstructionsLeft, clicked, this, &K::hideInsLeft);
    connect(f->dragAndDropButton, clicked, this, &K::showDragAndDrop);
    connect(f->rbReverse_2, clicked, this, &K::makeReverse);
    connect(f->rbForward_2, clicked, this, &K::makeForward);
    connect(f->rbVowels, clicked, this, &K::gameisVowels);
    connect(f->rbConsonants, clicked, this, &K::gameisConsonants);
    connect(f->rbAll, clicked, this, &K::gameisAll);
    connect(f->pbForwardVowels, clicked, this, &K::forwardVowels);
    connect(f->pbForwardConsonants, clicked, this, &K::forwardConsonants);
    connect(f->pbForwardVarious, clicked, this, &K::forwardVarious);
    connect(f->pbForwardNumberLine, clicked, this, &K::forwardNumberLine);
    connect(f->pbForwardAll, clicked, this, &K::forwardAll);
    connect(f->pbReverseVowels, clicked, this, &K::reverseVowels);
    connect(f->pbReverseConsonants, clicked, this, &K::reverseConsonants);
    connect(f->pbReverseVarious, clicked, this, &K::reverseVarious);
    connect(f->pbReverseNumberLine, clicked, this, &K::reverseNumberLine);
    connect(f->pbReverseAll, clicked, this, &K::reverseAll);
    connect(f->pbRandomVowels, clicked, this, &K::randomVowels);
    connect(f->pbRandomConsonants, clicked, this, &K::randomConsonants);
    connect(f->pbRandomVarious, clicked, this, &K::randomVarious);
    connect(f->pbRandomNumberLine, clicked, this, &K::randomNumberLine);
    connect(f->pbRandomAll, clicked, this, &K::randomAll);
    connect(f->goldenHighlight, clicked, this, &K::setGoldHigh);
    connect(f->kpGo, clicked, this, &K::kpColorReciever_function);
    connect(f->kpCustom, clicked, this, &K::enableCustomColor);
    connect(f->bgGo, clicked, this, &K::bgCustomReciever_function);
    connect(f->bgCustom, clicked, this, &K::enableCustomBackgroundColor);
    connect(f->keyNormalGo, clicked, this, &K::keyNormalCustomReciever_function);
    connect(f->keyNormalCustom, clicked, this, &K::enableCustomKeyNormalColor);
    connect(f->kpBGgo, clicked, this, &K::kpBGreciever_function);
    connect(f->kpBGcustom, clicked, this, &K::enablekpBGColor);
    connect(f->engGo, clicked, this, &K::engReciever_function);
    connect(f->engCustom, clicked, this, &K::enableEngTextBox);
    connect(f->korvelinGo, clicked, this, &K::korvelinReciever_function);
    connect(f->korvelinCustom, clicked, this, &K::enableKorvelinTextBox);
    connect(f->kboardGo, clicked, this, &K::kboardReciever_function);
    connect(f->kboardCustom, clicked, this, &K::enablekboard);
    connect(f->mainGo, clicked, this, &K::mainReciever_function);
    connect(f->mainCustom, clicked, this, &K::enableMain);
    connect(f->animationOff, clicked, this, &K::animationOff_function);
    connect(f->animationOn, clicked, this, &K::animationOn_function);
    connect(f->reset, clicked, this, &K::resetAll);
    connect(f->theme1, clicked, this, &K::theme1);
    connect(f->theme2, clicked, this, &K::theme2);
    connect(f->theme3, clicked, this, &K::theme3);
    connect(f->options, clicked, this, &K::showFrame);
    connect(f->closeX, clicked, this, &K::hideFrame);
    // Each decoration's radio button chooses it.
    for (const kv::Decoration &d : kv::kDecorations)
        connect(f->*d.radio, clicked, this, d.choose);
    connect(f->radioNone, clicked, this, &K::movieOff);
    connect(f->backWebView, clicked, this, &K::backWebView);
    connect(f->forwardWebView, clicked, this, &K::forwardWebView);
    connect(f->closeDragAndDrop, clicked, this, &K::closeDragAndDrop_function);
    connect(f->normalGif, clicked, this, &K::stfOff);
    connect(f->expandGif, clicked, this, &K::stfOn);
    connect(f->wvBack, clicked, this, &K::wvBack_function);
    connect(f->wvForward, clicked, this, &K::wvForward_function);
    connect(f->aKeysMap, clicked, this, &K::aKeysMap_function);
    connect(f->enableURL, clicked, this, &K::enableURL);
    connect(f->urlGo, clicked, this, &K::goBrowswer);
}

#include "moc_korvelin.cpp"
