#include "web/askedload.h"

#include <QtGlobal>

namespace kv
{

void AskedLoad::asked(quint32 number, const QUrl &url)
{
    m_latest = url;
    m_newest = number;
    m_open = 0;
    if (webproto::isBlank(url))
        return;
    m_before = m_moved;
    m_moved = number;
    m_open = number;
    m_url = url;
}

void AskedLoad::movedInHistory(quint32 number)
{
    m_newest = m_moved = number;
    m_open = 0;
}

// The page loads one address at a time, and a load the tutor asks stops the one before
// it: a load's end is the end of every load asked before it as well. Numbers of other
// views' loads, above this view's newest, say nothing of it.
QUrl AskedLoad::ended(quint32 number, webproto::LoadFailure failure)
{
    if (number > m_newest)
        return {};
    m_endedUpTo = qMax(m_endedUpTo, number);
    if (m_open == 0 || number != m_open)
        return {};
    m_open = 0;
    return failure != webproto::LoadFailure::None ? m_url : QUrl();
}

// The load before the open one held the helper when it had not ended: the open one never
// had its turn. Asked again, it is the only load asked of the new helper, and if that one
// is held as well, it is the open load's own doing: it is not asked a third time.
AskedLoad::Cut AskedLoad::helperEnded(bool stuck)
{
    Cut cut;
    if (m_open != 0) {
        if (stuck && m_before > m_endedUpTo)
            cut.again = m_url;
        else
            cut.lost = m_url;
    }
    m_open = 0;
    m_endedUpTo = m_newest;
    m_latest = QUrl();
    return cut;
}

} // namespace kv
