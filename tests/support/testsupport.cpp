#include "testsupport.h"

#include "korvelin/formbyname.h"
#include "korvelin/webviews.h"
#include "korvelin_form_index.h"
#include "web/remoteweb.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QTextDocument>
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

// Points member to what takes the place of its object once that is renamed or destroyed:
// the sibling of its name and class. The parent is remembered, not asked of a dying object.
template <class T> void follow(QObject &followers, T *&member, const QString &name)
{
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
        theWindow = std::make_unique<korvelin>();
        theWindow->finishConstruction();
        // Showing would lay the window out; most tests never show it, and until then the
        // central widget is 100 x 30 and childAt() finds nothing beyond that corner.
        theWindow->layout()->activate();
    }
    return *theWindow;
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
    if (!theBareForm)
        theBareForm = std::make_unique<BareForm>();
    return *theBareForm;
}

void releaseWindow()
{
    theBareForm.reset();
    theWindow.reset();
}

bool loadWebModule(Ui_korvelin &ui)
{
    for (auto &[window, found] : foundForms) {
        if (&found->form != &ui)
            continue;
        auto *tutor = qobject_cast<korvelin *>(const_cast<QWidget *>(window));
        Q_ASSERT(tutor);
        const bool loaded = tutor->makeWebViews();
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

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

void pressKey(QWidget *target, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
}

QStringList watchedWidgetNames()
{
    QStringList names;
    for (int n = 1; n <= 122; ++n)
        names << QStringLiteral("label%1").arg(n);
    names << "shift"
          << "alt"
          << "labelShift_right"
          << "labelShift_left"
          << "strict"
          << "soft"
          << "pbQuit"
          << "rcNone"
          << "rcRussian"
          << "rcEnglish"
          << "rcBoth"
          << "bgBlack"
          << "bgWhite"
          << "bgRed"
          << "bgBlue"
          << "bgGreen";
    for (int n = 1; n <= 9; ++n)
        names << QStringLiteral("labelAS%1").arg(n);
    names << "labelAS9_3"
          << "kpColorReciever"
          << "bgCustomReciever"
          << "keyNormalCustomReciever"
          << "kpBGreciever"
          << "Shift_Alt_Sign"
          << "swapBox"
          << "rcFontNormal"
          << "rcFontBig"
          << "engReciever"
          << "korvelinReciever"
          << "kboardReciever"
          << "mainReciever"
          << "tnGlassSwirl";
    for (const char *family : {"kpColor", "keyNormalColor", "kpBGcolor", "engKeyColor", "korvelinKeyColor",
                               "kboardColor", "mainColor"})
        for (int n = 1; n <= 5; ++n)
            names << QStringLiteral("%1%2").arg(QLatin1String(family)).arg(n);
    for (int p = 1; p <= 47; ++p)
        names << QStringLiteral("shield%1").arg(p);
    return names;
}

QStringList sectionShieldNames()
{
    return {"shieldVowels", "shieldConsonants", "shieldVarious", "shieldNumberLine", "shieldEverything"};
}

QList<QLabel *> sectionShields()
{
    QList<QLabel *> shields;
    for (const QString &name : sectionShieldNames()) {
        auto *shield = window().findChild<QLabel *>(name);
        if (!shield)
            qFatal("the form has no section shield %s", qPrintable(name));
        shields << shield;
    }
    return shields;
}

QHash<QString, QString> sheetSnapshot(const QWidget *root)
{
    QHash<QString, QString> snap;
    const auto widgets = root->findChildren<QWidget *>();
    // Only the root's own window: the help windows are its children too, and their forms
    // reuse names of the main form ("reset", "alt", ...).
    for (const QWidget *w : widgets)
        if (w->window() == root->window())
            snap.insert(w->objectName(), w->styleSheet());
    return snap;
}

QStringList changedSheets(const QHash<QString, QString> &before, const QHash<QString, QString> &after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key();
    changed.sort();
    return changed;
}

bool isAbove(const QWidget *upper, const QWidget *lower)
{
    Q_ASSERT(upper->parent() && upper->parent() == lower->parent());
    // A parent's children list is kept in stacking order, lowest first.
    const QObjectList &siblings = upper->parent()->children();
    return siblings.indexOf(const_cast<QWidget *>(upper)) > siblings.indexOf(const_cast<QWidget *>(lower));
}

QString nameOnTop(const QWidget *parent, const QPoint &at)
{
    const QWidget *top = parent->childAt(at);
    return (top ? top : parent)->objectName();
}

QString cell(int n)
{
    return QStringLiteral("label%1").arg(n);
}

QString glyph(int n)
{
    return QStringLiteral("label%1_2").arg(n);
}

QString legend(int p)
{
    return QStringLiteral("label%1_3").arg(p);
}

QString background(int p)
{
    return QStringLiteral("bg%1").arg(p);
}

QString picture(int p)
{
    return QStringLiteral("img%1").arg(p);
}

QString shield(int p)
{
    return QStringLiteral("shield%1").arg(p);
}

QString asCell(int k)
{
    return QStringLiteral("labelAS%1").arg(k);
}

QString asGlyph(int k)
{
    return QStringLiteral("labelAS%1_2").arg(k);
}

QStringList asCells(int k)
{
    QStringList names{asCell(k)};
    if (k == 9)
        names << QStringLiteral("labelAS9_3");
    return names;
}

QStringList numbered(QString (*name)(int), int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << name(n);
    return names;
}

QString plainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

} // namespace kvtest
