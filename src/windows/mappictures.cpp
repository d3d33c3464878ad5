/*
 * Maps tab-page rectangles to main-window coordinates by undoing the picture's offset, then its
 * scaling.
 */
#include "windows/mappictures.h"

namespace kv
{

const MapPicture kMainSmallPicture{"mainSmall.png", QSize(784, 473), QPointF(82, 0)};
const MapPicture kDragAndDropPicture{"dragAndDrop800.png", QSize(800, 483), QPointF(54, -3)};

QRectF pageToWindow(const MapPicture &picture, const QRectF &pageRect, const QSize &window)
{
    const qreal sx = qreal(window.width()) / picture.size.width();
    // The picture includes the title bar: on kDragAndDropPicture, page y -3 is picture y 0 and
    // window y -25.
    const qreal sy = qreal(window.height() + kMapTitleBarHeight) / picture.size.height();
    const QRectF onPicture = pageRect.translated(-picture.drawnAt);
    return QRectF(onPicture.x() * sx, onPicture.y() * sy - kMapTitleBarHeight, onPicture.width() * sx,
                  onPicture.height() * sy);
}

} // namespace kv
