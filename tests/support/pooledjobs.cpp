#include "pooledjobs.h"

#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace
{

std::atomic<long> started{0};
static_assert(std::atomic<long>::is_always_lock_free, "read from a signal handler");

using Start = void (*)(QThreadPool *, std::function<void()>, int);

// Qt's own start, the next definition after this one in the lookup order.
Start qtStart()
{
    static const Start start = [] {
        auto *next = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "_ZN11QThreadPool5startESt8functionIFvvEEi"));
        if (!next) {
            std::fprintf(stderr, "pooledjobs: QtCore's QThreadPool::start is not found\n");
            std::abort();
        }
        return next;
    }();
    return start;
}

} // namespace

// The executable's definition comes before QtCore's for every library that calls it.
void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    started.fetch_add(1, std::memory_order_relaxed);
    qtStart()(this, std::move(functionToRun), priority);
}

long kvtest::pooledJobs()
{
    return started.load(std::memory_order_relaxed);
}
