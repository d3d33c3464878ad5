#pragma once
// Start-up order of work that nobody sees.
#include "core/scheduler.h"

class QLabel;
class QString;
class QWidget;

namespace kv
{

// Runs fn through the scheduler right after first's first paint (a zero delay: the paint
// reaches the screen before fn starts), unless context has died by then. The main
// window builds its form this way, after its opening window is on the screen.
void afterFirstPaint(QWidget *first, QObject *context, const QString &name, Scheduler::Fn fn);
// Forgets the step of that name if first has not been painted yet.
void cancelAfterFirstPaint(QWidget *first, const QString &name);

// Lays out the hidden window and paints it once into an image nobody sees. A window's
// first paint loads the fonts, shapes and caches the glyphs and builds the style-sheet
// backgrounds of all its widgets; done while the opening window is read, Start finds
// them ready and shows the main window in less than half the time.
void paintUnseen(QWidget *window);

// Gives label the picture at path when the label is first shown, not before: pictures of
// parts the learner may never open cost neither the decoding nor the memory. A label
// that is visible already gets it at once.
void pictureAtFirstShow(QLabel *label, const QString &path);

} // namespace kv
