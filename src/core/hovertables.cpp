#include "core/hovertables.h"

namespace kv
{

namespace
{
constexpr int AS(int k)
{
    return shiftAltRestore(k);
}
} // namespace

// Leaving a tile restores the Shift+Alt letter first, then the Alt, Shift and Normal
// letters, the twin pairs in an order of their own. Every restore ends with the golden
// highlight, so the last one decides what stays lit. Which letters a tile carries is
// the letter table's; only this order is written here.
// clang-format off
const std::array<KeyRestores, 47> kKeyLeaveRestores{{
    {14, 29},                     //  1 A
    {72, 59},                     //  2 B
    {77, 45, 55},                 //  3 C
    {1, 68},                      //  4 D
    {2, 16},                      //  5 E
    {AS(1), 22, 3, 17},           //  6 F
    {5, 19},                      //  7 G
    {AS(4), 52, 51},              //  8 H
    {83, 34, 33},                 //  9 I
    {75, 57},                     // 10 J
    {AS(5), 80, 32, 31},          // 11 K
    {47, 46},                     // 12 L
    {60, 62},                     // 13 M
    {64, 58},                     // 14 N
    {49, 48},                     // 15 O
    {84, 39, 38},                 // 16 P
    {15, 30},                     // 17 Q
    {AS(7), 82, 4, 18},           // 18 R
    {10, 25},                     // 19 S
    {6, 20},                      // 20 T
    {35, 63},                     // 21 U
    {71, 50},                     // 22 V
    {11, 26},                     // 23 W
    {AS(2), 70, 65},              // 24 X
    {54, 53},                     // 25 Y
    {76, 9, 24},                  // 26 Z
    {99, 86, 13, 28},             // 27 grave accent
    {112, 100, 87, 8},            // 28 1
    {113, 101, 88, 23},           // 29 2
    {114, 102, 89},               // 30 3
    {115, 103, 90},               // 31 4
    {116, 104, 91},               // 32 5
    {117, 105, 92},               // 33 6
    {118, 106, 93},               // 34 7
    {119, 107, 94},               // 35 8
    {120, 108, 95},               // 36 9
    {121, 109, 96},               // 37 0
    {110, 97},                    // 38 minus
    {AS(9), 122, 111, 98, 21, 7}, // 39 equals
    {AS(8), 85, 44, 43},          // 40 left bracket
    {40, 69},                     // 41 right bracket
    {12, 27},                     // 42 backslash
    {81, 37, 36},                 // 43 semicolon
    {AS(6), 42, 41},              // 44 apostrophe
    {78, 61, 66},                 // 45 comma
    {AS(3), 79, 73, 67},          // 46 period
    {74, 56},                     // 47 slash
}};

const std::array<int, 22> kAltLayerLetters{
    22, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, // F, the digits 1..0, =
    76, 77, 78, 79, 80, 81, 82, 83, 84, 85};

const std::array<int, 51> kShiftLayerLetters{
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23,
    99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
    70, 71, 72, 73, 74, 75,
    32, 34, 35, 37, 39, 40, 42, 44, 45, 47, 49, 52, 54, 60, 61, 64};
// clang-format on

} // namespace kv
