#pragma once
// Qt repolishes a widget on every setStyleSheet, even when the text is the one it
// already has: the sheet is parsed again, matched against the window's 394 rules and
// its palette and font reset, some 40 µs a label. The bulk repaints (display mode, the
// reset at game start) set hundreds of sheets most of which already stand; this skips
// those. What the widget shows is the same either way: nothing in the program sets a
// palette or font on these widgets behind their sheets.
#include <QString>
#include <QWidget>

namespace kv
{

inline void setSheet(QWidget *w, const QString &sheet)
{
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}

} // namespace kv
