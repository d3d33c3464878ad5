#include "platform/stretchedframe.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace kv
{

namespace
{

// QFrame's own frame painting, which QLabel's paint event starts with.
struct FramePainting : QFrame {
    using QFrame::drawFrame;
};

class StretchedFrame : public QObject
{
public:
    explicit StretchedFrame(QLabel *label) : QObject(label) { label->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *label = static_cast<QLabel *>(watched);
        const QMovie *movie = label->movie();
        if (!movie || !label->hasScaledContents() || movie->currentPixmap().isNull()) {
            m_stretched = QPixmap(); // nothing to keep while the label shows no stretched frame
            return false;
        }
        paint(label, movie->currentPixmap());
        return true;
    }

private:
    // What QLabel::paintEvent paints for a movie it stretches, with the stretched frame
    // made only when the frame or the size is new.
    void paint(QLabel *label, const QPixmap &frame)
    {
        QPainter painter(label);
        (label->*&FramePainting::drawFrame)(&painter);
        const int margin = label->margin();
        const QRect contents = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // The stretched picture's own size says which size it was made for; a picture
        // dropped while the label did not stretch has none.
        if (frame.cacheKey() != m_frame || contents.size() != m_stretched.size()) {
            m_stretched = frame.scaled(contents.size());
            m_frame = frame.cacheKey();
        }
        label->style()->drawItemPixmap(&painter, contents,
                                       QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
                                       m_stretched);
    }

    QPixmap m_stretched;
    qint64 m_frame = 0;
};

} // namespace

void keepStretchedFrame(QLabel *label)
{
    new StretchedFrame(label);
}

} // namespace kv
