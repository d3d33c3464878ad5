#include "core/groups.h"

#include "core/random.h"

namespace kv
{

LetterRange groupRange(Group g)
{
    LetterRange r;
    for (const Letter &l : kLetters) {
        if (l.group != g)
            continue;
        if (r.first == 0)
            r.first = l.number;
        r.last = l.number;
    }
    return r;
}

LetterRange allLetters()
{
    return {kLetters.front().number, kLetters.back().number};
}

int drawLetter(LetterRange r, int span)
{
    for (int k = 0; k <= span; ++k) {
        const int n = randomInt() % span + 1;
        if (r.contains(n))
            return n;
    }
    return 0;
}

LetterRange gameGroupRange(GameGroup g)
{
    switch (g) {
    case GameGroup::Vowels:
        return groupRange(Group::Vowels);
    case GameGroup::Consonants:
        return groupRange(Group::Consonants);
    case GameGroup::Various:
        return groupRange(Group::Various);
    case GameGroup::NumberLine:
        return groupRange(Group::NumberLine);
    case GameGroup::All:
        break;
    }
    return allLetters();
}

} // namespace kv
