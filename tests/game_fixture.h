#pragma once
// Helpers shared by the match game tests: choosing a game type the way the
// game-type buttons leave it, starting and stopping a game the way the Start and
// Stop buttons run their slots, and typing a letter through the window.
#include "core/random.h"
#include "keyref.h"
#include "scenes.h"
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

// Three instructor frames told apart by their pixels, whatever the artwork holds.
inline QList<QPixmap> colouredFrames()
{
    QList<QPixmap> frames;
    for (QColor c : {Qt::red, Qt::green, Qt::blue}) {
        QPixmap p(144, 90);
        p.fill(c);
        frames << p;
    }
    return frames;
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

// The order of a game, as the scenes name it too.
using Dir = kvtest::Order;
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

// The game-type button of direction d and group g.
inline QPushButton *gameTypeButton(Dir d, Grp g)
{
    Ui_korvelin &f = kvtest::form();
    QPushButton *const buttons[3][5] = {
        {f.pbForwardVowels, f.pbForwardConsonants, f.pbForwardVarious, f.pbForwardNumberLine, f.pbForwardAll},
        {f.pbReverseVowels, f.pbReverseConsonants, f.pbReverseVarious, f.pbReverseNumberLine, f.pbReverseAll},
        {f.pbRandomVowels, f.pbRandomConsonants, f.pbRandomVarious, f.pbRandomNumberLine, f.pbRandomAll},
    };
    return buttons[int(d)][int(g)];
}

// Clicks the game-type button. With the animation on (no game running) the click would
// walk the section over the bar, repainting its cells; the learner who wants none
// switches the animation off for the click and on again, as the option labels do.
inline void chooseGame(Dir d, Grp g)
{
    const bool walks = kvtest::Access::walk(W()).animationFlag;
    if (walks)
        W().animationOff_function();
    gameTypeButton(d, g)->click();
    if (walks)
        W().animationOn_function();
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
using kvref::KeyStroke;
inline KeyStroke keyFor(int n)
{
    return kvref::keyStroke(n);
}

// The letter number (1..122) of a letter's text as the window's letter list holds it, 0
// for none.
inline int letterNumberOf(const QString &text)
{
    return int(kvtest::Access::lists(W()).sl.indexOf(text)) + 1;
}
// The letter number of the target Match This shows, 0 for none.
inline int targetLetter()
{
    return letterNumberOf(F().leMatch->text());
}

inline void typeLetter(int n)
{
    const KeyStroke k = keyFor(n);
    kvtest::pressKey(&kvtest::window(), k.key, k.mods);
}

// Space pressed on the window reaches the key handler, which flashes the space bar.
inline bool spaceReachesTheTutor()
{
    S().clear();
    QTest::keyClick(W().windowHandle(), Qt::Key_Space);
    const bool reached = S().pendingNames().contains(QStringLiteral("changeColorBackSpace"));
    S().advance(1000);
    return reached;
}

// A learner's click on the window: the mouse moves to the widget's centre, then the
// button goes down and up on whatever lies on top there.
inline void clickOnWindow(QWidget *target)
{
    const QPoint pos = target->mapTo(&W(), target->rect().center());
    QTest::mouseMove(W().windowHandle(), pos);
    QTest::mouseClick(W().windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
}

// Keys typed on the window, one character each, as the learner types them.
inline void typeOnWindow(const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(W().windowHandle(), *c);
}

inline void pressSpace()
{
    kvtest::pressKey(&kvtest::window(), Qt::Key_Space, Qt::NoModifier, " ");
}

} // namespace gametest
