#pragma once
// The forms are laid out in pixels for fonts at 96 DPI. On a screen with more (a high-DPI
// screen, larger desktop text), the window is scaled as a whole and its fonts stay at 96
// logical DPI, so it looks like the 96-DPI window, only larger.
#include <QByteArray>

namespace kv
{

// Scale factor for a screen of `dpi`: dpi / 96 to the nearest quarter; 1 up to 107 DPI,
// so a desktop at about 96 DPI sees the window exactly as laid out.
double screenFactorForDpi(double dpi);
// Xft.dpi in an X resource database text (the root window's RESOURCE_MANAGER), 0 where
// Qt finds none.
double xftDpi(const QByteArray &resources);
// Asks Qt to scale the window by the factor of the X screen's DPI, read as Qt reads it
// (QT_FONT_DPI, then Xft.dpi, then the screen's size in millimetres). Call before the
// application object exists; a scaling the user configured for Qt wins.
void scaleWithScreen();
// Call once the application object exists: the factor is not passed on to the programs
// the tutor starts (the web browser).
void forgetScreenScale();

} // namespace kv
