#pragma once
// The one start-up of the tutor's programs: the tutor itself, its tests, the picture
// tool and the bench all start the application this way, so what they show is laid out
// as the learner sees it.
#include <QByteArray>
#include <QSize>
#include <functional>

class QApplication;

namespace kv
{

// What differs between the programs that start the tutor.
struct LaunchOptions {
    // The platform where neither the command line (-platform) nor QT_QPA_PLATFORM names
    // one; empty: Qt's own default, X. The tools run "offscreen" unless told otherwise.
    QByteArray defaultPlatform;
    // Deferred steps wait until the scheduler's clock is moved (kv::Scheduler recording):
    // the tests, and the tools that grab or time a state between two steps.
    bool recordScheduler = false;
    // The largest window the program shows, unscaled: the windows are scaled only as far
    // as it still fits the screen. Empty: as far as the screen's DPI asks.
    QSize largestWindow;
    // SIGTERM, SIGHUP and SIGINT end the event loop, so that the destructors run
    // (platform/endsignals.h): the tutor, and the tests' children that stand for it.
    bool endOnSignals = false;
};

// Starts as the tutor does: the platform chosen (X where the one named is not
// installed), the windows scaled to the screen, the application object made, the fonts
// installed; then runs `body` and returns what it returns. Where no X server lets the
// program in, returns 1 before the application object exists, after one line on stderr
// that says so.
int runTutorApp(int &argc, char **argv, const LaunchOptions &options,
                const std::function<int(QApplication &)> &body);

} // namespace kv
