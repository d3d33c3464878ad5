#include "korvelin/screenscale.h"

#include "korvelin_shell.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace kv
{

namespace
{

// Environment variables set for the application object only, with the user's values.
struct Saved {
    const char *name;
    bool had;
    QByteArray value;
};
QList<Saved> savedEnvironment;
QMargins frameFound;

void setForQt(const char *name, const QByteArray &value)
{
    savedEnvironment.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    qputenv(name, value);
}

// What the X screen offers a window, in the screen's own pixels.
struct ScreenFacts {
    double dpi = 0;
    QRect area;
    QMargins frame;
};

// A window manager that does not say which frame it draws gets room for a title bar.
const QMargins kUnknownFrame(4, 32, 4, 4);

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, true, std::strlen(name), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The 32-bit values of a window's property; empty where it is not set.
QList<quint32> cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    QList<quint32> values;
    if (property == XCB_ATOM_NONE)
        return values;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, false, w, property, type, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < n; ++i)
            values.append(v[i]);
    }
    std::free(reply);
    return values;
}

QMargins extentsOf(const QList<quint32> &v)
{
    return v.size() == 4 ? QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3])) : QMargins();
}

// The frame the window manager would draw around a normal window: it is asked for an
// unmapped window's extents and answers by setting them on it. No window manager, no
// frame.
QMargins frameOfWindowManager(xcb_connection_t *c, const xcb_screen_t *screen)
{
    if (cardinals(c, screen->root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).isEmpty())
        return {};
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !cardinals(c, screen->root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return kUnknownFrame;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // The answer is one round trip to the window manager; a busy one gets 200 ms.
    QMargins frame = kUnknownFrame;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (int waits = 0; waits < 20;) {
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            if (poll(&fd, 1, 10) <= 0)
                ++waits;
            continue;
        }
        const bool answer = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                            reinterpret_cast<xcb_property_notify_event_t *>(event)->atom == extents;
        std::free(event);
        if (answer) {
            frame = extentsOf(cardinals(c, w, extents, XCB_ATOM_CARDINAL));
            break;
        }
    }
    xcb_destroy_window(c, w);
    xcb_flush(c);
    return frame;
}

// The first X screen as Qt's xcb platform takes it; false without an X display.
bool xScreenFacts(const QByteArray &display, ScreenFacts &facts)
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (it.rem) {
        const xcb_screen_t *screen = it.data;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(c, false, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
        if (xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr)) {
            facts.dpi = xftDpi(QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                                          xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        if (facts.dpi <= 0 && screen->width_in_millimeters > 0)
            facts.dpi = 25.4 * screen->width_in_pixels / screen->width_in_millimeters;
        // Qt's available geometry: the screen less what the desktop's work area leaves out.
        facts.area = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        const QList<quint32> work = cardinals(c, screen->root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
        if (work.size() >= 4) {
            const QRect workArea{int(work[0]), int(work[1]), int(work[2]), int(work[3])};
            if (facts.area.intersects(workArea))
                facts.area &= workArea;
        }
        facts.frame = frameOfWindowManager(c, screen);
    }
    xcb_disconnect(c);
    return true;
}

} // namespace

double screenFactorForDpi(double dpi)
{
    const double factor = std::round(dpi / 96.0 * 4.0) / 4.0;
    return factor > 1.0 ? factor : 1.0;
}

double fittingFactor(double dpiFactor, const QSize &window, const QMargins &frame, const QSize &area)
{
    if (area.isEmpty() || window.isEmpty())
        return dpiFactor;
    const auto fits = [&](double f) {
        return qRound(window.width() * f) + frame.left() + frame.right() <= area.width() &&
               qRound(window.height() * f) + frame.top() + frame.bottom() <= area.height();
    };
    for (double f = dpiFactor; f > 1.0; f -= 0.25)
        if (fits(f))
            return f;
    // Qt 5 cannot shrink widgets: below 1 it makes the window smaller but paints its
    // contents at their own size, cut off at the edge, and leaves many captions out.
    return 1.0;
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

PlatformChoice platformChoice(int argc, const char *const *argv)
{
    PlatformChoice choice{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY")};
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "-platform" || option == "--platform")
            choice.platform = argv[++i];
        else if (option == "-display" || option == "--display")
            choice.display = argv[++i];
    }
    return choice;
}

QByteArray noDisplayMessage(const QByteArray &display)
{
    const QByteArray what = display.isEmpty() ? QByteArray("no display is named (DISPLAY is not set)")
                                              : "no X server answers at the display \"" + display + '"';
    return "korvelin: cannot show its windows: " + what +
           ". Start it from a desktop session, or set DISPLAY to a running X server.";
}

bool scaleWithScreen(const PlatformChoice &choice)
{
    ScreenFacts facts;
    if (choice.isX()) {
        if (!xScreenFacts(choice.display, facts))
            return false;
        const double fontDpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
        if (fontDpi > 0)
            facts.dpi = fontDpi;
    }
    // A factor per screen makes Qt divide the fonts' DPI by it: the user chose that.
    for (const char *own :
         {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"})
        if (qEnvironmentVariableIsSet(own))
            return true;
    // The global factor leaves the fonts' DPI alone: 96, whatever the screen has.
    setForQt("QT_FONT_DPI", "96");
    if (!choice.isX())
        return true;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (factor <= 0) {
        factor = fittingFactor(screenFactorForDpi(facts.dpi), QSize(kMainWindowWidth, kMainWindowHeight),
                               facts.frame, facts.area.size());
        if (factor != 1.0)
            setForQt("QT_SCALE_FACTOR", QByteArray::number(factor));
    }
    // The window manager draws the frame in the screen's pixels; the windows count in
    // scaled ones.
    const QMargins &f = facts.frame;
    frameFound = QMargins(qRound(f.left() / factor), qRound(f.top() / factor), qRound(f.right() / factor),
                          qRound(f.bottom() / factor));
    return true;
}

void forgetScreenScale()
{
    for (const Saved &s : savedEnvironment) {
        if (s.had)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
    savedEnvironment.clear();
}

QMargins expectedFrame()
{
    return frameFound;
}

} // namespace kv
