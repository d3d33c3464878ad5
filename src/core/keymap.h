#pragma once
// The key map: which letter a key types in a modifier state, and which letters each
// key of the on-screen keyboard carries. Pure rules over the letter table.
#include "core/letters.h"

#include <QVector>
#include <Qt>

namespace kv
{

// Letter number typed by Qt key code `code` with modifiers `mods`, 0 for none.
int letterForKey(int code, Qt::KeyboardModifiers mods);

// Letters (1..122) whose key is P, in letter-number order; with a layer, only those
// the key types in that layer. Twin pairs both appear.
QVector<int> lettersOnKey(int p);
QVector<int> lettersOnKey(int p, Layer layer);
// The key glyph labels (labelN_2, by N) key P shows: one per letter on the key, an upper
// twin's through its lower twin's (glyphOwner), in letter-number order.
QVector<int> glyphsOnKey(int p);
// Shift+Alt letters (1..9) whose glyph stands on key P.
QVector<int> shiftAltOnKey(int p);
// Letters of one layer, in letter-number order.
QVector<int> lettersInLayer(Layer layer);

} // namespace kv
