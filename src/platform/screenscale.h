#pragma once
// The forms are laid out in pixels for fonts at 96 DPI. Fonts always use 96 logical DPI;
// a screen with more (a high-DPI screen, larger desktop text) is answered by scaling the
// window as a whole, so it looks like the 96-DPI window, only larger. No window may be
// larger than its screen: the factor shrinks until every window, title bar included,
// fits the screen's usable area. It stops at 1: Qt 5 cannot paint widgets smaller.
#include <QByteArray>
#include <QMargins>
#include <QSize>

namespace kv
{

// Scale factor a screen of `dpi` suggests: dpi / 96 to the nearest quarter; 1 up to
// 107 DPI, so a desktop at about 96 DPI sees the window exactly as laid out.
double screenFactorForDpi(double dpi);
// The factor to use: the largest quarter step from dpiFactor down to 1 at which a window
// of `window` pixels, scaled, with its frame (which the window manager draws unscaled)
// fits `area`; 1 where none does (the window is then placed with its title bar on the
// screen). An empty area (not known) leaves dpiFactor.
double fittingFactor(double dpiFactor, const QSize &window, const QMargins &frame, const QSize &area);
// Xft.dpi in an X resource database text (the root window's RESOURCE_MANAGER), 0 where
// Qt finds none.
double xftDpi(const QByteArray &resources);
// The platform Qt will start on and the X display it will open, as the command line
// (-platform, -display) or else the environment (QT_QPA_PLATFORM, DISPLAY) names them.
struct PlatformChoice {
    QByteArray platform; // empty: Qt's default, X
    QByteArray display;
    QByteArray displayOption; // the option that named display as typed; empty: DISPLAY did
    bool isX() const { return platform.isEmpty() || platform.startsWith("xcb"); }
};
PlatformChoice platformChoice(int argc, const char *const *argv);
// The one line that says no X server answers at `display` and what to do: to name
// another with the option that named it (`displayOption`, -display or --display), or
// else with DISPLAY; where the platform named instead of X is not installed either, it
// names that platform too.
QByteArray noDisplayMessage(const QByteArray &display, const QByteArray &missingPlatform = QByteArray(),
                            const QByteArray &displayOption = QByteArray());
// The one line that says the X server at `display` refused the connection, with the
// reason it gave.
QByteArray refusedMessage(const QByteArray &display, const QByteArray &reason,
                          const QByteArray &missingPlatform = QByteArray());

// Whether Qt finds the platform plugin of that name (its key: "xcb", "wayland",
// "offscreen" ...; options after a colon left aside) where it looks for one.
bool platformInstalled(const QByteArray &platform);
// The tutor reads X key codes: where the platform named is not installed, it runs on X.
// The choice then names X, and the platform given on the command line is taken out of
// argc and argv (the environment's is overridden for Qt). Returns the name of the
// platform that is missing, empty where none is.
QByteArray fallBackToX(PlatformChoice &choice, int &argc, char **argv);

// Fixes the fonts at 96 logical DPI and asks Qt to scale the windows by the fitting
// factor of the X screen: its DPI read as Qt reads it (QT_FONT_DPI, then Xft.dpi, then
// the screen's size in millimetres), its usable area (_NET_WORKAREA) and the frame its
// window manager draws around a window. Call before the application object exists. A
// scale factor the user set for Qt wins. False where the platform is X and no X server
// answers at the display or the server refuses the connection: Qt would abort. Then
// `problem`, if given, gets the line that says so (naming `missingPlatform` too).
// `largestWindow` is the size of the largest window the program shows, unscaled.
bool scaleWithScreen(const PlatformChoice &choice, const QSize &largestWindow, QByteArray *problem = nullptr,
                     const QByteArray &missingPlatform = QByteArray());
// Call once the application object exists: the programs the tutor starts (the web
// browser) get the user's own settings back.
void forgetScreenScale();
// The frame the window manager was found to draw around a window, in the windows'
// (scaled) pixels; none without a window manager or off X.
QMargins expectedFrame();

} // namespace kv
