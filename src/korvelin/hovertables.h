#pragma once
// What the hover lights and restores beyond the letter table: the order in which leaving
// a key tile restores its letters and the Alt and Shift layer labels go through theirs
// (the letters themselves are the letter table's), and the key glyphs that rest at a
// size of their own.
#include <QVector>

namespace kv
{

// A restore entry: a letter number N (1..122), or a Shift+Alt letter k written as -k.
constexpr int shiftAltRestore(int k)
{
    return -k;
}

// The restores leaving key tile P (1..47) runs, in order: each of the tile's letters
// once (the letter table's lettersOnKey and shiftAltOnKey).
QVector<int> keyLeaveRestores(int p);

// The letters the Alt and Shift labels light, in the order they are lit and restored.
QVector<int> altLayerLetters();
QVector<int> shiftLayerLetters();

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
