#include "korvelin/hoverfonts.h"

#include "korvelin_numbers.h"

#include <algorithm>
#include <iterator>

namespace kv
{

namespace
{
// The window's style sheet sets these key glyphs smaller than the 17 pt of the others.
#define KV_GLYPH_NUMBER(n) n,
constexpr int kGlyphs15pt[] = {KV_GLYPHS_15PT(KV_GLYPH_NUMBER)};
constexpr int kGlyphs16pt[] = {KV_GLYPHS_16PT(KV_GLYPH_NUMBER)};
#undef KV_GLYPH_NUMBER
} // namespace

GlyphSize glyphSize(int n)
{
    const auto in = [n](const auto &list) {
        return std::find(std::begin(list), std::end(list), n) != std::end(list);
    };
    if (in(kGlyphs15pt))
        return GlyphSize::Small15;
    if (in(kGlyphs16pt))
        return GlyphSize::Medium16;
    return GlyphSize::Regular;
}

} // namespace kv
