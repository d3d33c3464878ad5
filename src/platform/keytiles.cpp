#include "platform/keytiles.h"

#include "platform/backgroundcache.h"
#include "platform/blankwidget.h"
#include "platform/keptlayout.h"
#include "platform/stretchedframe.h"

#include <QLabel>

#include <algorithm>

namespace kv
{

void paintKeyTilesCheaply(const KeyTiles &tiles)
{
    for (QLabel *shield : tiles.shields)
        skipWhileBlank(shield);
    const auto onATile = [&](const QLabel *label) {
        return std::any_of(tiles.pictures.cbegin(), tiles.pictures.cend(), [label](const QLabel *picture) {
            return picture->geometry().contains(label->geometry());
        });
    };
    for (QLabel *label : tiles.area->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!onATile(label))
            continue;
        cacheBackground(label);
        if (!tiles.pictures.contains(label) && !tiles.backgrounds.contains(label) &&
            !tiles.shields.contains(label))
            keepTextLayouts(label, tiles.base);
    }
    keepStretchedFrame(tiles.backdrop);
}

} // namespace kv
