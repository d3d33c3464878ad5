/*
 * Derives letter ranges by reading the letter table, so callers such as messages1() follow the
 * table's contents.
 */
#include "groups.h"

namespace kv
{

LetterRange groupRange(Group g)
{
    // Starts as 0..-1, so a group without letters yields size 0.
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

} // namespace kv
