#pragma once
// A census of live QObjects created on the GUI thread, counted through Qt's object
// hooks (the hook table debuggers and inspectors use). It sees objects without an
// owner too, such as movies handed to labels, which findChildren() cannot reach.
// Only the storm test includes this; it installs the census once, before the window.
#include <QMetaObject>
#include <QObject>

#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

// Exported by QtCore (declared in its private qhooks_p.h): slot 3 is called at the end
// of every QObject constructor, slot 4 at the start of the QObject destructor.
extern quintptr qtHookData[];

namespace storm
{

class ObjectCensus
{
public:
    static void install()
    {
        State &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.installed)
            return;
        s.installed = true;
        s.guiThread = std::this_thread::get_id();
        s.previousAdd = reinterpret_cast<Hook>(qtHookData[kAddQObject]);
        s.previousRemove = reinterpret_cast<Hook>(qtHookData[kRemoveQObject]);
        qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&removed);
    }

    // Live GUI-thread objects created since install().
    static int live()
    {
        State &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        return int(s.live.size());
    }

    // Live GUI-thread objects of a class (or its subclasses). Call it between events,
    // when every object created so far has finished its constructor.
    static int liveOf(const QMetaObject &cls)
    {
        State &s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        classifyFresh(s, cls);
        return int(s.kind.size());
    }

private:
    using Hook = void (*)(QObject *);
    static constexpr int kAddQObject = 3;
    static constexpr int kRemoveQObject = 4;

    struct State {
        std::mutex mutex;
        bool installed = false;
        std::thread::id guiThread;
        Hook previousAdd = nullptr;
        Hook previousRemove = nullptr;
        std::unordered_set<QObject *> live;
        std::vector<QObject *> fresh;       // not yet classified
        std::unordered_set<QObject *> kind; // live objects of the class asked for
        const QMetaObject *kindClass = nullptr;
    };

    static State &state()
    {
        static State s;
        return s;
    }

    // Objects of plugins count too; their classes' type information is not visible to
    // the vptr check, which would take them for broken objects.
#if defined(__GNUC__)
    __attribute__((no_sanitize("vptr")))
#endif
    static void
    classifyFresh(State &s, const QMetaObject &cls)
    {
        if (s.kindClass != &cls) {
            // A different class: classify everything alive again.
            s.kindClass = &cls;
            s.kind.clear();
            s.fresh.assign(s.live.begin(), s.live.end());
        }
        for (QObject *o : s.fresh)
            if (s.live.count(o) && o->metaObject()->inherits(&cls))
                s.kind.insert(o);
        s.fresh.clear();
    }

    static void added(QObject *o)
    {
        State &s = state();
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (std::this_thread::get_id() == s.guiThread) {
                s.live.insert(o);
                s.fresh.push_back(o);
            }
        }
        if (s.previousAdd)
            s.previousAdd(o);
    }

    static void removed(QObject *o)
    {
        State &s = state();
        {
            // From any thread: an object may have moved to another one before it dies.
            std::lock_guard<std::mutex> lock(s.mutex);
            s.live.erase(o);
            s.kind.erase(o);
        }
        if (s.previousRemove)
            s.previousRemove(o);
    }
};

} // namespace storm
