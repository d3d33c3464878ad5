#pragma once
// The main window's state, one small group per subsystem. The window owns one of
// each; a helper is handed the groups it reads or writes, never the whole window.
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>

class QLabel;
class QMovie;
class korvelin;
class openingWindow;
class matchGame;
class selfExplore;
class exploreWorld;
class aboutWindow;

namespace kv
{

// The opening window, and the help windows made at their first opening (null until then).
struct Windows {
    openingWindow *ow = nullptr;
    matchGame *mg = nullptr;
    selfExplore *se = nullptr;
    exploreWorld *etw = nullptr;
    aboutWindow *aw = nullptr;
};

// The letter list and the widget lists, filled once at start.
struct WidgetLists {
    QStringList sl;
    QList<QPixmap> instructorFrames;
    QList<QLabel *> qlab;        // Alphabet Bar cells, index N-1
    QList<QLabel *> qlab_2;      // key glyphs, index N-1
    QList<QLabel *> qlab_3;      // key legends, index P-1
    QList<QLabel *> qlab_bg;     // key backgrounds, index P-1, then the eight special keys
    QList<QLabel *> img;         // key pictures, same order as qlab_bg
    QList<QLabel *> qlab_shield; // key shields, index P-1
    QList<QLabel *> qlabAS_2;    // Shift+Alt glyphs labelASk_2, index k-1
    // The cells that show Shift+Alt letter k, index k-1: labelASk, and for the ninth,
    // whose glyph stands on two keys, a second cell as well.
    QList<QList<QLabel *>> qlabASCells;

    const QList<QLabel *> &shiftAltCells(int k) const { return qlabASCells.at(k - 1); }
    // Every Shift+Alt cell, the ninth letter's second one with them.
    QList<QLabel *> allShiftAltCells() const
    {
        QList<QLabel *> all;
        for (const QList<QLabel *> &cells : qlabASCells)
            all += cells;
        return all;
    }
};

// What the keyboard and the option labels hand on.
struct Input {
    // The index in the letter list of the letter the key handler saw last.
    int num = 0;
    // Each entry the keyboard writes into leUser gets a new number and is judged at
    // most once: a second Space, or a bare Shift in Strict mode, must not count the
    // same entry again against the next target.
    quint64 entrySeq = 0;
    bool entryJudged = false;
};

// The match game.
struct Game {
    // Found-letter flags: isKeyPressed[N] for letter number N (1..122; 123..131 stay false).
    std::array<bool, 132> isKeyPressed{};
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
};

// The bar walks.
struct Walk {
    int timer = 50;
    int timerRandom = 100;
    bool animationFlag = true;
};

// The style fragments every repaint is built from, and the options panel's state.
// The constructor gives each fragment its value at its own step (values after
// construction in the comments); they start empty, because the display mode it
// selects early on paints the key glyphs while the letter colour is still empty.
struct Appearance {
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
    bool dragAndDropFlag = false;
};

// The GIF decorations.
struct Decorations {
    // The decoration movie on show (on the keys or behind them), or none. Each placement
    // releases the one before: a movie left on hidden labels would decode for nothing.
    QMovie *decorationMovie = nullptr;
    // The blank picture behind the keyboard: a movie of the blank GIF that is never
    // started, made with the window and set on imgBack by every placement on the keys.
    QMovie *blankBackdrop = nullptr;
    QString whatIsMovie;
    bool swapFlag = false;
};

// The help panels and the guided demo.
struct Guide {
    bool insFlagLeft = true;
    bool insFlagRight = true;
    bool languageFlag = true;
    bool aKeysMapFlag = true;
    bool stopDemoMaddness = false;
    // A cycle of the demo is laid out and its chain goes on (demo.cpp).
    bool demoRunning = false;
    // Where the form places arrow1..arrow6 (demo.cpp).
    std::array<QPoint, 6> demoArrowPlaces{};
};

} // namespace kv
