#pragma once
// The letter groups of the Alphabet Bar, read from the letter table: each group is
// one run of consecutive letter numbers.
#include "letters.h"

#include <array>

namespace kv
{

struct LetterRange {
    int first = 0;
    int last = -1;
    int size() const { return last - first + 1; }
    bool contains(int n) const { return n >= first && n <= last; }
};

constexpr std::array<Group, 4> kGroups{Group::Vowels, Group::Consonants, Group::Various,
                                       Group::NumberLine};

inline Group groupOf(int n) { return letter(n).group; }
// The letters of group g, first to last.
LetterRange groupRange(Group g);
// Every letter of the bar, 1..122.
LetterRange allLetters();

} // namespace kv
