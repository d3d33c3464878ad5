#include "platform/screenscale.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QList>
#include <QPluginLoader>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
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

// libxcb writes the reason a server gives for refusing a connection to stderr, beside
// the tutor's own line; it is read here instead, to be said in that line. The reason is
// at most 255 bytes, far less than a pipe holds.
xcb_connection_t *connectX(const char *display, int *screenNumber, QByteArray &refusal)
{
    int fds[2];
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    if (saved < 0 || pipe(fds) != 0) {
        if (saved >= 0)
            close(saved);
        return xcb_connect(display, screenNumber);
    }
    dup2(fds[1], STDERR_FILENO);
    close(fds[1]);
    xcb_connection_t *c = xcb_connect(display, screenNumber);
    dup2(saved, STDERR_FILENO);
    close(saved);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        refusal.append(buffer, int(n));
    close(fds[0]);
    refusal = refusal.trimmed();
    return c;
}

enum class XServer { Answers, Absent, Refuses };

// The first X screen as Qt's xcb platform takes it, where a server lets the program in.
XServer xScreenFacts(const QByteArray &display, ScreenFacts &facts, QByteArray &refusal)
{
    int screenNumber = 0;
    xcb_connection_t *c = connectX(display.isEmpty() ? nullptr : display.constData(), &screenNumber, refusal);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return refusal.isEmpty() ? XServer::Absent : XServer::Refuses;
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
    return XServer::Answers;
}

QByteArray platformKey(const QByteArray &platform)
{
    return platform.split(':').value(0).toLower();
}

bool pluginHasKey(const QJsonObject &metaData, const QByteArray &key)
{
    const QJsonArray keys =
        metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue &k : keys)
        if (k.toString().toLower().toUtf8() == key)
            return true;
    return false;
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
    PlatformChoice choice{qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), QByteArray()};
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "-platform" || option == "--platform")
            choice.platform = argv[++i];
        else if (option == "-display" || option == "--display") {
            choice.display = argv[++i];
            choice.displayOption = option;
        }
    }
    return choice;
}

namespace
{
QByteArray cannotShow(const QByteArray &missingPlatform)
{
    const QByteArray start("korvelin: cannot show its windows: ");
    return missingPlatform.isEmpty()
               ? start
               : start + "the platform \"" + missingPlatform + "\" is not installed and ";
}
} // namespace

QByteArray noDisplayMessage(const QByteArray &display, const QByteArray &missingPlatform,
                            const QByteArray &displayOption)
{
    if (!displayOption.isEmpty())
        return cannotShow(missingPlatform) + "no X server answers at the display \"" + display + "\" that " +
               displayOption + " names. Name a running X server with " + displayOption +
               ", or leave it out to use DISPLAY.";
    const QByteArray what = display.isEmpty() ? QByteArray("no display is named (DISPLAY is not set)")
                                              : "no X server answers at the display \"" + display + '"';
    return cannotShow(missingPlatform) + what +
           ". Start it from a desktop session, or set DISPLAY to a running X server.";
}

QByteArray refusedMessage(const QByteArray &display, const QByteArray &reason,
                          const QByteArray &missingPlatform)
{
    const QByteArray where = display.isEmpty() ? QByteArray() : " at the display \"" + display + '"';
    return cannotShow(missingPlatform) + "the X server" + where + " refused the connection (" + reason +
           "). Start it as the user of the desktop session, or give it that session's XAUTHORITY.";
}

bool platformInstalled(const QByteArray &platform)
{
    const QByteArray key = platformKey(platform);
    const auto staticPlugins = QPluginLoader::staticPlugins();
    for (const QStaticPlugin &plugin : staticPlugins)
        if (pluginHasKey(plugin.metaData(), key))
            return true;
    // Where Qt's platform factory looks: the folder QT_QPA_PLATFORM_PLUGIN_PATH names, then
    // "platforms" in each plugin path (QT_PLUGIN_PATH and Qt's own).
    QStringList folders;
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    QStringList paths =
        qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    paths << QLibraryInfo::location(QLibraryInfo::PluginsPath);
    for (const QString &path : qAsConst(paths))
        folders << path + QLatin1String("/platforms");
    for (const QString &folder : qAsConst(folders)) {
        const QDir dir(folder);
        const QStringList files = dir.entryList(QDir::Files);
        for (const QString &file : files)
            if (pluginHasKey(QPluginLoader(dir.filePath(file)).metaData(), key))
                return true;
    }
    return false;
}

QByteArray fallBackToX(PlatformChoice &choice, int &argc, char **argv)
{
    if (choice.isX() || platformInstalled(choice.platform))
        return {};
    const QByteArray missing = platformKey(choice.platform);
    choice.platform = "xcb";
    setForQt("QT_QPA_PLATFORM", "xcb");
    // The command line's platform would win over the environment's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if ((option == "-platform" || option == "--platform") && i + 1 < argc)
            ++i;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return missing;
}

bool scaleWithScreen(const PlatformChoice &choice, const QSize &largestWindow, QByteArray *problem,
                     const QByteArray &missingPlatform)
{
    ScreenFacts facts;
    if (choice.isX()) {
        QByteArray refusal;
        const XServer server = xScreenFacts(choice.display, facts, refusal);
        if (server != XServer::Answers) {
            if (problem)
                *problem = server == XServer::Refuses
                               ? refusedMessage(choice.display, refusal, missingPlatform)
                               : noDisplayMessage(choice.display, missingPlatform, choice.displayOption);
            return false;
        }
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
        factor = fittingFactor(screenFactorForDpi(facts.dpi), largestWindow, facts.frame, facts.area.size());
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
