#include "korvelin/screenscale.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>

namespace kv
{

namespace
{

bool scaleSetByUs = false;

// The DPI of the first X screen as Qt's xcb platform takes it, 0 without an X display.
double xScreenDpi()
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 0;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    double dpi = 0;
    if (it.rem) {
        const xcb_screen_t *screen = it.data;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c, false, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
        if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
            dpi = xftDpi(QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                                    xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        if (dpi <= 0 && screen->width_in_millimeters > 0)
            dpi = 25.4 * screen->width_in_pixels / screen->width_in_millimeters;
    }
    xcb_disconnect(c);
    return dpi;
}

} // namespace

double screenFactorForDpi(double dpi)
{
    const double factor = std::round(dpi / 96.0 * 4.0) / 4.0;
    return factor > 1.0 ? factor : 1.0;
}

double xftDpi(const QByteArray &resources)
{
    // Read as Qt's xcb platform reads it (a whole number after "Xft.dpi:" and a tab), so
    // that the factor and the DPI Qt divides by it come from the same value.
    const QByteArray key("Xft.dpi:\t");
    for (const QByteArray &line : resources.split('\n')) {
        if (!line.startsWith(key))
            continue;
        bool ok = false;
        const int dpi = line.mid(key.size()).toInt(&ok);
        return ok && dpi > 0 ? dpi : 0;
    }
    return 0;
}

void scaleWithScreen()
{
    for (const char *own : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                            "QT_ENABLE_HIGHDPI_SCALING"})
        if (qEnvironmentVariableIsSet(own))
            return;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return;
    double dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    if (dpi <= 0)
        dpi = xScreenDpi();
    const double factor = screenFactorForDpi(dpi);
    if (factor == 1.0)
        return; // nothing changes: the window as laid out, fonts at the screen's DPI
    // A screen factor, not Qt's global one, so that Qt divides the fonts' DPI by it.
    qputenv("QT_SCREEN_SCALE_FACTORS", QByteArray::number(factor));
    scaleSetByUs = true;
}

void forgetScreenScale()
{
    if (scaleSetByUs)
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
    scaleSetByUs = false;
}

} // namespace kv
