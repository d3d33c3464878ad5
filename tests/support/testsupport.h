#pragma once
// Shared test fixture: one tutor window per test executable, its form, and the web
// views; what needs no window is in testbase.h.
#include "access.h"
#include "forms/formsetup.h"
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
// The main form of a tutor window, its members found by their object names
// (kv::findForm) at the first call for that window. While the window lives the form
// follows it: a member whose object is destroyed or renamed then names the object of its
// name and class that took its place among its siblings (a web view in the place of its
// stand-in), or nothing.
Ui_korvelin &formOf(QWidget &window);
// The form of the one tutor window of this executable.
inline Ui_korvelin &form()
{
    return formOf(window());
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
// views calls this first. A tutor window's form (formOf) has its window do it and is
// then found again by name. False when the module cannot be loaded.
bool loadWebModule(Ui_korvelin &ui = form());
// A web view of the form as what it is once the module is loaded (null before).
kv::RemoteWebView *webView(QWidget *view);
// How many pixels of what view shows are exactly colour; with an invalid colour, how
// many are not fully transparent.
int pixelsOf(const kv::RemoteWebView *view, QColor colour = QColor());
// The widget of the one tutor window with that object name, or null. Found once and then
// remembered while it lives: a search walks the whole form, and the board fixtures name
// hundreds of widgets per test row.
QWidget *widgetNamed(const QString &name);
// The mouse resting on letter n's cell of the one tutor window and leaving it: the hover
// names the letter as the key handler does, and the Leave restores the letter.
void passOverCell(int n);
// The five section shields of the one tutor window (sectionShieldNames).
QList<QLabel *> sectionShields();

} // namespace kvtest
