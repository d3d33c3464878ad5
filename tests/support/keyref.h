#pragma once
// The tests' one reference for the keyboard, written out independently of the program's
// letter table and key map: the key tile P (1..47) and layer of every letter, the two
// key codes and the input code of every tile, and the twin pairs. Every other key fact a test needs
// (the letters a tile carries, the key stroke that types a letter) is read from here.
#include "core/letters.h"

#include <QVector>
#include <Qt>
#include <array>
#include <utility>

namespace kvref
{

struct LetterKey {
    int key;    // key tile P
    char layer; // 'N' none, 'S' Shift, 'A' Alt
};

// Letter N at index N-1.
// clang-format off
inline constexpr std::array<LetterKey, 122> kLetterKeys = {{
    {4, 'S'}, {5, 'S'}, {6, 'S'}, {18, 'S'}, {7, 'S'}, {20, 'S'}, {39, 'S'}, {28, 'S'},  // ..8
    {26, 'S'}, {19, 'S'}, {23, 'S'}, {42, 'S'}, {27, 'S'}, {1, 'S'}, {17, 'S'}, {5, 'N'},  // ..16
    {6, 'N'}, {18, 'N'}, {7, 'N'}, {20, 'N'}, {39, 'N'}, {6, 'A'}, {29, 'S'}, {26, 'N'},  // ..24
    {19, 'N'}, {23, 'N'}, {42, 'N'}, {27, 'N'}, {1, 'N'}, {17, 'N'}, {11, 'N'}, {11, 'S'},  // ..32
    {9, 'N'}, {9, 'S'}, {21, 'S'}, {43, 'N'}, {43, 'S'}, {16, 'N'}, {16, 'S'}, {41, 'S'},  // ..40
    {44, 'N'}, {44, 'S'}, {40, 'N'}, {40, 'S'}, {3, 'S'}, {12, 'N'}, {12, 'S'}, {15, 'N'},  // ..48
    {15, 'S'}, {22, 'N'}, {8, 'N'}, {8, 'S'}, {25, 'N'}, {25, 'S'}, {3, 'N'}, {47, 'N'},  // ..56
    {10, 'N'}, {14, 'N'}, {2, 'N'}, {13, 'S'}, {45, 'S'}, {13, 'N'}, {21, 'N'}, {14, 'S'},  // ..64
    {24, 'N'}, {45, 'N'}, {46, 'N'}, {4, 'N'}, {41, 'N'}, {24, 'S'}, {22, 'S'}, {2, 'S'},  // ..72
    {46, 'S'}, {47, 'S'}, {10, 'S'}, {26, 'A'}, {3, 'A'}, {45, 'A'}, {46, 'A'}, {11, 'A'},  // ..80
    {43, 'A'}, {18, 'A'}, {9, 'A'}, {16, 'A'}, {40, 'A'}, {27, 'N'}, {28, 'N'}, {29, 'N'},  // ..88
    {30, 'N'}, {31, 'N'}, {32, 'N'}, {33, 'N'}, {34, 'N'}, {35, 'N'}, {36, 'N'}, {37, 'N'},  // ..96
    {38, 'N'}, {39, 'N'}, {27, 'S'}, {28, 'S'}, {29, 'S'}, {30, 'S'}, {31, 'S'}, {32, 'S'},  // ..104
    {33, 'S'}, {34, 'S'}, {35, 'S'}, {36, 'S'}, {37, 'S'}, {38, 'S'}, {39, 'S'}, {28, 'A'},  // ..112
    {29, 'A'}, {30, 'A'}, {31, 'A'}, {32, 'A'}, {33, 'A'}, {34, 'A'}, {35, 'A'}, {36, 'A'},  // ..120
    {37, 'A'}, {39, 'A'},  // ..122
}};
// clang-format on

// The key codes of tile P at index P-1: without Shift (Alt uses it too) and with Shift.
// clang-format off
inline constexpr std::array<std::pair<int, int>, 47> kTileCodes = {{
    {Qt::Key_A, Qt::Key_A}, // 1
    {Qt::Key_B, Qt::Key_B}, // 2
    {Qt::Key_C, Qt::Key_C}, // 3
    {Qt::Key_D, Qt::Key_D}, // 4
    {Qt::Key_E, Qt::Key_E}, // 5
    {Qt::Key_F, Qt::Key_F}, // 6
    {Qt::Key_G, Qt::Key_G}, // 7
    {Qt::Key_H, Qt::Key_H}, // 8
    {Qt::Key_I, Qt::Key_I}, // 9
    {Qt::Key_J, Qt::Key_J}, // 10
    {Qt::Key_K, Qt::Key_K}, // 11
    {Qt::Key_L, Qt::Key_L}, // 12
    {Qt::Key_M, Qt::Key_M}, // 13
    {Qt::Key_N, Qt::Key_N}, // 14
    {Qt::Key_O, Qt::Key_O}, // 15
    {Qt::Key_P, Qt::Key_P}, // 16
    {Qt::Key_Q, Qt::Key_Q}, // 17
    {Qt::Key_R, Qt::Key_R}, // 18
    {Qt::Key_S, Qt::Key_S}, // 19
    {Qt::Key_T, Qt::Key_T}, // 20
    {Qt::Key_U, Qt::Key_U}, // 21
    {Qt::Key_V, Qt::Key_V}, // 22
    {Qt::Key_W, Qt::Key_W}, // 23
    {Qt::Key_X, Qt::Key_X}, // 24
    {Qt::Key_Y, Qt::Key_Y}, // 25
    {Qt::Key_Z, Qt::Key_Z}, // 26
    {Qt::Key_QuoteLeft, Qt::Key_AsciiTilde}, // 27
    {Qt::Key_1, Qt::Key_Exclam}, // 28
    {Qt::Key_2, Qt::Key_At}, // 29
    {Qt::Key_3, Qt::Key_NumberSign}, // 30
    {Qt::Key_4, Qt::Key_Dollar}, // 31
    {Qt::Key_5, Qt::Key_Percent}, // 32
    {Qt::Key_6, Qt::Key_AsciiCircum}, // 33
    {Qt::Key_7, Qt::Key_Ampersand}, // 34
    {Qt::Key_8, Qt::Key_Asterisk}, // 35
    {Qt::Key_9, Qt::Key_ParenLeft}, // 36
    {Qt::Key_0, Qt::Key_ParenRight}, // 37
    {Qt::Key_Minus, Qt::Key_Underscore}, // 38
    {Qt::Key_Equal, Qt::Key_Plus}, // 39
    {Qt::Key_BracketLeft, Qt::Key_BraceLeft}, // 40
    {Qt::Key_BracketRight, Qt::Key_BraceRight}, // 41
    {Qt::Key_Backslash, Qt::Key_Bar}, // 42
    {Qt::Key_Semicolon, Qt::Key_Colon}, // 43
    {Qt::Key_Apostrophe, Qt::Key_QuoteDbl}, // 44
    {Qt::Key_Comma, Qt::Key_Less}, // 45
    {Qt::Key_Period, Qt::Key_Greater}, // 46
    {Qt::Key_Slash, Qt::Key_Question}, // 47
}};
// clang-format on

// The Linux input code of tile P at index P-1 (A..Z, grave, 1..9, 0, - = [ ] \ ; ' , . /),
// as <linux/input-event-codes.h> numbers them; X adds 8.
inline constexpr std::array<int, 47> kEvdevCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45,
    21, 44, 41, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 26, 27, 43, 39, 40, 51, 52, 53};

// Lower twin, upper twin.
inline constexpr std::array<std::pair<int, int>, 6> kTwins = {
    {{7, 111}, {8, 100}, {13, 99}, {21, 98}, {23, 101}, {28, 86}}};

// The key tile each Shift+Alt letter k (1..9) stands on, index k-1.
inline constexpr std::array<int, 9> kShiftAltKeys = {6, 24, 46, 8, 11, 44, 18, 40, 39};

inline int keyOf(int n)
{
    return kLetterKeys[size_t(n - 1)].key;
}

inline kv::Layer layerOf(int n)
{
    switch (kLetterKeys[size_t(n - 1)].layer) {
    case 'S':
        return kv::Layer::Shift;
    case 'A':
        return kv::Layer::Alt;
    default:
        return kv::Layer::Normal;
    }
}

inline int twinOf(int n)
{
    for (const auto &t : kTwins) {
        if (t.first == n)
            return t.second;
        if (t.second == n)
            return t.first;
    }
    return 0;
}

// Letters whose key is tile P, in letter-number order.
inline QVector<int> lettersOnKey(int p)
{
    QVector<int> out;
    for (int n = 1; n <= int(kLetterKeys.size()); ++n)
        if (keyOf(n) == p)
            out.append(n);
    return out;
}

// The key and the one modifier that type letter N (an upper twin types as its lower twin,
// on the same tile in the same layer).
struct KeyStroke {
    int key;
    Qt::KeyboardModifiers mods;
};

inline KeyStroke keyStroke(int n)
{
    const auto &codes = kTileCodes[size_t(keyOf(n) - 1)];
    switch (layerOf(n)) {
    case kv::Layer::Shift:
        return {codes.second, Qt::ShiftModifier};
    case kv::Layer::Alt:
        return {codes.first, Qt::AltModifier};
    default:
        return {codes.first, Qt::NoModifier};
    }
}

} // namespace kvref
