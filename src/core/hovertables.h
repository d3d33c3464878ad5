#pragma once
// What the hover lights and restores beyond the letter table: the order in which leaving
// a key tile restores its letters and the letters of the Alt and Shift layer labels.
#include <array>
#include <cstddef>

namespace kv
{

// A restore entry: a letter number N (1..122), or a Shift+Alt letter k written as -k.
constexpr int shiftAltRestore(int k)
{
    return -k;
}

// The restores leaving a key tile runs, in order, 0-terminated; each of the tile's
// letters once (the letter table's lettersOnKey and shiftAltOnKey).
using KeyRestores = std::array<int, 7>;

// Key tiles P = 1..47, index P-1.
extern const std::array<KeyRestores, 47> kKeyLeaveRestores;
inline const KeyRestores &keyLeaveRestores(int p)
{
    return kKeyLeaveRestores[std::size_t(p - 1)];
}

// The letters the Alt and Shift labels light, in the order they are lit and restored.
extern const std::array<int, 22> kAltLayerLetters;
extern const std::array<int, 51> kShiftLayerLetters;

} // namespace kv
