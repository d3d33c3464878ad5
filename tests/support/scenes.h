#pragma once
// Scenes a learner cannot reach quickly, set on the tutor window by name. Each sets
// what a learner's path would leave behind, through the window's own routines where
// it has them; tests write no state of their own (access.h reads it).
#include <QList>
#include <QPixmap>
#include <QString>

class korvelin;

namespace kvtest
{

enum class Order { Forward, Reverse, Random };

class Scene
{
public:
    // --- The game ---
    // The game in the given order as after `reached` correct entries in a row: its
    // position, target and score, the found letters left as they are. The position
    // follows the checked group (a random game's target stays where its draw left it);
    // the end is not played, so `reached` may stand at or past it.
    static void gameAdvancedTo(korvelin &w, Order order, int reached);
    // The game clock showing `seconds`.
    static void clockAt(korvelin &w, int seconds);
    // `n` correct entries in a row.
    static void streak(korvelin &w, int n);
    // The instructor pictures the clock cycles through.
    static void instructorFrames(korvelin &w, const QList<QPixmap> &frames);
    // No game played yet and no cycle of the guided demo laid out: the demo not ended
    // for good by a first game, as when the tutor has just opened.
    static void noGameYet(korvelin &w);
    // The closing lines in English (as the tutor always shows them) or in the
    // translation the string table holds beside them.
    static void englishTexts(korvelin &w, bool english);

    // --- The board ---
    // Exactly these letters (numbers 1..122) found, every other one not.
    static void lettersFound(korvelin &w, const QList<int> &letters);
    static void noLetterFound(korvelin &w);
    // The key handler's last letter: index `index` of the letter list.
    static void lastLetterSeen(korvelin &w, int index);
    // The colour fragments every repaint is built from, then repainted as the options
    // panel repaints.
    struct Colours {
        QString korvelin;
        QString english;
        QString background;
        QString press;
        QString pressBackground;
    };
    static void paintedWith(korvelin &w, const Colours &colours);
    // The same fragments chosen with nothing repainted yet: what the next repaint, of
    // whatever the test is about, builds its sheets from.
    static void fragmentsChosen(korvelin &w, const Colours &colours);
};

} // namespace kvtest
