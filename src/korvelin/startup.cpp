#include "startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace kv
{

namespace
{

class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *later, QWidget *first) : QObject(first), m_later(later)
    {
        first->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Posted now, it runs once this paint has been flushed to the screen.
            if (m_later)
                QCoreApplication::postEvent(m_later, new QEvent(QEvent::PolishRequest));
            m_later = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_later;
};

} // namespace

void polishAfterFirstPaint(QWidget *later, QWidget *first)
{
    // Every widget asks for its polish when it is created, and right after start-up every
    // widget of the program belongs to later's tree (the secondary windows are children of
    // the main window). Dropping all pending requests in one sweep costs nothing; asking
    // for later's alone would cost a scan of the queue per widget. A widget that is shown
    // is polished then anyway (the opening window already is), and one request to later
    // polishes it with all its children.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    new PaintWatch(later, first);
}

} // namespace kv
