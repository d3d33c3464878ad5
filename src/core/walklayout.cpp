/*
 * Works out the bar walks as lists of timed steps and runs none of them. walkLayout sends the
 * Random direction to randomWalk, which plays one of the fixed orders below, and the other
 * directions to straightWalk, which counts through the group's letter range. Both place step k at
 * k times interval and end with HideShields.
 */
#include "core/walklayout.h"

namespace kv
{

namespace
{

// The scrambled orders the random walks play, the same at every click. Some letters
// stand twice and some not at all; 0 is a step in which no cell lights.
// clang-format off
const RandomWalkOrder kRandomVowels{
    {26, 6, 10, 24, 2, 9, 17, 8, 21, 4, 16, 14, 29, 11, 1, 20, 5, 30, 23, 3, 18, 12, 22, 19, 25, 13, 28, 7,
     15, 27},
    31};
const RandomWalkOrder kRandomConsonants{
    {38, 34, 39, 60, 35, 62, 42, 32, 37, 47, 55, 50, 58, 44, 53, 64, 45, 63, 33, 41, 46, 31, 51, 52, 61, 48,
     49, 54, 56, 57, 43, 59, 36, 40},
    35};
const RandomWalkOrder kRandomVarious{
    {76, 68, 83, 80, 66, 79, 85, 71, 65, 69, 84, 82, 77, 67, 72, 81, 70, 78, 74, 73, 75},
    23};
// endStep must be at least the number of steps plus one, or the shields go before the last
// restore: these 39 steps end with a restore at step 40.
const RandomWalkOrder kRandomNumberLine{
    {111, 94, 104, 0, 120, 115, 0, 106, 100, 113, 97, 118, 102, 119, 0, 0, 99, 101, 109, 110, 107, 95, 98, 112,
     0, 0, 121, 96, 108, 105, 103, 86, 96, 91, 92, 87, 90, 89, 88},
    41};
const RandomWalkOrder kRandomAll{
    {70, 23, 108, 51, 29, 121, 38, 55, 53, 25, 6, 14, 109, 0, 104, 54, 71, 42, 0, 0, 1, 3, 5, 17, 30, 74, 22,
     86, 115, 112, 0, 101, 58, 67, 85, 21, 119, 110, 0, 0, 47, 59, 77, 80, 48, 72, 65, 44, 103, 31, 46, 2, 106,
     34, 10, 60, 7, 96, 4, 95, 97, 94, 98, 102, 99, 105, 111, 113, 114, 116, 35, 28, 9, 37, 12, 11, 26, 78, 73,
     81, 57, 13, 27, 76, 18, 45, 99, 107, 120, 116, 63, 107, 69, 66, 122, 24, 50, 100, 118, 68, 43, 49, 0, 64,
     84, 33, 56, 15, 82, 79, 83, 32, 36, 52, 40, 39, 19, 20, 61, 16, 62, 41},
    124};
// clang-format on

} // namespace

WalkLayout straightWalk(WalkDirection d, GameGroup g, int interval)
{
    const LetterRange range = gameGroupRange(g);
    const int n = range.size();
    // k counts from 1: over a range of 5 to 8, k = 1 gives 8 in reverse and 5 otherwise.
    const auto letterAt = [&](int k) {
        return d == WalkDirection::Reverse ? range.last - k + 1 : range.first + k - 1;
    };
    WalkLayout layout;
    layout.reserve(2 * n + 1);
    for (int k = 1; k <= n; ++k)
        layout.append({k * interval, {WalkStep::Light, letterAt(k)}});
    // With n = 3 and interval 100, the letters light at 100 to 300, return at 400 to 600, and the
    // shields go at 700.
    for (int k = 1; k <= n; ++k) {
        const int l = letterAt(k);
        // Restore would also clear the other twin cell, before that cell's own turn.
        const bool alone = g == GameGroup::All && letter(l).twin != 0;
        layout.append({(n + k) * interval, {alone ? WalkStep::RestoreCellAlone : WalkStep::Restore, l}});
    }
    layout.append({(2 * n + 1) * interval, {WalkStep::HideShields, 0}});
    return layout;
}

const RandomWalkOrder &randomWalkOrder(GameGroup g)
{
    switch (g) {
    case GameGroup::Vowels:
        return kRandomVowels;
    case GameGroup::Consonants:
        return kRandomConsonants;
    case GameGroup::Various:
        return kRandomVarious;
    case GameGroup::NumberLine:
        return kRandomNumberLine;
    // All shares the return after the switch, so a value outside the enum gets an order too.
    case GameGroup::All:
        break;
    }
    return kRandomAll;
}

WalkLayout randomWalk(GameGroup g, int interval)
{
    const RandomWalkOrder &order = randomWalkOrder(g);
    WalkLayout layout;
    for (int k = 1; k <= order.steps.size(); ++k) {
        const int l = order.steps.at(k - 1);
        if (l == 0)
            continue;
        layout.append({k * interval, {WalkStep::Light, l}});
        layout.append({(k + 1) * interval, {WalkStep::Restore, l}});
    }
    layout.append({order.endStep * interval, {WalkStep::HideShields, 0}});
    return layout;
}

WalkLayout walkLayout(WalkDirection d, GameGroup g, int interval)
{
    return d == WalkDirection::Random ? randomWalk(g, interval) : straightWalk(d, g, interval);
}

} // namespace kv
