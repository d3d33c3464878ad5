#pragma once
// Qt paints every visible widget that a repaint covers, with a painter and a paint event
// of its own, however little it draws: the 47 key shields, which only take the mouse
// over the keys and draw nothing, were repainted with every key tile, at each frame of a
// decoration on the keys. Used through kv::paintKeyTilesCheaply (keytiles.h), which
// says what it relies on.
class QImage;
class QWidget;

namespace kv
{

// From now on widget is left out of the window's painting while what it paints of its
// own is blank: worked out again whenever its look may change (style sheet, palette,
// font, size, state). It takes input as before.
void skipWhileBlank(QWidget *widget);

// Whether every pixel of an ARGB32 picture is fully transparent.
bool isBlankPicture(const QImage &picture);

} // namespace kv
