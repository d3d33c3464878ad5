#include "web/askedload.h"

namespace kv
{

void AskedLoad::asked(const QUrl &url)
{
    m_latest = url;
    if (webproto::isBlank(url)) {
        m_open = false;
        return;
    }
    m_behind = m_waiting;
    m_url = url;
    m_open = m_waiting = true;
}

void AskedLoad::movedInHistory()
{
    m_open = false;
}

// The page loads one address at a time: a report is about the newest load the helper
// has begun. A report without a failure that is not ok tells of a load another took the
// place of; one that is ok at the blank page, of the blank page GO asks for first.
QUrl AskedLoad::ended(bool ok, webproto::LoadFailure failure, const QUrl &shown)
{
    m_waiting = false;
    if (!m_open)
        return {};
    if (failure != webproto::LoadFailure::None) {
        m_open = false;
        return m_url;
    }
    if (ok && !webproto::isBlank(shown))
        m_open = false;
    return {};
}

QUrl AskedLoad::helperEnded(bool stuck)
{
    const QUrl again = stuck && m_open && m_behind && m_waiting ? m_url : QUrl();
    *this = AskedLoad();
    return again;
}

} // namespace kv
