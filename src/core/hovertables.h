#pragma once
// What the hover lights and restores beyond the letter table: the order in which leaving
// a key tile restores its letters and the Alt and Shift layer labels go through theirs
// (the letters themselves are the letter table's).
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

} // namespace kv
