#pragma once
// Shared test fixture: one tutor window per test executable, its form, and the web
// views; what needs no window is in testbase.h.
#include "access.h"
#include "korvelin/formsetup.h"
#include "korvelin/korvelin.h"
#include "korvelin_form.h"
#include "testbase.h"

#include <QMainWindow>

namespace kv
{
class RemoteWebView;
}

namespace kvtest
{

// The one tutor window of this executable, built on first use (its form complete, as
// once the opening window has been painted) and laid out as if shown
// (its central widget is 1211 x 706, so childAt() works), though never shown.
korvelin &window();
// That window shown on the screen, with its Drag and Drop window open: the backdrop's
// tests drop, type and press GO there.
korvelin &windowWithDragAndDrop();
inline Ui_korvelin &form()
{
    return *kvtest::Access::ui(window());
}

// The form as setupUi alone leaves it on a plain main window: the stacking before the
// constructor re-stacks, hides or repaints anything, and widgets a test may restyle
// without touching the tutor window.
struct BareForm {
    QMainWindow window;
    Ui_korvelin ui;
    BareForm() { kv::setupForm(ui, &window); }
};
// One shared bare form per executable, built on first use.
BareForm &bareForm();

// Loads the web module and puts real web views in the places of the form's stand-ins,
// as the tutor does at their first use: every test that looks at or drives the web
// views calls this first. False when the module cannot be loaded.
bool loadWebModule(Ui_korvelin &ui = form());
// A web view of the form as what it is once the module is loaded (null before).
kv::RemoteWebView *webView(QWidget *view);
// How many pixels of what view shows are exactly colour; with an invalid colour, how
// many are not fully transparent.
int pixelsOf(const kv::RemoteWebView *view, QColor colour = QColor());

} // namespace kvtest
