#pragma once
// What the web backdrop offers the tutor. The web engine runs in a helper process
// (remoteweb.h), so that nothing a page does can reach the tutor: its views stand
// behind this interface as plain widgets.
#include <QUrl>

class QWidget;

namespace kv
{

class WebModule
{
public:
    virtual ~WebModule() = default;
    // A new web view, a child of parent, that treats whatever it shows as untrusted:
    // no scripts, plugins, storage, dialogs, file choosers or new windows, and no
    // navigation but to web addresses, about:blank and the local files the tutor
    // itself asks for.
    virtual QWidget *createView(QWidget *parent) = 0;
    // Views made by createView only; any other widget is left alone. An empty address
    // empties the view; an http, https or about:blank address loads, and so does a local
    // file, which the learner typed or dropped; any other address loads nothing and
    // leaves the view as it was.
    virtual void load(QWidget *view, const QUrl &url) = 0;
    virtual QUrl url(const QWidget *view) const = 0;
    // Loads into view what of shows, and no file the learner did not load: a web page or
    // the blank page at the address of shows (a page the learner reached by a link
    // included); a local file as the learner loaded it in of (its path, and only while
    // it is the same file); for anything else, what the tutor last asked of to load.
    virtual void loadShown(QWidget *view, const QWidget *of) = 0;
    virtual void back(QWidget *view) = 0;
    virtual void forward(QWidget *view) = 0;
};

} // namespace kv
