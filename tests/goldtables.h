#pragma once
// Widget names for the golden highlight tests, from the tests' own key reference
// (keyref.h) rather than the program's letter table.
#include "keyref.h"
#include "testsupport.h"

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

using kvtest::background;
using kvtest::cell;
using kvtest::legend;
// The glyph label that shows letter n (a twin's, for the upper twin).
inline QString glyph(int n)
{
    return kvtest::glyph(glyphOf(n));
}

} // namespace goldref
