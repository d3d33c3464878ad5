#pragma once
#include <QString>

namespace kv
{

// Whether a bare word names a colour. Qt's list of names lies in QtGui, above the
// core, so the caller brings it.
using ColourNameCheck = bool (*)(const QString &word);

// A custom colour is typed text that goes into every sheet later built from its
// fragment, so it must be one colour value as Qt's style sheets read it: a name the
// check knows (Qt paints a name it does not know black, without a word), #hex,
// rgb()/rgba()/hsv()/hsva()/hsl()/hsla() of numbers or percentages in range, or a
// complete gradient of those, with blanks around. Quotes, backslashes, comment marks,
// unbalanced brackets, control characters, ";" and braces are refused, as is a blank
// text.
bool customColourAccepted(const QString &text, ColourNameCheck isColourName);

} // namespace kv
