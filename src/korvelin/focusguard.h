#pragma once
class QWidget;

namespace kv
{

// Keeps the keyboard with the window's key handler: when the widget that holds the
// window's focus is hidden or disabled, itself or with a panel around it, the focus
// leaves it and key presses reach the window again.
void guardFocus(QWidget *window);

} // namespace kv
