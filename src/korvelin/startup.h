#pragma once
// Start-up order of work that nobody sees.
class QWidget;

namespace kv
{

// Qt polishes every widget at the first turn of the event loop after its creation: for
// the hidden main window's 950 widgets that is some 25 ms, spent before the opening
// window (shown from inside the main window's constructor) gets painted. Called right
// after start-up, when every widget belongs to later's tree, this moves all pending
// polish to just after first has been painted. Showing a widget polishes it first if it
// still needs it, as it always does.
void polishAfterFirstPaint(QWidget *later, QWidget *first);

} // namespace kv
