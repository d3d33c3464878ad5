#pragma once
// What the web backdrop's tests share: the tutor's address line driven as the learner
// drives it, the point where a drop meets the backdrop, waits for what a load shows, and
// the tutor's resident memory.
#include "testsupport.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QUrl>

namespace kv
{
class RemoteWebModule;
}

namespace kvtest
{

// Left of the Space bar: the backdrop is the topmost widget there.
constexpr QPoint kDropGap(390, 680);
// The pictures the tests load and drop are 40 x 30; a page of one colour covers more
// than kFullPage of the backdrop's pixels.
constexpr int kPicturePixels = 40 * 30;
constexpr int kFullPage = 900 * 200;

// The helper's module, once found.
kv::RemoteWebModule *remoteModule();
// pattern with {server} (the loopback server's address) and {dir} (the address of a
// folder of the test's files) filled in.
QString addressOf(QString pattern, const QString &server, const QString &dir);
// Moves the mouse to the middle of widget, a widget of w, and clicks there, through the
// window, as the learner does.
void clickAt(korvelin &w, QWidget *widget);
// Types address into w's address line and presses GO, as the learner does.
void go(korvelin &w, const QString &address);
// Drags urls in from outside the window onto windowPos, moves them on to dropPos if
// that differs, and drops them there, as a file manager does; true when the drop is
// taken.
bool dropAt(korvelin &w, QPoint windowPos, const QList<QUrl> &urls, QPoint dropPos = {});
// Pixels of view's frame within tolerance of colour in every channel (JPEG shifts them).
int pixelsNear(const kv::RemoteWebView *view, QColor colour, int tolerance = 8);
// Waits until view shows one of the pictures in colour (as pixelsNear counts it), every
// pixel of it and no more; false (with a warning of what it showed) when it does not
// within kPatienceMs (a new helper on a busy machine takes seconds to come up). A tolerance of 0 asks for the
// colour exactly, as kvtest::pixelsOf does.
bool showsPicture(const kv::RemoteWebView *view, QColor colour, int tolerance = 8);
// Waits until a page of colour covers view; false (with a warning of what it showed)
// when none does within kPatienceMs.
bool showsPage(const kv::RemoteWebView *view, QColor colour, int tolerance = 8);
// Waits until the running helper has handled everything the tutor sent it so far, and
// the tutor has taken everything the helper sent before its answer: a view of the
// fixture's own, out of sight, loads a blank page twice, one after the other, and each
// load's end comes at a tick of the helper's. So whatever a view's tick was due to send
// when this was called (the frame that goes with a load's end, a state) has been taken,
// and what a page does at once after its load has had a tick of the helper's time to
// show. True at once when no helper runs, and as soon as the running one ends; false
// when the answer does not come within kPatienceMs.
bool helperCaughtUp();
// This process's resident memory in MB; -1 when it cannot be read.
qint64 residentMB();

} // namespace kvtest
