#include "platform/keptlayout.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace kv
{

namespace
{

// What the kept layouts did so far (keptLayoutCounts).
KeptLayoutCounts g_counts;
// Where kept layouts made from now on are drawn, from where drawText draws (tests).
QPointF g_shift;

// The alignment and direction flags a label passes, with tabs expanded (a text with a
// tab is left to drawText); any other flag asks for drawText.
constexpr int kPlainFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextForceLeftToRight |
                            Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::TextHideMnemonic;

// Text that drawText lays out as it stands, on one line.
bool plainText(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c == QLatin1Char('&') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\t') || c == QChar(0x9c) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

struct Key {
    QString text;
    QFont font;
    QSize size;
    int flags;
    int dpiX, dpiY;

    bool operator==(const Key &o) const
    {
        return size == o.size && flags == o.flags && dpiX == o.dpiX && dpiY == o.dpiY && text == o.text &&
               font == o.font;
    }
};

uint qHash(const Key &k, uint seed = 0)
{
    return ::qHash(k.text, seed) ^ ::qHash(k.font, seed) ^ uint(k.size.width() * 31 + k.size.height()) ^
           uint(k.flags);
}

// A text laid out once, as QPainter::drawText lays out plain text without a line break
// (one line, left to right) in a rectangle of a given size; drawn where drawText would
// draw it.
class Kept
{
public:
    explicit Kept(const Key &key)
        : m_layout(key.text, key.font), m_flags(key.flags), m_size(key.size), m_shift(g_shift)
    {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        m_layout.setTextOption(option);
        m_layout.setCacheEnabled(true);
        m_layout.beginLayout();
        QTextLine line = m_layout.createLine();
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        m_layout.endLayout();
        m_width = line.naturalTextWidth();
        m_height = line.ascent() + line.descent();
        m_advance = line.horizontalAdvance();
    }

    void draw(QPainter *painter, const QPoint &at) const
    {
        const QRectF r(at, m_size);
        qreal yoff = 0;
        if (m_flags & Qt::AlignBottom)
            yoff = r.height() - m_height;
        else if (m_flags & Qt::AlignVCenter)
            yoff = (r.height() - m_height) / 2;
        // The text's box is placed by its natural width, the line by its advance.
        qreal xoff = 0;
        if (m_flags & Qt::AlignRight)
            xoff = r.width() - m_width;
        else if (m_flags & Qt::AlignHCenter)
            xoff = (r.width() - m_width) / 2;
        const bool clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, m_width, m_height));
        if (clip) {
            painter->save();
            painter->setClipRect(r, Qt::IntersectClip);
        }
        xoff = 0;
        if (m_flags & Qt::AlignRight)
            xoff = r.width() - m_advance;
        else if (m_flags & Qt::AlignHCenter)
            xoff = (r.width() - m_advance) / 2;
        m_layout.lineAt(0).draw(painter, QPointF(r.x() + xoff, r.y() + yoff) + m_shift);
        if (clip)
            painter->restore();
    }

private:
    QTextLayout m_layout;
    int m_flags;
    QSize m_size;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_advance = 0;
    QPointF m_shift;
};

// Whether kept draws text as drawText does with painter's font and hints: both drawn
// black on white on a picture of the device's resolution, the rectangle amid room for
// overhang. The glyphs' places are what could differ, and the pen's colour changes
// nothing of them, so one check holds for every colour (white on white would prove
// nothing).
bool drawsAsDrawText(const Kept &kept, const Key &key, const QPainter *painter)
{
    const QSize room = key.size * 3;
    const QPoint at(key.size.width(), key.size.height());
    QImage pictures[2];
    for (int k = 0; k < 2; ++k) {
        QImage &picture = pictures[k];
        picture = QImage(room, QImage::Format_RGB32);
        picture.setDotsPerMeterX(qRound(key.dpiX / 0.0254));
        picture.setDotsPerMeterY(qRound(key.dpiY / 0.0254));
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.setFont(painter->font());
        p.setPen(Qt::black);
        if (!(p.font() == key.font))
            return false;
        if (k == 0)
            p.drawText(QRect(at, key.size), key.flags, key.text);
        else
            kept.draw(&p, at);
    }
    return pictures[0] == pictures[1];
}

// Where a widget notes the style it was given (keptLayoutBase): its style() is the
// style sheets' style over it.
constexpr char kStyleProperty[] = "kv_keptLayoutStyle";

class KeptLayoutStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole textRole) const override
    {
        const QPaintDevice *device = painter->device();
        // The check of a kept layout draws untransformed, with a pen: anything else is
        // drawn as before.
        const QTransform &transform = painter->deviceTransform();
        if (!enabled || (flags & ~kPlainFlags) || !plainText(text) ||
            painter->layoutDirection() != Qt::LeftToRight || !device || device->devicePixelRatioF() != 1.0 ||
            rect.isEmpty() || transform.type() > QTransform::TxTranslate ||
            transform.dx() != qRound(transform.dx()) || transform.dy() != qRound(transform.dy())) {
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
            return;
        }
        // What QStyle::drawItemText does around drawText.
        QPen savedPen;
        if (textRole != QPalette::NoRole) {
            savedPen = painter->pen();
            painter->setPen(QPen(pal.brush(textRole), savedPen.widthF()));
        }
        const Key key{text,  painter->font(),       rect.size(),
                      flags, device->logicalDpiX(), device->logicalDpiY()};
        const Kept *kept = painter->pen().style() == Qt::NoPen ? nullptr : find(key, painter);
        if (kept) {
            kept->draw(painter, rect.topLeft());
            ++g_counts.drawn;
        } else
            painter->drawText(rect, flags, text);
        if (textRole != QPalette::NoRole)
            painter->setPen(savedPen);
    }

private:
    // The kept layout for key, made and checked the first time; null where it would
    // not draw what drawText draws.
    const Kept *find(const Key &key, const QPainter *painter) const
    {
        auto known = m_kept.constFind(key);
        if (known != m_kept.constEnd())
            return known->get();
        if (m_kept.size() >= 4000) // far more than the window's texts in all their looks
            m_kept.clear();
        ++g_counts.checked;
        auto kept = std::make_shared<Kept>(key);
        if (drawsAsDrawText(*kept, key, painter))
            ++g_counts.kept;
        else
            kept.reset();
        m_kept.insert(key, kept);
        return kept.get();
    }

    mutable QHash<Key, std::shared_ptr<const Kept>> m_kept;
};

} // namespace

KeptLayoutCounts keptLayoutCounts()
{
    return g_counts;
}

void shiftKeptLayouts(QPointF by)
{
    g_shift = by;
}

const QStyle *keptLayoutBase(const QWidget *widget)
{
    const auto *style =
        dynamic_cast<const KeptLayoutStyle *>(widget->property(kStyleProperty).value<QObject *>());
    return style ? style->baseStyle() : nullptr;
}

void keepTextLayouts(QWidget *widget, const QStyle *base)
{
    // A widget with a style of its own keeps it.
    if (!base || widget->testAttribute(Qt::WA_SetStyle))
        return;
    // One style for all the widgets over one base. QProxyStyle owns its base and routes
    // the base's own calls through itself, so it lies over an instance of its own of
    // the base's kind, never over the base, which other widgets share and someone else
    // owns. Where that kind cannot be made again, the widget keeps drawText.
    static QHash<const QStyle *, QPointer<KeptLayoutStyle>> styles;
    QPointer<KeptLayoutStyle> &style = styles[base];
    if (!style) {
        QStyle *same = QStyleFactory::create(base->objectName());
        if (same && qstrcmp(same->metaObject()->className(), base->metaObject()->className()) != 0) {
            delete same;
            same = nullptr;
        }
        if (!same) {
            styles.remove(base);
            return;
        }
        style = new KeptLayoutStyle(same);
        style->setParent(qApp); // outlives every widget drawn with it
        // A later base at the freed address is another style.
        QObject::connect(base, &QObject::destroyed, style, [base] { styles.remove(base); });
    }
    widget->setStyle(style);
    widget->setProperty(kStyleProperty, QVariant::fromValue<QObject *>(style.data()));
}

} // namespace kv
