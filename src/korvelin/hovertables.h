#pragma once
// What the hover lights: the letters of each key tile with the order in which leaving
// the tile restores them, the letters of the Alt and Shift layer labels, and the key
// glyphs that rest at a size of their own.
#include <array>
#include <cstddef>

namespace kv
{

// A restore entry: a letter number N (1..122), or a Shift+Alt letter k written as -k.
constexpr int shiftAltRestore(int k)
{
    return -k;
}

struct HoverKey {
    // Letter numbers by layer, 0 for none; a twin pair lower number first.
    std::array<int, 2> normal;
    std::array<int, 2> shift;
    int alt;
    int shiftAlt; // Shift+Alt letter k (1..9), 0 for none
    // The restores that leaving the tile runs, in order, 0-terminated.
    std::array<int, 7> restores;
};

// Key tiles P = 1..47, index P-1.
extern const std::array<HoverKey, 47> kHoverKeys;
inline const HoverKey &hoverKey(int p)
{
    return kHoverKeys[std::size_t(p - 1)];
}

// The letters the Alt and Shift labels light, in the order they are lit and restored.
extern const std::array<int, 22> kAltLayerLetters;
extern const std::array<int, 51> kShiftLayerLetters;

// The size class of a key glyph at rest, which its hover font keeps.
enum class GlyphSize { Regular, Small15, Medium16 };
GlyphSize glyphSize(int n);

// Of each twin pair only 7/111 has a cell that takes the wider hover font while it is
// the hovered one.
inline bool hasSpecialHoverFont(int n)
{
    return n == 7 || n == 111;
}

} // namespace kv
