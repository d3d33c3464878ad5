#pragma once
// The tutor's main window. All tutor state lives here, private and grouped by
// subsystem (windowstate.h); behaviour is written as parameterless slots, one
// source file per subsystem:
//   core.cpp (construction, lists, navigation)    formsetup.cpp (building the form)
//   feedback.cpp (keys, flash, restore)           goldhighlight.cpp (golden highlight)
//   matchgame.cpp (start, stop, forward judging)  matchorders.cpp (reverse and random games)
//   gamemessages.cpp (praise, closing lines)      gameclock.cpp (clock, instructor)
//   walks.cpp (game-type buttons, bar walks)      hover.cpp (event filter)
//   appearance.cpp (colours, options panel)       demo.cpp (guided demo, side panels)
//   decorations.cpp (GIF decorations)             clickdispatch.cpp (option labels)
//   colours.cpp, themes.cpp (colours, themes)     wiring.cpp (signal connections)
// The rules that need no window are plain kv:: functions in src/core/ (QtCore only);
// the desktop helpers are in src/platform/, the other windows in src/windows/ and the
// web backdrop in src/web/. Numbered slot families
// (key1..key122, ...) are thin slots over one routine that takes the number; the X-macro
// number lists (KV_LETTERS, KV_KEYS, KV_MOVIES ...) come from the generated
// korvelin_numbers.h.
#include "core/groups.h"
#include "korvelin/hooks.h"
#include "korvelin/windowstate.h"
#include "korvelin_numbers.h"

#include <QList>
#include <QMainWindow>
#include <memory>
#include <vector>

class Ui_korvelin;
namespace kv
{
enum class TailStep : int; // colours.h
}
namespace kvtest
{
class Access;
}

class korvelin : public QMainWindow
{
    Q_OBJECT

public:
    // Creates the window's shell and shows the opening window; the main form is built
    // once the opening window has been painted (finishConstruction).
    explicit korvelin(QWidget *parent = nullptr);
    ~korvelin() override;
    // Builds the main form and everything on it, unless that is done already. Whatever
    // needs the form (the opening window's buttons, tests) calls this first.
    void finishConstruction();
    bool isConstructed() const { return constructed; }
    // The help windows (mg, se, etw, aw) are made at their first opening, as most
    // learners never open them; until then their pointers are null. Each helpXx()
    // returns its window, made if need be; buildHelpWindows() makes all four.
    matchGame *helpMg();
    selfExplore *helpSe();
    exploreWorld *helpEtw();
    aboutWindow *helpAw();
    void buildHelpWindows();

    // Plain member functions (not slots).
    void centerScreen();
    void messages1();

    // --- feedback.cpp: letter feedback by number (the numbered slots wrap these) ---
    void restoreLetter(int n);   // changeColorBackN: letter N back to its normal colours
    void restoreShiftAlt(int k); // changeColorBackASk
    // Schedules the clearing of the entry just judged (speedtimer ms later). A judge
    // calls this instead of scheduling clearUser() itself, so that a newer entry
    // typed in the meantime is not wiped by the older entry's clear.
    void clearEntryLater();

    // The one test seam: the judges the dispatch hands an entry to, what a click on an
    // option label runs, and the restores a hover's Leave runs. They run the window's
    // own routines; a test or a tool may put a recorder in place of any of them (and put
    // the routine back: copy the field first).
    kv::Hooks &hooks() { return ownHooks; }

    // What a click on an option label runs (see kv::Hooks::runOption).
    using OptionAction = kv::OptionAction;
    // The clock's Off and On labels (plain functions the dispatch runs, not slots).
    void clockOffClicked();
    void clockOnClicked();

public slots:
    // --- core.cpp: lists, styles, navigation ---
    void fillLabelList();
    void fillBgList();
    void fillShieldList();
    void fillImgArray();
    void makePlastique();
    void showOW();
    void openKorvelin();

    // --- feedback.cpp: key-press flash, restore, space bar, walk steps ---
#define KV_DECL_FEEDBACK(n)                                                                                  \
    void key##n();                                                                                           \
    void changeColorBack##n();                                                                               \
    void label##n##Animate();
    KV_LETTERS(KV_DECL_FEEDBACK)
#undef KV_DECL_FEEDBACK
#define KV_DECL_AS(n) void changeColorBackAS##n();
    KV_SHIFT_ALT(KV_DECL_AS)
#undef KV_DECL_AS
    void numToString();
    void letterOAlphabet();
    void keySpace();
    void changeColorBackSpace();
#define KV_DECL_TWIN_STEP(n) void animateChangeColorBack##n();
    KV_TWIN_CELLS(KV_DECL_TWIN_STEP)
#undef KV_DECL_TWIN_STEP

    // --- matchgame.cpp: start, stop, judging, hint, messages, clock ---
    void matchGameEnable();
    void matchGameChooser();
    void matchGameDisable();
    // A game played to its end: the game controls off, the closing lines in 2000 ms.
    void finishGame();
    void changeDifficultySoft();
    void changeDifficultyStrict();
    void startCounter();
    void stopCounter();
    void hint2();
    void forwardMG();
    void isKeyPressedAll();
    void clears();
    // The found shading of letter N, the letter just judged correct: its found-letter
    // flag set and its Alphabet Bar cell grey.
    void markFound(int n);
    void clearUser();
    void boolFlag2();
    void clearGoodJob();
    void clearTextEdit();
    void clearDis2();
    void wouldYouLikeToPlayAgain();
    void wouldYouLikeToPlayAgain2();
    void killInstructorTimer();
    void instructorFrame0();
    void instructorFrame1();
    void instructorFrame2();

    // --- matchorders.cpp: reverse and random games, shading re-application, speech ---
    void reverseMG();
    void randomMG();
    void forwardIsKeyPressed_CSS();
    void reverseIsKeyPressed_CSS();
    void insMessages();
    void clearDis3();

    // --- goldhighlight.cpp ---
    void setGoldHigh();
    void goldHighOn();
    void goldHighOff();
    void goldHighOff2();
#define KV_DECL_GOLD(n) void keyGoldHigh##n();
    KV_LETTERS(KV_DECL_GOLD)
#undef KV_DECL_GOLD

    // --- walks.cpp: game-type selection and bar walks ---
    void makeForward();
    void makeReverse();
    void makeRandom();
    void gameisVowels();
    void gameisConsonants();
    void gameisVarious();
    void gameisNumberLine();
    void gameisAll();
    void showShields();
    void hideShields();
// X(slot, row) for the 15 game-type buttons pbForwardVowels .. pbRandomAll; row is their
// string-table row, 5 × direction (Forward, Reverse, Random) + group (Vowels, Consonants,
// Various, Number Line, All).
// clang-format off
#define KV_GAME_TYPES(X) \
    X(forwardVowels, 0) X(forwardConsonants, 1) X(forwardVarious, 2) X(forwardNumberLine, 3) X(forwardAll, 4) \
    X(reverseVowels, 5) X(reverseConsonants, 6) X(reverseVarious, 7) X(reverseNumberLine, 8) X(reverseAll, 9) \
    X(randomVowels, 10) X(randomConsonants, 11) X(randomVarious, 12) X(randomNumberLine, 13) X(randomAll, 14)
// clang-format on
#define KV_DECL_GAME_TYPE(slot, row) void slot();
    KV_GAME_TYPES(KV_DECL_GAME_TYPE)
#undef KV_DECL_GAME_TYPE

public:
    // Game type `row` of the string table (5 × direction + group): selects it and, with
    // the animation on, lays out the walk of its section. The 15 game-type slots wrap it.
    void playGameType(int row);

public slots:
    // --- appearance.cpp: colours, themes, decorations, options panel ---
    void clearLables();
    void displayBoth();
    void displayKorvelin();
    void displayEnglish();
    void displayNone();
    void phantomLablesShow();
    void phantomLablesHide();
    void otherKeys();
    void normalFont();
    void bigFont();
    void animationOn_function();
    void animationOff_function();
    void loadGifs();
    void stfOff();
    void stfOn();
    void showFrame();
    void hideFrame();
    void showDragAndDrop();
    void closeDragAndDrop_function();
    void enableURL();
    void goBrowswer();
    void backWebView();
    void forwardWebView();
    void wvBack_function();
    void wvForward_function();

    // --- colours.cpp: colour groups, swatches, custom colour entries ---
    void labelASS();
    // One slot per swatch, named after the swatch's number, not its place on screen.
#define KV_SWATCH_GROUPS(X)                                                                                  \
    X(keyNormalColor)                                                                                        \
    X(engKeyColor) X(korvelinKeyColor) X(bgColor) X(kpColor) X(kpBGcolor) X(kboardColor) X(mainColor)
#define KV_FIVE_SWATCHES(S, g) S(g, 1) S(g, 2) S(g, 3) S(g, 4) S(g, 5)
#define KV_DECL_SWATCH(g, n) void g##n##_function();
#define KV_DECL_SWATCHES(g) KV_FIVE_SWATCHES(KV_DECL_SWATCH, g)
    KV_SWATCH_GROUPS(KV_DECL_SWATCHES)
#undef KV_DECL_SWATCHES
#undef KV_DECL_SWATCH
    // Custom colour entries, by closing number: enable slot, closing slot, receiver slot.
#define KV_CUSTOM_ENTRIES(X)                                                                                 \
    X(1, enablekpBGColor, kpBGreciever_function)                                                             \
    X(2, enableCustomColor, kpColorReciever_function)                                                        \
    X(3, enableCustomBackgroundColor, bgCustomReciever_function)                                             \
    X(4, enableCustomKeyNormalColor, keyNormalCustomReciever_function)                                       \
    X(5, enableEngTextBox, engReciever_function)                                                             \
    X(6, enableKorvelinTextBox, korvelinReciever_function)                                                   \
    X(7, enablekboard, kboardReciever_function) X(8, enableMain, mainReciever_function)
#define KV_DECL_CUSTOM(k, enable, receive)                                                                   \
    void enable();                                                                                           \
    void closeReceivers##k();                                                                                \
    void receive();
    KV_CUSTOM_ENTRIES(KV_DECL_CUSTOM)
#undef KV_DECL_CUSTOM

    // --- themes.cpp: the three themes and Reset ---
    void resetAll();
    void theme1();
    void theme2();
    void theme3();

    // --- decorations.cpp: GIF decorations on the keys or behind the keyboard ---
#define KV_DECL_MOVIE(n) void movie##n();
    KV_MOVIES(KV_DECL_MOVIE)
#undef KV_DECL_MOVIE
    void movieOff();
    void swapImagesChooser();
    void swapImagesToFront();
    void swapImagesToBack();
    void otherKeysScaledContentsTrue();
    void otherKeysScaledContentsFalse();

    // --- demo.cpp: guided demo and side panels ---
    void demo();
    void demo1();
    void demo2();
    void demo3();
    void demo4();
    void arrowShow();
    void hideDemo();
    void hideInsLeft();
    void hideInsRight();
    void aKeysMap_function();

private:
    // Tests reach the state below through this one class (tests/support/access.h).
    friend class kvtest::Access;

    // The state, by subsystem (windowstate.h).
    std::unique_ptr<Ui_korvelin> ui;
    kv::Windows windows;
    kv::WidgetLists lists;
    kv::Input input;
    // Filled with the window's own routines by the constructor.
    kv::Hooks ownHooks;
    kv::Game game;
    kv::Walk walk;
    kv::Appearance look;
    kv::Decorations decor;
    kv::Guide guide;

    bool constructed = false;
    void fillStringList(); // core.cpp
    // feedback.cpp (goldKeyPress: goldhighlight.cpp): letter feedback by number, which
    // the numbered slots wrap
    void flashLetter(int n);      // keyN: key-press flash of letter N
    void animateStep(int n);      // labelNAnimate: one step of a bar walk
    void restoreCellAlone(int n); // animateChangeColorBackN: one twin cell, not its pair
    void goldKeyPress(int n);     // keyGoldHighN: gold answer to a press on letter N's key
    // Hands the entry in leUser to the judge of the checked direction, at most once.
    void judgeEntry();
    // walks.cpp: the letters of the checked game type: its group, or every letter for
    // All; empty when none is checked. Games read it afresh, as the type can change
    // mid-game.
    kv::LetterRange gameLetters() const;
    void makeConnections(); // wiring.cpp
    // colours.cpp: puts back what a repaint wiped out, in the order given
    void runTail(const std::vector<kv::TailStep> &steps);
    // themes.cpp: every cell, glyph and legend repainted from the colour fragments, the
    // key backgrounds given keyBackground, then the full tail, the found shading first
    void repaintBoard(const QString &keyBackground);
    // decorations.cpp: places decoration n (1..16) on the keys
    void chooseDecoration(int n);
    // demo.cpp: reads demoArrowPlaces from the form just built
    void keepDemoArrowPlaces();
    // walks.cpp: the five section shields over the game-type buttons, by group
    QList<QWidget *> sectionShields() const;
    // matchgame.cpp: the score of every game order. A judged entry counts as correct or
    // wrong; the game has reached its end once `stop` entries were correct. Until then
    // the score labels show the counts after each entry; at the end the clock stops and
    // both labels take the closing sheet.
    void scoreEntry(bool correct);
    bool scoreReached(int stop) const;
    void showScore();
    void closeScore(const QString &labelSheet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override; // hover.cpp
    void timerEvent(QTimerEvent *event) override;               // matchgame.cpp
    void mousePressEvent(QMouseEvent *event) override;          // clickdispatch.cpp
    void keyPressEvent(QKeyEvent *event) override;              // feedback.cpp
};
