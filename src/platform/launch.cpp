#include "platform/launch.h"

#include "core/scheduler.h"
#include "platform/endsignals.h"
#include "platform/fonts.h"
#include "platform/screenscale.h"
#include "platform/stderrlines.h"

#include <QApplication>

namespace kv
{

int runTutorApp(int &argc, char **argv, const LaunchOptions &options,
                const std::function<int(QApplication &)> &body)
{
    if (options.endOnSignals)
        prepareEndOnSignals();
    sendQtMessagesToStderr();
    if (!options.defaultPlatform.isEmpty() && platformChoice(argc, argv).platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", options.defaultPlatform);
    // No widget of the tutor draws with OpenGL, yet the xcb platform would load an
    // OpenGL integration (Mesa, about 50 MiB resident) at start. The web backdrop
    // renders the same without it. A value given by the user still wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    PlatformChoice platform = platformChoice(argc, argv);
    // A platform named but not installed, no X server, or one that refuses the program:
    // Qt would abort with advice to reinstall the program.
    const QByteArray missing = fallBackToX(platform, argc, argv);
    QByteArray problem;
    if (!scaleWithScreen(platform, options.largestWindow, &problem, missing)) {
        sayOnStderr(problem);
        return 1;
    }
    if (!missing.isEmpty())
        sayOnStderr("korvelin: the platform \"" + missing + "\" is not installed; the windows show on X.");
    QApplication app(argc, argv);
    if (options.endOnSignals)
        endOnSignals();
    forgetScreenScale();
    installFonts();
    if (options.recordScheduler)
        Scheduler::instance().setRecording(true);
    return body(app);
}

} // namespace kv
