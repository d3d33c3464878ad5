#pragma once
class QWidget;

namespace kv
{

// Keeps the keyboard with the window's key handler: when the widget that holds the
// window's focus is hidden or disabled, itself or with a panel around it, the focus
// leaves it and key presses reach the window again.
void guardFocus(QWidget *window);

// Gives the keyboard back to the shown window when helper (a help window) hides or
// closes: the window comes to the front and takes the focus, so the next key reaches its
// key handler, not a window left behind it.
void focusBackOnHide(QWidget *helper, QWidget *window);

} // namespace kv
