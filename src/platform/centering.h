#pragma once
// Every window of the tutor places itself the same way: its frame centred on the
// usable area of the primary screen (task bars and docks excluded), and never partly
// off that area where it fits, nor with its title bar off it where it does not.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace kv
{

// Top-left corner of a frame of the given size centred on area. Both centres use
// the inclusive right and bottom edges and halve with truncation toward zero, so an
// area at negative coordinates centres on -640 for (-1280, 0, 1280 x 994), not -641.
QPoint centeredTopLeft(const QSize &frame, const QRect &area);

// Top-left corner of a frame of the given size, first put at topLeft, moved the least
// that keeps it wholly on area; a frame larger than area keeps its top-left corner, and
// so its title bar and the start of the window's top row, on area.
QPoint keptOnArea(const QPoint &topLeft, const QSize &frame, const QRect &area);

// Moves a top-level window so that its frame is centred on the primary screen's
// available geometry and lies on it. Before the window manager has framed the window,
// the frame it was found to draw (kv::expectedFrame) stands for the window's own. The
// window keeps its size.
void centerOnScreen(QWidget *window);

// Shows the window where it was, restored if minimised, on top of the others and with
// the keyboard focus: whatever the learner asked for is what comes into view.
void bringToFront(QWidget *window);
// Asks the window manager to give the window the keyboard focus, also where Qt counts
// the window active already because a window of its family has the focus.
void requestFocus(QWidget *window);

} // namespace kv
