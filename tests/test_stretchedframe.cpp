// A label that keeps its movie's frame stretched paints what QLabel paints: frame by
// frame, over a style-sheet border and a margin, disabled as imgBack is, after a resize,
// and, not stretching, as QLabel itself.
#include "platform/stretchedframe.h"
#include "testbase.h"

#include <QLabel>
#include <QMovie>

namespace
{

// The picture behind the keyboard in small: a decoration's movie on a disabled label.
struct Backdrop {
    QWidget window;
    QLabel *label;
    QMovie movie{QStringLiteral(":/new/prefix1/twist.gif")};

    Backdrop(const QString &sheet, bool kept) : label(new QLabel(&window))
    {
        window.resize(240, 140);
        label->setGeometry(10, 12, 211, 103);
        label->setEnabled(false);
        label->setFrameShape(QFrame::Box);
        label->setMargin(3);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(sheet);
        label->setScaledContents(true);
        label->setMovie(&movie);
        if (kept)
            kv::keepStretchedFrame(label);
        movie.setCacheMode(QMovie::CacheAll);
        movie.jumpToFrame(0);
    }
    QImage grab() { return window.grab().toImage(); }
};

} // namespace

class TestStretchedFrame : public QObject
{
    Q_OBJECT
private slots:
    void paintsWhatQLabelPaints_data();
    void paintsWhatQLabelPaints();
};

void TestStretchedFrame::paintsWhatQLabelPaints_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::newRow("a colour: the style draws the box") << "background-color: rgb(37, 0, 56);";
    QTest::newRow("a rounded border of the sheet's")
        << "background-color: rgb(37, 0, 56); border: 2px solid red; border-radius: 10px;";
}

void TestStretchedFrame::paintsWhatQLabelPaints()
{
    QFETCH(QString, sheet);
    Backdrop plain(sheet, false), kept(sheet, true);
    QVERIFY(plain.movie.frameCount() > 3);
    const auto both = [&](const std::function<void(Backdrop &)> &change) {
        change(plain);
        change(kept);
    };
    const QImage first = kept.grab();
    QCOMPARE(first, plain.grab());
    both([](Backdrop &b) { b.movie.jumpToFrame(3); });
    QVERIFY(kept.grab() != first); // the next frame shows
    QCOMPARE(kept.grab(), plain.grab());
    both([](Backdrop &b) { b.label->resize(180, 90); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Backdrop &b) { b.label->setScaledContents(false); });
    QCOMPARE(kept.grab(), plain.grab());
    // Normal, then Expand again within one frame.
    both([](Backdrop &b) { b.label->setScaledContents(true); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Backdrop &b) { b.label->setScaledContents(false); });
    QCOMPARE(kept.grab(), plain.grab());
    both([](Backdrop &b) {
        b.label->setScaledContents(true);
        b.movie.jumpToFrame(1);
    });
    QCOMPARE(kept.grab(), plain.grab());
}

KV_TEST_MAIN(TestStretchedFrame)
#include "test_stretchedframe.moc"
