#pragma once
// What the web module offers the tutor. The module is a shared library built with the
// program and loaded at first use (webviews.h), so that the tutor itself does not pull
// in the web engine: its views stand behind this interface as plain widgets.
#include <QUrl>
#include <QtPlugin>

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
    virtual void back(QWidget *view) = 0;
    virtual void forward(QWidget *view) = 0;
};

} // namespace kv

#define KV_WEB_MODULE_IID "org.korvelin.WebModule/1.1"
Q_DECLARE_INTERFACE(kv::WebModule, KV_WEB_MODULE_IID)
