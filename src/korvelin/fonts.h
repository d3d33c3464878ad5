#pragma once

namespace kv {
// Maps the font families the forms name (Windows faces this desktop lacks) to
// installed faces, and loads the program's own symbol font. Call once, after
// the application object exists and before any window is built.
void installFonts();
} // namespace kv
