#pragma once
// Before every paint of a widget Qt draws its style-sheet background anew, through the
// whole style-sheet machinery, even where the background is transparent, as most
// labels' are: a rounded rectangle filled with nothing. The key tiles are repainted,
// label by label, at every frame of a decoration on the keys; their backgrounds were a
// third of what such a frame cost. Used through kv::paintKeyTilesCheaply (keytiles.h),
// which says what it relies on.
class QWidget;

namespace kv
{

// From now on widget's background (what Qt draws before each paint: the palette's fill
// where the widget fills its background, then the style's) is worked out once for each
// look the widget takes (style sheet, size, palette, state): left out where it draws
// nothing, copied from a picture of it where it is one fill (a shape filled with one
// brush, without an outline: drawn over nothing and copied, it gives the same pixels as
// drawn in place), drawn as Qt would draw it otherwise. The widget looks the same.
void cacheBackground(QWidget *widget);

} // namespace kv
