/*
 * Draws, replacements and scoped swaps all act on one shared function object, empty at first.
 */
#include "random.h"

#include <cstdlib>
#include <utility>

namespace kv
{

namespace
{
RandomSource &source()
{
    static RandomSource s;
    return s;
}
} // namespace

int draw()
{
    return source() ? source()() : std::rand();
}

void setRandomSource(RandomSource s)
{
    source() = std::move(s);
}

ScopedRandomSource::ScopedRandomSource(RandomSource s) : m_previous(std::move(source()))
{
    source() = std::move(s);
}

ScopedRandomSource::~ScopedRandomSource()
{
    // Nested scopes must end in reverse order, or an outdated source comes back.
    source() = std::move(m_previous);
}

} // namespace kv
