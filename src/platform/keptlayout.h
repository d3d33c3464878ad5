#pragma once
// QLabel draws its plain text through QPainter::drawText, which lays the text out and
// shapes it anew at every paint: for the legends and glyphs of the key tiles, repainted
// at every frame of a decoration on the keys, laying out took a quarter of what a frame
// cost.
class QWidget;

namespace kv
{

// From now on widget's style draws item text (a label's plain text) from a layout kept
// for each text, font, rectangle and alignment, where the kept layout draws the same
// pixels as QPainter::drawText (each new one is checked against it once, and the text
// is drawn by drawText where they differ or where the text needs what drawText alone
// does: mnemonics, tabs, several lines, wrapping, right to left, a disabled look, a
// scaled painter). A widget with a style of its own is left as it is. The style lies
// over one of the application's kind, made at the first call: for widgets whose text
// that kind draws as the style they would have had does.
void keepTextLayouts(QWidget *widget);

// How many layouts have been made and checked so far, kept or not (for tests).
int keptLayoutsMade();

} // namespace kv
