#include "platform/blankwidget.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <algorithm>

namespace kv
{

namespace
{

// Whether widget's own painting (its background and paint event, not its children's)
// leaves a picture blank.
bool paintsNothing(QWidget *widget)
{
    if (widget->size().isEmpty())
        return true;
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    widget->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    return isBlankPicture(picture);
}

// Updates off leave a widget out of its window's painting (its parent's paint covers
// its area as before) and change nothing of its input: mouse, hover, Enter and Leave.
class BlankSkip : public QObject
{
public:
    explicit BlankSkip(QWidget *widget) : QObject(widget)
    {
        widget->ensurePolished();
        judge(widget);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::Resize:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
            judge(static_cast<QWidget *>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void judge(QWidget *widget)
    {
        // Rendering sends the widget's pending move and resize events, which come back
        // here: its look is judged as rendered.
        if (m_judging)
            return;
        m_judging = true;
        // Rendered with updates off, Qt would leave the widget out of its own picture.
        widget->setUpdatesEnabled(true);
        widget->setUpdatesEnabled(!paintsNothing(widget));
        m_judging = false;
    }

    bool m_judging = false;
};

} // namespace

void skipWhileBlank(QWidget *widget)
{
    new BlankSkip(widget);
}

bool isBlankPicture(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        if (std::any_of(line, line + picture.width(), [](QRgb pixel) { return pixel != 0; }))
            return false;
    }
    return true;
}

} // namespace kv
