#pragma once
// The tutor's main window. All tutor state lives here; behaviour is written as
// parameterless slots, one source file per subsystem:
//   core.cpp (construction, lists, navigation)   feedback.cpp (keys, flash, restore)
//   matchgame.cpp (games, judging, clock)         goldhighlight.cpp (golden highlight)
//   walks.cpp (game-type buttons, bar walks)      hover.cpp (event filter)
//   appearance.cpp (colours, options panel)       demo.cpp (guided demo, side panels)
//   decorations.cpp (GIF decorations)             clickdispatch.cpp (option labels)
// Numbered slot families (key1..key122, ...) are thin slots over one routine that
// takes the letter number; the X-macro lists below declare them.
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QMovie;
class Ui_korvelin;
class openingWindow;
class matchGame;
class selfExplore;
class exploreWorld;
class aboutWindow;

// X(N) for every letter number and for every Shift+Alt letter.
#define KV_LETTERS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69) X(70) X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) X(80) X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) X(91) X(92) X(93) X(94) X(95) X(96) X(97) X(98) X(99) X(100) X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) X(110) X(111) X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119) X(120) X(121) X(122)
#define KV_SHIFT_ALT(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)
// X(N) for both letter numbers of every twin pair (the cells the All walks end one by one).
#define KV_TWIN_CELLS(X) X(7) X(8) X(13) X(21) X(23) X(28) X(86) X(98) X(99) X(100) X(101) X(111)
// X(N) for every GIF decoration (movie1..movie16).
#define KV_DECORATIONS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)

class korvelin : public QMainWindow
{
    Q_OBJECT

public:
    explicit korvelin(QWidget *parent = nullptr);
    ~korvelin() override;

    // Plain member functions (not slots).
    void fillStringList();
    void centerScreen();
    void messages1();

    // --- feedback.cpp: letter feedback by number (the numbered slots wrap these) ---
    void flashLetter(int n);     // keyN: key-press flash of letter N
    void restoreLetter(int n);   // changeColorBackN: letter N back to its normal colours
    void restoreShiftAlt(int k); // changeColorBackASk
    void animateStep(int n);     // labelNAnimate: one step of a bar walk
    // Hands the entry in leUser to the judge of the checked direction, at most once.
    void judgeEntry();
    // Schedules the clearing of the entry just judged (speedtimer ms later). A judge
    // calls this instead of scheduling clearUser() itself, so that a newer entry
    // typed in the meantime is not wiped by the older entry's clear.
    void clearEntryLater();

    // --- Form and windows ---
    Ui_korvelin *ui = nullptr;
    openingWindow *ow = nullptr;
    matchGame *mg = nullptr;
    selfExplore *se = nullptr;
    exploreWorld *etw = nullptr;
    aboutWindow *aw = nullptr;

    // --- Letter list and widget lists (filled once at start) ---
    QStringList sl;
    QList<QPixmap> instructorFrames;
    QList<QLabel *> qlab;        // Alphabet Bar cells, index N-1
    QList<QLabel *> qlab_2;      // key glyphs, index N-1
    QList<QLabel *> qlab_3;      // key legends, index P-1
    QList<QLabel *> qlab_bg;     // key backgrounds, index P-1, then the eight special keys
    QList<QLabel *> img;         // key pictures, same order as qlab_bg
    QList<QLabel *> qlab_shield; // key shields, index P-1

    // --- Letter state ---
    int num = 0;
    // Found-letter flags: isKeyPressed[N] for letter number N (1..122; 123..131 stay false).
    std::array<bool, 132> isKeyPressed{};

    // --- Keyboard input (feedback.cpp) ---
    // Each entry the keyboard writes into leUser gets a new number and is judged at
    // most once: a second Space, or a bare Shift in Strict mode, must not count the
    // same entry again against the next target.
    quint64 entrySeq = 0;
    bool entryJudged = false;
    // The judges the dispatch hands an entry to; tests put recorders here.
    std::function<void()> judgeRandom = [this] { randomMG(); };
    std::function<void()> judgeForward = [this] { forwardMG(); };
    std::function<void()> judgeReverse = [this] { reverseMG(); };

    // --- Match game ---
    bool spaceFlag = false;
    int correctForward = 0;
    int incorrectForward = 0;
    int iscorrect3 = 0;
    int i = 0;
    int iRev = 121;
    int iRan = 0;
    int stopAt = 122;
    int stopRan = 200;
    int speedtimer = 100;
    int coun = 0;
    double timerid = 0.0;
    int timerInstructorPictures = 0;
    int counterInstructorPictures = 0;
    bool flag2 = true;
    bool insFlag = true;

    // --- Bar animations ---
    int timer = 50;
    int timerRandom = 100;
    bool animationFlag = true;

    // --- Style fragments and appearance ---
    // The constructor gives each fragment its value at its own step (values after
    // construction in the comments); they start empty, because the display mode it
    // selects early on paints the key glyphs while the letter colour is still empty.
    QString kpColor;                   // " color: gold;"
    QString kpBackgroundColor;         // "color: black;"
    QString keyColorNormalKorvelin;    // " color: white; "
    QString keyColorNormalEnglish;     // never set by the constructor
    QString bgColorNormal;             // " background-color: black;"
    QString ghBackGroundOn;            // "orange;"
    QString ghColorOn;                 // "green;"
    QString bgGoldHighStyleSheet;      // "background-color: orange;"
    QString ghKeyPressColor;           // " color: black;"
    QString gh_qLabKeyPressColor;      // "background-color: orange; color: black;"
    QString qLabFontSizeOver;          // hover size Normal: " font: 16pt 'arial unicode ms'; "
    QString qLab_2FontSizeOver;        // " font: 17pt 'arial unicode ms'; "
    QString qLab_2Font15SizeOver;      // " font: 15pt 'arial unicode ms'; "
    QString qLab_2Font16SizeOver;      // " font: 16pt 'arial unicode ms'; "
    QString qLab_2ASFontSizeOver;      // " font: 15pt 'arial unicode ms'; "
    QString qLabASFontSizeOverSpecial; // " font: 16pt 'arial unicode ms'; "
    QString whatIsMovie;
    bool swapFlag = false;
    bool dragAndDropFlag = false;

    // --- decorations.cpp, clickdispatch.cpp ---
    // The decoration movie on show (on the keys or behind them), or none. Each placement
    // releases the one before: a movie left on hidden labels would decode for nothing.
    QMovie *decorationMovie = nullptr;
    // What a click on an option label runs; tests put recorders here.
    using OptionAction = void (korvelin::*)();
    std::function<void(OptionAction)> runOption = [this](OptionAction action) { (this->*action)(); };
    // The clock's Off and On labels (plain functions the dispatch runs, not slots).
    void clockOffClicked();
    void clockOnClicked();

    // --- Help panels and guided demo ---
    bool insFlagLeft = true;
    bool insFlagRight = true;
    bool languageFlag = true;
    bool aKeysMapFlag = true;
    bool stopDemoMaddness = false;
    // A cycle of the demo is laid out and its chain goes on (demo.cpp).
    bool demoRunning = false;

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
#define KV_DECL_FEEDBACK(n) void key##n(); void changeColorBack##n(); void label##n##Animate();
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
    void forwardIsKeyPressed();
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
    void reverseIsKeyPressed();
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
#define KV_GAME_TYPES(X)                                                                                     \
    X(forwardVowels, 0) X(forwardConsonants, 1) X(forwardVarious, 2) X(forwardNumberLine, 3) X(forwardAll, 4)  \
    X(reverseVowels, 5) X(reverseConsonants, 6) X(reverseVarious, 7) X(reverseNumberLine, 8) X(reverseAll, 9)  \
    X(randomVowels, 10) X(randomConsonants, 11) X(randomVarious, 12) X(randomNumberLine, 13)                   \
    X(randomAll, 14)
#define KV_DECL_GAME_TYPE(slot, row) void slot();
    KV_GAME_TYPES(KV_DECL_GAME_TYPE)
#undef KV_DECL_GAME_TYPE

public:
    // Game type `row` of the string table (5 × direction + group): selects it and, with
    // the animation on, lays out the walk of its section. The 15 game-type slots wrap it.
    void playGameType(int row);

public slots:

    // --- hover.cpp ---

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
#define KV_SWATCH_GROUPS(X) X(keyNormalColor) X(engKeyColor) X(korvelinKeyColor) X(bgColor) X(kpColor) X(kpBGcolor) X(kboardColor) X(mainColor)
#define KV_FIVE_SWATCHES(S, g) S(g, 1) S(g, 2) S(g, 3) S(g, 4) S(g, 5)
#define KV_DECL_SWATCH(g, n) void g##n##_function();
#define KV_DECL_SWATCHES(g) KV_FIVE_SWATCHES(KV_DECL_SWATCH, g)
    KV_SWATCH_GROUPS(KV_DECL_SWATCHES)
#undef KV_DECL_SWATCHES
#undef KV_DECL_SWATCH
    // Custom colour entries, by closing number: enable slot, closing slot, receiver slot.
#define KV_CUSTOM_ENTRIES(X) X(1, enablekpBGColor, kpBGreciever_function) X(2, enableCustomColor, kpColorReciever_function) X(3, enableCustomBackgroundColor, bgCustomReciever_function) X(4, enableCustomKeyNormalColor, keyNormalCustomReciever_function) X(5, enableEngTextBox, engReciever_function) X(6, enableKorvelinTextBox, korvelinReciever_function) X(7, enablekboard, kboardReciever_function) X(8, enableMain, mainReciever_function)
#define KV_DECL_CUSTOM(k, enable, receive) void enable(); void closeReceivers##k(); void receive();
    KV_CUSTOM_ENTRIES(KV_DECL_CUSTOM)
#undef KV_DECL_CUSTOM

    // --- themes.cpp: the three themes and Reset ---
    void resetAll();
    void theme1();
    void theme2();
    void theme3();

    // --- decorations.cpp: GIF decorations on the keys or behind the keyboard ---
#define KV_DECL_MOVIE(n) void movie##n();
    KV_DECORATIONS(KV_DECL_MOVIE)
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
    void makeConnections(); // wiring.cpp
    // decorations.cpp: places decoration n (1..16) on the keys
    void chooseDecoration(int n);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;  // hover.cpp
    void timerEvent(QTimerEvent *event) override;                // matchgame.cpp
    void mousePressEvent(QMouseEvent *event) override;           // clickdispatch.cpp
    void keyPressEvent(QKeyEvent *event) override;               // feedback.cpp
};
