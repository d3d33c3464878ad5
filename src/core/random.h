#pragma once
// The one source of every random choice of the tutor. By default it is the C
// library's rand(), never seeded, so the random order repeats from run to run;
// tests put a source of their own in its place.
#include <functional>

namespace kv
{

int randomInt();
// An empty function restores the default source.
void setRandomSource(std::function<int()> source);

} // namespace kv
