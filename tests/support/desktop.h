#pragma once
// Virtual desktops for the tests that run the program in processes of their own: an X
// server (Xvfb) with the openbox window manager, input sent through the X server as a
// learner's (xdotool), and the environment the child processes get.
#include "testbase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QThread>

namespace kvtest
{

// An X display nobody serves: no socket and no lock file.
inline QByteArray unservedDisplay()
{
    for (int n = 99; n < 400; ++n)
        if (!QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
            return ":" + QByteArray::number(n);
    return {};
}

// A runtime directory as a session has one (Qt warns where XDG_RUNTIME_DIR is unset).
inline bool isPrivate(const QTemporaryDir &dir)
{
    return dir.isValid() &&
           QFile::setPermissions(dir.path(),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The environment of this process with changes; a null value removes the variable.
inline QProcessEnvironment environment(const QHash<QString, QString> &changes)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    return env;
}

// Waits up to `ms` for the condition; false where it never held.
template <typename Condition> bool waitFor(Condition condition, int ms = kPatienceMs)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

inline QRect rectOf(const QString &text)
{
    const QStringList n = text.split(' ', Qt::SkipEmptyParts);
    return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
}

// A virtual screen with a window manager on it, stopped again on destruction.
struct Desktop {
    QByteArray display;
    QProcess server, manager;
    QTemporaryDir files;

    // A panel of `bottomPanel` rows at the bottom edge: the window manager leaves them out
    // of the usable area (_NET_WORKAREA) as it does for a desktop's task bar. With
    // `cookie`, the server lets in only clients that present it.
    //
    // A desktop that does not come up is started afresh once, the failure logged: on two
    // cores shared with a build, openbox once ran for two minutes without naming its
    // check window, and without a word on its error output.
    bool start(const QString &size, const QString &dpi, int bottomPanel = 0, const QByteArray &cookie = {})
    {
        if (startOnce(size, dpi, bottomPanel, cookie))
            return true;
        stop();
        return startOnce(size, dpi, bottomPanel, cookie);
    }

    bool startOnce(const QString &size, const QString &dpi, int bottomPanel, const QByteArray &cookie)
    {
        // A refusal names the step that failed, so a failure on a busy machine says what
        // was slow or broken.
        const auto refuse = [&](const char *why, QProcess &process) {
            qWarning("virtual screen %s at %s dpi: %s (%s)", qPrintable(size), qPrintable(dpi), why,
                     process.readAllStandardError().trimmed().right(500).constData());
            return false;
        };
        QStringList arguments{"-displayfd", "1", "-screen",   "0",  size + "x24",
                              "-dpi",       dpi, "-nolisten", "tcp"};
        if (!cookie.isEmpty()) {
            const QString authority = files.filePath("authority");
            // Any display's cookie makes the server ask every client for one.
            QProcess xauth; // says on stderr that it makes the file
            xauth.start("xauth", {"-q", "-f", authority, "add", ":0", ".", cookie});
            if (!xauth.waitForFinished(kPatienceMs) || xauth.exitCode() != 0)
                return refuse("xauth made no cookie", xauth);
            arguments << "-auth" << authority;
        }
        // Xvfb takes a free display itself and names it on its output once it serves it.
        server.start("Xvfb", arguments);
        waitFor([&] {
            server.waitForReadyRead(100);
            return server.canReadLine() || server.state() == QProcess::NotRunning;
        });
        if (!server.canReadLine())
            return refuse(server.state() == QProcess::NotRunning ? "Xvfb ended" : "Xvfb named no display",
                          server);
        display = ":" + server.readLine().trimmed();
        if (!cookie.isEmpty())
            return true; // nobody else is let in: no window manager either
        QFile config(files.filePath("rc.xml"));
        QFile defaults("/etc/xdg/openbox/rc.xml");
        if (!defaults.open(QIODevice::ReadOnly) || !config.open(QIODevice::WriteOnly))
            return refuse("no openbox configuration", server);
        config.write(defaults.readAll().replace("<bottom>0</bottom>",
                                                "<bottom>" + QByteArray::number(bottomPanel) + "</bottom>"));
        config.close();
        manager.setProcessEnvironment(environment({{"DISPLAY", display}}));
        manager.start("openbox", {"--config-file", config.fileName()});
        if (!manager.waitForStarted(kPatienceMs))
            return refuse("openbox did not start", manager);
        // The window manager is ready once it names its check window on the root.
        if (!waitFor([&] {
                return manager.state() != QProcess::Running ||
                       run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
            }) ||
            manager.state() != QProcess::Running)
            return refuse(manager.state() == QProcess::Running ? "openbox named no check window"
                                                               : "openbox ended",
                          manager);
        return true;
    }

    // Runs a client of this display to its end and returns its output.
    QByteArray run(const QString &program, const QStringList &arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(environment({{"DISPLAY", display}}));
        p.start(program, arguments);
        p.waitForFinished(kPatienceMs);
        return p.readAllStandardOutput().trimmed();
    }

    // Input as a learner gives it: the mouse moved to the point, then a click.
    void click(const QPoint &at) const
    {
        run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        run("xdotool", {"click", "1"});
    }
    void key(const QString &name) const { run("xdotool", {"key", name}); }
    quint64 activeWindow() const { return run("xdotool", {"getactivewindow"}).toULongLong(); }
    // The windows the window manager shows, the topmost last.
    QList<quint64> stacking() const
    {
        QList<quint64> ids;
        const QByteArray line = run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        for (const QByteArray &id : line.mid(line.indexOf('#') + 1).split(','))
            ids << id.trimmed().toULongLong(nullptr, 16);
        return ids;
    }
    bool viewable(quint64 window) const
    {
        return run("xwininfo", {"-id", QString::number(window)}).contains("Map State: IsViewable");
    }
    // Whether anything of the window is on the screen: on iconifying, the window manager
    // unmaps the window at once but keeps its frame up for the animation, where the frame
    // takes the clicks.
    bool onScreen(quint64 window) const
    {
        const QByteArray tree = run("xwininfo", {"-tree", "-id", QString::number(window)});
        const int at = tree.indexOf("Parent window id: ");
        const QByteArray parent = at < 0 ? QByteArray() : tree.mid(at + 18, tree.indexOf('\n', at) - at - 18);
        const quint64 frame =
            parent.contains("(the root window)") ? 0 : parent.split(' ').value(0).toULongLong(nullptr, 16);
        return viewable(window) || (frame != 0 && viewable(frame));
    }

    void stop()
    {
        for (QProcess *p : {&manager, &server}) {
            p->terminate();
            p->waitForFinished();
        }
    }

    ~Desktop() { stop(); }
};

} // namespace kvtest
