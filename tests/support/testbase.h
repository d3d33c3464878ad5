#pragma once
// What every test executable shares without a tutor window: application set-up, key
// events with exact modifiers, style-sheet snapshots, stacking and the form's numbered
// names. testsupport.h adds the tutor window; a test that builds none includes this
// alone and links korvelin_testbase, so an edit of the main window does not relink it.
#include "core/scheduler.h"
#include "korvelin_shell.h"
#include "platform/launch.h"

#include <QHash>
#include <QString>
#include <QtTest>

namespace kvtest
{

// How long a test waits for another process to do what it is waiting for: a bound for a
// process that hangs, not a guess at how long it takes. Two cores busy with a build
// beside the tests take seconds for what an idle machine does at once; a wait that
// holds returns as soon as it holds.
constexpr int kPatienceMs = 120000;

// Destroys the tutor window and the bare form, where this executable built them, while
// the application object still lives (web views crash when they outlive it).
void releaseWindow();
// What releaseWindow runs: set by the tutor window's support when it builds one.
void setWindowRelease(void (*release)());

// The messages that name the web helper, recorded from recordHelperMessages() until
// stopRecordingHelperMessages(), whatever the test framework does with them: each still
// goes on to the handler installed before.
extern QStringList helperMessages;
void recordHelperMessages();
void stopRecordingHelperMessages();

// The start of a fake web helper in Python, for the tests that put one in the helper's
// place: the imports, message(kind, body) that frames a message for the tutor, send(b)
// that writes it whole, take(block) that returns the bodies of the tutor's messages
// come in whole (reading once, waiting for it, or all that waits, never waiting) and
// pong(ping) that answers a ping's body. A script of the fake's own follows it.
extern const char kFakeHelperPython[];

// Writes data to path; true when all of it was written.
bool writeFile(const QString &path, const QByteArray &data);

// A GIF frame's image data (code size, sub-blocks, terminator) for pixels pixels of one
// colour of a two-colour table: Qt writes no GIF. Every code is a literal and the table
// is cleared before it would grow, so all codes stay three bits wide.
QByteArray gifFrameData(qint64 pixels, int colour);
// LZW codes packed as a GIF frame carries them: the minimum code size (2), the bytes in
// sub-blocks of at most 255, and the terminator.
QByteArray gifSubBlocks(const QByteArray &packed);

// The 243 widgets the constructor hands to the hover filter, by name, written from the
// form independently of the constructor's list.
QStringList watchedWidgetNames();
// The five section shields over the game-type buttons, by name (Vowels, Consonants,
// Various, Number Line, All), written from the form.
QStringList sectionShieldNames();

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
        options.largestWindow = {kMainWindowWidth, kMainWindowHeight};                                       \
        return kv::runTutorApp(argc, argv, options, [&](QApplication &) {                                    \
            TestObject tc;                                                                                   \
            QTEST_SET_MAIN_SOURCE_PATH                                                                       \
            const int rc = QTest::qExec(&tc, argc, argv);                                                    \
            kvtest::releaseWindow();                                                                         \
            return rc;                                                                                       \
        });                                                                                                  \
    }
