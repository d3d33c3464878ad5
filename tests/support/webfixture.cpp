// What webfixture.h declares.
#include "webfixture.h"

#include "web/remoteweb.h"
#include "web/webmodule.h"

#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QWindow>
#include <memory>

namespace kvtest
{

namespace
{
// Waits until what view shows of colour passes holds; false, with what it last showed,
// when it does not within the time.
template <typename Holds>
bool waitShows(const kv::RemoteWebView *view, QColor colour, int tolerance, Holds holds)
{
    if (QTest::qWaitFor([&] { return holds(pixelsNear(view, colour, tolerance)); }, kPatienceMs))
        return true;
    qWarning("the view shows %d pixels near %s at %s", pixelsNear(view, colour, tolerance),
             qPrintable(colour.name()), qPrintable(view->url().toString()));
    return false;
}
} // namespace

kv::RemoteWebModule *remoteModule()
{
    return dynamic_cast<kv::RemoteWebModule *>(kv::webModule());
}

QString addressOf(QString pattern, const QString &server, const QString &dir)
{
    return pattern.replace("{server}", server).replace("{dir}", QUrl::fromLocalFile(dir).toString());
}

void clickAt(korvelin &w, QWidget *widget)
{
    const QPoint at = widget->mapTo(&w, widget->rect().center());
    QTest::mouseMove(w.windowHandle(), at);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void go(korvelin &w, const QString &typed)
{
    Ui_korvelin &f = formOf(w);
    for (QWidget *widget : std::initializer_list<QWidget *>{f.enableURL, f.lineEdit, f.urlGo}) {
        clickAt(w, widget);
        // In the line, with the focus the click gave it, what the learner types replaces
        // what it held.
        if (widget == f.lineEdit) {
            f.lineEdit->selectAll();
            f.lineEdit->insert(typed);
        }
    }
}

bool dropAt(korvelin &w, QPoint windowPos, const QList<QUrl> &urls, QPoint dropPos)
{
    if (dropPos.isNull())
        dropPos = windowPos;
    QWindow *win = w.windowHandle();
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(windowPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &enter);
    if (dropPos != windowPos) {
        QDragMoveEvent move(dropPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &move);
    }
    QDropEvent drop(dropPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &drop);
    return drop.isAccepted();
}

int pixelsNear(const kv::RemoteWebView *view, QColor colour, int tolerance)
{
    const QImage frame = view->frame();
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            count += qAlpha(p) == 255 && qAbs(qRed(p) - colour.red()) <= tolerance &&
                     qAbs(qGreen(p) - colour.green()) <= tolerance &&
                     qAbs(qBlue(p) - colour.blue()) <= tolerance;
        }
    return count;
}

bool showsPicture(const kv::RemoteWebView *view, QColor colour, int tolerance)
{
    return waitShows(view, colour, tolerance, [](int pixels) { return pixels == kPicturePixels; });
}

bool showsPage(const kv::RemoteWebView *view, QColor colour, int tolerance)
{
    return waitShows(view, colour, tolerance, [](int pixels) { return pixels > kFullPage; });
}

bool helperCaughtUp()
{
    kv::RemoteWebModule *module = remoteModule();
    if (!module || module->helperPid() == 0)
        return true;
    QWidget parent;
    std::unique_ptr<QWidget> probe(module->createView(&parent));
    probe->hide();
    auto *view = static_cast<kv::RemoteWebView *>(probe.get());
    // A helper the tutor ends meanwhile (past its memory cap on a page that grows without
    // end) answers no load, and leaves nothing behind to wait for.
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    for (int load = 0; load < 2; ++load) {
        QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
        module->load(probe.get(), QUrl());
        // A helper still laying out a hostile page on a busy machine takes its time: the
        // bound is for a helper that hangs.
        if (!QTest::qWaitFor([&] { return !loaded.isEmpty() || !ended.isEmpty(); }, kPatienceMs)) {
            qWarning("the helper did not load a blank page within %d s", kPatienceMs / 1000);
            return false;
        }
        if (!ended.isEmpty())
            return true;
    }
    return true;
}

qint64 residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}

} // namespace kvtest
