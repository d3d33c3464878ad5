#pragma once
// Pictures dropped on the keyboard backdrop from a file manager.
#include <QList>
#include <QString>
#include <QUrl>

class QDropEvent;
class QWidget;

namespace kv
{

class WebModule;

// File managers on X name a local file with the machine's host ("file://host/path"), as
// the drag protocol asks. The web view reads such an address as a file on another
// machine, accepts the drop and shows nothing. An address of a local file that names
// this host, or localhost, loses the host; every other address stays as it is.
QUrl localDropUrl(const QUrl &url, const QString &thisHost);
QList<QUrl> localDropUrls(const QList<QUrl> &urls, const QString &thisHost);

// Hands the drags and drops that reach view on with the addresses of local files made
// plain; the view still decides what it takes and shows.
void plainLocalDrops(QWidget *view);

// Hands a drag or drop that reached another widget on to view (its addresses of local
// files made plain, as above); what view answers goes back to the event.
void handDropTo(QWidget *view, QDropEvent *event);

// Empties the view at once, whatever it shows. Setting an empty address crashes the web
// view while it shows a dropped picture (an image document); loading one does not, and
// ends the same way: a blank page, one more history entry.
void emptyPage(WebModule &web, QWidget *view);

} // namespace kv
