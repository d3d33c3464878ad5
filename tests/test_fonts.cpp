// The font layer: the dialog face the forms were laid out for, a face for the letters,
// and every caption of the main form fitting its widget.
#include "platform/fonts.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace
{

// How far the ink of a caption runs past the edges of its widget (0: it fits), at the
// font the widget has after polishing. Plain captions are measured line by line where
// they stand in the widget; rich texts by their laid-out document. Heights count for
// captions of more than one line only: a single line is centred, and the ascent of a
// face reaches far above its letters.
struct Overflow {
    int x = 0, y = 0;
    bool measured = false;
};

int horizontalOverflow(const QFontMetrics &fm, const QString &line, const QRect &room, Qt::Alignment align,
                       int width)
{
    const int advance = fm.horizontalAdvance(line);
    const QRect ink = fm.tightBoundingRect(line);
    if (ink.width() <= 0 || ink.width() > advance + 4 * fm.height())
        return 0; // a lone combining sign has no ink box of its own
    int x0 = room.left();
    if (align & Qt::AlignRight)
        x0 = room.right() + 1 - advance;
    else if (align & Qt::AlignHCenter)
        x0 = room.left() + (room.width() - advance) / 2;
    return qMax(0, qMax(-(x0 + ink.left()), x0 + ink.right() + 1 - width));
}

Overflow measure(QWidget *w)
{
    Overflow out;
    w->ensurePolished();
    const QFontMetrics fm(w->font());
    QString text;
    QRect room;
    Qt::Alignment align = Qt::AlignLeft;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            return out;
        text = label->text();
        room = label->contentsRect();
        align = label->alignment();
        if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            QTextOption option(align);
            option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            doc.setDefaultTextOption(option);
            doc.setHtml(text);
            doc.setTextWidth(room.width());
            int lines = 0;
            qreal bottom = 0; // of the last line that shows text; QLabel tops a document too tall
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                const QTextLayout *layout = b.layout();
                const QRectF box = doc.documentLayout()->blockBoundingRect(b);
                const qreal left = box.left();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine line = layout->lineAt(i);
                    QString shown = b.text().mid(line.textStart(), line.textLength());
                    if (shown.trimmed().isEmpty())
                        continue;
                    ++lines;
                    bottom = qMax(bottom, box.top() + line.y() + line.height());
                    int end = line.textStart() + shown.size();
                    while (shown.back().isSpace()) {
                        shown.chop(1); // trailing blanks draw nothing
                        --end;
                    }
                    const qreal x0 = left + line.cursorToX(line.textStart());
                    const qreal x1 = left + line.cursorToX(end);
                    out.x = qMax(out.x, qCeil(qMax(-x0, x1 - room.width())));
                }
            }
            if (lines == 0)
                return out;
            out.measured = true;
            if (lines > 1)
                out.y = qMax(0, qCeil(bottom) - room.height());
            return out;
        }
        if (label->wordWrap()) {
            if (text.trimmed().isEmpty())
                return out;
            const QRect need = fm.boundingRect(room, int(align) | Qt::TextWordWrap, text);
            out.measured = true;
            out.x = qMax(0, need.width() - room.width());
            if (need.height() > fm.height())
                out.y = qMax(0, need.height() - label->height());
            return out;
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        text = button->text();
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = text;
        const bool push = qobject_cast<QPushButton *>(button);
        const QStyle::SubElement content = push ? QStyle::SE_PushButtonContents
                                           : qobject_cast<QRadioButton *>(button)
                                               ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_CheckBoxContents;
        room = button->style()->subElementRect(content, &opt, button);
        align = push ? Qt::AlignHCenter : Qt::AlignLeft;
        text.remove(QLatin1Char('&'));
    } else {
        return out;
    }
    if (text.trimmed().isEmpty())
        return out;
    out.measured = true;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1); // trailing blanks draw nothing
        if (!line.trimmed().isEmpty())
            out.x = qMax(out.x, horizontalOverflow(fm, line, room, align, w->width()));
    }
    if (lines.size() > 1)
        out.y = qMax(0, lines.size() * fm.lineSpacing() - fm.leading() - w->height());
    return out;
}

} // namespace

// Captions that run past their widget as the forms have them, each with its reason.
// The list is compared whole: a new clip fails, and so does one that went away.
const QHash<QString, QString> kClipped = [] {
    QHash<QString, QString> m;
    const QString flags = "the flags laid over its end stand for the rest of the caption";
    m.insert("black_2", flags);
    m.insert("kpBGcolor_2", flags);
    m.insert("kpBGcolor_3", flags);
    m.insert("circleFour_2", "Animation is split over two discs; the second label carries \"ation\"");
    // The colour samples: four blanks push the vowel sign, drawn on its dotted base, against
    // the right edge of a 22-pixel swatch.
    for (const char *family : {"keyNormalColor", "engKeyColor", "korvelinKeyColor", "kpColor"})
        for (int k = 1; k <= 5; ++k)
            m.insert(QString("%1%2").arg(family).arg(k), "sample sign at the swatch edge");
    for (const char *name : {"keyNormalCustomReciever", "engReciever", "korvelinReciever", "kpColorReciever",
                             "rc11", "rcRussian"})
        m.insert(name, "sample sign at the swatch edge");
    // Not meant, and left as they are: the forms give these no more room.
    const QString corner = "the letter face draws this key glyph 2 px wider than its corner";
    m.insert("label27_2", corner);
    m.insert("label12_2", corner);
    return m;
}();

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void dialogFace();
    void lettersFace();
    void captionsFit();
};

void TestFonts::dialogFace()
{
    QVERIFY2(QFile::exists(QDir(kv::kDialogFaceDir).filePath("tahoma.ttf")), "fonts-wine is not installed");
    for (const bool bold : {false, true}) {
        QFont f("MS Shell Dlg 2", 8);
        f.setBold(bold);
        const QFontInfo used(f);
        QCOMPARE(used.family(), QStringLiteral("Tahoma"));
        QCOMPARE(used.bold(), bold);
    }
    // Widgets without a font of their own take the dialog face at 8 pt.
    const QFontInfo app(QApplication::font());
    QCOMPARE(app.family(), QStringLiteral("Tahoma"));
    QCOMPARE(app.pointSize(), 8);
}

void TestFonts::lettersFace()
{
    const QStringList covering = QFontDatabase().families(QFontDatabase::Devanagari);
    QVERIFY(!covering.isEmpty());
    QVERIFY(covering.contains(QFontInfo(QFont("arial unicode ms", 16)).family()));
    QCOMPARE(kv::lettersFontWarning(covering), QString());
    QCOMPARE(
        kv::lettersFontWarning({}),
        QStringLiteral("korvelin: no installed font covers the Korvelin letters (U+0900-U+097F); the keys, "
                       "targets and texts show blanks where the letters belong. Install the package "
                       "fonts-noto-core."));
}

// Every caption of the main form, the options column and both option panels, hidden
// ones included; the parked widgets outside the window are never seen.
void TestFonts::captionsFit()
{
    korvelin &w = kvtest::window();
    const QRect area(QPoint(0, 0), w.size());
    QStringList clipped, detail;
    int measured = 0;
    for (QWidget *c : w.findChildren<QWidget *>()) {
        if (!area.intersects(QRect(c->mapTo(&w, QPoint(0, 0)), c->size())))
            continue;
        const Overflow f = measure(c);
        measured += f.measured;
        // A pixel is rounding: centring and the anti-aliased edge of a letter.
        if (f.x > 1 || f.y > 1) {
            clipped << c->objectName();
            detail << QString("%1 by %2 x %3 px").arg(c->objectName()).arg(f.x).arg(f.y);
        }
    }
    QVERIFY(measured > 400);
    clipped.sort();
    QStringList expected = kClipped.keys();
    expected.sort();
    if (clipped != expected || qEnvironmentVariableIsSet("KV_FONTS_DETAIL"))
        qWarning().noquote() << detail.join(", ");
    QCOMPARE(clipped, expected);
}

KV_TEST_MAIN(TestFonts)
#include "test_fonts.moc"
