#include "platform/startup.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace kv
{

namespace
{

class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *first, QObject *context, const QString &name, Scheduler::Fn fn)
        : QObject(first), m_context(context), m_name(name), m_fn(std::move(fn))
    {
        setObjectName(name);
        first->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_fn) {
            // Scheduled now, it runs once this paint has been flushed to the screen.
            if (m_context)
                later(0, m_context, m_name, std::move(m_fn));
            m_fn = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> m_context;
    QString m_name;
    Scheduler::Fn m_fn;
};

class PictureAtShow : public QObject
{
public:
    PictureAtShow(QLabel *label, const QString &path) : QObject(label), m_path(path)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            static_cast<QLabel *>(watched)->setPixmap(QPixmap(m_path));
            deleteLater();
        }
        return false;
    }

private:
    QString m_path;
};

} // namespace

void pictureAtFirstShow(QLabel *label, const QString &path)
{
    if (label->isVisible())
        label->setPixmap(QPixmap(path));
    else
        new PictureAtShow(label, path);
}

void afterFirstPaint(QWidget *first, QObject *context, const QString &name, Scheduler::Fn fn)
{
    new PaintWatch(first, context, name, std::move(fn));
}

void cancelAfterFirstPaint(QWidget *first, const QString &name)
{
    const auto children = first->findChildren<QObject *>(name, Qt::FindDirectChildrenOnly);
    for (QObject *child : children)
        delete dynamic_cast<PaintWatch *>(child);
}

void paintUnseen(QWidget *window)
{
    if (window->isVisible())
        return;
    if (QLayout *layout = window->layout())
        layout->activate();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    window->render(&image);
}

} // namespace kv
