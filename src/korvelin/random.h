#pragma once
// Every random choice of the tutor (first target of a random game, later random
// targets) draws from here. By default a draw is the C library's rand(), never
// seeded, so the random order repeats from run to run as learners expect.
// Tests swap the source to make a draw sequence explicit.
#include <functional>

namespace kv
{

using RandomSource = std::function<int()>;

// The next draw from the current source (std::rand() by default).
int draw();

// Replaces the source; an empty function puts std::rand() back.
void setRandomSource(RandomSource source);

// Swaps a source in for one scope (tests) and restores the previous one after.
class ScopedRandomSource
{
public:
    explicit ScopedRandomSource(RandomSource source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource &) = delete;
    ScopedRandomSource &operator=(const ScopedRandomSource &) = delete;

private:
    RandomSource m_previous;
};

} // namespace kv
