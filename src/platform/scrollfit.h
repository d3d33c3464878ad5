#pragma once
// A window larger than the screen's usable area (a small laptop screen, a panel taking
// rows) cannot shrink: Qt 5 paints widgets unscaled. It takes the usable area instead and
// its content scrolls, so every control stays within reach of the mouse. A window that
// fits stays exactly as it is, without a scroll area.
#include <QMargins>
#include <QRect>
#include <QSize>

class QMainWindow;

namespace kv
{

// The size of a window whose content is `content` pixels, with the frame the window
// manager draws, on `area`: the content's own size where it fits; else as much of the
// area as the content and the scroll bars it then needs (each `bar` pixels thick) take.
QSize scrolledSize(const QSize &content, const QMargins &frame, const QSize &area, int bar);

// Puts the window's central widget, of `content` pixels, into a scroll area where the
// window with its frame does not fit `area`, and takes it out again where it does; the
// window's fixed size follows. The scroll area takes no focus: keys reach the window
// as before.
void scrollWhereTooLarge(QMainWindow *window, const QSize &content, const QMargins &frame, const QRect &area);

// The same on the primary screen's usable area with the frame the window manager draws.
// Virtual screens nobody sees (offscreen, minimal) keep every window as it is.
void scrollWhereTooLarge(QMainWindow *window, const QSize &content);

} // namespace kv
