#pragma once
// The physical key behind a key press. The tutor teaches key positions on the US
// grid, so a press is read as the US key at the position pressed, whatever layout
// the desktop has active.
#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;

namespace kv
{

// Qt key code the US layout gives for the key with X keycode `keycode` (evdev code + 8),
// with or without Shift; 0 when the keycode is none of the 47 character keys or Space.
int usKeyForKeycode(quint32 keycode, bool shift);

// A key press as the key map reads it.
struct UsKeyPress {
    int code;
    Qt::KeyboardModifiers mods;
};

// AltGr (Qt's AltGr or the ISO level-3 shift) is the Alt the key map means.
Qt::KeyboardModifiers keyMapModifiers(Qt::KeyboardModifiers mods);
// The US key at the position pressed where the event names it by X keycode, the event's
// own key code where it does not (keycode 0, or a key outside the grid).
UsKeyPress usKeyPress(int key, Qt::KeyboardModifiers mods, quint32 keycode);
// True where the window system's native scan codes are X keycodes.
bool scanCodesAreXKeycodes(const QString &platformName);
// usKeyPress for an event of this application's window system.
UsKeyPress usKeyPress(const QKeyEvent &event);

// Keeps the repeats of a held key from the window's key handler: a held key is one
// entry, however long it is held.
void dropKeyRepeats(QWidget *window);

} // namespace kv
