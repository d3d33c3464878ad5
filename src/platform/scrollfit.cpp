#include "platform/scrollfit.h"

#include "platform/screenscale.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace kv
{

namespace
{
const char kScrollAreaName[] = "windowScrollArea";
} // namespace

QSize scrolledSize(const QSize &content, const QMargins &frame, const QSize &area, int bar)
{
    const QSize room = area.shrunkBy(frame);
    if (content.width() <= room.width() && content.height() <= room.height())
        return content;
    // A bar along one edge takes room from the other direction, which may then need its
    // own bar as well.
    bool vertical = content.height() > room.height();
    bool horizontal = content.width() + (vertical ? bar : 0) > room.width();
    vertical = content.height() + (horizontal ? bar : 0) > room.height();
    return QSize(qMin(content.width() + (vertical ? bar : 0), room.width()),
                 qMin(content.height() + (horizontal ? bar : 0), room.height()));
}

void scrollWhereTooLarge(QMainWindow *window, const QSize &content, const QMargins &frame, const QRect &area)
{
    auto *scroll =
        window->findChild<QScrollArea *>(QLatin1String(kScrollAreaName), Qt::FindDirectChildrenOnly);
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    const QSize size = scrolledSize(content, frame, area.size(), bar);
    if (size == content) {
        if (scroll) {
            QWidget *form = scroll->takeWidget();
            window->takeCentralWidget();
            delete scroll;
            window->setCentralWidget(form);
        }
        window->setFixedSize(content);
        return;
    }
    if (!scroll) {
        QWidget *form = window->takeCentralWidget();
        scroll = new QScrollArea;
        scroll->setObjectName(QLatin1String(kScrollAreaName));
        scroll->setFrameShape(QFrame::NoFrame);
        // The window's key handler reads every key: neither the area nor its bars may hold
        // the focus (the arrow keys and Space would scroll instead).
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
        scroll->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
        if (form)
            form->setFixedSize(content);
        scroll->setWidget(form);
        window->setCentralWidget(scroll);
    }
    window->setFixedSize(size);
}

void scrollWhereTooLarge(QMainWindow *window, const QSize &content)
{
    const QString platform = QGuiApplication::platformName();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // The frame the window manager drew, once it has framed the window; before, the one
    // it was found to draw.
    const QRect client = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins known(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    scrollWhereTooLarge(window, content, known.isNull() ? expectedFrame() : known,
                        screen->availableGeometry());
}

} // namespace kv
