#pragma once

#include <QString>
#include <QStringList>

namespace kv {
// The forms are laid out in pixels for fonts at 96 DPI. Where the desktop asks for more
// (a high-DPI screen, larger text), the fonts stay at 96 logical DPI and Qt scales the
// whole window by the screen's factor, 1.25 included. Call before the application
// object exists.
void scaleWithScreen();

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
} // namespace kv
