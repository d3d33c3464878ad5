#pragma once
// The captions the program's letter table gives a letter's Alphabet Bar cell, its glyph
// label and a key's legend, as the widgets hold them: what the checks of the form's
// captions compare against.
#include "core/letters.h"

#include <QString>

namespace kvtest
{

inline QString cellText(int n)
{
    return QString::fromUtf16(kv::letter(n).cell);
}
inline QString glyphText(int n)
{
    return QString::fromUtf16(kv::letter(n).glyph);
}
// Key tile P, 1..47.
inline QString keyLegendText(int p)
{
    return QString::fromUtf16(kv::kKeyLegends[size_t(p - 1)]);
}

} // namespace kvtest
