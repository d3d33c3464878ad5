#include "platform/moviegate.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPointer>

namespace kv
{

namespace
{

class MovieGate : public QObject
{
public:
    MovieGate(QLabel *label, QMovie *movie) : QObject(label), m_movie(movie)
    {
        label->installEventFilter(this);
        if (!label->isVisible())
            hold();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            hold();
        else if (event->type() == QEvent::Show)
            release();
        return false;
    }

private:
    void hold()
    {
        if (m_movie && m_movie->state() == QMovie::Running) {
            m_movie->setPaused(true);
            m_holding = true;
        }
    }

    void release()
    {
        if (m_movie && m_holding && m_movie->state() == QMovie::Paused)
            m_movie->setPaused(false);
        m_holding = false;
    }

    QPointer<QMovie> m_movie;
    bool m_holding = false;
};

} // namespace

void playWhileShown(QLabel *label, QMovie *movie)
{
    new MovieGate(label, movie);
}

} // namespace kv
