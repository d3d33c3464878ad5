// Start-up order: the polish of a hidden window's widgets waits for another window's
// first paint, and showing still finds every widget polished.
#include "testsupport.h"

#include "startup.h"

#include <QLabel>
#include <QPaintEvent>
#include <QVBoxLayout>

namespace
{

// A hidden window of a few nested widgets with its own small window, like the main
// window and its opening window.
struct Windows {
    QWidget later;
    QWidget *panel = new QWidget(&later);
    QLabel *label = new QLabel(QStringLiteral("a"), panel);
    QWidget *first = new QWidget(&later, Qt::Window);
    Windows()
    {
        auto *layout = new QVBoxLayout(&later);
        layout->addWidget(panel);
        later.setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        kv::polishAfterFirstPaint(&later, first);
    }
    bool polished() const
    {
        return later.testAttribute(Qt::WA_WState_Polished) && panel->testAttribute(Qt::WA_WState_Polished) &&
               label->testAttribute(Qt::WA_WState_Polished);
    }
    bool nonePolished() const
    {
        return !later.testAttribute(Qt::WA_WState_Polished) &&
               !panel->testAttribute(Qt::WA_WState_Polished) && !label->testAttribute(Qt::WA_WState_Polished);
    }
    void paintFirst()
    {
        QPaintEvent paint(first->rect());
        QCoreApplication::sendEvent(first, &paint);
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void polishWaitsForTheFirstPaint();
    void showingBeforeThePaintPolishesAsUsual();
};

void TestStartup::polishWaitsForTheFirstPaint()
{
    Windows w;
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.nonePolished());

    w.paintFirst();
    QVERIFY(w.nonePolished()); // not inside the paint itself
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.polished());
    QCOMPARE(w.label->palette().color(QPalette::WindowText), QColor(Qt::red));

    w.paintFirst(); // later paints ask for nothing more
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.polished());
}

void TestStartup::showingBeforeThePaintPolishesAsUsual()
{
    Windows w;
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.nonePolished());
    w.later.show();
    QVERIFY(w.polished());
    QCOMPARE(w.panel->geometry(), w.later.rect().marginsRemoved(w.later.layout()->contentsMargins()));
    w.paintFirst();
    QCoreApplication::sendPostedEvents();
    QVERIFY(w.polished());
}

KV_TEST_MAIN(TestStartup)
#include "test_startup.moc"
