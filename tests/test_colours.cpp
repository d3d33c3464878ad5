// The colour groups: the 40 swatches with what each group repaints and puts back,
// the custom colour entries with their lock and their formulas, and the texts a
// custom entry refuses.
#include "colour_fixture.h"
#include "korvelin/colours.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace colourtest;
using gametest::clickOnWindow;
using gametest::Dir;
using gametest::F;
using gametest::Grp;
using gametest::S;
using gametest::W;

namespace
{

enum class Group { All, English, Korvelin, KeyBackground, KeyPress, KeyPressBackground, Keyboard, Entire };

// The swatches as the panel shows them, left to right per group.
struct Swatch {
    Group group;
    int position;
    const char *label;
    const char *slot;
    const char *value;
};

const Swatch kSwatches[] = {
    {Group::All, 1, "keyNormalColor2", "keyNormalColor2_function", " color: white; "},
    {Group::All, 2, "keyNormalColor4", "keyNormalColor4_function", " color: rgb(0, 255, 127); "},
    {Group::All, 3, "keyNormalColor3", "keyNormalColor3_function", " color: brown; "},
    {Group::All, 4, "keyNormalColor5", "keyNormalColor5_function", " color: orangered; "},
    {Group::All, 5, "keyNormalColor1", "keyNormalColor1_function", " color: red; "},
    {Group::English, 1, "engKeyColor1", "engKeyColor1_function", " color: white; "},
    {Group::English, 2, "engKeyColor2", "engKeyColor2_function", " color:  rgb(37, 0, 56); "},
    {Group::English, 3, "engKeyColor3", "engKeyColor3_function", " color: red; "},
    {Group::English, 4, "engKeyColor4", "engKeyColor4_function", " color: hotpink; "},
    {Group::English, 5, "engKeyColor5", "engKeyColor5_function", " color: gold; "},
    {Group::Korvelin, 1, "korvelinKeyColor1", "korvelinKeyColor1_function", " color: white; "},
    {Group::Korvelin, 2, "korvelinKeyColor2", "korvelinKeyColor2_function", " color: rgb(37, 0, 56); "},
    {Group::Korvelin, 3, "korvelinKeyColor3", "korvelinKeyColor3_function", " color: red; "},
    {Group::Korvelin, 4, "korvelinKeyColor4", "korvelinKeyColor4_function", " color: hotpink; "},
    {Group::Korvelin, 5, "korvelinKeyColor5", "korvelinKeyColor5_function", " color: gold; "},
    {Group::KeyBackground, 1, "bgBlack", "bgColor1_function", " background-color: black; "},
    {Group::KeyBackground, 2, "bgWhite", "bgColor2_function", " background-color: white; "},
    {Group::KeyBackground, 3, "bgBlue", "bgColor4_function", " background-color: blue; "},
    {Group::KeyBackground, 4, "bgGreen", "bgColor5_function", " background-color: green; "},
    {Group::KeyBackground, 5, "bgRed", "bgColor3_function", " background-color: red; "},
    {Group::KeyPress, 1, "kpColor3", "kpColor3_function", " color: black; "},
    {Group::KeyPress, 2, "kpColor4", "kpColor4_function", " color: orange; "},
    {Group::KeyPress, 3, "kpColor1", "kpColor1_function", " color: rgb(0, 170, 0); "},
    {Group::KeyPress, 4, "kpColor5", "kpColor5_function", " color: rgb(255, 0, 255); "},
    {Group::KeyPress, 5, "kpColor2", "kpColor2_function", " color: rgb(106, 146, 255); "},
    {Group::KeyPressBackground, 1, "kpBGcolor3", "kpBGcolor3_function", " background-color: white; "},
    {Group::KeyPressBackground, 2, "kpBGcolor4", "kpBGcolor4_function",
     " background-color: rgb(37, 0, 56); "},
    {Group::KeyPressBackground, 3, "kpBGcolor2", "kpBGcolor2_function", " background-color: red; "},
    {Group::KeyPressBackground, 4, "kpBGcolor5", "kpBGcolor5_function", " background-color: hotpink; "},
    {Group::KeyPressBackground, 5, "kpBGcolor1", "kpBGcolor1_function", " background-color: gold; "},
    {Group::Keyboard, 1, "kboardColor1", "kboardColor1_function", "background-color: #E0E0E0;"},
    {Group::Keyboard, 2, "kboardColor3", "kboardColor3_function", "background-color: red;"},
    {Group::Keyboard, 3, "kboardColor2", "kboardColor2_function", "background-color: rgb(37, 0, 56);"},
    {Group::Keyboard, 4, "kboardColor4", "kboardColor4_function", "background-color: hotpink;"},
    {Group::Keyboard, 5, "kboardColor5", "kboardColor5_function", "background-color: gold;"},
    {Group::Entire, 1, "mainColor1", "mainColor1_function", "background-color: transparent;"},
    {Group::Entire, 2, "mainColor3", "mainColor3_function", "background-color: red;"},
    {Group::Entire, 3, "mainColor2", "mainColor2_function", "background-color: rgb(37, 0, 56);"},
    {Group::Entire, 4, "mainColor4", "mainColor4_function", "background-color: hotpink;"},
    {Group::Entire, 5, "mainColor5", "mainColor5_function", "background-color: gold;"},
};

const QString kSectionGrey = QStringLiteral("background-color: rgb(170, 170, 170);");
const QString kPanelGradient = QStringLiteral(
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E0E0E0, stop: 1 "
    "#FFFFFF);  border: 1px solid gray; border-radius: 1px; border-width:1px; border-radius: 10px; ");
const QString kClear = QStringLiteral("background-color: transparent;");
const QString kRefusedFrame = QStringLiteral("QLineEdit { border: 2px solid red; }");
const QString kReceiverPrefix =
    QStringLiteral(" background-color: black; font-size: 11pt; font-family:arial 'unicode ms'; ");

// What a group's swatch leaves on the board, its repaint loops and tail together, with
// no game to re-apply. f holds the fragments after the choice.
Sheets swatchPaints(Group g, int position, const Fragments &f, const QString &value)
{
    Sheets s;
    switch (g) {
    case Group::All:
        s << all(cells(), f.k + f.b) << all(glyphs(), f.k) << all(legends(), f.e) << specialKeys(f.e)
          << all(shiftAltLabels(), f.k);
        break;
    case Group::English:
        s << all(legends(), f.e) << specialKeys(f.e) << all(shiftAltLabels(), f.k);
        break;
    case Group::Korvelin:
        s << all(cells(), f.k + f.b) << all(glyphs(), f.k) << specialKeys(f.e) << all(shiftAltLabels(), f.k);
        break;
    case Group::KeyBackground: // glyphs untouched and no Shift+Alt labels
        s << all(keyBackgrounds(), f.b) << all(cells(), f.b + f.k) << specialKeys(f.e);
        break;
    case Group::KeyPress:
    case Group::KeyPressBackground:
        break;
    case Group::Keyboard:
        s.insert("imgBack", value);
        break;
    case Group::Entire:
        s.insert("main1", value);
        s << all(sections(), position == 1 ? kSectionGrey : kClear)
          << all(panels(), position == 1 ? kPanelGradient : kClear);
        break;
    }
    return s;
}

// The custom colour entries: buttons, line edit with its start text, closing slot,
// receiver slot and swatch.
struct Entry {
    const char *custom;
    const char *edit;
    const char *startText;
    const char *closing;
    const char *go;
    const char *receiverSlot;
    const char *receiver;
};

const Entry kEntries[] = {
    {"keyNormalCustom", "keyNormalTextBox", "rgb(255, 0, 255)", "closeReceivers4", "keyNormalGo",
     "keyNormalCustomReciever_function", "keyNormalCustomReciever"},
    {"engCustom", "engTextBox", "green", "closeReceivers5", "engGo", "engReciever_function", "engReciever"},
    {"korvelinCustom", "korvelinTextBox", "green", "closeReceivers6", "korvelinGo",
     "korvelinReciever_function", "korvelinReciever"},
    {"bgCustom", "bgCustomTextBox", "gold", "closeReceivers3", "bgGo", "bgCustomReciever_function",
     "bgCustomReciever"},
    {"kpCustom", "kpTextBox", "#6e6e6e", "closeReceivers2", "kpGo", "kpColorReciever_function",
     "kpColorReciever"},
    {"kpBGcustom", "kpBGTextBox", "orangered", "closeReceivers1", "kpBGgo", "kpBGreciever_function",
     "kpBGreciever"},
    {"kboardCustom", "kboardTextBox", "orangered", "closeReceivers7", "kboardGo", "kboardReciever_function",
     "kboardReciever"},
    {"mainCustom", "mainTextBox", "orangered", "closeReceivers8", "mainGo", "mainReciever_function",
     "mainReciever"},
};

template <typename T = QWidget> T *named(const QString &name)
{
    T *widget = W().findChild<T *>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

QList<QLineEdit *> allEdits()
{
    QList<QLineEdit *> edits;
    for (const Entry &e : kEntries)
        edits << named<QLineEdit>(e.edit);
    return edits;
}

void invoke(const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(&W(), slot), slot);
}

// A game of group g in direction d with `count` correct entries typed, each target's key
// and then Space, as a learner plays it in Soft mode.
void playCorrectEntries(Dir d, Grp g, int count)
{
    gametest::chooseGame(d, g);
    gametest::pressStart();
    for (int k = 0; k < count; ++k) {
        gametest::typeLetter(gametest::targetLetter());
        gametest::pressSpace();
        S().advance(400);
    }
    QCOMPARE(kvtest::Access::game(W()).correctForward, count);
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void acceptedTexts_data();
    void acceptedTexts();
    void everyNameQtKnowsIsTaken();
    void swatches_data();
    void swatches();
    void swatchTwiceEqualsOnce();
    void tailPutsBackShadingAndGold_data();
    void tailPutsBackShadingAndGold();
    void labelASSPaintsTheShiftAltLabels();
    void enableLocksAgainAfter7000ms_data();
    void enableLocksAgainAfter7000ms();
    void customFormulas_data();
    void customFormulas();
    void customSplicesTheTextUnchanged();
    void customKeepsShadingAndGold();
    void refusedTextsChangeNothing_data();
    void refusedTextsChangeNothing();
    void refusedTextIsMarked_data();
    void refusedTextIsMarked();
    void goButtonsAndCustomButtonsAreWired();
};

void TestColours::init()
{
    paintBoard();
    setFragments();
    S().clear();
    for (int k = 0; k < int(std::size(kEntries)); ++k) {
        named<QLineEdit>(kEntries[k].edit)->setText(kEntries[k].startText);
        named<QLineEdit>(kEntries[k].edit)->setEnabled(false);
    }
}

void TestColours::cleanup()
{
    if (kvtest::Access::game(W()).spaceFlag)
        gametest::pressStop();
}

void TestColours::acceptedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    for (const char *ok : {"#6e6e6e",
                           "rgb(255, 0, 255)",
                           "orangered",
                           "green",
                           "gold",
                           "LightSteelBlue",
                           " red ",
                           "rgba(0, 0, 0, 50%)",
                           "hsv(120, 255, 255)",
                           "transparent",
                           "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red, stop:1 blue)",
                           "#FFF",
                           "#80ff0000",
                           "rgb(100%,0%,50%)",
                           "rgba(255, 0, 0, 0.5)",
                           "RGB(0, 128, 0)",
                           "hsva(359, 255, 255, 128)",
                           "hsl(240, 100%, 50%)",
                           "qlineargradient(x2:1,stop:0 red,stop:1 blue)",
                           "qradialgradient(cx: 0.5, cy: 0.5, radius: 1, stop: 0 #fff, stop: 1 rgb(0, 0, 0))",
                           "qconicalgradient(cx:0, cy:0, angle:-90, spread:pad, stop:0 red, stop:1 blue)",
                           "rgba(1, 2, 3, 4)",
                           "hsv(10%, 20%, 30%)",
                           "hsla(240, 100%, 50%, 0.5)",
                           "hsl(0,0,0)"})
        QTest::newRow(ok) << QString::fromLatin1(ok) << true;
    const QString gradient = "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red, stop:1 blue)";
    const QList<QPair<const char *, QString>> refused{
        {"empty", QString()},
        {"blanks", "   "},
        {"tab and newline", "\t\n"},
        {"semicolon", ";"},
        {"trailing semicolon", "red;"},
        {"declaration injected", "red; font: 40pt 'arial unicode ms'"},
        {"blank semicolon", "red ; "},
        {"closing brace", "red } QLabel { color: blue"},
        {"opening brace", "{"},
        {"brace alone", "red}"},
        {"closing quote", "red\""},
        {"opening quote", "'red"},
        {"escaped semicolon", "red\\3b x"},
        {"comment end", "red */ x"},
        {"comment start", "red /*"},
        {"stray bracket", "red) QLabel"},
        {"open bracket", "rgb(255, 0, 0"},
        {"control character", QString("red") + QChar(1)},
        {"tab inside", "dark\tred"},
        {"delete character", QString("red") + QChar(0x7f)},
        {"gradient cut at the line's limit", gradient.left(50)},
        {"two colours", "red blue"},
        {"colour list", "red, blue"},
        {"two numbers", "rgb(1, 2)"},
        {"five numbers", "rgb(1, 2, 3, 4, 5)"},
        // Qt reads a fourth number as the alpha, which only the "a" forms take, and warns.
        {"rgb with four numbers", "rgb(1, 2, 3, 4)"},
        {"hsv with four numbers", "hsv(1, 2, 3, 4)"},
        {"hsl with four numbers", "hsl(1, 2, 3, 4)"},
        {"rgba with three numbers", "rgba(1, 2, 3)"},
        {"hsva with three numbers", "hsva(1, 2, 3)"},
        {"hsla with three numbers", "hsla(1, 2, 3)"},
        {"five numbers with alpha", "rgba(1, 2, 3, 4, 5)"},
        {"trailing comma", "rgb(1, 2, 3,)"},
        {"out of range", "rgb(300, 0, 0)"},
        {"percent out of range", "rgb(101%, 0, 0)"},
        {"negative", "rgb(-1, 0, 0)"},
        {"blank before the bracket", "rgb (1, 2, 3)"},
        {"five hex digits", "#12345"},
        {"picture", "url(x)"},
        {"other function", "palette(base)"},
        {"gradient inside a stop", "qlineargradient(stop:0 qlineargradient(stop:0 red))"},
        {"unknown gradient key", "qlineargradient(x3:1, stop:0 red)"},
        {"stop past the end", "qlineargradient(x2:1, stop:0 red, stop:2 blue)"},
        {"unicode letter", QString("r") + QChar(0x00e9) + "d"},
        // Qt paints a name it does not know black, letters and backgrounds alike.
        {"unknown name", "notacolour"},
        {"made-up word", "blorf"},
        {"typo", "gren"},
        {"name with a digit", "red2"},
        {"sheet word that is no colour", "none"},
        {"unknown name in a stop", "qlineargradient(x2:1, stop:0 red, stop:1 blorf)"},
    };
    for (const auto &r : refused)
        QTest::newRow(r.first) << r.second << false;
}

namespace
{

QStringList sheetMessages;
QtMessageHandler chainedHandler = nullptr;

void recordSheetMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("QColor")) || text.contains(QLatin1String("QCssParser")) ||
        text.contains(QLatin1String("Could not parse")))
        sheetMessages << text;
    chainedHandler(type, context, text);
}

} // namespace

// An accepted text is one colour value: spliced into the sheets the entries build, Qt
// reads each whole, without a word about it.
void TestColours::acceptedTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(kv::customColourTaken(text), accepted);
    if (!accepted)
        return;
    sheetMessages.clear();
    chainedHandler = qInstallMessageHandler(recordSheetMessages);
    for (const QString &sheet : {" color: " + text + "; ", " background-color: " + text + "; ",
                                 " background-color: " + text + ";"}) {
        QLabel label("Tab");
        label.setStyleSheet(sheet + " font-size: 11pt;");
        label.grab();
    }
    qInstallMessageHandler(chainedHandler);
    QCOMPARE(sheetMessages, QStringList());
}

// However the learner writes it, a name Qt knows is a colour.
void TestColours::everyNameQtKnowsIsTaken()
{
    const QStringList names = QColor::colorNames();
    QVERIFY(names.size() > 100);
    for (const QString &name : names) {
        for (const QString &spelt : {name, name.toUpper(), " " + name.left(1).toUpper() + name.mid(1) + " "})
            QVERIFY2(kv::customColourTaken(spelt), qPrintable(spelt));
    }
}

void TestColours::swatches_data()
{
    QTest::addColumn<int>("row");
    for (int r = 0; r < int(std::size(kSwatches)); ++r)
        QTest::newRow(kSwatches[r].label) << r;
}

// Each swatch sets its value exactly and repaints what its group paints, nothing else.
void TestColours::swatches()
{
    QFETCH(int, row);
    const Swatch &sw = kSwatches[row];

    // The position is where the learner sees the swatch: its rank by x among its group.
    QList<int> xs;
    for (const Swatch &other : kSwatches)
        if (other.group == sw.group)
            xs << named(other.label)->x();
    std::sort(xs.begin(), xs.end());
    QCOMPARE(xs.indexOf(named(sw.label)->x()) + 1, sw.position);

    const Fragments before = fragments();
    Fragments after = before;
    const QString v = QString::fromLatin1(sw.value);
    switch (sw.group) {
    case Group::All:
        after.k = after.e = v;
        break;
    case Group::English:
        after.e = v;
        break;
    case Group::Korvelin:
        after.k = v;
        break;
    case Group::KeyBackground:
        after.b = v;
        break;
    case Group::KeyPress:
        after.kp = v;
        break;
    case Group::KeyPressBackground:
        after.kpbg = v;
        break;
    case Group::Keyboard:
    case Group::Entire:
        break;
    }

    const auto board = kvtest::sheetSnapshot(&W());
    invoke(sw.slot);
    const Fragments now = fragments();
    QCOMPARE(now.k, after.k);
    QCOMPARE(now.e, after.e);
    QCOMPARE(now.b, after.b);
    QCOMPARE(now.kp, after.kp);
    QCOMPARE(now.kpbg, after.kpbg);
    expectChanges(board, swatchPaints(sw.group, sw.position, after, v));
}

void TestColours::swatchTwiceEqualsOnce()
{
    invoke("bgColor4_function");
    invoke("korvelinKeyColor2_function");
    const auto once = kvtest::sheetSnapshot(&W());
    invoke("korvelinKeyColor2_function");
    QCOMPARE(kvtest::changedSheets(once, kvtest::sheetSnapshot(&W())), QStringList());
    // The cells of the letter-colour swatches put the letter colour first.
    QCOMPARE(sheetOf("label1"), QString(" color: rgb(37, 0, 56);  background-color: blue; "));
}

void TestColours::tailPutsBackShadingAndGold_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("shading");
    QTest::addColumn<bool>("gold");
    const struct {
        const char *slot;
        bool tail;     // found shading and golden highlight
        bool cellLoop; // the swatch repaints the cells itself
    } groups[] = {
        {"keyNormalColor3_function", true, true},   {"engKeyColor3_function", true, false},
        {"korvelinKeyColor3_function", true, true}, {"bgColor3_function", true, true},
        {"kpColor3_function", true, false},         {"kpBGcolor3_function", false, false},
        {"kboardColor3_function", false, false},    {"mainColor3_function", false, false},
    };
    for (const auto &g : groups) {
        QTest::newRow(qPrintable(QString("%1 forward").arg(g.slot)))
            << g.slot << int(Dir::Forward) << g.tail << g.tail;
        QTest::newRow(qPrintable(QString("%1 reverse").arg(g.slot)))
            << g.slot << int(Dir::Reverse) << g.tail << g.tail;
        // Random order has no found shading; the highlight still comes back.
        QTest::newRow(qPrintable(QString("%1 random").arg(g.slot)))
            << g.slot << int(Dir::Random) << false << g.tail;
    }
}

// Three vowels found, the fourth (or, in reverse, the 27th) lit as the target: a swatch
// whose group has a tail paints both over its own repaint; the others touch no cell.
void TestColours::tailPutsBackShadingAndGold()
{
    QFETCH(QString, slot);
    QFETCH(int, direction);
    QFETCH(bool, shading);
    QFETCH(bool, gold);
    const Dir dir = Dir(direction);
    korvelin &w = W();
    // Random order finds no letters: its rows turn to it after three forward entries, as
    // its game-type button does during a game.
    playCorrectEntries(dir == Dir::Reverse ? Dir::Reverse : Dir::Forward, Grp::Vowels, 3);
    if (dir == Dir::Random)
        gametest::chooseGame(Dir::Random, Grp::Vowels);
    const QList<int> found = dir == Dir::Reverse ? QList<int>{30, 29, 28} : QList<int>{1, 2, 3};
    const int target = dir == Dir::Reverse ? 27 : 4;
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(target - 1));
    paintUntouched(); // what the game painted, found shading included, no longer shows
    F().goldenHighlight->setChecked(true);

    invoke(qPrintable(slot));
    const QString repainted = sheetOf("label50"); // a cell neither found nor lit
    for (int n : found)
        QCOMPARE(qMakePair(n, sheetOf(QString("label%1").arg(n))),
                 qMakePair(n, shading ? kFound : repainted));
    QCOMPARE(sheetOf(QString("label%1").arg(target)), gold ? kLitCell : repainted);
    for (int n = 0; n < int(kvtest::Access::game(w).isKeyPressed.size());
         ++n) // the repaint reads the flags only
        QCOMPARE(qMakePair(n, kvtest::Access::game(w).isKeyPressed[size_t(n)]),
                 qMakePair(n, found.contains(n)));
    // Letters not found stay as the loop left them.
    QCOMPARE(sheetOf(dir == Dir::Reverse ? "label26" : "label5"), repainted);
}

void TestColours::labelASSPaintsTheShiftAltLabels()
{
    const auto board = kvtest::sheetSnapshot(&W());
    W().labelASS();
    expectChanges(board, all(shiftAltLabels(), fragments().k));
}

void TestColours::enableLocksAgainAfter7000ms_data()
{
    QTest::addColumn<int>("entry");
    for (int k = 0; k < int(std::size(kEntries)); ++k)
        QTest::newRow(kEntries[k].custom) << k;
}

// Two clicks 3 s apart: each schedules its own closing, and the first one locks the
// line edit 7000 ms after the first click. Only the group's own line edit moves.
void TestColours::enableLocksAgainAfter7000ms()
{
    QFETCH(int, entry);
    const Entry &e = kEntries[entry];
    auto *edit = named<QLineEdit>(e.edit);
    QCOMPARE(edit->maxLength(), 50);
    const auto othersEnabled = [&] {
        int n = 0;
        for (QLineEdit *other : allEdits())
            n += other != edit && other->isEnabled();
        return n;
    };

    named<QPushButton>(e.custom)->click();
    QVERIFY(edit->isEnabled());
    QCOMPARE(S().pendingNames(), QStringList{e.closing});
    QCOMPARE(S().pending().first().due, qint64(7000));
    S().advance(3000);
    named<QPushButton>(e.custom)->click();
    QCOMPARE(S().pendingNames(), (QStringList{e.closing, e.closing}));
    S().advance(3999);
    QVERIFY(edit->isEnabled());
    S().advance(1);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(othersEnabled(), 0);
    // The second closing still comes and finds the line edit locked already.
    S().advance(3000);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(S().pendingCount(), 0);
    QCOMPARE(edit->text(), QString(e.startText));
}

void TestColours::customFormulas_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("unlocked");
    for (int k = 0; k < int(std::size(kEntries)); ++k) {
        QTest::newRow(qPrintable(QString("%1 unlocked").arg(kEntries[k].go))) << k << true;
        // Go works whether or not the line edit was unlocked.
        QTest::newRow(qPrintable(QString("%1 locked").arg(kEntries[k].go))) << k << false;
    }
}

// Go on each entry with its start text: the fragment, the receiver swatch (prefix and
// fragment meet with two blanks), the repaints, and the line edit locked.
void TestColours::customFormulas()
{
    QFETCH(int, entry);
    QFETCH(bool, unlocked);
    const Entry &e = kEntries[entry];
    auto *edit = named<QLineEdit>(e.edit);
    edit->setEnabled(unlocked);
    const QString t = QString::fromLatin1(e.startText);
    const QString colour = " color: " + t + "; ";
    const QString background = " background-color: " + t + "; ";
    const QString backdrop = " background-color: " + t + ";";

    Fragments f = fragments();
    Sheets expected;
    switch (entry) {
    case 0: // Key Color All: cells background first, unlike its swatches
        f.k = f.e = colour;
        expected << all(cells(), f.b + f.k) << all(glyphs(), f.k) << all(legends(), f.e) << specialKeys(f.e)
                 << all(shiftAltLabels(), f.k);
        expected.insert(e.receiver, kReceiverPrefix + colour);
        break;
    case 1: // Key Color English
        f.e = colour;
        expected << all(legends(), f.e) << specialKeys(f.e) << all(shiftAltLabels(), f.k);
        expected.insert(e.receiver, kReceiverPrefix + colour);
        break;
    case 2: // Key Color Korvelin
        f.k = colour;
        expected << all(cells(), f.b + f.k) << all(glyphs(), f.k) << specialKeys(f.e)
                 << all(shiftAltLabels(), f.k);
        expected.insert(e.receiver, kReceiverPrefix + colour);
        break;
    case 3: // Key Background: unlike its swatches, it repaints the Shift+Alt labels too
        f.b = background;
        expected << all(keyBackgrounds(), f.b) << all(cells(), f.b + f.k) << specialKeys(f.e)
                 << all(shiftAltLabels(), f.k);
        expected.insert(e.receiver, background);
        break;
    case 4: // Key Press
        f.kp = colour;
        expected.insert(e.receiver, kReceiverPrefix + colour);
        break;
    case 5: // Key Press Background
        f.kpbg = background;
        expected.insert(e.receiver, background);
        break;
    case 6: // Keyboard Background
        expected.insert("imgBack", backdrop);
        expected.insert(e.receiver, backdrop);
        break;
    case 7: // Entire Background: the sections and panels keep their sheets
        expected.insert("main1", backdrop);
        expected.insert(e.receiver, backdrop);
        break;
    }

    const auto board = kvtest::sheetSnapshot(&W());
    named<QPushButton>(e.go)->click();
    const Fragments now = fragments();
    QCOMPARE(now.k, f.k);
    QCOMPARE(now.e, f.e);
    QCOMPARE(now.b, f.b);
    QCOMPARE(now.kp, f.kp);
    QCOMPARE(now.kpbg, f.kpbg);
    expectChanges(board, expected);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->text(), t);
    for (QLineEdit *other : allEdits())
        QVERIFY2(other == edit || !other->isEnabled(), qPrintable(other->objectName()));

    // The receiver swatch's own click (through the window's dispatch) runs the same slot.
    const auto afterGo = kvtest::sheetSnapshot(&W());
    invoke(e.receiverSlot);
    QCOMPARE(kvtest::changedSheets(afterGo, kvtest::sheetSnapshot(&W())), QStringList());
}

void TestColours::customSplicesTheTextUnchanged()
{
    auto *edit = F().engTextBox;
    edit->setText("  Teal ");
    F().engGo->click();
    QCOMPARE(kvtest::Access::look(W()).keyColorNormalEnglish, QString(" color:   Teal ; "));
    QCOMPARE(sheetOf("engReciever"), kReceiverPrefix + " color:   Teal ; ");
    QCOMPARE(sheetOf("label47_3"), QString(" color:   Teal ; "));
}

// A custom colour during a reverse game ends with the found letters grey and the target
// lit, like the swatches of its group.
void TestColours::customKeepsShadingAndGold()
{
    korvelin &w = W();
    playCorrectEntries(Dir::Reverse, Grp::Consonants, 2); // letters 64 and 63
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(61));
    F().goldenHighlight->setChecked(true);
    F().bgCustomTextBox->setText("maroon");
    F().bgGo->click();
    QCOMPARE(sheetOf("label64"), kFound);
    QCOMPARE(sheetOf("label63"), kFound);
    QCOMPARE(sheetOf("label62"), kLitCell);
    QCOMPARE(sheetOf("label61"), QString(" background-color: maroon;  color: teal; "));
    F().kpBGTextBox->setText("navy");
    F().kpBGgo->click(); // no repaint: every cell stays
    QCOMPARE(sheetOf("label64"), kFound);
    QCOMPARE(sheetOf("label62"), kLitCell);
}

void TestColours::refusedTextsChangeNothing_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byGo");
    const QStringList bad{"",
                          "   ",
                          "red; font: 40pt",
                          "red;",
                          "; background-image: url(x)",
                          "red}",
                          "{",
                          "red } QLabel { color: blue",
                          "red\"",
                          "'red",
                          "red\\3b x",
                          "red /*",
                          "red) QLabel",
                          "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red",
                          "notacolour",
                          "qlineargradient(x2:1, stop:0 red, stop:1 blorf)"};
    for (int k = 0; k < int(std::size(kEntries)); ++k)
        for (int b = 0; b < bad.size(); ++b)
            QTest::newRow(qPrintable(QString("%1 [%2]").arg(kEntries[k].edit, bad.at(b))))
                << k << bad.at(b) << (b % 2 == 0);
}

// A refused text leaves every fragment and every sheet but its line edit's frame as
// they were, so nothing looks applied; the learner can mend the text and try again.
void TestColours::refusedTextsChangeNothing()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    QFETCH(bool, byGo);
    const Entry &e = kEntries[entry];
    auto *edit = named<QLineEdit>(e.edit);
    named<QPushButton>(e.custom)->click();
    edit->setText(text);
    const Fragments before = fragments();
    const auto board = kvtest::sheetSnapshot(&W());

    if (byGo)
        named<QPushButton>(e.go)->click();
    else
        invoke(e.receiverSlot);
    expectChanges(board, {{e.edit, kRefusedFrame}});
    const Fragments now = fragments();
    QCOMPARE(now.k, before.k);
    QCOMPARE(now.e, before.e);
    QCOMPARE(now.b, before.b);
    QCOMPARE(now.kp, before.kp);
    QCOMPARE(now.kpbg, before.kpbg);
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->text(), text);

    // Mended, the same entry applies.
    edit->setText(e.startText);
    named<QPushButton>(e.go)->click();
    QVERIFY(!edit->isEnabled());
    QVERIFY(sheetOf(e.receiver).contains(e.startText));
    QCOMPARE(edit->styleSheet(), QString());
}

void TestColours::refusedTextIsMarked_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("ownSheet"); // the form gives the line edits none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("framed");
    QTest::addColumn<QString>("tip");
    const struct {
        const char *typed;
        const char *tip;
    } refused[] = {
        {"bogus colour", "not a colour: bogus colour"},
        {"rgb(300,0,0)", "not a colour: rgb(300,0,0)"},
        {"#0f0f", "not a colour: #0f0f"},
        {"gren", "not a colour: gren"},
        {"red; font: 60pt", "not a colour: red; font: 60pt"},
        {"}QWidget{background:red", "not a colour: }QWidget{background:red"},
        {"", "not a colour: "},
        // Shown as typed, blanks and all, not as markup.
        {"<b>red</b>", u8"<p>not\u00a0a\u00a0colour:\u00a0&lt;b&gt;red&lt;/b&gt;</p>"},
    };
    int row = 0;
    for (const auto &r : refused)
        for (int k = 0; k < int(std::size(kEntries)); k += 3, ++row)
            QTest::newRow(qPrintable(QString("%1 [%2]").arg(kEntries[k].edit, r.typed)))
                << k << QString() << QString(r.typed) << kRefusedFrame << QString(r.tip);
    QTest::newRow("own declarations") << 1 << "color: navy;"
                                      << "bogus colour"
                                      << "QLineEdit { color: navy; border: 2px solid red; }"
                                      << "not a colour: bogus colour";
    QTest::newRow("own declaration without semicolon") << 1 << "color: navy"
                                                       << "bogus colour"
                                                       << "QLineEdit { color: navy; border: 2px solid red; }"
                                                       << "not a colour: bogus colour";
    QTest::newRow("own rule") << 1 << "QLineEdit { color: navy; }"
                              << "bogus colour"
                              << "QLineEdit { color: navy; }\nQLineEdit { border: 2px solid red; }"
                              << "not a colour: bogus colour";
}

// As a learner meets it: Custom Color On, a click into the line edit, the text typed
// over the old one, Go. A refused text frames the line edit in red, selects its text
// and names it in a tooltip, and nothing else changes; the learner types over it, and
// the colour taken then puts the line edit's sheet and tooltip back as they were.
void TestColours::refusedTextIsMarked()
{
    QFETCH(int, entry);
    QFETCH(QString, ownSheet);
    QFETCH(QString, typed);
    QFETCH(QString, framed);
    QFETCH(QString, tip);
    const Entry &e = kEntries[entry];
    auto *edit = named<QLineEdit>(e.edit);
    edit->setStyleSheet(ownSheet);
    edit->setToolTip("its own tip");
    W().show();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    clickOnWindow(F().options);
    clickOnWindow(named(e.custom));
    clickOnWindow(edit);
    QCOMPARE(QApplication::focusWidget(), edit);
    const auto typeOver = [](const QString &text) {
        QTest::keyClick(W().windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(W().windowHandle(), Qt::Key_Backspace);
        gametest::typeOnWindow(qPrintable(text));
    };
    typeOver(typed);
    QCOMPARE(edit->text(), typed);
    const Fragments before = fragments();
    const auto board = kvtest::sheetSnapshot(&W());

    for (int time = 0; time < 2; ++time) { // refused again, the line edit is framed once
        clickOnWindow(named(e.go));
        expectChanges(board, {{e.edit, framed}});
        QCOMPARE(edit->toolTip(), tip);
        QCOMPARE(edit->selectedText(), typed);
        QCOMPARE(edit->text(), typed);
        QVERIFY(edit->isEnabled());
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(fragments(), before);
        QCOMPARE(S().pendingNames(), QStringList{e.closing}); // nothing scheduled
    }

    // Locked while still refused: the mark stays till a colour is taken.
    S().advance(7000);
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->styleSheet(), framed);
    clickOnWindow(named(e.custom));
    clickOnWindow(edit);
    typeOver("teal");
    clickOnWindow(named(e.go));
    QCOMPARE(edit->styleSheet(), ownSheet);
    QCOMPARE(edit->toolTip(), QString("its own tip"));
    QVERIFY(sheetOf(e.receiver).contains("teal"));
    QVERIFY(!edit->isEnabled());
    clickOnWindow(F().closeX);
    edit->setToolTip(QString());
}

// Each Go and Custom Color On button has exactly one slot on its click.
void TestColours::goButtonsAndCustomButtonsAreWired()
{
    struct Peek : QObject {
        static int receiversOf(const QObject *o) { return (o->*(&Peek::receivers))(SIGNAL(clicked(bool))); }
    };
    for (const Entry &e : kEntries) {
        QCOMPARE(qMakePair(QString(e.go), Peek::receiversOf(named(e.go))), qMakePair(QString(e.go), 1));
        QCOMPARE(qMakePair(QString(e.custom), Peek::receiversOf(named(e.custom))),
                 qMakePair(QString(e.custom), 1));
    }
}

KV_TEST_MAIN(TestColours)
#include "test_colours.moc"
