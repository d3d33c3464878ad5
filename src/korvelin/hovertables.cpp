#include "hovertables.h"

#include "korvelin_numbers.h"

#include <algorithm>
#include <iterator>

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
// highlight, so the last one decides what stays lit.
// clang-format off
const std::array<HoverKey, 47> kHoverKeys{{
    //  Normal       Shift       Alt  S+A  restores on leaving
    {{ 29,   0}, { 14,   0},   0, 0, {14, 29}}, //  1 A
    {{ 59,   0}, { 72,   0},   0, 0, {72, 59}}, //  2 B
    {{ 55,   0}, { 45,   0},  77, 0, {77, 45, 55}}, //  3 C
    {{ 68,   0}, {  1,   0},   0, 0, {1, 68}}, //  4 D
    {{ 16,   0}, {  2,   0},   0, 0, {2, 16}}, //  5 E
    {{ 17,   0}, {  3,   0},  22, 1, {AS(1), 22, 3, 17}}, //  6 F
    {{ 19,   0}, {  5,   0},   0, 0, {5, 19}}, //  7 G
    {{ 51,   0}, { 52,   0},   0, 4, {AS(4), 52, 51}}, //  8 H
    {{ 33,   0}, { 34,   0},  83, 0, {83, 34, 33}}, //  9 I
    {{ 57,   0}, { 75,   0},   0, 0, {75, 57}}, // 10 J
    {{ 31,   0}, { 32,   0},  80, 5, {AS(5), 80, 32, 31}}, // 11 K
    {{ 46,   0}, { 47,   0},   0, 0, {47, 46}}, // 12 L
    {{ 62,   0}, { 60,   0},   0, 0, {60, 62}}, // 13 M
    {{ 58,   0}, { 64,   0},   0, 0, {64, 58}}, // 14 N
    {{ 48,   0}, { 49,   0},   0, 0, {49, 48}}, // 15 O
    {{ 38,   0}, { 39,   0},  84, 0, {84, 39, 38}}, // 16 P
    {{ 30,   0}, { 15,   0},   0, 0, {15, 30}}, // 17 Q
    {{ 18,   0}, {  4,   0},  82, 7, {AS(7), 82, 4, 18}}, // 18 R
    {{ 25,   0}, { 10,   0},   0, 0, {10, 25}}, // 19 S
    {{ 20,   0}, {  6,   0},   0, 0, {6, 20}}, // 20 T
    {{ 63,   0}, { 35,   0},   0, 0, {35, 63}}, // 21 U
    {{ 50,   0}, { 71,   0},   0, 0, {71, 50}}, // 22 V
    {{ 26,   0}, { 11,   0},   0, 0, {11, 26}}, // 23 W
    {{ 65,   0}, { 70,   0},   0, 2, {AS(2), 70, 65}}, // 24 X
    {{ 53,   0}, { 54,   0},   0, 0, {54, 53}}, // 25 Y
    {{ 24,   0}, {  9,   0},  76, 0, {76, 9, 24}}, // 26 Z
    {{ 28,  86}, { 13,  99},   0, 0, {99, 86, 13, 28}}, // 27 grave accent
    {{ 87,   0}, {  8, 100}, 112, 0, {112, 100, 87, 8}}, // 28 1
    {{ 88,   0}, { 23, 101}, 113, 0, {113, 101, 88, 23}}, // 29 2
    {{ 89,   0}, {102,   0}, 114, 0, {114, 102, 89}}, // 30 3
    {{ 90,   0}, {103,   0}, 115, 0, {115, 103, 90}}, // 31 4
    {{ 91,   0}, {104,   0}, 116, 0, {116, 104, 91}}, // 32 5
    {{ 92,   0}, {105,   0}, 117, 0, {117, 105, 92}}, // 33 6
    {{ 93,   0}, {106,   0}, 118, 0, {118, 106, 93}}, // 34 7
    {{ 94,   0}, {107,   0}, 119, 0, {119, 107, 94}}, // 35 8
    {{ 95,   0}, {108,   0}, 120, 0, {120, 108, 95}}, // 36 9
    {{ 96,   0}, {109,   0}, 121, 0, {121, 109, 96}}, // 37 0
    {{ 97,   0}, {110,   0},   0, 0, {110, 97}}, // 38 minus
    {{ 21,  98}, {  7, 111}, 122, 9, {AS(9), 122, 111, 98, 21, 7}}, // 39 equals
    {{ 43,   0}, { 44,   0},  85, 8, {AS(8), 85, 44, 43}}, // 40 left bracket
    {{ 69,   0}, { 40,   0},   0, 0, {40, 69}}, // 41 right bracket
    {{ 27,   0}, { 12,   0},   0, 0, {12, 27}}, // 42 backslash
    {{ 36,   0}, { 37,   0},  81, 0, {81, 37, 36}}, // 43 semicolon
    {{ 41,   0}, { 42,   0},   0, 6, {AS(6), 42, 41}}, // 44 apostrophe
    {{ 66,   0}, { 61,   0},  78, 0, {78, 61, 66}}, // 45 comma
    {{ 67,   0}, { 73,   0},  79, 3, {AS(3), 79, 73, 67}}, // 46 period
    {{ 56,   0}, { 74,   0},   0, 0, {74, 56}}, // 47 slash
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

namespace
{
// The window's style sheet sets these key glyphs smaller than the 17 pt of the others.
#define KV_GLYPH_NUMBER(n) n,
constexpr int kGlyphs15pt[] = {KV_GLYPHS_15PT(KV_GLYPH_NUMBER)};
constexpr int kGlyphs16pt[] = {KV_GLYPHS_16PT(KV_GLYPH_NUMBER)};
#undef KV_GLYPH_NUMBER
} // namespace

GlyphSize glyphSize(int n)
{
    const auto in = [n](const auto &list) {
        return std::find(std::begin(list), std::end(list), n) != std::end(list);
    };
    if (in(kGlyphs15pt))
        return GlyphSize::Small15;
    if (in(kGlyphs16pt))
        return GlyphSize::Medium16;
    return GlyphSize::Regular;
}

} // namespace kv
