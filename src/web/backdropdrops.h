#pragma once
// Pictures dropped on the keyboard backdrop from a file manager.
#include "core/picturecheck.h"

#include <QList>
#include <QString>
#include <QUrl>

class QDropEvent;
class QWidget;

namespace kv
{

class WebModule;

// File managers on X name a local file with the machine's host ("file://host/path"), as
// the drag protocol asks. The web view would read such an address as a file on
// another machine and show nothing. An address of a local file that names
// this host, or localhost, loses the host; every other address stays as it is.
QUrl localDropUrl(const QUrl &url, const QString &thisHost);

// The largest picture file a drop may show: the engine reads the file whole, whatever
// its header says.
constexpr qint64 kMaxDroppedBytes = kMaxPictureBytes;

// Whether the file at path is a raster picture the backdrop may show: a regular file
// that is a PNG, JPEG, GIF, BMP, WebP or icon by its content and by its name (the engine
// goes by the name), that pictureAllowed() takes by its headers, of at most
// kMaxDroppedBytes. Nothing is decoded and only headers are read, at most kPictureWork
// of them; the answer is kept for the file as it is (path, size, modification time).
bool isDroppablePicture(const QString &path);

// What judging all the files of one drag may cost: one walk of the largest picture,
// shared by the files in the order the drag gives them.
constexpr PictureWork kDragWork = kPictureWork;

// The picture a drop of urls shows: the first address among the drag's first few that
// names a local file (on this host, see above) that is a droppable picture, as long as
// kDragWork lasts; empty when none is. Pages, drawings with scripts (SVG), folders and
// web or data addresses are never taken. The answer is kept while the drag carries the
// same files as they are, so every move and the drop after the first are answered at
// once; spent, when given, tells what this answer cost.
QUrl droppedPicture(const QList<QUrl> &urls, const QString &thisHost, PictureWork *spent = nullptr);

// The backdrop view takes the drags and drops of such pictures and nothing else: the
// engine never sees a drag. A taken drop loads the picture as a new page, the newest
// of the view's history; a refused one changes nothing.
void pictureDrops(WebModule &web, QWidget *view);

// The same answer for a drag or drop that reached another widget (the stand-in in the
// view's place), with view taking the picture.
void takeDrop(WebModule &web, QWidget *view, QDropEvent *event);

// Empties the view at once, whatever it shows. Setting an empty address crashes the web
// view while it shows a dropped picture (an image document); loading one does not, and
// ends the same way: a blank page, one more history entry.
void emptyPage(WebModule &web, QWidget *view);

} // namespace kv
