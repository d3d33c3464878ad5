/*
 * Fills a form's member pointers from a live window: its named objects are hashed once, then each
 * member is looked up by its own name and declared class.
 */
#include "korvelin/formbyname.h"

#include "korvelin_form.h"
#include "korvelin_form_index.h"

#include <QMetaObject>
#include <QWidget>
#include <type_traits>

namespace kv
{

const QWidget *windowOf(const QObject *object)
{
    for (; object; object = object->parent())
        if (object->isWidgetType())
            return static_cast<const QWidget *>(object)->window();
    return nullptr;
}

FormIndex::FormIndex(const QWidget &window) : m_window(window)
{
    const auto all = window.findChildren<QObject *>();
    // findChildren also descends into windows owned by this one; without the windowOf test a name
    // reused there could count twice in unique.
    for (QObject *o : all)
        if (!o->objectName().isEmpty() && windowOf(o) == &window)
            m_byName.insert(o->objectName(), o);
}

QObject *FormIndex::unique(const QString &name, const QMetaObject &meta) const
{
    QObject *found = nullptr;
    int count = 0;
    // Equal keys are adjacent in a QMultiHash, so the walk can stop at the first other name.
    for (auto it = m_byName.constFind(name); it != m_byName.cend() && it.key() == name; ++it) {
        if (it.value()->metaObject()->inherits(&meta)) {
            found = it.value();
            ++count;
        }
    }
    // A label and a layout sharing a name still give 1 when meta is QLabel.
    if (count != 1)
        qFatal("%s: %d objects named %s of class %s", qPrintable(m_window.objectName()), count,
               qPrintable(name), meta.className());
    return found;
}

void findForm(const QWidget &window, Ui_korvelin &form)
{
    const FormIndex index(window);
#define KV_FIND_MEMBER(member)                                                                               \
    form.member = index.find<std::remove_pointer_t<decltype(form.member)>>(QStringLiteral(#member));
    KV_FORM_MEMBERS(KV_FIND_MEMBER)
#undef KV_FIND_MEMBER
}

} // namespace kv
