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
    // A new web view, a child of parent, with the engine's defaults.
    virtual QWidget *createView(QWidget *parent) = 0;
    // Views made by createView only; any other widget is left alone.
    virtual void load(QWidget *view, const QUrl &url) = 0;
    virtual void setUrl(QWidget *view, const QUrl &url) = 0;
    virtual QUrl url(const QWidget *view) const = 0;
    virtual void back(QWidget *view) = 0;
    virtual void forward(QWidget *view) = 0;
};

} // namespace kv

#define KV_WEB_MODULE_IID "org.korvelin.WebModule/1.0"
Q_DECLARE_INTERFACE(kv::WebModule, KV_WEB_MODULE_IID)
