#pragma once
// Helpers shared by the match game tests: choosing a game type the way the
// game-type buttons leave it, starting and stopping a game the way the Start and
// Stop buttons run their slots, and typing a letter through the window.
#include "random.h"
#include "testsupport.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>

namespace gametest
{

// Short names for the shown window, its form and the scheduler (recording in tests).
inline korvelin &W()
{
    return kvtest::window();
}
inline Ui_korvelin &F()
{
    return kvtest::form();
}
inline kv::Scheduler &S()
{
    return kv::Scheduler::instance();
}

// True while the window has a live Qt timer with this id (the clock, the instructor).
inline bool timerRegistered(int id)
{
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&W());
    for (const auto &t : timers)
        if (t.timerId == id)
            return true;
    return false;
}

enum class Dir { Forward, Reverse, Random };
enum class Grp { Vowels, Consonants, Various, NumberLine, All };

inline int groupSize(Grp g)
{
    switch (g) {
    case Grp::Vowels:
        return 30;
    case Grp::Consonants:
        return 34;
    case Grp::Various:
        return 21;
    case Grp::NumberLine:
        return 37;
    case Grp::All:
        return 122;
    }
    return 0;
}

inline QRadioButton *groupRadio(Grp g)
{
    Ui_korvelin &f = kvtest::form();
    switch (g) {
    case Grp::Vowels:
        return f.rbVowels;
    case Grp::Consonants:
        return f.rbConsonants;
    case Grp::Various:
        return f.rbVarious;
    case Grp::NumberLine:
        return f.rbNumberLine;
    case Grp::All:
        return f.rbAll;
    }
    return nullptr;
}

// What a game-type button leaves behind: one group radio, one direction radio, stopAt.
inline void chooseGroup(Grp g)
{
    groupRadio(g)->setChecked(true);
    kvtest::window().stopAt = groupSize(g);
}

inline void chooseGame(Dir d, Grp g)
{
    Ui_korvelin &f = kvtest::form();
    (d == Dir::Forward ? f.rbForward_2 : d == Dir::Reverse ? f.rbReverse_2 : f.rbRandom_2)->setChecked(true);
    chooseGroup(g);
}

// Puts a draw sequence of the test's own in place of rand() for one scope.
class ScopedRandomSource
{
public:
    explicit ScopedRandomSource(std::function<int()> source) { kv::setRandomSource(std::move(source)); }
    ~ScopedRandomSource() { kv::setRandomSource({}); }
    ScopedRandomSource(const ScopedRandomSource &) = delete;
    ScopedRandomSource &operator=(const ScopedRandomSource &) = delete;
};

inline void pressStart()
{
    kvtest::form().start->click();
}
inline void pressStop()
{
    kvtest::form().stop->click();
}

// The key (and the one modifier) that types letter N on the window; an upper twin
// is typed on its lower twin's key.
struct KeyStroke {
    int key;
    Qt::KeyboardModifiers mods;
};
inline KeyStroke keyFor(int n);

inline void typeLetter(int n)
{
    const KeyStroke k = keyFor(n);
    kvtest::pressKey(&kvtest::window(), k.key, k.mods);
}

inline void pressSpace()
{
    kvtest::pressKey(&kvtest::window(), Qt::Key_Space, Qt::NoModifier, " ");
}

inline KeyStroke keyFor(int n)
{
    static const QHash<int, KeyStroke> map = [] {
        const struct {
            int n;
            int key;
            Qt::KeyboardModifiers mods;
        } rows[] = {
            {1, Qt::Key_D, Qt::ShiftModifier},
            {2, Qt::Key_E, Qt::ShiftModifier},
            {3, Qt::Key_F, Qt::ShiftModifier},
            {4, Qt::Key_R, Qt::ShiftModifier},
            {5, Qt::Key_G, Qt::ShiftModifier},
            {6, Qt::Key_T, Qt::ShiftModifier},
            {7, Qt::Key_Plus, Qt::ShiftModifier},
            {8, Qt::Key_Exclam, Qt::ShiftModifier},
            {9, Qt::Key_Z, Qt::ShiftModifier},
            {10, Qt::Key_S, Qt::ShiftModifier},
            {11, Qt::Key_W, Qt::ShiftModifier},
            {12, Qt::Key_Bar, Qt::ShiftModifier},
            {13, Qt::Key_AsciiTilde, Qt::ShiftModifier},
            {14, Qt::Key_A, Qt::ShiftModifier},
            {15, Qt::Key_Q, Qt::ShiftModifier},
            {16, Qt::Key_E, Qt::NoModifier},
            {17, Qt::Key_F, Qt::NoModifier},
            {18, Qt::Key_R, Qt::NoModifier},
            {19, Qt::Key_G, Qt::NoModifier},
            {20, Qt::Key_T, Qt::NoModifier},
            {21, Qt::Key_Equal, Qt::NoModifier},
            {22, Qt::Key_F, Qt::AltModifier},
            {23, Qt::Key_At, Qt::ShiftModifier},
            {24, Qt::Key_Z, Qt::NoModifier},
            {25, Qt::Key_S, Qt::NoModifier},
            {26, Qt::Key_W, Qt::NoModifier},
            {27, Qt::Key_Backslash, Qt::NoModifier},
            {28, Qt::Key_QuoteLeft, Qt::NoModifier},
            {29, Qt::Key_A, Qt::NoModifier},
            {30, Qt::Key_Q, Qt::NoModifier},
            {31, Qt::Key_K, Qt::NoModifier},
            {32, Qt::Key_K, Qt::ShiftModifier},
            {33, Qt::Key_I, Qt::NoModifier},
            {34, Qt::Key_I, Qt::ShiftModifier},
            {35, Qt::Key_U, Qt::ShiftModifier},
            {36, Qt::Key_Semicolon, Qt::NoModifier},
            {37, Qt::Key_Colon, Qt::ShiftModifier},
            {38, Qt::Key_P, Qt::NoModifier},
            {39, Qt::Key_P, Qt::ShiftModifier},
            {40, Qt::Key_BraceRight, Qt::ShiftModifier},
            {41, Qt::Key_Apostrophe, Qt::NoModifier},
            {42, Qt::Key_QuoteDbl, Qt::ShiftModifier},
            {43, Qt::Key_BracketLeft, Qt::NoModifier},
            {44, Qt::Key_BraceLeft, Qt::ShiftModifier},
            {45, Qt::Key_C, Qt::ShiftModifier},
            {46, Qt::Key_L, Qt::NoModifier},
            {47, Qt::Key_L, Qt::ShiftModifier},
            {48, Qt::Key_O, Qt::NoModifier},
            {49, Qt::Key_O, Qt::ShiftModifier},
            {50, Qt::Key_V, Qt::NoModifier},
            {51, Qt::Key_H, Qt::NoModifier},
            {52, Qt::Key_H, Qt::ShiftModifier},
            {53, Qt::Key_Y, Qt::NoModifier},
            {54, Qt::Key_Y, Qt::ShiftModifier},
            {55, Qt::Key_C, Qt::NoModifier},
            {56, Qt::Key_Slash, Qt::NoModifier},
            {57, Qt::Key_J, Qt::NoModifier},
            {58, Qt::Key_N, Qt::NoModifier},
            {59, Qt::Key_B, Qt::NoModifier},
            {60, Qt::Key_M, Qt::ShiftModifier},
            {61, Qt::Key_Less, Qt::ShiftModifier},
            {62, Qt::Key_M, Qt::NoModifier},
            {63, Qt::Key_U, Qt::NoModifier},
            {64, Qt::Key_N, Qt::ShiftModifier},
            {65, Qt::Key_X, Qt::NoModifier},
            {66, Qt::Key_Comma, Qt::NoModifier},
            {67, Qt::Key_Period, Qt::NoModifier},
            {68, Qt::Key_D, Qt::NoModifier},
            {69, Qt::Key_BracketRight, Qt::NoModifier},
            {70, Qt::Key_X, Qt::ShiftModifier},
            {71, Qt::Key_V, Qt::ShiftModifier},
            {72, Qt::Key_B, Qt::ShiftModifier},
            {73, Qt::Key_Greater, Qt::ShiftModifier},
            {74, Qt::Key_Question, Qt::ShiftModifier},
            {75, Qt::Key_J, Qt::ShiftModifier},
            {76, Qt::Key_Z, Qt::AltModifier},
            {77, Qt::Key_C, Qt::AltModifier},
            {78, Qt::Key_Comma, Qt::AltModifier},
            {79, Qt::Key_Period, Qt::AltModifier},
            {80, Qt::Key_K, Qt::AltModifier},
            {81, Qt::Key_Semicolon, Qt::AltModifier},
            {82, Qt::Key_R, Qt::AltModifier},
            {83, Qt::Key_I, Qt::AltModifier},
            {84, Qt::Key_P, Qt::AltModifier},
            {85, Qt::Key_BracketLeft, Qt::AltModifier},
            {87, Qt::Key_1, Qt::NoModifier},
            {88, Qt::Key_2, Qt::NoModifier},
            {89, Qt::Key_3, Qt::NoModifier},
            {90, Qt::Key_4, Qt::NoModifier},
            {91, Qt::Key_5, Qt::NoModifier},
            {92, Qt::Key_6, Qt::NoModifier},
            {93, Qt::Key_7, Qt::NoModifier},
            {94, Qt::Key_8, Qt::NoModifier},
            {95, Qt::Key_9, Qt::NoModifier},
            {96, Qt::Key_0, Qt::NoModifier},
            {97, Qt::Key_Minus, Qt::NoModifier},
            {102, Qt::Key_NumberSign, Qt::ShiftModifier},
            {103, Qt::Key_Dollar, Qt::ShiftModifier},
            {104, Qt::Key_Percent, Qt::ShiftModifier},
            {105, Qt::Key_AsciiCircum, Qt::ShiftModifier},
            {106, Qt::Key_Ampersand, Qt::ShiftModifier},
            {107, Qt::Key_Asterisk, Qt::ShiftModifier},
            {108, Qt::Key_ParenLeft, Qt::ShiftModifier},
            {109, Qt::Key_ParenRight, Qt::ShiftModifier},
            {110, Qt::Key_Underscore, Qt::ShiftModifier},
            {112, Qt::Key_1, Qt::AltModifier},
            {113, Qt::Key_2, Qt::AltModifier},
            {114, Qt::Key_3, Qt::AltModifier},
            {115, Qt::Key_4, Qt::AltModifier},
            {116, Qt::Key_5, Qt::AltModifier},
            {117, Qt::Key_6, Qt::AltModifier},
            {118, Qt::Key_7, Qt::AltModifier},
            {119, Qt::Key_8, Qt::AltModifier},
            {120, Qt::Key_9, Qt::AltModifier},
            {121, Qt::Key_0, Qt::AltModifier},
            {122, Qt::Key_Equal, Qt::AltModifier},
        };
        QHash<int, KeyStroke> m;
        for (const auto &r : rows)
            m.insert(r.n, {r.key, r.mods});
        // Upper twins share the lower twin's key.
        for (auto twin : {std::pair{86, 28}, {98, 21}, {99, 13}, {100, 8}, {101, 23}, {111, 7}})
            m.insert(twin.first, m.value(twin.second));
        return m;
    }();
    return map.value(n);
}

} // namespace gametest
