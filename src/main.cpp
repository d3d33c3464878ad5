#include "korvelin/korvelin.h"
#include "korvelin_shell.h"
#include "platform/commandline.h"
#include "platform/launch.h"

#include <QApplication>

// The tutor shows only its opening window and builds itself once that is on the
// screen; the main window appears when the opening window's Start is pressed. The
// event loop ends when the last visible window without a parent closes: the opening window before Start
// (its Exit), the main window after it (Quit or its close box).
int main(int argc, char **argv)
{
    if (const std::optional<int> answered = kv::answerCommandLine(argc, argv, KORVELIN_VERSION))
        return *answered;
    kv::LaunchOptions options;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    options.endOnSignals = true;
    return kv::runTutorApp(argc, argv, options, [](QApplication &app) {
        korvelin w;
        return app.exec();
    });
}
