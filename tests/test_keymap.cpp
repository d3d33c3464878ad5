// The keyboard: which key code in which modifier state types which letter.
#include "core/letters.h"
#include "testsupport.h"

#include <QSet>

namespace
{

// The InScript map in the form of its test chains. Each chain is tried in order and
// the first test that holds picks the letter:
//   1: the letter whatever the modifiers      2: the letter unless exactly Alt
//   3: exactly Shift -> a; else unless exactly Alt -> b
//   4: exactly Alt -> a; else unless exactly Shift -> b
//   5: exactly Alt -> a; exactly Shift -> b; otherwise c
struct Chain {
    int code;
    int key; // key tile the code types on
    // Selects the branch of walkChain; any value other than 1 to 4 ends in its default branch,
    // which serves form 5.
    int form;
    // Letter numbers counted from 1. Forms 1 and 2 read only a, forms 3 and 4 read a and b, form 5
    // reads all three. Fields a form does not read are 0 in the table.
    int a, b, c;
};

// One row per code from 0x21 to 0x7E, leaving out 0x61 to 0x7A: 68 rows. For example {0x43, 3, 5,
// 77, 45, 55} is a code on tile 3 that gives 77 with Alt, 45 with Shift and 55 otherwise.
const Chain kChains[] = {
    {0x21, 28, 1, 8, 0, 0},    {0x22, 44, 1, 42, 0, 0},   {0x23, 30, 1, 102, 0, 0},
    {0x24, 31, 1, 103, 0, 0},  {0x25, 32, 1, 104, 0, 0},  {0x26, 34, 1, 106, 0, 0},
    {0x27, 44, 2, 41, 0, 0},   {0x28, 36, 1, 108, 0, 0},  {0x29, 37, 1, 109, 0, 0},
    {0x2A, 35, 1, 107, 0, 0},  {0x2B, 39, 1, 7, 0, 0},    {0x2C, 45, 4, 78, 66, 0},
    {0x2D, 38, 2, 97, 0, 0},   {0x2E, 46, 4, 79, 67, 0},  {0x2F, 47, 2, 56, 0, 0},
    {0x30, 37, 4, 121, 96, 0}, {0x31, 28, 4, 112, 87, 0}, {0x32, 29, 4, 113, 88, 0},
    {0x33, 30, 4, 114, 89, 0}, {0x34, 31, 4, 115, 90, 0}, {0x35, 32, 4, 116, 91, 0},
    {0x36, 33, 4, 117, 92, 0}, {0x37, 34, 4, 118, 93, 0}, {0x38, 35, 4, 119, 94, 0},
    {0x39, 36, 4, 120, 95, 0}, {0x3A, 43, 1, 37, 0, 0},   {0x3B, 43, 4, 81, 36, 0},
    {0x3C, 45, 1, 61, 0, 0},   {0x3D, 39, 4, 122, 21, 0}, {0x3E, 46, 1, 73, 0, 0},
    {0x3F, 47, 1, 74, 0, 0},   {0x40, 29, 1, 23, 0, 0},   {0x41, 1, 3, 14, 29, 0},
    {0x42, 2, 3, 72, 59, 0},   {0x43, 3, 5, 77, 45, 55},  {0x44, 4, 3, 1, 68, 0},
    {0x45, 5, 3, 2, 16, 0},    {0x46, 6, 5, 22, 3, 17},   {0x47, 7, 3, 5, 19, 0},
    {0x48, 8, 3, 52, 51, 0},   {0x49, 9, 5, 83, 34, 33},  {0x4A, 10, 3, 75, 57, 0},
    {0x4B, 11, 5, 80, 32, 31}, {0x4C, 12, 3, 47, 46, 0},  {0x4D, 13, 3, 60, 62, 0},
    {0x4E, 14, 3, 64, 58, 0},  {0x4F, 15, 3, 49, 48, 0},  {0x50, 16, 5, 84, 39, 38},
    {0x51, 17, 3, 15, 30, 0},  {0x52, 18, 5, 82, 4, 18},  {0x53, 19, 3, 10, 25, 0},
    {0x54, 20, 3, 6, 20, 0},   {0x55, 21, 3, 35, 63, 0},  {0x56, 22, 3, 71, 50, 0},
    {0x57, 23, 3, 11, 26, 0},  {0x58, 24, 3, 70, 65, 0},  {0x59, 25, 3, 54, 53, 0},
    {0x5A, 26, 5, 76, 9, 24},  {0x5B, 40, 4, 85, 43, 0},  {0x5C, 42, 2, 27, 0, 0},
    {0x5D, 41, 2, 69, 0, 0},   {0x5E, 33, 1, 105, 0, 0},  {0x5F, 38, 1, 110, 0, 0},
    {0x60, 27, 2, 28, 0, 0},   {0x7B, 40, 1, 44, 0, 0},   {0x7C, 42, 1, 12, 0, 0},
    {0x7D, 41, 2, 40, 0, 0},   {0x7E, 27, 1, 13, 0, 0},
};

// Returns the letter number, or 0 when the chain has no letter for this state. Code 0x44 (form 3,
// 1, 68) gives 1 with Shift, 0 with Alt, and 68 with no modifier, Shift+Alt, Control or Keypad.
int walkChain(const Chain &c, Qt::KeyboardModifiers mods)
{
    // The whole modifier mask is compared, not single bits, so Shift+Alt equals neither shift nor
    // alt and takes the fall-back letter of forms 3 to 5.
    const int m = int(mods);
    const int shift = int(Qt::ShiftModifier), alt = int(Qt::AltModifier);
    switch (c.form) {
    case 1:
        return c.a;
    case 2:
        return m != alt ? c.a : 0;
    case 3:
        return m == shift ? c.a : m != alt ? c.b : 0;
    case 4:
        return m == alt ? c.a : m != shift ? c.b : 0;
    default:
        return m == alt ? c.a : m == shift ? c.b : c.c;
    }
}

// The names end up in row names and failure messages. Shift+Alt, Control and Keypad are here to
// check that a state which is neither exactly Shift nor exactly Alt takes the chain's last choice.
const QList<QPair<const char *, Qt::KeyboardModifiers>> kStates{
    {"none", Qt::NoModifier},         {"Shift", Qt::ShiftModifier},
    {"Alt", Qt::AltModifier},         {"Shift+Alt", Qt::ShiftModifier | Qt::AltModifier},
    {"Control", Qt::ControlModifier}, {"Keypad", Qt::KeypadModifier},
};

// num as the mouse over cell 86 leaves it: an upper twin, which no key types.
constexpr int kNoFlash = 85;

// The clear has to follow the click: tests that go on to count pending shots must not see one
// queued by starting the game.
void startGame()
{
    kvtest::form().start->click();
    kv::Scheduler::instance().clear();
}

} // namespace

// Most tests press keys on the shared window and read back num, the entry field, style sheets and
// pending shots. mapCoversTheAlphabetOnce presses nothing; it checks the chain table against the
// letter table.
class TestKeymap : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keyMap_data();
    void keyMap();
    void mapCoversTheAlphabetOnce();
    void keysWithoutLetters_data();
    void keysWithoutLetters();
    void spaceFlashesTheSpaceBarWithAnyModifier();
    void entryIsWrittenOnlyDuringAGame();
    void entryKeepsTheLetterExactly();
    void flashReadsItsLetterNumberFromNum();
};

// Qt Test calls this before each test function and each data row, so no row depends on the one
// before. No game is running afterwards, and num holds a value that no key press can produce,
// which lets a test tell an ignored key from a typed letter.
void TestKeymap::init()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).soft->setChecked(false);
    kvtest::formOf(w).strict->setChecked(false);
    kvtest::formOf(w).goldenHighlight->setChecked(false);
    kvtest::formOf(w).stop->click();
    kvtest::formOf(w).leUser->clear();
    kvtest::passOverCell(kNoFlash + 1);
    QCOMPARE(kvtest::Access::input(w).num, kNoFlash);
    // Comes last so that shots queued by the steps above are dropped too; keyMap compares the
    // complete list of pending names.
    kv::Scheduler::instance().clear();
}

// Crosses the 68 chains with the 6 states into 408 rows, named like "0x41 Shift". The expected
// letter comes from walkChain, not from the code under test.
void TestKeymap::keyMap_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("letter");
    for (const Chain &c : kChains)
        for (const auto &s : kStates)
            QTest::addRow("0x%X %s", c.code, s.first) << c.code << int(s.second) << walkChain(c, s.second);
}

void TestKeymap::keyMap()
{
    QFETCH(int, code);
    QFETCH(int, mods);
    QFETCH(int, letter);
    korvelin &w = kvtest::window();
    kvtest::pressKey(&w, code, Qt::KeyboardModifiers(mods));
    if (letter == 0) {
        // Letter 0, such as 0x41 with Alt, must leave num where init put it and queue nothing.
        QCOMPARE(kvtest::Access::input(w).num, kNoFlash);
        QVERIFY(kv::Scheduler::instance().pendingNames().isEmpty());
        return;
    }
    // num counts from 0 while letters count from 1: Shift with 0x41 types letter 14, so num is 13,
    // the text says 14 and the one pending shot is changeColorBack14.
    QCOMPARE(kvtest::Access::input(w).num, letter - 1);
    QCOMPARE(kvtest::formOf(w).letterOfAlphabet2->text(), QString("Letter-number: %1").arg(letter));
    QCOMPARE(kv::Scheduler::instance().pendingNames(), QStringList{QString("changeColorBack%1").arg(letter)});
}

// Read against the letter table: every letter the keyboard types sits on the key
// that typed it, in the layer of the modifier; the upper twins are never typed.
void TestKeymap::mapCoversTheAlphabetOnce()
{
    // Maps each letter to the code that types it, so a second code for the same letter is caught.
    QHash<int, int> codeOf;
    for (const Chain &c : kChains) {
        // One code may give the same letter in several states, as form 1 does in all six.
        // Collecting them in a set first keeps those repeats from looking like two codes.
        QSet<int> fromThisCode;
        for (const auto &s : kStates) {
            const int n = walkChain(c, s.second);
            if (n == 0)
                continue;
            fromThisCode << n;
            const kv::Letter &l = kv::letter(n);
            QCOMPARE(l.number, n);
            QCOMPARE(l.key, c.key);
            // Shift+Alt, Control and Keypad count as the normal layer, matching the fall-back
            // letters of walkChain.
            kv::Layer layer = s.second == Qt::ShiftModifier ? kv::Layer::Shift
                              : s.second == Qt::AltModifier ? kv::Layer::Alt
                                                            : kv::Layer::Normal;
            // The shifted symbols (and the brace of the ] key) arrive as their own codes;
            // the other keys of chain 2 type their unshifted letter with or without Shift.
            if (c.form == 1 || c.code == 0x7D)
                layer = kv::Layer::Shift;
            else if (c.form == 2)
                layer = kv::Layer::Normal;
            QVERIFY2(l.layer == layer, qPrintable(QString("0x%1 %2").arg(c.code, 0, 16).arg(s.first)));
        }
        for (int n : fromThisCode) {
            QVERIFY2(!codeOf.contains(n), qPrintable(QString("letter %1 typed by two codes").arg(n)));
            codeOf.insert(n, c.code);
        }
    }
    // The 27 codes of forms 1 and 2 give one letter each, the 34 of forms 3 and 4 two, the 7 of
    // form 5 three: 27 + 68 + 21 = 116. With the six twins below that makes 122 letters.
    QCOMPARE(codeOf.size(), 116);
    for (int twin : {86, 98, 99, 100, 101, 111})
        QVERIFY2(!codeOf.contains(twin), qPrintable(QString::number(twin)));
}

void TestKeymap::keysWithoutLetters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mods");
    // These codes are the gap in kChains: letter keys are mapped by their codes 0x41 to 0x5A, with
    // or without Shift.
    for (int code = 0x61; code <= 0x7A; ++code)
        QTest::addRow("0x%X", code) << code << int(Qt::ShiftModifier);
    // 0x1F and 0x7F lie just outside the mapped range; 0x20 between 0x1F and 0x21 is the space
    // bar, which has its own test.
    QTest::newRow("0x1F") << 0x1F << 0;
    QTest::newRow("0x7F") << 0x7F << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier);
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::AltModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestKeymap::keysWithoutLetters()
{
    QFETCH(int, code);
    QFETCH(int, mods);
    korvelin &w = kvtest::window();
    // A game must be running, since without one the entry would stay unchanged for letter keys as
    // well and the check on "x" would prove nothing.
    startGame();
    kvtest::formOf(w).leUser->setText("x");
    // Taken after the start so that style changes made by starting the game are not counted
    // against the key.
    const auto before = kvtest::sheetSnapshot(&w);
    kvtest::pressKey(&w, code, Qt::KeyboardModifiers(mods));
    QCOMPARE(kvtest::Access::input(w).num, kNoFlash);
    QCOMPARE(kvtest::formOf(w).leUser->text(), QString("x"));
    QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList());
    QCOMPARE(kv::Scheduler::instance().pendingCount(), 0);
}

void TestKeymap::spaceFlashesTheSpaceBarWithAnyModifier()
{
    korvelin &w = kvtest::window();
    for (const auto &s : kStates) {
        kv::Scheduler::instance().clear();
        // Without this reset the sheet from the previous state would still be set, and the next
        // press would show no change.
        kvtest::formOf(w).labelSpacebar->setStyleSheet(QString());
        const auto before = kvtest::sheetSnapshot(&w);
        kvtest::pressKey(&w, Qt::Key_Space, s.second, " ");
        QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)), QStringList{"labelSpacebar"});
        QCOMPARE(kvtest::formOf(w).labelSpacebar->styleSheet(),
                 QString(" background-color: black; color: gold;"));
        QCOMPARE(kv::Scheduler::instance().pendingNames(), QStringList{"changeColorBackSpace"});
        QCOMPARE(kvtest::Access::input(w).num, kNoFlash);
    }
}

void TestKeymap::entryIsWrittenOnlyDuringAGame()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).leUser->setText("x");
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    QCOMPARE(kvtest::Access::input(w).num, 0); // still flashes
    QCOMPARE(kvtest::formOf(w).leUser->text(), QString("x"));

    // The same press now has to replace the "x". The three presses type letters 1, 80 and 55 in
    // turn.
    startGame();
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    kvtest::pressKey(&w, Qt::Key_K, Qt::AltModifier);
    kvtest::pressKey(&w, Qt::Key_C);
    // Only the last letter stays: म (letter 55).
    QCOMPARE(kvtest::formOf(w).leUser->text(), QStringLiteral("\u092E"));
    // The list counts from 0, so index 54 is letter 55.
    QCOMPARE(kvtest::formOf(w).leUser->text(), kvtest::Access::lists(w).sl.value(54));
}

void TestKeymap::entryKeepsTheLetterExactly()
{
    korvelin &w = kvtest::window();
    startGame();
    // Each text would be altered by a plausible clean-up: trimming would strip the blanks of 74,
    // and Unicode normalization would split U+0958 into U+0915 and U+093C.
    const QList<QPair<QPair<int, Qt::KeyboardModifiers>, QString>> cases{
        {{Qt::Key_Question, Qt::ShiftModifier}, QStringLiteral(" \u095F ")},       // 74, blanks and all
        {{Qt::Key_K, Qt::AltModifier}, QStringLiteral("\u0958")},                  // 80, one code point
        {{Qt::Key_NumberSign, Qt::ShiftModifier}, QStringLiteral("\u094D\u0930")}, // 102, a conjunct
        {{Qt::Key_QuoteLeft, Qt::NoModifier}, QStringLiteral("\u094A")},           // 28, the lower twin
    };
    for (const auto &c : cases) {
        kvtest::pressKey(&w, c.first.first, c.first.second);
        QCOMPARE(kvtest::formOf(w).leUser->text(), c.second);
    }
    // The last case typed letter 28, so num is 27 and not the number of its upper twin.
    QCOMPARE(kvtest::Access::input(w).num, 27);
}

// The letter-number text shows num + 1 whoever called the flash.
void TestKeymap::flashReadsItsLetterNumberFromNum()
{
    korvelin &w = kvtest::window();
    kvtest::pressKey(&w, Qt::Key_J);
    kvtest::passOverCell(1); // names letter 1 without writing the letter-number text
    QCOMPARE(kvtest::formOf(w).letterOfAlphabet2->text(), QString("Letter-number: 57"));
    QCOMPARE(kvtest::Access::input(w).num, 0);
    // Called directly, the slot does not set num, which is still 0 from the cell, so the text
    // becomes 1 and not 57. The key press below sets num to 56 first and gets 57 again.
    w.key57();
    QCOMPARE(kvtest::formOf(w).letterOfAlphabet2->text(), QString("Letter-number: 1"));
    kvtest::pressKey(&w, Qt::Key_J);
    QCOMPARE(kvtest::formOf(w).letterOfAlphabet2->text(), QString("Letter-number: 57"));
}

// The Q_OBJECT class is defined in a .cpp file, so its generated moc code has to be included here
// after the class.
KV_TEST_MAIN(TestKeymap)
#include "test_keymap.moc"
