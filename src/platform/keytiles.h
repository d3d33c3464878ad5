#pragma once
// A decoration on the keys repaints all the key tiles at each of its frames (about eleven
// a second), and with each tile every label that lies on it: what such a paint costs is
// what the decorations cost a learner. Four helpers cut it, each keeping the window's
// look pixel for pixel; they are set up here, in one place, because each relies on how
// Qt 5.15 paints widgets, not on anything Qt promises:
// - Qt paints a child's background (QWidgetPrivate::paintBackground: the palette's fill,
//   then the style's PE_Widget, which a style sheet draws through its whole machinery)
//   before its paint event, and leaves it out under Qt::WA_NoSystemBackground; the
//   background cache (backgroundcache.h) draws it from the paint event's filter instead.
// - QLabel draws plain text through its style's drawItemText, which the style sheets'
//   style hands to the style beneath it unchanged; the kept layouts (keptlayout.h) lie
//   between, over a style of the kind the label inherited, so that nothing but how the
//   text is laid out changes. A label with a style of its own is left as it is.
// - QLabel stretches a movie's frame anew at every paint; the stretched frame
//   (stretchedframe.h) paints what QLabel::paintEvent paints, from a frame kept stretched.
// - A widget with updates off is left out of its window's painting (its parent's paint
//   covers its area) and takes input as before; the blank shields (blankwidget.h) are
//   judged again at every event that may change their look. Nobody sets their text or
//   pictures, since that tells no event.
// After a change to any of them, or to Qt, compare grabs of the window before and after,
// frame by frame of the decorations, in every placement, display mode, colour and theme
// (HACKING.md, "Painting the keyboard").
#include <QList>

class QLabel;
class QStyle;
class QWidget;

namespace kv
{

// The widgets of the key tiles.
struct KeyTiles {
    QWidget *area = nullptr;      // the parent of every label of the tiles
    QList<QLabel *> pictures;     // one per key, where a decoration on the keys shows
    QList<QLabel *> backgrounds;  // one per key, below its picture
    QList<QLabel *> shields;      // one per key, on top: they take the mouse, draw nothing
    QLabel *backdrop = nullptr;   // the decoration behind the keys, stretched or not
    const QStyle *base = nullptr; // the style the labels inherit beneath the style sheets
};

// From now on the key tiles paint cheaply: every label of area that lies on a picture
// has its background worked out once per look, those that show text (not the pictures,
// backgrounds and shields) draw it from kept layouts over base's kind, the shields are
// left out of the painting while blank, and the backdrop keeps its stretched frame.
void paintKeyTilesCheaply(const KeyTiles &tiles);

} // namespace kv
