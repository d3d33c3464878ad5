#pragma once
// A web page that treats whatever it shows as untrusted: no scripts, plugins, storage,
// dialogs, file choosers or new windows, and no navigation but to web addresses,
// about:blank and the local files the tutor itself asked for. Everything it loads goes
// through its gate (gate.h).
#include "web/webprotocol.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QWebPage>
#include <functional>

namespace kvweb
{

class Gate;
class GateReply;

using kv::webproto::LoadFailure;

using kv::webproto::isBlank;
using kv::webproto::isWebAddress;
using kv::webproto::sameFile;

class GuardedPage : public QWebPage
{
    Q_OBJECT

public:
    explicit GuardedPage(QObject *parent);

    // The address the tutor itself asks for, loaded at once: the only move of a local
    // document but the learner's links and the tutor's Back and Forward, and the only
    // local file the page may move to besides the ones of its history.
    void ask(const QUrl &url);
    // Whether the gate may ask for this local file: one the tutor asked for.
    bool mayReadFile(const QUrl &url) const;
    // Where the gate gets a local file's bytes from: the tutor (tutorfiles.h). Until
    // set, every file is refused.
    void setFileReader(std::function<void(const QUrl &, GateReply *)> read) { m_readFile = std::move(read); }
    void readFile(const QUrl &url, GateReply *reply);
    // Where the gate gets a web reply from: the tutor (tutorweb.h), as the helper holds no
    // socket. Until set, every web request is refused (null).
    using WebFetcher = std::function<QNetworkReply *(QNetworkAccessManager::Operation,
                                                     const QNetworkRequest &, QIODevice *, QObject *)>;
    void setWebFetcher(WebFetcher fetch) { m_fetch = std::move(fetch); }
    QNetworkReply *fetch(QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                         QIODevice *outgoing, QObject *parent)
    {
        return m_fetch ? m_fetch(op, request, outgoing, parent) : nullptr;
    }
    // The last navigation the page allowed, for the gate: a local document's own
    // requests are refused, the navigation away from it is not.
    QUrl pendingNavigation() const { return m_pending; }
    // The tutor's Back or Forward: the page moves to the nearest item of its history on
    // that side that showed, if there is one.
    void step(bool back);
    // Why the main frame's latest load failed; None while it has not.
    LoadFailure failure() const { return m_failure; }

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                 NavigationType type) override;
    QString chooseFile(QWebFrame *, const QString &) override { return QString(); }
    bool extension(Extension extension, const ExtensionOption *option, ExtensionReturn *output) override;
    bool supportsExtension(Extension extension) const override;
    void javaScriptAlert(QWebFrame *, const QString &) override {}
    bool javaScriptConfirm(QWebFrame *, const QString &) override { return false; }
    bool javaScriptPrompt(QWebFrame *, const QString &, const QString &, QString *) override { return false; }
    void javaScriptConsoleMessage(const QString &, int, const QString &) override {}
    QWebPage *createWindow(WebWindowType) override { return nullptr; }
    QObject *createPlugin(const QString &, const QUrl &, const QStringList &, const QStringList &) override
    {
        return nullptr;
    }

private:
    bool allow(const QUrl &url);
    void markFailed();

    QUrl m_asked;
    // Until the main frame's next move, which is the tutor's load of m_asked.
    bool m_tutorLoading = false;
    QList<QUrl> m_files;
    QUrl m_pending;
    Gate *m_gate;
    LoadFailure m_failure = LoadFailure::None;
    // The address of the main frame's latest load, when it failed.
    QUrl m_failedUrl;
    std::function<void(const QUrl &, GateReply *)> m_readFile;
    WebFetcher m_fetch;
};

} // namespace kvweb
