// Construction of the tutor, its widget and letter lists, and the navigation
// between the main window and the opening window.
#include "korvelin/korvelin.h"

#include "forms/formsetup.h"
#include "korvelin/decorations.h"
#include "korvelin/webviews.h"
#include "korvelin_form.h"
#include "korvelin_shell.h"
#include "platform/centering.h"
#include "platform/focusguard.h"
#include "platform/keyinput.h"
#include "platform/keytiles.h"
#include "platform/scrollfit.h"
#include "platform/startup.h"
#include "windows/aboutwindow.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace
{

// The tutor's widgets use the Plastique look, all through one style object that the
// application owns, so that it outlives every widget drawn with it. The style plugin
// may be missing (null); the widgets then keep the application style.
QStyle *plastique()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("plastique"));
        if (style)
            style->setParent(QCoreApplication::instance());
    }
    return style;
}

void givePlastique(QWidget *w)
{
    if (QStyle *style = plastique())
        w->setStyle(style);
}

// The largest pictures of the options panel and the Drag and Drop window, hidden until
// the learner opens them; the form leaves them out.
const struct {
    QLabel *Ui_korvelin::*label;
    const char *path;
} kPicturesAtFirstShow[] = {
    {&Ui_korvelin::label_3, ":/new/prefix1/youGottaBeKidding.png"},
    {&Ui_korvelin::dragAndDrop, ":/new/prefix1/dragDrop.png"},
    {&Ui_korvelin::dragAndDrop_2, ":/new/prefix1/dragDrop.png"},
    {&Ui_korvelin::tnLakshmi, ":/new/prefix1/lakshmi.gif"},
};

} // namespace

// The shell: the window's style sheet and style, and the opening window, which is its
// child and takes its look from both. Building the form takes far longer than showing
// the opening window, so it waits until the opening window has been painted.
korvelin::korvelin(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = std::make_unique<Ui_korvelin>();
    ownHooks.judgeRandom = [this] { randomMG(); };
    ownHooks.judgeForward = [this] { forwardMG(); };
    ownHooks.judgeReverse = [this] { reverseMG(); };
    ownHooks.runOption = [this](OptionAction action) { (this->*action)(); };
    ownHooks.restoreLetter = [this](int n) { restoreLetter(n); };
    ownHooks.restoreShiftAlt = [this](int k) { restoreShiftAlt(k); };
    setObjectName(QStringLiteral("korvelin"));
    setFixedSize(kMainWindowWidth, kMainWindowHeight);
    // The form's setupUi gives the window its whole sheet; the opening window needs only
    // the few rules that can reach it, and they parse in a fraction of the time. Qt keeps
    // a window's parsed sheet until the window is polished again, so it is polished now:
    // the whole sheet then replaces this part for the form's widgets.
    setStyleSheet(QString::fromUtf16(kOpeningWindowSheet));
    givePlastique(this);
    ensurePolished();
    windows.ow = new openingWindow(this);
    windows.ow->show(); // the only window the program shows by itself
    // A press on a button of the opening window that comes before the build waits for
    // it; the click then finds every connection made.
    connect(windows.ow, &openingWindow::buttonPressed, this, &korvelin::finishConstruction);
    kv::afterFirstPaint(windows.ow, this, QStringLiteral("finishConstruction"), [this] {
        finishConstruction();
        kv::later(0, this, QStringLiteral("paintUnseen"), [this] { kv::paintUnseen(this); });
    });
}

void korvelin::finishConstruction()
{
    if (constructed)
        return;
    constructed = true;
    kv::cancelAfterFirstPaint(windows.ow, QStringLiteral("finishConstruction"));
    // The form's widgets with sheets of their own keep the application style only when
    // they are created under a window without Plastique; it comes back further down.
    setStyle(nullptr);
    kv::setupForm(*ui, this);
    keepDemoArrowPlaces();
    for (const auto &p : kPicturesAtFirstShow)
        kv::pictureAtFirstShow(ui.get()->*p.label, QString::fromLatin1(p.path));
    setFixedSize(width(), height());
    ui->rbForward_2->setChecked(true);

    fillStringList();
    fillLabelList();
    for (QLabel *cell : qAsConst(lists.qlab))
        cell->installEventFilter(this);

    // Layer labels, game controls, option samples, Shift+Alt cells and the swatches:
    // the hover acts on some of them; the others only pass their events on.
    for (QWidget *w : QList<QWidget *>{ui->shift, ui->alt, ui->labelShift_right, ui->labelShift_left})
        w->installEventFilter(this);
    ui->underscore_left->lower();
    ui->underscore_right->lower();
    for (QWidget *w : QList<QWidget *>{ui->strict, ui->soft, ui->pbQuit})
        w->installEventFilter(this);
    ui->labelOptions->lower();
    ui->labelScoreboard->lower();
    // clang-format off
    const QList<QWidget *> filtered{
        ui->rcNone, ui->rcRussian, ui->rcEnglish, ui->rcBoth,
        ui->bgBlack, ui->bgWhite, ui->bgRed, ui->bgBlue, ui->bgGreen,
        ui->kpColor1, ui->kpColor2, ui->kpColor3, ui->kpColor4, ui->kpColor5, ui->kpColorReciever,
        ui->keyNormalColor1, ui->keyNormalColor2, ui->keyNormalColor3, ui->keyNormalColor4, ui->keyNormalColor5,
        ui->bgCustomReciever, ui->keyNormalCustomReciever, ui->kpBGreciever,
        ui->kpBGcolor1, ui->kpBGcolor2, ui->kpBGcolor3, ui->kpBGcolor4, ui->kpBGcolor5,
        ui->Shift_Alt_Sign, ui->swapBox, ui->rcFontNormal, ui->rcFontBig,
        ui->engKeyColor1, ui->engKeyColor2, ui->engKeyColor3, ui->engKeyColor4, ui->engKeyColor5, ui->engReciever,
        ui->korvelinKeyColor1, ui->korvelinKeyColor2, ui->korvelinKeyColor3, ui->korvelinKeyColor4,
        ui->korvelinKeyColor5, ui->korvelinReciever,
        ui->kboardColor1, ui->kboardColor2, ui->kboardColor3, ui->kboardColor4, ui->kboardColor5, ui->kboardReciever,
        ui->mainColor1, ui->mainColor2, ui->mainColor3, ui->mainColor4, ui->mainColor5, ui->mainReciever,
        ui->tnGlassSwirl};
    // clang-format on
    for (QWidget *w : filtered)
        w->installEventFilter(this);
    for (QLabel *cell : lists.allShiftAltCells())
        cell->installEventFilter(this);

    fillBgList();
    fillShieldList();
    // Runs while the letter colours are still empty: the key glyphs get an empty
    // sheet of their own and show the window sheet's colours until a colour choice.
    displayBoth();

    ui->soft->setChecked(true);
    ui->strict->setChecked(false);
    changeDifficultySoft();
    ui->clearScores->hide();
    ui->hint->setEnabled(false);
    ui->labelCorrect->setAlignment(Qt::AlignCenter);
    ui->labelIncorrect->setAlignment(Qt::AlignCenter);
    givePlastique(this);
    ui->labelCorrect->setStyleSheet(QStringLiteral("font-style:normal"));
    ui->labelIncorrect->setStyleSheet(QStringLiteral("font-style:normal"));

    makeConnections();
    // Key presses reach keyPressEvent once per press, wherever the focus was left.
    kv::guardFocus(this);
    kv::dropKeyRepeats(this);

    ui->display3->show();
    ui->buttonInstructionsRight->raise();
    ui->buttonInstructionsLeft->raise();
    ui->wordList->hide();

    ui->rbAll->setChecked(true);
    gameisAll();
    ui->typeOfGame->setText(ui->table->item(4, 0)->text());
    makeForward();
    ui->rbAll->hide();
    ui->rbConsonants->hide();
    ui->rbVowels->hide();
    ui->groupBox->hide();
    ui->gbPushButtons->hide();
    ui->letCharBoth->hide();
    animationOn_function();

    ui->rbGoldenHighlight->setChecked(false);
    ui->rbGoldenHighlight2->setChecked(true);
    ui->goldenHighlight->setChecked(false);
    ui->goldenHighlight->setEnabled(false); // enabled at each game start
    isKeyPressedAll();
    ui->gbGoldHigh->hide();
    ui->ghFillBox->hide();
    ui->groupBoxCompanionLabels->hide();
    ui->display3->raise();
    for (QWidget *w : QList<QWidget *>{ui->b3, ui->b4, ui->b5, ui->b7, ui->g3, ui->g4})
        w->lower();
    ui->cake2->hide();
    hideShields();

    look.ghBackGroundOn = QStringLiteral("orange;");
    look.ghColorOn = QStringLiteral("green;");
    look.bgGoldHighStyleSheet = QStringLiteral("background-color: orange;");
    look.keyColorNormalKorvelin = QStringLiteral(" color: white; ");
    look.bgColorNormal = QStringLiteral(" background-color: black;");
    look.ghKeyPressColor = QStringLiteral(" color: black;");
    look.gh_qLabKeyPressColor = QStringLiteral("background-color: orange; color: black;");
    for (QLabel *bg : qAsConst(lists.qlab_bg))
        bg->setStyleSheet(look.bgColorNormal);

    ui->letterOfAlphabet2->raise();
    for (QWidget *w :
         QList<QWidget *>{ui->bgVowels, ui->bgConsonants, ui->bgVarious, ui->bgNumberLine, ui->bgEverything,
                          ui->circleFour, ui->circleOne, ui->circleThree, ui->circleTwo, ui->piclabel1})
        w->lower();
    ui->goldenHighlight->setStyleSheet(QStringLiteral("background-color: orange;  color: black;"));
    look.kpColor = QStringLiteral(" color: gold;");
    look.kpBackgroundColor = QStringLiteral("color: black;");
    for (QWidget *w : sectionShields())
        w->raise(); // above the game-type buttons, hidden until a bar walk shows them

    // Keyboard layers from the bottom: backdrop web view, key backgrounds, key pictures.
    fillImgArray();
    for (QLabel *picture : qAsConst(lists.img))
        picture->lower();
    for (QLabel *bg : qAsConst(lists.qlab_bg))
        bg->lower();
    ui->webView->lower();
    kv::webViewsOnDrop(*ui);
    // A decoration on the keys repaints every key tile at each of its frames, with every
    // label that lies on one. The labels inherit the window's Plastique beneath the sheets.
    kv::KeyTiles tiles;
    tiles.area = centralWidget();
    tiles.pictures = lists.img;
    tiles.backgrounds = lists.qlab_bg;
    tiles.shields = lists.qlab_shield;
    tiles.backdrop = ui->imgBack;
    QStyle *const plastiqueStyle = plastique();
    tiles.base = plastiqueStyle ? plastiqueStyle : QApplication::style();
    kv::paintKeyTilesCheaply(tiles);

    ui->radioNone->setChecked(true);
    loadGifs();
    hideFrame();

    for (QWidget *w : QList<QWidget *>{ui->demo1, ui->demo2, ui->demo3, ui->demo4})
        w->lower();
    for (QWidget *w :
         QList<QWidget *>{ui->arrow1, ui->arrow2, ui->arrow3, ui->arrow4, ui->arrow5, ui->arrow6})
        w->hide();
    ui->frame->hide();
    ui->frame->raise();
    ui->frame_2->raise();
    makePlastique();
    for (QWidget *w : QList<QWidget *>{ui->demo1, ui->demo2, ui->demo3, ui->demo4})
        w->setStyleSheet(QStringLiteral("background-color: transparent; border: 0px solid transparent;"));

    ui->vl1_16->lower();
    ui->dragAndDropButton->raise();
    kv::greyStretchButtons(*ui); // until a decoration plays behind the keys
    decor.blankBackdrop = kv::newBlankBackdrop(this);

    const QIcon icon(QStringLiteral(":/new/prefix1/india.gif"));
    setWindowIcon(icon);
    windows.ow->setWindowIcon(icon);

    ui->piclabel1_2->hide();
    normalFont();
    ui->imgBack->lower();
    ui->imgBack->setStyleSheet(QStringLiteral("background-repeat: repeat;"));
    otherKeys();
    ui->main1->lower();
}

// Out of line, where the form's class is complete.
korvelin::~korvelin() = default;

namespace
{

// A help window as the main window's child, made on the first call. It takes its look
// from the main window's style sheet and Plastique, so it waits for the form, under
// which the main window has both.
template <class W> W *helpWindow(W *&made, korvelin *owner)
{
    if (!made) {
        owner->finishConstruction();
        made = new W(owner);
        // Title bar without close, minimise or maximise: their own Close Window buttons
        // (and Start) hide the help windows.
        made->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        // Window managers offer to close them anyway (a close box, Alt+F4). Closed, a
        // help window only hides: by Qt's rule it would end the program while the main
        // window is hidden, there being no other visible window without a parent,
        // though the opening window is on the screen.
        made->setAttribute(Qt::WA_QuitOnClose, false);
        // Hidden, it would leave the keyboard to the opening window, which lies behind
        // the main window once that is shown.
        kv::focusBackOnHide(made, owner);
    }
    return made;
}

} // namespace

matchGame *korvelin::helpMg()
{
    if (!windows.mg)
        helpWindow(windows.mg, this)->setWindowIcon(windowIcon());
    return windows.mg;
}

selfExplore *korvelin::helpSe()
{
    return helpWindow(windows.se, this);
}

exploreWorld *korvelin::helpEtw()
{
    return helpWindow(windows.etw, this);
}

aboutWindow *korvelin::helpAw()
{
    return helpWindow(windows.aw, this);
}

void korvelin::buildHelpWindows()
{
    helpMg();
    helpSe();
    helpEtw();
    helpAw();
}

// Copies the captions of the 122 Alphabet Bar cells exactly as they stand (letter
// 74 keeps its blanks, nukta letters stay single code points): target letters and
// entries are compared with these strings.
void korvelin::fillStringList()
{
#define KV_CAPTION(n) lists.sl << ui->label##n->text();
    KV_LETTERS(KV_CAPTION)
#undef KV_CAPTION
    for (const char *frame :
         {":/new/prefix1/viDown.png", ":/new/prefix1/viMiddle.png", ":/new/prefix1/viUp.png"})
        lists.instructorFrames << QPixmap(QString::fromLatin1(frame));
    ui->piclabel1->setPixmap(lists.instructorFrames[2]);
}

void korvelin::fillLabelList()
{
#define KV_CELL(n) lists.qlab << ui->label##n;
    KV_LETTERS(KV_CELL)
#undef KV_CELL
    // All 122 glyphs, the parked ones of the upper twins included, so that the index
    // stays the letter number minus one.
#define KV_GLYPH(n) lists.qlab_2 << ui->label##n##_2;
    KV_LETTERS(KV_GLYPH)
#undef KV_GLYPH
#define KV_LEGEND(p) lists.qlab_3 << ui->label##p##_3;
    KV_KEYS(KV_LEGEND)
#undef KV_LEGEND
#define KV_SHIFT_ALT_LABELS(k)                                                                               \
    lists.qlabASCells << QList<QLabel *>{ui->labelAS##k};                                                    \
    lists.qlabAS_2 << ui->labelAS##k##_2;
    KV_SHIFT_ALT(KV_SHIFT_ALT_LABELS)
#undef KV_SHIFT_ALT_LABELS
    lists.qlabASCells[8] << ui->labelAS9_3;
}

void korvelin::fillBgList()
{
#define KV_BG(p) lists.qlab_bg << ui->bg##p;
    KV_KEYS(KV_BG)
#undef KV_BG
    lists.qlab_bg << ui->bgCapsLock << ui->bgSpacebar << ui->bgEnter << ui->bgShift_right << ui->bgShift_left
                  << ui->bgalt << ui->bgBackSpace1 << ui->bgtab1;
}

void korvelin::fillImgArray()
{
#define KV_IMG(p) lists.img << ui->img##p;
    KV_KEYS(KV_IMG)
#undef KV_IMG
    lists.img << ui->imgCapsLock << ui->imgSpacebar << ui->imgEnter << ui->imgShiftRight << ui->imgShiftLeft
              << ui->imgAlt << ui->imgBackSpace << ui->imgTab;
}

// The shields lie on top of their key tiles and take the tile's mouse Enter and Leave.
void korvelin::fillShieldList()
{
#define KV_SHIELD(p) lists.qlab_shield << ui->shield##p;
    KV_KEYS(KV_SHIELD)
#undef KV_SHIELD
    for (QLabel *shield : qAsConst(lists.qlab_shield)) {
        shield->installEventFilter(this);
        shield->raise();
    }
}

void korvelin::makePlastique()
{
    // clang-format off
    const QList<QWidget *> buttons{
        ui->enableURL, ui->urlGo, ui->dragAndDropButton, ui->keyNormalCustom, ui->keyNormalGo, ui->bgCustom,
        ui->bgGo, ui->engCustom, ui->engGo, ui->korvelinCustom, ui->korvelinGo, ui->kpCustom, ui->kpGo,
        ui->kpBGcustom, ui->kpBGgo, ui->kboardCustom, ui->kboardGo, ui->mainCustom, ui->mainGo, ui->closeX,
        ui->reset, ui->backWebView, ui->closeDragAndDrop, ui->forwardWebView, ui->theme1, ui->theme2, ui->theme3,
        ui->normalGif, ui->expandGif, ui->goldenHighlight};
    // clang-format on
    for (QWidget *w : buttons)
        givePlastique(w);
}

void korvelin::centerScreen()
{
    kv::centerOnScreen(this);
}

// Help: the opening window comes back where it was, not centred. It comes to the front
// with the focus: after a click on the main window it lies behind it, or it may have
// been minimised, and a Help that shows nothing would leave the help windows out of reach.
void korvelin::showOW()
{
    kv::bringToFront(windows.ow);
}

// Start: the main window must be visible before the opening window closes (the
// next connection on Start), or closing it would end the program.
void korvelin::openKorvelin()
{
    finishConstruction();
    kv::scrollWhereTooLarge(this, QSize(kMainWindowWidth, kMainWindowHeight));
    show();
    centerScreen();
    // A help window never opened has nothing to close.
    for (QWidget *w : QList<QWidget *>{windows.mg, windows.se, windows.etw, windows.aw})
        if (w)
            w->close();
    demo();
}
