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

// The grey of a found letter's cell as the games paint it; the two blanks after the
// colon are the program's own. Only the background: the cell's rule in the window sheet
// gives the text colour.
const QString kFoundGrey = QStringLiteral("background-color:  rgb(115, 115, 115) ");
// The grey the end of a game leaves on the final letter's cell, before the text colour;
// the number line's forward game ends with the tight form.
const QString kFoundGreyEnd = QStringLiteral("background-color:  rgb(115, 115, 115); ");
const QString kFoundGreyTight = QStringLiteral("background-color:  rgb(115, 115, 115);");

inline void setSheet(QWidget *w, const QString &sheet)
{
    if (w->styleSheet() != sheet)
        w->setStyleSheet(sheet);
}

} // namespace kv
