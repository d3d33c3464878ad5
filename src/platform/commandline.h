#pragma once
// The tutor's command line is answered before the application object exists: Qt's
// widget application needs a display, and --help or a mistyped option must answer
// without one.
#include <optional>

namespace kv
{

// Answers --help and --version (on stdout) and refuses any other option or argument with
// one line on stderr that names it; returns the exit status then. Returns nothing where
// the tutor is to start: the command line is empty or holds Qt's own options (-display,
// -platform, -style, ...), which the application object reads when it is made.
std::optional<int> answerCommandLine(int argc, char **argv, const char *version);

} // namespace kv
