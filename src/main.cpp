#include "korvelin/korvelin.h"
#include "korvelin_shell.h"
#include "platform/fonts.h"
#include "platform/screenscale.h"

#include <QApplication>
#include <cstdio>

// The tutor shows only its opening window and builds itself once that is on the
// screen; the main window appears when the opening window's Start is pressed. The
// event loop ends when the last visible window without a parent closes: the opening window before Start
// (its Exit), the main window after it (Quit or its close box).
int main(int argc, char **argv)
{
    // No widget of the tutor draws with OpenGL, yet the xcb platform would load an
    // OpenGL integration (Mesa, about 50 MiB resident) at start. The web backdrop
    // renders the same without it. A value given by the user still wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    kv::PlatformChoice platform = kv::platformChoice(argc, argv);
    // A platform named but not installed, no X server, or one that refuses the program:
    // Qt would abort with advice to reinstall the program.
    const QByteArray missing = kv::fallBackToX(platform, argc, argv);
    QByteArray problem;
    if (!kv::scaleWithScreen(platform, QSize(kMainWindowWidth, kMainWindowHeight), &problem, missing)) {
        std::fprintf(stderr, "%s\n", problem.constData());
        return 1;
    }
    if (!missing.isEmpty())
        std::fprintf(stderr, "korvelin: the platform \"%s\" is not installed; the windows show on X.\n",
                     missing.constData());
    QApplication app(argc, argv);
    kv::forgetScreenScale();
    kv::installFonts();
    korvelin w;
    const int result = app.exec();
    return result;
}
