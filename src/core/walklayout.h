#pragma once
// The bar walks of the game-type buttons as plain data: which step runs when. A walk
// is laid out whole when its button is clicked and nothing cancels it, so its layout
// is a pure function of the game type and the step interval.
#include "core/groups.h"

#include <QVector>

namespace kv
{

// Indexes follow the string table: row = 5 × direction + group.
enum class WalkDirection { Forward, Reverse, Random };
struct WalkStep {
    enum Kind {
        Light,            // labelNAnimate: the cell turns blue
        Restore,          // changeColorBackN: the letter restore (both cells of a twin, the key tile)
        RestoreCellAlone, // animateChangeColorBackN: one twin cell white, nothing else
        HideShields,      // the walk's last step
    };
    Kind kind;
    int letter; // 0 for HideShields
};

struct WalkShot {
    int ms; // from the click
    WalkStep step;
};

// Shots in the order they are to be scheduled: by time, and where two fall due
// together the restore of the earlier step before the lighting of the next (and the
// last restore before the shields go), so that laying them out in this order keeps
// at most one cell of a random walk blue.
using WalkLayout = QVector<WalkShot>;

// A forward or reverse walk: the group's letters light one per interval, then return
// one per interval in the same order, then the shields go. The All walks end the twin
// cells one by one with RestoreCellAlone.
WalkLayout straightWalk(WalkDirection d, GameGroup g, int interval);

// A random walk's fixed order: one letter per step, 0 for a step that lights nothing.
struct RandomWalkOrder {
    QVector<int> steps;
    int endStep; // the step at which the shields go: not derivable from the order
};
const RandomWalkOrder &randomWalkOrder(GameGroup g);

// A random walk: each letter of the order lights at its step and is restored one
// interval later, as the next one lights.
WalkLayout randomWalk(GameGroup g, int interval);

WalkLayout walkLayout(WalkDirection d, GameGroup g, int interval);

} // namespace kv
