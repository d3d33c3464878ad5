#include "windows/centering.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv
{

QPoint centeredTopLeft(const QSize &frame, const QRect &area)
{
    const int cx = (area.x() + (area.x() + area.width() - 1)) / 2;
    const int cy = (area.y() + (area.y() + area.height() - 1)) / 2;
    return QPoint(cx - (frame.width() - 1) / 2, cy - (frame.height() - 1) / 2);
}

void centerOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->move(centeredTopLeft(window->frameGeometry().size(), screen->availableGeometry()));
}

} // namespace kv
