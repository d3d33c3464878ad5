#include "korvelin/webviews.h"

#include "korvelin/refusedsign.h"
#include "korvelin_form.h"
#include "web/backdropdrops.h"
#include "web/notshown.h"
#include "web/remoteview.h"
#include "web/remoteweb.h"
#include "web/webmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace kv
{

namespace
{

struct ModuleState {
    bool tried = false;
    RemoteWebModule *module = nullptr;
    bool dirsSet = false;
    QStringList dirs;
};

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

// The stand-in whose drag is being handed on to its real view: it must outlive the
// replacement until the drag leaves it or drops.
QWidget *handingOn = nullptr;

bool isStandIn(const QWidget *view)
{
    return !qobject_cast<const RemoteWebView *>(view);
}

QWidget *replaceStandIn(WebModule &module, QWidget *standIn)
{
    QWidget *view = module.createView(standIn->parentWidget());
    view->setObjectName(standIn->objectName());
    view->setGeometry(standIn->geometry());
    view->setMinimumSize(standIn->minimumSize());
    view->setMaximumSize(standIn->maximumSize());
    view->setSizePolicy(standIn->sizePolicy());
    view->setFocusPolicy(standIn->focusPolicy());
    view->setAutoFillBackground(standIn->autoFillBackground());
    view->setEnabled(!standIn->testAttribute(Qt::WA_ForceDisabled));
    view->setStyleSheet(standIn->styleSheet());
    // The form keeps the web view's own properties (address, zoom, render hints) on
    // the stand-in by name; here they reach the real ones. What the view declares itself
    // (its address and title) it reports from the helper: the form's start address is
    // not what it shows.
    for (const QByteArray &name : standIn->dynamicPropertyNames())
        if (view->metaObject()->indexOfProperty(name.constData()) < 0)
            view->setProperty(name.constData(), standIn->property(name.constData()));
    view->stackUnder(standIn);
    view->setVisible(!standIn->isHidden());

    if (standIn == handingOn) {
        standIn->hide();
        standIn->setObjectName(QString());
    } else {
        delete standIn;
    }
    return view;
}

// The address line answers for the backdrop: a load that did not show marks it, with
// what and why in its tooltip, until the next address shows. A failure may come long
// after GO ("no answer" takes its time): the address is selected only while the line
// still holds it and the learner is not at the line, whose next key would replace what
// they are typing.
void signFailedLoads(Ui_korvelin &ui)
{
    auto *view = qobject_cast<RemoteWebView *>(ui.webView);
    QLineEdit *line = ui.lineEdit;
    if (!view)
        return;
    QObject::connect(view, &RemoteWebView::loadFailed, line, [line](const QUrl &url, const QString &why) {
        // The window's focus, kept while the learner looks at another program a moment.
        const bool atTheLine = line->isEnabled() && line->window()->focusWidget() == line;
        const bool untouched = QUrl(line->text()) == url && !atTheLine;
        markRefused(line, notShownTip(url, why), untouched ? RefusedText::Selected : RefusedText::LeftAlone);
    });
    QObject::connect(view, &RemoteWebView::loadFinished, line, [line, view](bool ok) {
        if (ok && !webproto::isBlank(view->url()))
            clearRefused(line);
    });
}

// On the backdrop's stand-in: the first drag that reaches it loads the module. The drag
// stays with the stand-in, now hidden, until it moves on (to the real view in its
// place) or drops; meanwhile the stand-in hands it to the real view.
class StandInDrops : public QObject
{
public:
    StandInDrops(QWidget *standIn, Ui_korvelin &ui) : QObject(standIn), m_ui(ui)
    {
        standIn->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        auto *standIn = static_cast<QWidget *>(watched);
        if (type == QEvent::DragLeave) {
            if (m_view)
                standIn->deleteLater();
            return true;
        }
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        if (!m_view) {
            handingOn = standIn;
            if (webViews(m_ui))
                m_view = m_ui.webView;
            handingOn = nullptr;
        }
        auto *drop = static_cast<QDropEvent *>(event);
        if (!m_view) {
            drop->ignore();
            return true;
        }
        takeDrop(*webModule(), m_view, drop);
        if (type == QEvent::Drop)
            standIn->deleteLater();
        return true;
    }

private:
    Ui_korvelin &m_ui;
    QPointer<QWidget> m_view;
};

} // namespace

QString webHelperFile()
{
    return QStringLiteral(KV_WEB_HELPER_FILE);
}

QStringList webHelperDirs()
{
    const ModuleState &state = moduleState();
    if (state.dirsSet)
        return state.dirs;
    const QString here = QCoreApplication::applicationDirPath();
    return {here, here + QStringLiteral("/../lib/korvelin")};
}

void setWebHelperDirs(const QStringList &dirs)
{
    ModuleState &state = moduleState();
    state.dirs = dirs;
    state.dirsSet = true;
    if (!state.module)
        state.tried = false;
}

WebModule *webModule()
{
    ModuleState &state = moduleState();
    if (state.tried)
        return state.module;
    state.tried = true;
    const QString file = webHelperFile();
    const QStringList dirs = webHelperDirs();
    for (const QString &dir : dirs) {
        const QFileInfo helper(QDir(dir).absoluteFilePath(file));
        if (helper.isFile() && helper.isExecutable()) {
            // It lives as long as the application, and ends the helper with it.
            state.module = new RemoteWebModule(helper.absoluteFilePath(), QCoreApplication::instance());
            return state.module;
        }
    }
    qWarning("korvelin: the web backdrop's helper %s is not in %s: the keyboard backdrop stays empty",
             qPrintable(file), qPrintable(dirs.join(QStringLiteral(", "))));
    return nullptr;
}

WebModule *webViews(Ui_korvelin &ui)
{
    WebModule *module = webModule();
    if (!module || !isStandIn(ui.webView))
        return module;
    ui.webView = replaceStandIn(*module, ui.webView);
    signFailedLoads(ui);
    ui.webView_2 = replaceStandIn(*module, ui.webView_2);
    ui.webView_3 = replaceStandIn(*module, ui.webView_3);
    pictureDrops(*module, ui.webView);
    return module;
}

void webViewsOnDrop(Ui_korvelin &ui)
{
    if (isStandIn(ui.webView))
        new StandInDrops(ui.webView, ui);
    else if (WebModule *module = webModule())
        pictureDrops(*module, ui.webView);
}

} // namespace kv
