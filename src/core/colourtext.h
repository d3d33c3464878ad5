#pragma once
#include <QString>

namespace kv
{

// A custom colour is typed text that goes into every sheet later built from its
// fragment, so it must be one colour value as Qt's style sheets read it: a name (known
// or not: Qt drops an unknown one on its own), #hex, rgb()/rgba()/hsv()/hsva()/hsl()/
// hsla() of numbers or percentages in range, or a complete gradient of those, with
// blanks around. Quotes, backslashes, comment marks, unbalanced brackets, control
// characters, ";" and braces are refused, as is a blank text.
bool customColourAccepted(const QString &text);

} // namespace kv
