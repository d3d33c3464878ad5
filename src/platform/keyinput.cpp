#include "platform/keyinput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kv
{

namespace
{

struct GridKey {
    quint32 keycode; // X keycode: evdev code + 8
    int normal;      // Qt key code on a US layout
    int shifted;     // with Shift
};

// The 47 character keys in key-number order (A..Z, grave, 1..9, 0, - = [ ] \ ; ' , . /),
// then Space. Qt reports letters in upper case whatever the Shift state.
constexpr GridKey kGrid[] = {
    {38, 'A', 'A'}, {56, 'B', 'B'},  {54, 'C', 'C'}, {40, 'D', 'D'}, {26, 'E', 'E'}, {41, 'F', 'F'},
    {42, 'G', 'G'}, {43, 'H', 'H'},  {31, 'I', 'I'}, {44, 'J', 'J'}, {45, 'K', 'K'}, {46, 'L', 'L'},
    {58, 'M', 'M'}, {57, 'N', 'N'},  {32, 'O', 'O'}, {33, 'P', 'P'}, {24, 'Q', 'Q'}, {27, 'R', 'R'},
    {39, 'S', 'S'}, {28, 'T', 'T'},  {30, 'U', 'U'}, {55, 'V', 'V'}, {25, 'W', 'W'}, {53, 'X', 'X'},
    {29, 'Y', 'Y'}, {52, 'Z', 'Z'},  {49, '`', '~'}, {10, '1', '!'}, {11, '2', '@'}, {12, '3', '#'},
    {13, '4', '$'}, {14, '5', '%'},  {15, '6', '^'}, {16, '7', '&'}, {17, '8', '*'}, {18, '9', '('},
    {19, '0', ')'}, {20, '-', '_'},  {21, '=', '+'}, {34, '[', '{'}, {35, ']', '}'}, {51, '\\', '|'},
    {47, ';', ':'}, {48, '\'', '"'}, {59, ',', '<'}, {60, '.', '>'}, {61, '/', '?'}, {65, ' ', ' '},
};

} // namespace

int usKeyForKeycode(quint32 keycode, bool shift)
{
    for (const GridKey &k : kGrid)
        if (k.keycode == keycode)
            return shift ? k.shifted : k.normal;
    return 0;
}

Qt::KeyboardModifiers keyMapModifiers(Qt::KeyboardModifiers mods)
{
    if (mods & Qt::GroupSwitchModifier)
        mods = (mods & ~Qt::GroupSwitchModifier) | Qt::AltModifier;
    return mods;
}

UsKeyPress usKeyPress(int key, Qt::KeyboardModifiers mods, quint32 keycode)
{
    mods = keyMapModifiers(mods);
    if (const int us = usKeyForKeycode(keycode, mods & Qt::ShiftModifier))
        return {us, mods};
    return {key, mods};
}

bool scanCodesAreXKeycodes(const QString &platformName)
{
    // xcb and Wayland name keys by X keycode. offscreen sends none of its own and passes
    // on what it is given.
    return platformName == QLatin1String("xcb") || platformName == QLatin1String("wayland") ||
           platformName == QLatin1String("offscreen");
}

UsKeyPress usKeyPress(const QKeyEvent &event)
{
    static const bool xKeycodes = scanCodesAreXKeycodes(QGuiApplication::platformName());
    return usKeyPress(event.key(), event.modifiers(), xKeycodes ? event.nativeScanCode() : 0);
}

namespace
{

class RepeatFilter : public QObject
{
public:
    explicit RepeatFilter(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            m_releaseKeycode = key->nativeScanCode();
            m_releaseTime = key->timestamp();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // X repeats a held key as a release and a press with one timestamp. Qt marks
        // them, but misses some under load, when the press is not yet queued as it
        // reads the release.
        const bool repeat =
            key->isAutoRepeat() || (m_releaseKeycode != 0 && key->nativeScanCode() == m_releaseKeycode &&
                                    key->timestamp() == m_releaseTime);
        m_releaseKeycode = 0;
        return repeat;
    }

private:
    quint32 m_releaseKeycode = 0; // 0: no release just before, or one without keycode
    ulong m_releaseTime = 0;
};

} // namespace

void dropKeyRepeats(QWidget *window)
{
    new RepeatFilter(window);
}

} // namespace kv
