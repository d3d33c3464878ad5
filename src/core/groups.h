#pragma once
// The letter groups of the Alphabet Bar, read from the letter table: each group is
// one run of consecutive letter numbers.
#include "core/letters.h"

#include <array>

namespace kv
{

struct LetterRange {
    int first = 0;
    int last = -1;
    int size() const { return last - first + 1; }
    bool contains(int n) const { return n >= first && n <= last; }
    bool isEmpty() const { return last < first; }
};

constexpr std::array<Group, 4> kGroups{Group::Vowels, Group::Consonants, Group::Various, Group::NumberLine};

// The letters of group g, first to last.
LetterRange groupRange(Group g);
// Every letter of the bar, 1..122.
LetterRange allLetters();

// The letters a game type plays or walks: one of the four groups, or All.
enum class GameGroup { Vowels, Consonants, Various, NumberLine, All };
LetterRange gameGroupRange(GameGroup g);

// A random target from letters r, drawn as the games draw: up to span + 1 tries of
// randomInt() % span, each read as an index into the letter list (letter number - 1);
// the first that falls within r wins. Returns that letter number, 0 when every try
// missed (an empty r misses them all). Each try takes one number from kv::randomInt().
int drawLetter(LetterRange r, int span);

} // namespace kv
