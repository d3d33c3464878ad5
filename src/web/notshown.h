#pragma once
// What the tutor says when the backdrop does not show what the learner typed or dropped:
// why, in the tutor's own words (never a page's, nor the helper's), in the tooltip of the
// address line and in one line on stderr, as it does for the helper's own ends.
#include "web/webprotocol.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace kv
{

// Why the tutor's load of url (its own address, never the helper's) did not show, from
// what the helper said of it; of a local file, what the file at the path the tutor
// stored is now (not found, too large ...), as the tutor refuses it.
QString whyNotShown(const QUrl &url, webproto::LoadFailure failure);

// Why a load did not show when the helper ended while it was under way: the helper's
// end as the tutor says it (helperprocess.h), "stopped answering", "crashed (signal 11)".
QString whyHelperEnded(const QString &why);

// Why an address the backdrop never loads (neither http nor https with a host, nor a
// local file, nor about:blank) is not shown.
QString whyNotLoaded();

// Why a drag of urls is refused, from what the tutor can tell of its first address
// without reading the file again.
QString whyDropRefused(const QList<QUrl> &urls, const QString &thisHost);

// The address line's tooltip and the terminal line for url not shown, and for a refused
// drop: one line each, url escaped and bounded as kv::escapedLine does.
QString notShownTip(const QUrl &url, const QString &why);
QString notShownLine(const QUrl &url, const QString &why);
QString dropRefusedLine(const QUrl &url, const QString &why);

} // namespace kv
