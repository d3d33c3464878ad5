#include "core/hovertables.h"

#include "core/keymap.h"
#include "core/letters.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kv
{

namespace
{

// Leaving a tile restores the Shift+Alt letter first, then the Alt, Shift and Normal
// letters. Every restore ends with the golden highlight, so the last one decides what
// stays lit. The lower twins of pairs (whose glyphs the key shows) come after the rest.
int restoreRank(int n)
{
    const Letter &l = letter(n);
    const bool lowerTwin = l.twin > n;
    const int layer = l.layer == Layer::Alt ? 0 : l.layer == Layer::Shift ? 1 : 2;
    return (lowerTwin ? 3 : 0) + layer;
}

// Letters restored right before another one where the rank would put them after it: on
// the equals key the vowel sign's lower twin goes before the vowel's.
constexpr std::pair<int, int> kRestoredBefore[] = {{21, 7}};

// The layer labels go through the vowels, the number line, the various signs, then the
// consonants.
int layerListRank(int n)
{
    switch (letter(n).group) {
    case Group::Vowels:
        return 0;
    case Group::NumberLine:
        return 1;
    case Group::Various:
        return 2;
    case Group::Consonants:
        break;
    }
    return 3;
}

template <typename Rank> QVector<int> ranked(QVector<int> letters, Rank rank)
{
    std::stable_sort(letters.begin(), letters.end(), [rank](int a, int b) { return rank(a) < rank(b); });
    return letters;
}

QVector<int> orderKeyLeaveRestores(int p)
{
    QVector<int> restores;
    for (int k : shiftAltOnKey(p))
        restores.append(shiftAltRestore(k));
    QVector<int> letters = ranked(lettersOnKey(p), restoreRank);
    for (const auto &rule : kRestoredBefore) {
        const int from = letters.indexOf(rule.first);
        const int to = letters.indexOf(rule.second);
        if (to >= 0 && from > to)
            letters.move(from, to);
    }
    return restores + letters;
}

} // namespace

// The orders never change: each is worked out at its first use, not on every hover.
QVector<int> keyLeaveRestores(int p)
{
    constexpr int kTiles = int(kKeyLegends.size()); // one legend per key tile
    static const std::array<QVector<int>, kTiles> restores = [] {
        std::array<QVector<int>, kTiles> all;
        for (int key = 1; key <= kTiles; ++key)
            all[size_t(key - 1)] = orderKeyLeaveRestores(key);
        return all;
    }();
    return p >= 1 && p <= kTiles ? restores[size_t(p - 1)] : QVector<int>();
}

QVector<int> altLayerLetters()
{
    static const QVector<int> letters = ranked(lettersInLayer(Layer::Alt), layerListRank);
    return letters;
}

QVector<int> shiftLayerLetters()
{
    static const QVector<int> letters = ranked(lettersInLayer(Layer::Shift), layerListRank);
    return letters;
}

} // namespace kv
