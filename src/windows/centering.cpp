/*
 * Puts a window in the middle of the primary screen's usable area. The centred corner is worked
 * out first and then clamped, so staying inside the area wins over being centred.
 */
#include "windows/centering.h"

#include "korvelin/screenscale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv
{

QPoint centeredTopLeft(const QSize &frame, const QRect &area)
{
    // For an area from 0 with width 1920 and a frame 800 wide, cx is 959 and the left edge 959 -
    // 399 = 560.
    const int cx = (area.x() + (area.x() + area.width() - 1)) / 2;
    const int cy = (area.y() + (area.y() + area.height() - 1)) / 2;
    return QPoint(cx - (frame.width() - 1) / 2, cy - (frame.height() - 1) / 2);
}

QPoint keptOnArea(const QPoint &topLeft, const QSize &frame, const QRect &area)
{
    // The area's left edge is applied last: a window 1000 wide on an area of 800 gets 0, not -200,
    // and overflows on the right.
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
    const QRect client = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins known(client.left() - outer.left(), client.top() - outer.top(),
                         outer.right() - client.right(), outer.bottom() - client.bottom());
    // Until Qt knows the frame, both rectangles coincide and the margins are all zero.
    const QMargins frame = known.isNull() ? expectedFrame() : known;
    // move() places the frame's corner; on a window already shown whose frame Qt has not
    // learnt yet, it places the window's own corner, and the frame grows above it.
    const QPoint shift = window->testAttribute(Qt::WA_WState_Created) && known.isNull()
                             ? QPoint(frame.left(), frame.top())
                             : QPoint();
    const QPoint centred = centeredTopLeft(outer.size(), area);
    window->move(keptOnArea(centred - shift, client.size().grownBy(frame), area) + shift);
}

} // namespace kv
