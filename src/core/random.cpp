#include "core/random.h"

#include <cstdlib>

namespace kv
{

namespace
{
std::function<int()> &source()
{
    static std::function<int()> s;
    return s;
}
} // namespace

int randomInt()
{
    return source() ? source()() : std::rand();
}

void setRandomSource(std::function<int()> s)
{
    source() = std::move(s);
}

} // namespace kv
