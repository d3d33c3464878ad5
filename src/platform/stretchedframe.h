#pragma once
// QLabel stretches its movie's frame over the label anew at every paint, however little
// of the label the paint covers: a key flash over a decoration stretched behind the
// keyboard scaled the whole picture, up to 640 x 640 to 928 x 298, for one tile. Used
// through kv::paintKeyTilesCheaply (keytiles.h), which says what it relies on.
class QLabel;

namespace kv
{

// From now on label keeps its movie's frame stretched until the movie moves on to the
// next one (or the label's size changes), and paints from it what QLabel would paint.
void keepStretchedFrame(QLabel *label);

} // namespace kv
