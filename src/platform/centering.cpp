#include "platform/centering.h"

#include "core/scheduler.h"
#include "platform/screenscale.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace kv
{

namespace
{

// The frame the window manager draws around a window, once it has framed it; none before.
QMargins frameOf(const QWidget *window)
{
    const QRect client = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                    outer.bottom() - client.bottom());
}

// Where the frame ends up is the window manager's and Qt's to settle: a window moved
// before it was framed has come to lie a title bar lower than asked, or its title bar
// above the screen. At each show, once the window manager has framed the window, a
// frame that fits the usable area but reaches past it is moved the least that puts it
// wholly on the area.
class KeepOnArea : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit KeepOnArea(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("keepOnArea"));
        window->installEventFilter(this);
    }
    ~KeepOnArea() override { disarm(); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous() && !m_armed &&
                QGuiApplication::platformName() == QLatin1String("xcb")) {
                m_armed = true;
                qApp->installNativeEventFilter(this);
            }
            break;
        case QEvent::Hide:
            disarm();
            break;
        case QEvent::Move:
            check();
            break;
        default:
            break;
        }
        return false;
    }

    // The window manager frames the window without moving it where the window's own
    // corner stays (Qt asks for that), and Qt then learns the frame without an event of
    // the widget's: the window manager's setting of the frame's extents on the window
    // says it is framed.
    bool nativeEventFilter(const QByteArray &type, void *message, long *) override
    {
        if (type != "xcb_generic_event_t" || !m_armed)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t *>(event)->window == m_window->winId())
            later(0, this, QStringLiteral("keepOnArea"), [this] { check(); });
        return false;
    }

private:
    void disarm()
    {
        if (m_armed && qApp)
            qApp->removeNativeEventFilter(this);
        m_armed = false;
    }

    void check()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!m_armed || !screen || frameOf(m_window).isNull())
            return;
        disarm();
        const QRect area = screen->availableGeometry();
        const QRect frame = m_window->frameGeometry();
        if (frame.width() <= area.width() && frame.height() <= area.height() && !area.contains(frame))
            m_window->move(keptOnArea(frame.topLeft(), frame.size(), area));
    }

    QWidget *m_window;
    bool m_armed = false;
};

} // namespace

QPoint centeredTopLeft(const QSize &frame, const QRect &area)
{
    const int cx = (area.x() + (area.x() + area.width() - 1)) / 2;
    const int cy = (area.y() + (area.y() + area.height() - 1)) / 2;
    return QPoint(cx - (frame.width() - 1) / 2, cy - (frame.height() - 1) / 2);
}

QPoint keptOnArea(const QPoint &topLeft, const QSize &frame, const QRect &area)
{
    const int x = qMax(area.left(), qMin(topLeft.x(), area.left() + area.width() - frame.width()));
    const int y = qMax(area.top(), qMin(topLeft.y(), area.top() + area.height() - frame.height()));
    return QPoint(x, y);
}

void centerOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    if (!window->findChild<KeepOnArea *>(QStringLiteral("keepOnArea"), Qt::FindDirectChildrenOnly))
        new KeepOnArea(window);
    const QRect client = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins known = frameOf(window);
    const QMargins frame = known.isNull() ? expectedFrame() : known;
    // move() places the frame's corner; on a window already shown whose frame Qt has not
    // learnt yet, it places the window's own corner, and the frame grows above it.
    const QPoint shift = window->testAttribute(Qt::WA_WState_Created) && known.isNull()
                             ? QPoint(frame.left(), frame.top())
                             : QPoint();
    const QPoint centred = centeredTopLeft(outer.size(), area);
    window->move(keptOnArea(centred - shift, client.size().grownBy(frame), area) + shift);
}

void bringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    requestFocus(window);
}

void requestFocus(QWidget *window)
{
    // QWidget::activateWindow() asks nothing of the window manager while a window that
    // is transient for this one has the focus (Qt counts this one active then), or this
    // one is transient for the window that has it.
    window->winId();
    window->windowHandle()->requestActivate();
}

} // namespace kv
