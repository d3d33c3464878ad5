// The tutor window of a test executable, its form found by name, its bare form and its
// web views (testsupport.h).
#include "testsupport.h"

#include "korvelin/formbyname.h"
#include "korvelin/webviews.h"
#include "korvelin_form_index.h"
#include "web/remoteweb.h"

#include <QHash>
#include <QLayout>
#include <QPointer>
#include <map>
#include <memory>
#include <type_traits>

namespace kvtest
{

namespace
{
std::unique_ptr<korvelin> theWindow;
std::unique_ptr<BareForm> theBareForm;

// A window's form as found by name, and the connections that keep it following the
// window; they end with the entry.
struct FoundForm {
    Ui_korvelin form{};
    std::unique_ptr<QObject> followers;
};
std::map<const QWidget *, std::unique_ptr<FoundForm>> foundForms;
QHash<QString, QPointer<QWidget>> widgetsByName;

void releaseBoth()
{
    theBareForm.reset();
    // The form stops following first: each of its thousand members would otherwise look
    // for a successor among its siblings as the window deletes them.
    foundForms.erase(theWindow.get());
    widgetsByName.clear();
    theWindow.reset();
}

// Points member to what takes the place of its object once that is renamed or destroyed:
// the sibling of its name and class. The parent is remembered, not asked of a dying object.
// Only plain widgets are ever replaced (the web views' stand-ins); following every member
// would make each of a thousand look through its siblings as a window is torn down.
template <class T> void follow(QObject &followers, T *&member, const QString &name)
{
    if constexpr (!std::is_same_v<T, QWidget>)
        return;
    const QPointer<QObject> parent = member->parent();
    const auto successor = [&member, name, parent](QObject *gone) {
        member = nullptr;
        if (!parent)
            return; // the window is going
        for (QObject *sibling : parent->children())
            if (sibling && sibling != gone && sibling->objectName() == name)
                if (T *found = qobject_cast<T *>(sibling))
                    member = found;
    };
    QObject::connect(member, &QObject::destroyed, &followers, successor);
    QObject *object = member;
    QObject::connect(member, &QObject::objectNameChanged, &followers,
                     [successor, object, name](const QString &now) {
                         if (now != name)
                             successor(object);
                     });
}

void findFollowing(QWidget &window, FoundForm &found)
{
    kv::findForm(window, found.form);
    found.followers = std::make_unique<QObject>();
#define KV_FOLLOW_MEMBER(member) follow(*found.followers, found.form.member, QStringLiteral(#member));
    KV_FORM_MEMBERS(KV_FOLLOW_MEMBER)
#undef KV_FOLLOW_MEMBER
}
} // namespace

Ui_korvelin &formOf(QWidget &window)
{
    auto it = foundForms.find(&window);
    if (it == foundForms.end()) {
        auto found = std::make_unique<FoundForm>();
        findFollowing(window, *found);
        it = foundForms.emplace(&window, std::move(found)).first;
        QObject::connect(&window, &QObject::destroyed, [key = &window] { foundForms.erase(key); });
    }
    return it->second->form;
}

korvelin &window()
{
    if (!theWindow) {
        setWindowRelease(&releaseBoth);
        theWindow = std::make_unique<korvelin>();
        theWindow->finishConstruction();
        // Showing would lay the window out; most tests never show it, and until then the
        // central widget is 100 x 30 and childAt() finds nothing beyond that corner.
        theWindow->layout()->activate();
    }
    return *theWindow;
}

QWidget *widgetNamed(const QString &name)
{
    QPointer<QWidget> &known = widgetsByName[name];
    if (!known || known->objectName() != name)
        known = window().findChild<QWidget *>(name);
    return known;
}

void passOverCell(int n)
{
    QWidget *shown = widgetNamed(cell(n));
    for (const QEvent::Type type : {QEvent::Enter, QEvent::Leave}) {
        QEvent e(type);
        QCoreApplication::sendEvent(shown, &e);
    }
}

korvelin &windowWithDragAndDrop()
{
    korvelin &w = window();
    if (!w.isVisible()) {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            qWarning("the tutor window was not exposed");
    }
    if (!formOf(w).frame_2->isVisible())
        w.showDragAndDrop();
    return w;
}

BareForm &bareForm()
{
    if (!theBareForm) {
        setWindowRelease(&releaseBoth);
        theBareForm = std::make_unique<BareForm>();
    }
    return *theBareForm;
}

bool loadWebModule(Ui_korvelin &ui)
{
    for (auto &[window, found] : foundForms) {
        if (&found->form != &ui)
            continue;
        auto *tutor = qobject_cast<korvelin *>(const_cast<QWidget *>(window));
        Q_ASSERT(tutor);
        const bool loaded = Access::makeWebViews(*tutor);
        findFollowing(*tutor, *found);
        return loaded;
    }
    return kv::webViews(ui) != nullptr;
}

kv::RemoteWebView *webView(QWidget *view)
{
    return qobject_cast<kv::RemoteWebView *>(view);
}

int pixelsOf(const kv::RemoteWebView *view, QColor colour)
{
    const QImage frame = view->frame();
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            count += colour.isValid() ? line[x] == colour.rgba() : qAlpha(line[x]) != 0;
    }
    return count;
}

QList<QLabel *> sectionShields()
{
    QList<QLabel *> shields;
    for (const QString &name : sectionShieldNames()) {
        auto *shield = qobject_cast<QLabel *>(widgetNamed(name));
        if (!shield)
            qFatal("the form has no section shield %s", qPrintable(name));
        shields << shield;
    }
    return shields;
}

} // namespace kvtest
