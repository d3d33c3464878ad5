#pragma once
// The loads the tutor asked of one web view, by number, as the helper's reports speak of
// them. The tutor numbers every load it asks (webprotocol.h: Load, Back, Forward, the
// blank page) and every report of the helper's names the load it is about: a report acts
// only when it names the newest load the tutor asked, and a failure is said only for a
// load the learner asked that has not yet been seen to end, once, with the tutor's own
// address for it. A link the learner followed in the page, Back and Forward (whose address
// is the helper's), a load another took the place of, or a report no load asked for is
// never said.
#include "web/webprotocol.h"

#include <QUrl>

namespace kv
{

class AskedLoad
{
public:
    // The tutor asks the view to load url (an empty one or about:blank blanks it) as load
    // number; numbers only grow.
    void asked(quint32 number, const QUrl &url);
    // The tutor asks the view to go back or forward as load number: the page leaves the
    // load asked for an address of the helper's history.
    void movedInHistory(quint32 number);
    // Whether a report of load number is of the newest load the tutor asked of the view:
    // only such a report changes what the view shows of the helper's word.
    bool newest(quint32 number) const { return number != 0 && number == m_newest; }
    // The helper reports that load number ended, and why it did not show (failure).
    // The tutor's address of the learner's load this failure ends, to be said once;
    // empty when the report is of a load replaced since, one already seen to end, one the
    // learner did not ask (the blank page, Back, Forward), or the load showed.
    QUrl ended(quint32 number, webproto::LoadFailure failure);
    // The helper ended; stuck when it stopped answering. The record starts afresh (the
    // numbers go on).
    struct Cut {
        // The address to ask the next helper for: the newest load, when it was asked
        // while a load before it had not ended, and none of them ended since (that one
        // held the helper; this one never had its turn); asked again once only.
        QUrl again;
        // The learner's load the end cut short, not asked again: it did not show.
        QUrl lost;
    };
    Cut helperEnded(bool stuck);
    // What the tutor last asked the view to load, the blank page included, and its number.
    QUrl latest() const { return m_latest; }
    quint32 newest() const { return m_newest; }

private:
    QUrl m_latest;
    quint32 m_newest = 0;    // the newest load asked, of any kind
    quint32 m_endedUpTo = 0; // every load up to this number is known to have ended
    quint32 m_moved = 0;     // the newest load asked that was not the blank page
    // The learner's load not yet seen to end, 0 for none (always the newest load when
    // set), its address as asked, and the load before it that was not the blank page.
    quint32 m_open = 0;
    QUrl m_url;
    quint32 m_before = 0;
};

} // namespace kv
