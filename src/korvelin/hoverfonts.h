#pragma once
// The hover fonts that depend on how the form sets a key glyph at rest.

namespace kv
{

// The size class of a key glyph at rest, which its hover font keeps.
enum class GlyphSize { Regular, Small15, Medium16 };
GlyphSize glyphSize(int n);

// Of each twin pair only 7/111 has a cell that takes the wider hover font while it is
// the hovered one.
inline bool hasSpecialHoverFont(int n)
{
    return n == 7 || n == 111;
}

} // namespace kv
