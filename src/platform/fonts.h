#pragma once

#include <QString>
#include <QStringList>

namespace kv
{

// Maps the font families the forms name (Windows faces this desktop lacks) to
// installed faces, and loads the program's own symbol font. Call once, after
// the application object exists and before any window is built.
void installFonts();

// Resource path of the program's own symbol font, which stands in for
// "Wingdings 3", "Webdings" and "Wingdings" where they are not installed.
extern const char *const kSymbolFontFile;

// Where Debian's fonts-wine keeps its faces; the dialog face is loaded from there.
extern const char *const kDialogFaceDir;
// The package that provides a face for the letters, named when none is installed.
extern const char *const kLettersPackage;
// The line printed at start when no family covers U+0900-U+097F, empty otherwise.
QString lettersFontWarning(const QStringList &familiesWithLetters);
// True for the notice Qt prints when it passes over a face that cannot shape a script
// and falls back to one that can; installFonts keeps it off stderr.
bool isFaceSkippedForScript(const QString &message);
} // namespace kv
