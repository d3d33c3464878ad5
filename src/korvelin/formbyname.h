#pragma once
// The main form found again by its objects' names, for code that drives a window from
// outside it: the picture tool, the bench, the tests. Only the objects of the window
// itself count, not those of the windows it owns: the help windows and the opening window
// reuse names of the main form ("reset", "alt" ...).
#include <QHash>
#include <QString>

class QMetaObject;
class QObject;
class QWidget;
class Ui_korvelin;

namespace kv
{

// The named objects of one window, indexed once.
class FormIndex
{
public:
    explicit FormIndex(const QWidget &window);
    // The one object of this name that is a `meta` (or derives from it); aborts, naming
    // it, where there is none or more than one.
    QObject *unique(const QString &name, const QMetaObject &meta) const;
    template <class T> T *find(const QString &name) const
    {
        return static_cast<T *>(unique(name, T::staticMetaObject));
    }

private:
    const QWidget &m_window;
    QMultiHash<QString, QObject *> m_byName;
};

// The window an object belongs to: a widget's window, else that of the nearest widget
// above it (a layout's, an action's); null for an object outside any widget.
const QWidget *windowOf(const QObject *object);

// Every member of the main form of `window`, each found by its name and class.
void findForm(const QWidget &window, Ui_korvelin &form);

} // namespace kv
