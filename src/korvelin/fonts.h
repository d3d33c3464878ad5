#pragma once

namespace kv {
// Maps the font families the forms name (Windows faces this desktop lacks) to
// installed faces, and loads the program's own symbol font. Call once, after
// the application object exists and before any window is built.
void installFonts();

// Resource path of the program's own symbol font, which stands in for
// "Wingdings 3", "Webdings" and "Wingdings" where they are not installed.
extern const char *const kSymbolFontFile;
} // namespace kv
