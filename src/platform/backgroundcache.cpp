#include "platform/backgroundcache.h"

#include "platform/blankwidget.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace kv
{

namespace
{

// What Qt draws before a child widget's paint event (QWidgetPrivate::paintBackground):
// the palette's fill, if the widget fills its background, then the style's background.
void drawBackground(QWidget *widget, QPainter &painter, const QStyleOption &option)
{
    if (widget->autoFillBackground())
        painter.fillRect(widget->rect(), widget->palette().brush(widget->backgroundRole()));
    if (widget->testAttribute(Qt::WA_StyledBackground))
        widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

// Counts what a painter draws, to tell one fill from layers: each layer, blended into
// the picture and the picture then into the window, would be rounded twice.
class DrawCounter : public QPaintEngine
{
public:
    DrawCounter() : QPaintEngine(QPaintEngine::AllFeatures) {}
    int draws = 0;
    bool fillsOnly = true; // shapes filled without an outline, in the ordinary way

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_outline = state.pen().style() != Qt::NoPen;
        if (dirty & DirtyCompositionMode)
            m_over = state.compositionMode() == QPainter::CompositionMode_SourceOver;
        if (dirty & DirtyOpacity)
            m_opaque = state.opacity() == 1.0;
    }
    void drawRects(const QRect *, int count) override { fill(count); }
    void drawRects(const QRectF *, int count) override { fill(count); }
    void drawEllipse(const QRectF &) override { fill(1); }
    void drawEllipse(const QRect &) override { fill(1); }
    void drawPath(const QPainterPath &) override { fill(1); }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { fill(1); }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { fill(1); }
    void drawLines(const QLine *, int count) override { other(count); }
    void drawLines(const QLineF *, int count) override { other(count); }
    void drawPoints(const QPointF *, int count) override { other(count); }
    void drawPoints(const QPoint *, int count) override { other(count); }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { other(1); }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { other(1); }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        other(1);
    }
    void drawTextItem(const QPointF &, const QTextItem &) override { other(1); }

private:
    void fill(int count)
    {
        draws += count;
        fillsOnly = fillsOnly && !m_outline && m_over && m_opaque;
    }
    void other(int count)
    {
        draws += count;
        fillsOnly = false;
    }
    bool m_outline = true;
    bool m_over = true;
    bool m_opaque = true;
};

// A device of the widget's size that only counts.
class CountingDevice : public QPaintDevice
{
public:
    explicit CountingDevice(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_counter; }
    DrawCounter &counter() { return m_counter; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable DrawCounter m_counter;
};

// The pictures in use, shared: most key tiles look alike.
QImage shared(const QImage &picture)
{
    static QList<QImage> pictures;
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [](QImage &p) { return p.isDetached(); }),
                   pictures.end());
    for (const QImage &p : qAsConst(pictures))
        if (p == picture)
            return p;
    pictures << picture;
    return picture;
}

// The sheets that apply to the widget besides its own: the application's and its
// ancestors', by their text. The looks worked out hold on to them, so a sheet's text
// cannot be freed and another sheet's take its place while a look is kept; while a sheet
// stays as it was set, the comparison finds the same text at once.
QStringList sheetsAbove(const QWidget *widget)
{
    QStringList sheets{qApp->styleSheet()};
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        sheets << w->styleSheet();
    return sheets;
}

// The background in one look.
struct Look {
    QString sheet; // the widget's own, by its text: the same text set anew is the same look
    QStringList above;
    const QStyle *style = nullptr;
    QSize size;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QBrush fill; // the palette's, which a style sheet sets anew (with a new cache key) at each polish
    bool autoFill = false;
    bool styled = false;

    bool operator==(const Look &o) const
    {
        return size == o.size && state == o.state && direction == o.direction && fill == o.fill &&
               autoFill == o.autoFill && styled == o.styled && style == o.style && sheet == o.sheet &&
               above == o.above;
    }
};

struct Background {
    Look look;
    QPointer<const QStyle> style; // look.style while it lives: a later style at its address is another
    enum { Blank, Picture, Drawn } how = Drawn;
    QImage picture;
};

Background workOut(QWidget *widget, const QStyleOption &option, const Look &look)
{
    Background b;
    b.look = look;
    b.style = look.style;
    QImage picture(look.size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawBackground(widget, painter, option);
    painter.end();
    if (isBlankPicture(picture)) {
        b.how = Background::Blank;
        return b;
    }
    CountingDevice device(look.size);
    QPainter counting(&device);
    drawBackground(widget, counting, option);
    counting.end();
    if (device.counter().draws == 1 && device.counter().fillsOnly) {
        b.how = Background::Picture;
        b.picture = shared(picture);
    }
    return b;
}

// Qt's own background pass is off (Qt::WA_NoSystemBackground); at each paint event,
// before the widget's own painting, this draws what it would have drawn. The looks a
// widget takes by turns (a key's flash and its restore) are each worked out once.
class BackgroundCache : public QObject
{
public:
    explicit BackgroundCache(QWidget *widget) : QObject(widget)
    {
        widget->setAttribute(Qt::WA_NoSystemBackground);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            paint(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void paint(QWidget *widget)
    {
        QStyleOption option;
        option.initFrom(widget);
        // At a fractional scale the widget does not sit on whole device pixels, and a
        // picture copied there would not fall on the pixels the background covers.
        if (widget->devicePixelRatioF() != 1.0) {
            QPainter painter(widget);
            drawBackground(widget, painter, option);
            return;
        }
        const Look look{widget->styleSheet(),
                        sheetsAbove(widget),
                        widget->style(),
                        widget->size(),
                        option.state,
                        option.direction,
                        widget->palette().brush(widget->backgroundRole()),
                        widget->autoFillBackground(),
                        widget->testAttribute(Qt::WA_StyledBackground)};
        auto known = std::find_if(m_known.begin(), m_known.end(),
                                  [&](const Background &b) { return b.style && b.look == look; });
        if (known == m_known.end()) {
            m_known.prepend(workOut(widget, option, look));
            while (m_known.size() > 3)
                m_known.removeLast();
            known = m_known.begin();
        }
        if (known->how == Background::Blank)
            return;
        QPainter painter(widget);
        // Rendered through a scaled painter, Qt draws the shape at the scale; a picture of
        // it would be stretched.
        if (known->how == Background::Picture && painter.deviceTransform().type() <= QTransform::TxTranslate)
            painter.drawImage(0, 0, known->picture);
        else
            drawBackground(widget, painter, option);
    }

    QList<Background> m_known; // most recently worked out first
};

} // namespace

void cacheBackground(QWidget *widget)
{
    new BackgroundCache(widget);
}

} // namespace kv
