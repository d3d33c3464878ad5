#include "platform/focusguard.h"

#include "platform/centering.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace kv
{

namespace
{

// Qt alone leaves the focus on a widget hidden while its window is not active, or when
// the tab chain offers nothing else, and the hidden widget takes every key; where it
// does move the focus, it picks the next widget of the tab chain, which may be a control
// parked outside the window.
class FocusGuard : public QObject
{
public:
    explicit FocusGuard(QWidget *window) : QObject(window), m_window(window)
    {
        // On the application, so that every widget of the window is covered, also one
        // that comes later.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Hide &&
            type != QEvent::EnabledChange)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (w == m_window || w->window() != m_window)
            return false;
        switch (type) {
        case QEvent::FocusIn:
            // While Qt hands the focus of a widget being disabled to the next in the tab
            // chain, the holder is kept: the change of its enabled state comes next.
            if (!m_holder || usable(m_holder))
                m_holder = w;
            break;
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (w == m_holder && usable(w) && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                m_holder = nullptr;
            break;
        }
        case QEvent::EnabledChange:
            if (!w->isEnabled())
                releaseFrom(w);
            break;
        default:
            // Hide comes before Qt looks for a new focus widget. A minimised window hides
            // its widgets spontaneously; they keep their focus for its return.
            if (!event->spontaneous())
                releaseFrom(w);
            break;
        }
        return false;
    }

private:
    bool usable(const QWidget *w) const { return w->isEnabled() && w->isVisibleTo(m_window); }

    static bool covers(const QWidget *w, const QWidget *inner)
    {
        return inner && (inner == w || w->isAncestorOf(inner));
    }

    void releaseFrom(const QWidget *w)
    {
        if (!covers(w, m_holder) && !covers(w, m_window->focusWidget()))
            return;
        m_holder = nullptr;
        // With no focus widget the window itself takes the keys.
        if (QWidget *focus = m_window->focusWidget())
            focus->clearFocus();
    }

    QWidget *m_window;
    QPointer<QWidget> m_holder; // the window's focus widget as last seen arriving
};

class FocusBack : public QObject
{
public:
    FocusBack(QWidget *helper, QWidget *window) : QObject(helper), m_window(window)
    {
        helper->installEventFilter(this);
        // The window manager hands the focus on when it sees the helper unmapped, at a
        // moment of its own: often after the request below, and often to the opening
        // window behind the main window. Where it does so just after the helper hid,
        // the main window asks once more.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focus) {
            if (!m_hidAt.isValid() || m_hidAt.elapsed() > kHandOnMs || !focus || !m_window ||
                focus == m_window->windowHandle())
                return;
            m_hidAt.invalidate();
            if (m_window->isVisible() && !m_window->isMinimized())
                kv::bringToFront(m_window);
        });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // hide() and close() send it; a minimised helper hides spontaneously and keeps
        // the keys where the window manager puts them.
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_window && m_window->isVisible() &&
            !m_window->isMinimized()) {
            kv::bringToFront(m_window);
            m_hidAt.start();
        }
        return false;
    }

private:
    // How long after a helper hid the window manager's own hand-over is waited for.
    static constexpr qint64 kHandOnMs = 2000;

    QPointer<QWidget> m_window;
    QElapsedTimer m_hidAt;
};

} // namespace

void guardFocus(QWidget *window)
{
    new FocusGuard(window);
}

void focusBackOnHide(QWidget *helper, QWidget *window)
{
    new FocusBack(helper, window);
}

} // namespace kv
