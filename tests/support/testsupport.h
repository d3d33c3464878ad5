#pragma once
// Shared test fixture: one tutor window per test executable, a recording
// scheduler, key events with exact modifiers and style-sheet snapshots.
#include "access.h"
#include "core/scheduler.h"
#include "korvelin/formsetup.h"
#include "korvelin/korvelin.h"
#include "korvelin/launch.h"
#include "korvelin_form.h"
#include "platform/screenscale.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QtTest>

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
// Destroys that window and the bare form below while the application object still
// lives (web views crash when they outlive it).
void releaseWindow();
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
// Writes data to path; true when all of it was written.
bool writeFile(const QString &path, const QByteArray &data);

// The 243 widgets the constructor hands to the hover filter, by name, written from the
// form independently of the constructor's list.
QStringList watchedWidgetNames();
// The five section shields over the game-type buttons, by name (Vowels, Consonants,
// Various, Number Line, All), written from the form; and those of the one tutor window.
QStringList sectionShieldNames();
QList<QLabel *> sectionShields();

// Sends exactly one key press (no separate modifier presses) to the window.
void pressKey(QWidget *target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
              const QString &text = {});

// Own style sheets of every widget below root, by object name.
QHash<QString, QString> sheetSnapshot(const QWidget *root);
// Names whose sheet differs between two snapshots, sorted.
QStringList changedSheets(const QHash<QString, QString> &before, const QHash<QString, QString> &after);

// True when sibling widget upper is stacked above sibling lower.
bool isAbove(const QWidget *upper, const QWidget *lower);
// The name of what the mouse meets at point at of parent: the child on top there, or
// parent itself where no child is.
QString nameOnTop(const QWidget *parent, const QPoint &at);

// The form's names of its numbered widget families.
QString cell(int n);       // label<n>: the Alphabet Bar's cell of letter n
QString glyph(int n);      // label<n>_2: the keyboard's glyph label n
QString legend(int p);     // label<p>_3: the legend of key p
QString background(int p); // bg<p>: the background of key p
QString picture(int p);    // img<p>: the picture of key p
QString shield(int p);     // shield<p>: the shield over key p
QString asCell(int k);     // labelAS<k>: Shift+Alt letter k's cell
QString asGlyph(int k);    // labelAS<k>_2: Shift+Alt letter k's glyph
// The cells that show Shift+Alt letter k: labelAS<k>, and for the ninth labelAS9_3 too.
QStringList asCells(int k);
// The names name(first) .. name(last).
QStringList numbered(QString (*name)(int), int first, int last);
// What a rich (or plain) text shows, one line per paragraph.
QString plainText(const QString &text);

} // namespace kvtest

// Starts as the program does (kv::runTutorApp), with the scheduler recording.
#define KV_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        kv::LaunchOptions options;                                                                           \
        options.recordScheduler = true;                                                                      \
        return kv::runTutorApp(argc, argv, options, [&](QApplication &) {                                    \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            const int rc = QTest::qExec(&tc, argc, argv);                                                    \
            kvtest::releaseWindow();                                                                         \
            return rc;                                                                                       \
        });                                                                                                  \
    }
