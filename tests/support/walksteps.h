#pragma once
// The bar walks as the tests name them: each laid-out step by the slot it calls, the
// fifteen game types' layouts, and the twin letters whose cells the All walks end
// one by one. Shared by the layout tests (no window) and the running tutor's.
#include "core/walklayout.h"
#include "keyref.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <algorithm>

Q_DECLARE_METATYPE(kv::WalkDirection)
Q_DECLARE_METATYPE(kv::GameGroup)

namespace walktest
{

// Both letters of every twin pair, in letter order, from the tests' own key reference.
inline QList<int> twinLetters()
{
    QList<int> twins;
    for (const auto &t : kvref::kTwins)
        twins << t.first << t.second;
    std::sort(twins.begin(), twins.end());
    return twins;
}

inline QString stepName(const kv::WalkStep &s)
{
    switch (s.kind) {
    case kv::WalkStep::Light:
        return QStringLiteral("label%1Animate").arg(s.letter);
    case kv::WalkStep::Restore:
        return QStringLiteral("changeColorBack%1").arg(s.letter);
    case kv::WalkStep::RestoreCellAlone:
        return QStringLiteral("animateChangeColorBack%1").arg(s.letter);
    case kv::WalkStep::HideShields:
        break;
    }
    return QStringLiteral("hideShields");
}

// What one game type's walk lays out, with the tutor's intervals.
inline kv::WalkLayout layoutOf(kv::WalkDirection d, kv::GameGroup g)
{
    return kv::walkLayout(d, g, d == kv::WalkDirection::Random ? 100 : 50);
}

inline QList<kv::WalkDirection> allDirections()
{
    return {kv::WalkDirection::Forward, kv::WalkDirection::Reverse, kv::WalkDirection::Random};
}
inline QList<kv::GameGroup> allGroups()
{
    return {kv::GameGroup::Vowels, kv::GameGroup::Consonants, kv::GameGroup::Various,
            kv::GameGroup::NumberLine, kv::GameGroup::All};
}

} // namespace walktest
