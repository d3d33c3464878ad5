#pragma once
#include <QString>

namespace kv
{

// The most characters escapedLine gives: a whole address or path is rarely longer, and
// a terminal shows this much in three or four rows.
constexpr int kEscapedLineChars = 240;

// A text the tutor did not write (an address a page or the web helper chose, the name of
// a dropped file) as it may stand in a line on stderr or in a tooltip: every character
// that moves the cursor, starts a terminal's control sequence, or reorders or hides what
// follows is shown as an escape instead (the C0 and C1 controls and DEL, Unicode's
// format characters, the bidirectional ones among them, the line and paragraph
// separators, and halves of surrogate pairs on their own): "\n", "\r", "\t", "\xHH",
// "\uHHHH" or "\UHHHHHHHH" in upper-case hex. Every other character stays as it is, the
// Korvelin letters and the joiners their words use among them, except that a letter
// shows four combining marks at most and the marks past them as escapes (a run of them
// would stack into one glyph taller than the line). A result longer than
// kEscapedLineChars keeps its start and its end, where a file's name is, with an
// ellipsis (U+2026) for what is left out between them, cut between graphemes and not
// inside a conjunct; an escape is never cut.
QString escapedLine(const QString &text);

} // namespace kv
