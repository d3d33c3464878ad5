#pragma once
// Widget names for the golden highlight tests, from the tests' own key reference
// (keyref.h) rather than the program's letter table.
#include "keyref.h"

#include <QString>

namespace goldref
{

using kvref::keyOf;
using kvref::twinOf;

inline bool isUpperTwin(int n)
{
    return twinOf(n) != 0 && twinOf(n) < n;
}
inline bool isLowerTwin(int n)
{
    return twinOf(n) > n;
}
// The key glyph label a letter shows on the keyboard.
inline int glyphOf(int n)
{
    return isUpperTwin(n) ? twinOf(n) : n;
}

inline QString cell(int n)
{
    return QStringLiteral("label%1").arg(n);
}
inline QString glyph(int n)
{
    return QStringLiteral("label%1_2").arg(glyphOf(n));
}
inline QString legend(int p)
{
    return QStringLiteral("label%1_3").arg(p);
}
inline QString background(int p)
{
    return QStringLiteral("bg%1").arg(p);
}

} // namespace goldref
