#pragma once
// QLabel draws its plain text through QPainter::drawText, which lays the text out and
// shapes it anew at every paint: for the legends and glyphs of the key tiles, repainted
// at every frame of a decoration on the keys, laying out took a quarter of what a frame
// cost. Used through kv::paintKeyTilesCheaply (keytiles.h), which says what it relies on.
class QPointF;
class QStyle;
class QWidget;

namespace kv
{

// From now on widget draws item text (a label's plain text) from a layout kept for each
// text, font, rectangle and alignment, where the kept layout draws the same pixels as
// QPainter::drawText (each new one is checked against it once, and the text is drawn
// by drawText where they differ or where the text needs what drawText alone does:
// mnemonics, tabs, several lines, wrapping, right to left, a disabled look, a scaled
// painter). base is the style widget draws with beneath the style sheets (the one it
// inherits from its window); everything but item text still comes from base's kind:
// frames, polish, metrics. A widget with a style of its own, or whose base's kind
// cannot be made again, is left as it is.
void keepTextLayouts(QWidget *widget, const QStyle *base);

// The style widget's kept layouts lie over (an instance of its base's kind), or null
// where it has none.
const QStyle *keptLayoutBase(const QWidget *widget);

// What the kept layouts did so far (for tests): layouts made and checked against
// drawText, those kept, and texts drawn from a kept layout.
struct KeptLayoutCounts {
    int checked = 0;
    int kept = 0;
    int drawn = 0;
};
KeptLayoutCounts keptLayoutCounts();

// Draws every kept layout made from now on moved by by (for tests: a stand-in for a
// layout that draws otherwise than drawText, which the check must refuse).
void shiftKeptLayouts(QPointF by);

} // namespace kv
