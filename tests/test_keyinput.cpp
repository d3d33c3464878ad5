// Keys read by their position on the keyboard: every physical key of the US grid types
// the letters of its key tile whatever layout is active, AltGr is Alt, and a held key
// is one entry.
#include "core/keymap.h"
#include "core/letters.h"
#include "game_fixture.h"
#include "keyref.h"
#include "platform/keyinput.h"

using namespace gametest;

namespace
{

const quint32 kSpace = 57 + 8;
const quint32 kShiftL = 50, kRightAlt = 108;

// The letter each case starts from, typed on the window: आ (Shift+E), which no case types.
const int kLetterBefore = 2;

const Qt::KeyboardModifiers kStates[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                         Qt::ShiftModifier | Qt::AltModifier, Qt::ControlModifier};

// A press as the window system delivers it: the layout's key code, the X keycode.
void press(int key, Qt::KeyboardModifiers mods, quint32 keycode, ulong time = 0, bool autoRepeat = false)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, keycode, 0, 0, QString(), autoRepeat);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(&W(), &e);
}
void release(int key, Qt::KeyboardModifiers mods, quint32 keycode, ulong time = 0)
{
    QKeyEvent e(QEvent::KeyRelease, key, mods, keycode, 0, 0, QString());
    e.setTimestamp(time);
    QCoreApplication::sendEvent(&W(), &e);
}

} // namespace

class TestKeyInput : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyKeyOfTheGrid_data();
    void everyKeyOfTheGrid();
    void layouts_data();
    void layouts();
    void withoutKeycodeTheKeyCodeCounts();
    void platforms();
    void heldKeyIsOneEntry_data();
    void heldKeyIsOneEntry();
    void pressesInQuickSuccessionAllCount();
};

void TestKeyInput::init()
{
    typeLetter(kLetterBefore);
    QCOMPARE(kvtest::Access::input(W()).num, kLetterBefore - 1);
    S().clear();
    F().leUser->clear();
}

void TestKeyInput::cleanup()
{
    if (kvtest::Access::game(W()).spaceFlag)
        pressStop();
    W().changeDifficultySoft();
    S().clear();
}

void TestKeyInput::everyKeyOfTheGrid_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<quint32>("keycode");
    for (int p = 1; p <= 47; ++p)
        QTest::addRow("key %d", p) << p << quint32(kvref::kEvdevCodes[size_t(p - 1)] + 8);
}

// Each keycode types, in every modifier state, exactly what the US key code of its key
// types, and only letters of its own key tile.
void TestKeyInput::everyKeyOfTheGrid()
{
    QFETCH(int, p);
    QFETCH(quint32, keycode);
    const int normal = kv::usKeyForKeycode(keycode, false);
    const int shifted = kv::usKeyForKeycode(keycode, true);
    QVERIFY(normal >= 0x21 && normal <= 0x7E);
    QVERIFY(shifted >= 0x21 && shifted <= 0x7E);
    QSet<int> typed;
    for (Qt::KeyboardModifiers mods : kStates) {
        const int us = mods & Qt::ShiftModifier ? shifted : normal;
        // Whatever the layout put in the event's key code: here a code no key types.
        const kv::UsKeyPress k = kv::usKeyPress(0x10FFFF, mods, keycode);
        QCOMPARE(k.code, us);
        QCOMPARE(k.mods, mods);
        if (const int n = kv::letterForKey(k.code, k.mods)) {
            QCOMPARE(kv::letter(n).key, p);
            typed << n;
        }
    }
    // Every letter of the tile that a key press produces at all (not the upper twins).
    for (int n : kv::lettersOnKey(p)) {
        const bool upperTwin = kv::letter(n).twin && kv::letter(n).twin < n;
        QVERIFY2(typed.contains(n) != upperTwin, qPrintable(QString("letter %1").arg(n)));
    }
}

void TestKeyInput::layouts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<int>("letter");
    // InScript active: the keys arrive as the letters they type.
    QTest::newRow("InScript Shift+D") << 0x0905 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 40u << 1;
    QTest::newRow("InScript D") << 0x094D << Qt::KeyboardModifiers() << 40u << 68;
    QTest::newRow("InScript AltGr+F")
        << 0x0962 << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << 41u << 22;
    QTest::newRow("InScript AltGr+1")
        << 0x0967 << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << 10u << 112;
    QTest::newRow("InScript Shift+AltGr+D")
        << 0x0905 << (Qt::ShiftModifier | Qt::GroupSwitchModifier) << 40u << 68;
    // German: Y and Z trade places, the key right of L gives Ö, Shift+1 and Shift+7 differ.
    QTest::newRow("German, key Y") << int(Qt::Key_Z) << Qt::KeyboardModifiers() << 29u << 53;
    QTest::newRow("German, key Z") << int(Qt::Key_Y) << Qt::KeyboardModifiers() << 52u << 24;
    QTest::newRow("German, Shift+key Z")
        << int(Qt::Key_Y) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 52u << 9;
    QTest::newRow("German, right of L") << 0xD6 << Qt::KeyboardModifiers() << 47u << 36;
    QTest::newRow("German, Shift+7") << int(Qt::Key_Slash) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 16u
                                     << 106;
    QTest::newRow("German, AltGr+Q") << int(Qt::Key_At) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
                                     << 24u << 0; // Q has no Alt letter
    // US: unchanged, Right Alt is plain Alt there.
    QTest::newRow("US Shift+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 40u << 1;
    QTest::newRow("US Alt+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::AltModifier) << 52u << 76;
    QTest::newRow("US Shift+1") << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 10u
                                << 8;
}

// Typed on the window as the window system delivers the press.
void TestKeyInput::layouts()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(quint32, keycode);
    QFETCH(int, letter);
    press(key, mods, keycode);
    // Without a letter the last one stays.
    QCOMPARE(kvtest::Access::input(W()).num, (letter ? letter : kLetterBefore) - 1);
}

// Offscreen and other window systems without X keycodes, and keys outside the grid
// (the numeric keypad, Enter), are read by their key code as before.
void TestKeyInput::withoutKeycodeTheKeyCodeCounts()
{
    press(Qt::Key_D, Qt::ShiftModifier, 0);
    QCOMPARE(kvtest::Access::input(W()).num, 0);
    press(Qt::Key_1, Qt::KeypadModifier, 87); // KP_1
    QCOMPARE(kvtest::Access::input(W()).num, 86);
    QCOMPARE(kv::usKeyPress(Qt::Key_Return, Qt::NoModifier, 36).code, int(Qt::Key_Return));
    QCOMPARE(kv::usKeyPress(Qt::Key_AltGr, Qt::NoModifier, kRightAlt).code, int(Qt::Key_AltGr));
    QCOMPARE(kv::usKeyPress(Qt::Key_Shift, Qt::ShiftModifier, kShiftL).code, int(Qt::Key_Shift));
    QCOMPARE(kv::usKeyPress(0, Qt::NoModifier, kSpace).code, 0x20);
    QCOMPARE(kv::keyMapModifiers(Qt::GroupSwitchModifier | Qt::AltModifier),
             Qt::KeyboardModifiers(Qt::AltModifier));
    QCOMPARE(kv::keyMapModifiers(Qt::KeypadModifier), Qt::KeyboardModifiers(Qt::KeypadModifier));
}

void TestKeyInput::platforms()
{
    QVERIFY(kv::scanCodesAreXKeycodes("xcb"));
    QVERIFY(kv::scanCodesAreXKeycodes("wayland"));
    QVERIFY(!kv::scanCodesAreXKeycodes("windows"));
    QVERIFY(!kv::scanCodesAreXKeycodes("cocoa"));
}

void TestKeyInput::heldKeyIsOneEntry_data()
{
    QTest::addColumn<bool>("markedByQt");
    QTest::newRow("repeats marked as such") << true;
    QTest::newRow("repeats Qt did not mark") << false;
}

// Shift+D held in Strict mode: one correct entry, nothing for the repeats.
void TestKeyInput::heldKeyIsOneEntry()
{
    QFETCH(bool, markedByQt);
    W().changeDifficultyStrict();
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    const auto d = Qt::KeyboardModifiers(Qt::ShiftModifier);
    ulong t = 1000;
    press(Qt::Key_Shift, d, kShiftL, t);
    press(0x0905, d, 40, t += 180);
    QCOMPARE(kvtest::Access::game(W()).correctForward, 1);
    S().advance(300);
    const auto sheets = kvtest::sheetSnapshot(&W());
    const int shots = S().pendingCount();
    for (int k = 0; k < 22; ++k) {
        t += 33;
        release(0x0905, d, 40, t);
        press(0x0905, d, 40, t, markedByQt);
    }
    QCOMPARE(kvtest::Access::game(W()).correctForward, 1);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
    QCOMPARE(kvtest::changedSheets(sheets, kvtest::sheetSnapshot(&W())), QStringList());
    QCOMPARE(S().pendingCount(), shots);
    // Let go and press again: a new entry, judged against the next target.
    release(0x0905, d, 40, t += 40);
    press(0x0905, d, 40, t += 120);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 1);
}

// Distinct presses never share a timestamp with a release of the same key; a release
// of one key and a press of another in the same millisecond are two keys.
void TestKeyInput::pressesInQuickSuccessionAllCount()
{
    W().changeDifficultyStrict();
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    const auto s = Qt::KeyboardModifiers(Qt::ShiftModifier);
    press(Qt::Key_D, s, 40, 10); // अ, target 1
    release(Qt::Key_D, s, 40, 20);
    press(Qt::Key_E, s, 26, 20); // आ, target 2: another key in the same millisecond
    release(Qt::Key_E, s, 26, 30);
    press(Qt::Key_E, s, 26, 31); // आ again, against target 3
    QCOMPARE(kvtest::Access::game(W()).correctForward, 2);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 1);
    // Synthetic events without keycode: only Qt's mark tells a repeat.
    release(Qt::Key_F, s, 0, 0);
    press(Qt::Key_F, s, 0, 0); // इ, target 3
    QCOMPARE(kvtest::Access::game(W()).correctForward, 3);
}

KV_TEST_MAIN(TestKeyInput)
#include "test_keyinput.moc"
