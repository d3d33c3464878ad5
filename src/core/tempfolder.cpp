#include "core/tempfolder.h"

#include <QDir>
#include <QStringList>
#include <cstdlib>
#include <mutex>

namespace kv
{

namespace
{

// The folders that live, for the exit. Never destroyed: the exit reads it after the
// static objects made later than its handler are gone.
struct Living {
    std::mutex lock;
    QStringList paths;
};

Living &living()
{
    static Living *const folders = [] {
        auto *made = new Living;
        std::atexit([] {
            std::lock_guard<std::mutex> hold(living().lock);
            for (const QString &path : qAsConst(living().paths))
                QDir(path).removeRecursively();
            living().paths.clear();
        });
        return made;
    }();
    return *folders;
}

} // namespace

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        return;
    std::lock_guard<std::mutex> hold(living().lock);
    living().paths.append(m_dir.path());
}

TempFolder::~TempFolder()
{
    if (!m_dir.isValid())
        return;
    std::lock_guard<std::mutex> hold(living().lock);
    living().paths.removeOne(m_dir.path());
}

} // namespace kv
