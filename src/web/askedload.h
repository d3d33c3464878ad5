#pragma once
// The newest load the tutor asked of one web view, as the helper's reports may speak of
// it. The helper only says that a view's latest load ended, and how (webprotocol.h,
// Loaded): which load that was, and whether the learner asked for it, the tutor judges
// from its own record. So a failure is said once for a load the learner asked, with the
// tutor's own address for it, and never for an address or a report of the helper's
// choosing: a link the learner followed in the page, Back and Forward (whose address is
// the helper's), a load another took the place of, or a report no load asked for.
#include "web/webprotocol.h"

#include <QUrl>

namespace kv
{

class AskedLoad
{
public:
    // The tutor asked the view to load url; an empty one or about:blank blanks it, and
    // takes the place of the load before.
    void asked(const QUrl &url);
    // The tutor asked the view to go back or forward: the page leaves the load asked for
    // an address of the helper's history.
    void movedInHistory();
    // The helper reports the end of the view's latest load: shown or not (ok), why not
    // (failure), and the page's address (shown, by the helper's word). The tutor's
    // address of the load this failure ends, to be said once; empty when the report is
    // about no load the tutor asked and has not yet seen end, or the load showed.
    QUrl ended(bool ok, webproto::LoadFailure failure, const QUrl &shown);
    // The helper ended, stuck when it stopped answering. The address to ask the next
    // helper for: the newest load, when it was asked while the one before it had not
    // ended and nothing ended since (the one before held the helper; this one never had
    // its turn), and only once; empty for none. The record starts afresh.
    QUrl helperEnded(bool stuck);
    // What the tutor last asked the view to load, the blank page included.
    QUrl latest() const { return m_latest; }

private:
    QUrl m_latest;
    QUrl m_url;             // the newest load other than the blank page, as asked
    bool m_open = false;    // a failure reported now is m_url's
    bool m_waiting = false; // no load's end was reported since m_url was asked
    bool m_behind = false;  // m_url was asked while the one before it was waiting
};

} // namespace kv
