// The on-screen keyboard and the letter table behind it.
#include "core/letters.h"
#include "keyref.h"
#include "lettertext.h"
#include "testsupport.h"

#include <QFontInfo>
#include <QLabel>
#include <QSet>
#include <QTextDocument>
#include <vector>

namespace
{

// The alphabet written out as code points, independently of the generated table:
// N, cell caption, caption of glyph label labelN_2; the key and layer of each letter are
// in the tests' key reference (keyref.h).
struct LetterRow {
    // Letter number from 1 to 122. The tests look a letter up by this number and not by its place
    // in the list.
    int n;
    // Each entry is one UTF-16 unit, which is enough because no code point in the table lies above
    // 0xFFFF. Conjuncts take several entries: letter 106 is 0x0915, 0x094D, 0x0937.
    std::vector<ushort> cell;
    // The 0x0020 entries are real blanks in the caption and are compared exactly, so a row with
    // one blank more or less than the form fails.
    std::vector<ushort> glyph;
};

// Six strings occur twice in the cell column: 7 and 111, 8 and 100, 13 and 99, 21 and 98, 23 and
// 101, 28 and 86. These are the twin pairs that sixTwinPairs expects. Their glyph captions may
// still differ in blanks: letter 8 has one blank after 0x090D, letter 100 has two. A changed cell
// here must keep all other cells distinct, or the count of 116 different strings breaks.
const std::vector<LetterRow> kAlphabet = {
    {1, {0x0905}, {0x0905, 0x0020}},
    {2, {0x0906}, {0x0906, 0x0020}},
    {3, {0x0907}, {0x0907, 0x0020, 0x0020}},
    {4, {0x0908}, {0x0020, 0x0908, 0x0020}},
    {5, {0x0909}, {0x0020, 0x0020, 0x0909, 0x0020, 0x0020}},
    {6, {0x090A}, {0x090A, 0x0020}},
    {7, {0x090B}, {0x090B, 0x0020}},
    {8, {0x090D}, {0x090D, 0x0020}},
    {9, {0x090E}, {0x090E, 0x0020}},
    {10, {0x090F}, {0x0020, 0x0020, 0x090F, 0x0020}},
    {11, {0x0910}, {0x0020, 0x0020, 0x0910, 0x0020}},
    {12, {0x0911}, {0x0911, 0x0020, 0x0020}},
    {13, {0x0912}, {0x0912, 0x0020}},
    {14, {0x0913}, {0x0913, 0x0020}},
    {15, {0x0914}, {0x0914, 0x0020}},
    {16, {0x093E}, {0x0020, 0x0020, 0x093E, 0x0020}},
    {17, {0x093F}, {0x093F}},
    {18, {0x0940}, {0x0020, 0x0940, 0x0020}},
    {19, {0x0941}, {0x0020, 0x0020, 0x0941, 0x0020}},
    {20, {0x0942}, {0x0942}},
    {21, {0x0943}, {0x0943, 0x0020}},
    {22, {0x0962}, {0x0962}},
    {23, {0x0945}, {0x0945, 0x0020}},
    {24, {0x0946}, {0x0946, 0x0020}},
    {25, {0x0947}, {0x0020, 0x0947, 0x0020}},
    {26, {0x0948}, {0x0948, 0x0020}},
    {27, {0x0949}, {0x0949, 0x0020, 0x0020}},
    {28, {0x094A}, {0x094A, 0x0020}},
    {29, {0x094B}, {0x0020, 0x0020, 0x094B, 0x0020}},
    {30, {0x094C}, {0x094C, 0x0020}},
    {31, {0x0915}, {0x0915, 0x0020}},
    {32, {0x0916}, {0x0916, 0x0020}},
    {33, {0x0917}, {0x0917, 0x0020}},
    {34, {0x0918}, {0x0918, 0x0020}},
    {35, {0x0919}, {0x0919, 0x0020}},
    {36, {0x091A}, {0x091A, 0x0020}},
    {37, {0x091B}, {0x091B, 0x0020}},
    {38, {0x091C}, {0x091C, 0x0020}},
    {39, {0x091D}, {0x091D, 0x0020}},
    {40, {0x091E}, {0x091E, 0x0020}},
    {41, {0x091F}, {0x091F, 0x0020}},
    {42, {0x0920}, {0x0920, 0x0020}},
    {43, {0x0921}, {0x0921, 0x0020}},
    {44, {0x0922}, {0x0922, 0x0020}},
    {45, {0x0923}, {0x0020, 0x0923, 0x0020}},
    {46, {0x0924}, {0x0924, 0x0020}},
    {47, {0x0925}, {0x0925, 0x0020}},
    {48, {0x0926}, {0x0926, 0x0020}},
    {49, {0x0927}, {0x0927, 0x0020}},
    {50, {0x0928}, {0x0020, 0x0020, 0x0928, 0x0020}},
    {51, {0x092A}, {0x092A, 0x0020}},
    {52, {0x092B}, {0x092B, 0x0020}},
    {53, {0x092C}, {0x0020, 0x092C, 0x0020}},
    {54, {0x092D}, {0x0020, 0x092D, 0x0020}},
    {55, {0x092E}, {0x0020, 0x092E, 0x0020}},
    {56, {0x092F}, {0x0020, 0x092F, 0x0020}},
    {57, {0x0930}, {0x0930, 0x0020}},
    {58, {0x0932}, {0x0020, 0x0020, 0x0932, 0x0020}},
    {59, {0x0935}, {0x0020, 0x0020, 0x0935, 0x0020}},
    {60, {0x0936}, {0x0020, 0x0020, 0x0936, 0x0020}},
    {61, {0x0937}, {0x0020, 0x0937, 0x0020}},
    {62, {0x0938}, {0x0020, 0x0938, 0x0020}},
    {63, {0x0939}, {0x0939, 0x0020}},
    {64, {0x0933}, {0x0020, 0x0020, 0x0933, 0x0020}},
    {65, {0x0902}, {0x0902, 0x0020}},
    {66, {0x002C}, {0x0020, 0x0020, 0x002C, 0x0020}},
    {67, {0x002E}, {0x002E, 0x0020}},
    {68, {0x094D}, {0x094D, 0x0020}},
    {69, {0x093C}, {0x093C, 0x0020}},
    {70, {0x0901}, {0x0901, 0x0020}},
    {71, {0x0929}, {0x0929, 0x0020}},
    {72, {0x0934}, {0x0020, 0x0020, 0x0020, 0x0934, 0x0020}},
    {73, {0x0964}, {0x0020, 0x0964, 0x0020}},
    {74, {0x0020, 0x095F, 0x0020}, {0x0020, 0x095F, 0x0020, 0x0020}},
    {75, {0x0931}, {0x0931, 0x0020}},
    {76, {0x0953}, {0x0020, 0x0953}},
    {77, {0x0954}, {0x0020, 0x0954}},
    {78, {0x0970}, {0x0020, 0x0020, 0x0970}},
    {79, {0x0965}, {0x0020, 0x0965}},
    {80, {0x0958}, {0x0020, 0x0958}},
    {81, {0x0952}, {0x0020, 0x0952}},
    {82, {0x0963}, {0x0020, 0x0963}},
    {83, {0x095A}, {0x0020, 0x095A}},
    {84, {0x095B}, {0x0020, 0x095B}},
    {85, {0x095C}, {0x0020, 0x095C}},
    {86, {0x094A}, {0x094A, 0x0020}},
    {87, {0x0031}, {0x0031, 0x0020}},
    {88, {0x0032}, {0x0020, 0x0032, 0x0020}},
    {89, {0x0033}, {0x0020, 0x0033, 0x0020}},
    {90, {0x0034}, {0x0020, 0x0034, 0x0020}},
    {91, {0x0035}, {0x0020, 0x0035, 0x0020}},
    {92, {0x0036}, {0x0020, 0x0036, 0x0020}},
    {93, {0x0037}, {0x0020, 0x0037, 0x0020}},
    {94, {0x0038}, {0x0020, 0x0038, 0x0020}},
    {95, {0x0039}, {0x0020, 0x0039, 0x0020}},
    {96, {0x0030}, {0x0020, 0x0030, 0x0020}},
    {97, {0x002D}, {0x0020, 0x002D, 0x0020}},
    {98, {0x0943}, {0x0943, 0x0020}},
    {99, {0x0912}, {0x0912, 0x0020}},
    {100, {0x090D}, {0x090D, 0x0020, 0x0020}},
    {101, {0x0945}, {0x0945, 0x0020}},
    {102, {0x094D, 0x0930}, {0x094D, 0x0930, 0x0020}},
    {103, {0x0930, 0x094D}, {0x0020, 0x0930, 0x094D, 0x0020, 0x0020}},
    {104, {0x091C, 0x094D, 0x091E}, {0x0020, 0x091C, 0x094D, 0x091E, 0x0020}},
    {105, {0x0924, 0x094D, 0x0930}, {0x0020, 0x0924, 0x094D, 0x0930, 0x0020}},
    {106, {0x0915, 0x094D, 0x0937}, {0x0020, 0x0915, 0x094D, 0x0937, 0x0020}},
    {107, {0x0936, 0x094D, 0x0930}, {0x0936, 0x094D, 0x0930, 0x0020}},
    {108, {0x0028}, {0x0020, 0x0028, 0x0020, 0x0020}},
    {109, {0x0029}, {0x0020, 0x0029, 0x0020}},
    {110, {0x0903}, {0x0020, 0x0903, 0x0020}},
    {111, {0x090B}, {0x090B, 0x0020}},
    {112, {0x0967}, {0x0020, 0x0967}},
    {113, {0x0968}, {0x0020, 0x0968}},
    {114, {0x0969}, {0x0020, 0x0969}},
    {115, {0x096A}, {0x0020, 0x096A}},
    {116, {0x096B}, {0x0020, 0x096B}},
    {117, {0x096C}, {0x0020, 0x096C}},
    {118, {0x096D}, {0x0020, 0x096D}},
    {119, {0x096E}, {0x0020, 0x096E}},
    {120, {0x096F}, {0x0020, 0x096F}},
    {121, {0x0966}, {0x0020, 0x0966, 0x0020}},
    {122, {0x0944}, {0x0944}},
};

// A row for the fourth layer, whose letters have a numbering of their own from 1 to 9 and are kept
// apart from the 122 above. Unlike LetterRow it names its key itself instead of leaving that to
// the key reference.
struct ShiftAltRow {
    int k;
    std::vector<ushort> cell;
    std::vector<ushort> glyph;
    // Number of the character key the letter stands on, from 1 to 47, counted as in the key string
    // of captions(): 6 is F, 24 is X, 39 is the equals key.
    int key;
};

// Rows must stay numbered 1 to 9, since shiftAltLetters takes element k - 1 of the program's table
// for row k.
const std::vector<ShiftAltRow> kShiftAlt = {
    {1, {0x090C}, {0x090C}, 6},  {2, {0x0950}, {0x0950}, 24},         {3, {0x093D}, {0x093D}, 46},
    {4, {0x095E}, {0x095E}, 8},  {5, {0x0959}, {0x0020, 0x0959}, 11}, {6, {0x0951}, {0x0951}, 44},
    {7, {0x0961}, {0x0961}, 18}, {8, {0x095D}, {0x095D}, 40},         {9, {0x0960}, {0x0960, 0x0020}, 39},
};

// The length is passed along because the vector has no terminating zero; without it fromUtf16
// would read past the end.
QString fromCodePoints(const std::vector<ushort> &cps)
{
    return QString::fromUtf16(cps.data(), int(cps.size()));
}

// Spells a string as code points so that a failed comparison can be read: blanks and combining
// signs, which hardly show in a log, become visible. The caption of letter 1 turns into "U+0905
// U+0020".
QString codePoints(const QString &s)
{
    // Each unit is padded to four hexadecimal digits; toUpper then turns the lower-case digits of
    // arg() into capitals, as in U+090A.
    QStringList out;
    for (const QChar c : s)
        out << QString("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out.join(' ');
}

// Each layer has its own place on a tile: Normal at the bottom right, Shift at the top right, Alt
// at the bottom left, Shift+Alt in the middle. The top left corner is left to the key's legend. As
// all labels of a tile share one rectangle, only the alignment keeps their texts apart.
const Qt::Alignment kNormal = Qt::AlignRight | Qt::AlignBottom;
const Qt::Alignment kShift = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kAlt = Qt::AlignLeft | Qt::AlignBottom;
const Qt::Alignment kShiftAltCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Maps a layer to the alignment its glyph label must have. There is no default branch, so a
// compiler that checks enum switches can point out a layer added later; until it gets a case, such
// a layer would come out as centred.
Qt::Alignment layerAlignment(kv::Layer layer)
{
    switch (layer) {
    case kv::Layer::Normal:
        return kNormal;
    case kv::Layer::Shift:
        return kShift;
    case kv::Layer::Alt:
        return kAlt;
    case kv::Layer::ShiftAlt:
        break;
    }
    return kShiftAltCentre;
}

// Finds a label by object name at any depth below root. A missing name ends the whole test program
// through qFatal, so callers use the result without a null check. To test that a label does not
// exist, call findChild directly, as tileLabelConventions does.
QLabel *label(QWidget *root, const QString &name)
{
    auto *l = root->findChild<QLabel *>(name);
    if (!l)
        qFatal("no label %s", qPrintable(name));
    return l;
}

// Object name of black cover i, from 1 to 57. The first one has no number suffix: 1 gives
// displayNone1, 2 gives displayNone1_2.
QString phantomName(int i)
{
    return i == 1 ? QString("displayNone1") : QString("displayNone1_%1").arg(i);
}

// The visible area, with y running from 0 to 705. A label whose y is 706 or more is therefore
// wholly below the window, which is how the tests recognise parked labels.
const QRect kWindow(0, 0, 1211, 706);

using kvtest::BareForm;

// The layers of character key tile P, found by rectangle and layer rather than by table.
struct Tile {
    // Key number from 1 to 47; legendAndGlyphOrder chooses its exceptions by it.
    int p = 0;
    // Taken from the legend's geometry. The other labels are compared with it, so the legend is
    // the reference for the whole tile.
    QRect rect;
    // Borrowed pointers: the labels belong to the form, so a Tile must not be used after its form
    // is gone. This matters for tests that build a BareForm of their own.
    QLabel *legend = nullptr, *background = nullptr, *picture = nullptr, *shield = nullptr;
    QList<QLabel *> glyphs;   // glyph labels on the tile, in layer order Normal, Shift, Alt, Shift+Alt
    QList<QLabel *> phantoms; // black covers of display mode None
};

// Gathers the labels of key p. Legend, background, picture and shield are found by name, glyphs
// through the letter tables, covers by comparing rectangles. A glyph's own position is not looked
// at here, so the callers can still test it.
Tile tile(QWidget *central, int p)
{
    Tile t;
    t.p = p;
    t.legend = label(central, kvtest::legend(p));
    t.rect = t.legend->geometry();
    t.background = label(central, QString("bg%1").arg(p));
    t.picture = label(central, kvtest::picture(p));
    t.shield = label(central, kvtest::shield(p));
    // The outer loop runs over the layers, so the glyph list comes out in layer order however the
    // letter table is sorted. The glyphOwner condition leaves out the upper letter of a twin pair,
    // whose label is parked and not on the tile.
    const kv::Layer layers[] = {kv::Layer::Normal, kv::Layer::Shift, kv::Layer::Alt};
    for (kv::Layer layer : layers)
        for (const kv::Letter &l : kv::kLetters)
            if (l.key == p && l.layer == layer && kv::glyphOwner(l.number) == l.number)
                t.glyphs << label(central, kvtest::glyph(l.number));
    // Shift+Alt glyphs are appended last, which completes the layer order that legendAndGlyphOrder
    // relies on in its default case.
    for (const kv::ShiftAltLetter &s : kv::kShiftAltLetters)
        if (s.key == p)
            t.glyphs << label(central, kvtest::asGlyph(s.number));
    // Cover numbers do not follow key numbers, so all 57 are tried and those with exactly the
    // tile's rectangle are taken, in ascending number. The total works out as 47 tiles, one extra
    // cover on V, eight special keys and the Shift+Alt sign.
    for (int i = 1; i <= 57; ++i) {
        QLabel *ph = label(central, phantomName(i));
        if (ph->geometry() == t.rect)
            t.phantoms << ph;
    }
    return t;
}

// Qt keeps the children of a widget in stacking order, the lowest first, and raise() moves a child
// to the end. The index is thus a height, comparable only between widgets with the same parent.
int stackIndex(QWidget *w)
{
    return w->parentWidget()->children().indexOf(w);
}

QStringList names(const QList<QLabel *> &labels)
{
    QStringList out;
    for (QLabel *l : labels)
        out << l->objectName();
    return out;
}

// Names of the given labels sorted from the lowest to the highest in the stack.
QStringList stackOrder(QList<QLabel *> labels)
{
    std::sort(labels.begin(), labels.end(),
              [](QLabel *a, QLabel *b) { return stackIndex(a) < stackIndex(b); });
    return names(labels);
}

// Legend and glyphs of tile P from the lowest up, as the form raises them.
QStringList legendAndGlyphOrder(const Tile &t)
{
    // Four keys of the number row deviate. On key 27 the legend lies above both glyphs, on key 28
    // one glyph lies below it, and on keys 29 and 39 the glyphs are not in layer order: on 39 the
    // Shift+Alt glyph has two others above it. Elsewhere the legend comes first and the glyphs
    // follow by layer.
    switch (t.p) {
    case 27:
        return {"label13_2", "label28_2", "label27_3"};
    case 28:
        return {"label87_2", "label28_3", "label112_2", "label8_2"};
    case 29:
        return {"label29_3", "label88_2", "label113_2", "label23_2"};
    case 39:
        return {"label39_3", "label122_2", "labelAS9_2", "label7_2", "label21_2"};
    default:
        return QStringList{t.legend->objectName()} + names(t.glyphs);
    }
}

// The object names of a key that carries no letters. They follow no common pattern, as in bgalt,
// imgAlt and alt, so they are listed and not computed.
struct SpecialKey {
    const char *background, *picture, *caption;
    // Number of the key's cover, to be passed to phantomName: 14 gives displayNone1_14 for
    // Backspace.
    int phantom;
};
// The Shift+Alt sign is not in this list, as it has no background and picture of this kind here;
// the tests that need it, with cover 57, name it separately.
const SpecialKey kSpecialKeys[] = {
    {"bgCapsLock", "imgCapsLock", "labelcapslock", 29},
    {"bgSpacebar", "imgSpacebar", "labelSpacebar", 55},
    {"bgEnter", "imgEnter", "labelEnter", 41},
    {"bgShift_right", "imgShiftRight", "labelShift_right", 42},
    {"bgShift_left", "imgShiftLeft", "labelShift_left", 54},
    {"bgalt", "imgAlt", "alt", 56},
    {"bgBackSpace1", "imgBackSpace", "BackSpace1", 14},
    {"bgtab1", "imgTab", "tab1", 28},
};

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name without the ending. Two states of the form are examined: kvtest::form() after the
// window's constructor has run, and a BareForm for what the form sets up by itself. Tests that
// change a label do so on their own BareForm, so that the common window stays as it was for the
// others.
class TestKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void letterTable();
    void shiftAltLetters();
    void sixTwinPairs();
    void layerCounts();
    void tileLayersShareTheTileRectangle();
    void keyGridRows();
    void glyphsStandOnTheirKeys();
    void stackingAfterSetupUi();
    void stackingAfterConstruction();
    void spotRectangles_data();
    void spotRectangles();
    void glyphFontsAndNudges_data();
    void glyphFontsAndNudges();
    void tileLabelConventions();
    void captions();
    void shiftAltSignIsRichText();
    void glyphKeepsItsSizeUnderAColourSheet_data();
    void glyphKeepsItsSizeUnderAColourSheet();
    void legendWithoutOwnSheetGetsTheLabelRule();
};

// Checks the program's letter table against the list above, letter by letter, and then the form's
// glyph labels against the same list. The key and layer come from the key reference, so a slip in
// the generated table cannot confirm itself.
void TestKeyboard::letterTable()
{
    QCOMPARE(int(kAlphabet.size()), 122);
    QWidget *central = kvtest::form().centralWidget;
    for (const LetterRow &r : kAlphabet) {
        const kv::Letter &l = kv::letter(r.n);
        // QCOMPARE cannot say which row it was in, so the checks in this loop that use QVERIFY2
        // carry the letter number in their message.
        const QString tag = QString("letter %1").arg(r.n);
        // Also proves that kv::letter(n) really returns letter n, on which the remaining checks
        // depend.
        QCOMPARE(l.number, r.n);
        QVERIFY2(codePoints(kvtest::cellText(r.n)) == codePoints(fromCodePoints(r.cell)),
                 qPrintable(tag + ": " + codePoints(kvtest::cellText(r.n))));
        QVERIFY2(codePoints(kvtest::glyphText(r.n)) == codePoints(fromCodePoints(r.glyph)),
                 qPrintable(tag + ": " + codePoints(kvtest::glyphText(r.n))));
        // The form shows the glyph caption exactly, blanks and single code points kept.
        QVERIFY2(label(central, kvtest::glyph(r.n))->text() == fromCodePoints(r.glyph), qPrintable(tag));
        QCOMPARE(l.key, kvref::keyOf(r.n));
        QVERIFY2(l.layer == kvref::layerOf(r.n), qPrintable(tag));
        // The groups are unbroken ranges of numbers: 1 to 30, 31 to 64, 65 to 85 and 86 to 122.
        // Letter 64 is still a consonant, 65 falls under Various and 86 begins the number line.
        const kv::Group group = r.n <= 30   ? kv::Group::Vowels
                                : r.n <= 64 ? kv::Group::Consonants
                                : r.n <= 85 ? kv::Group::Various
                                            : kv::Group::NumberLine;
        QVERIFY2(l.group == group, qPrintable(tag));
    }
    // Apart from the twins no two letters are the same string; conjuncts differ in order only.
    QCOMPARE(kvtest::cellText(102), QString::fromUtf16(u"\u094D\u0930"));
    // The same two code points as letter 102 in reverse order. A comparison that ignored order
    // would take the two for one letter.
    QCOMPARE(kvtest::cellText(103), QString::fromUtf16(u"\u0930\u094D"));
    QCOMPARE(kvtest::cellText(74), QString::fromUtf16(u" \u095F "));
}

// Checks the nine Shift+Alt letters in the table and on the form, and makes sure that none of
// their strings also occurs among the 122 letters, so that a string belongs to one of the two
// tables only.
void TestKeyboard::shiftAltLetters()
{
    QWidget *central = kvtest::form().centralWidget;
    QCOMPARE(int(kShiftAlt.size()), 9);
    for (const ShiftAltRow &r : kShiftAlt) {
        // Numbers start at 1 and the table at 0: letter 9 is element 8. The comparison of s.number
        // after it catches a table in another order.
        const kv::ShiftAltLetter &s = kv::kShiftAltLetters[size_t(r.k - 1)];
        QCOMPARE(s.number, r.k);
        QCOMPARE(codePoints(QString::fromUtf16(s.cell)), codePoints(fromCodePoints(r.cell)));
        QCOMPARE(codePoints(QString::fromUtf16(s.glyph)), codePoints(fromCodePoints(r.glyph)));
        QCOMPARE(s.key, r.key);
        QCOMPARE(label(central, kvtest::asGlyph(r.k))->text(), fromCodePoints(r.glyph));
        // None of them is a letter of the letter list.
        for (const kv::Letter &l : kv::kLetters)
            QVERIFY(QString::fromUtf16(l.cell) != QString::fromUtf16(s.cell));
    }
}

// Twins are two letters with the same string, key and layer. The test collects the pairs from the
// table, compares them with the key reference, and then checks which glyph label stands for both.
void TestKeyboard::sixTwinPairs()
{
    QSet<QPair<int, int>> pairs;
    for (const kv::Letter &l : kv::kLetters) {
        // Zero means that the letter has no twin.
        if (l.twin == 0)
            continue;
        const kv::Letter &other = kv::letter(l.twin);
        // The link must be mutual: following twin twice leads back to the start.
        QCOMPARE(other.twin, l.number);
        QCOMPARE(QString::fromUtf16(other.cell), QString::fromUtf16(l.cell));
        QCOMPARE(other.key, l.key);
        QVERIFY(other.layer == l.layer);
        // A pair is met twice, once from either side. Putting the smaller number first makes both
        // visits insert the same entry: letters 8 and 100 both give (8, 100), so the set holds one
        // entry per pair.
        pairs.insert(qMakePair(qMin(l.number, l.twin), qMax(l.number, l.twin)));
    }
    QSet<QPair<int, int>> expected;
    // Inserted as written, so the reference must name the lower number first. The glyphOwner
    // checks at the end also take the first number as the owner.
    for (const auto &t : kvref::kTwins)
        expected.insert(qMakePair(t.first, t.second));
    QCOMPARE(pairs, expected);
    // Only twins share a string: six pairs leave 116 different letters.
    QSet<QString> distinct;
    for (const kv::Letter &l : kv::kLetters)
        distinct.insert(QString::fromUtf16(l.cell));
    // A further pair of equal strings without a twin link would lower this count, although the
    // pair comparison before it would still pass.
    QCOMPARE(distinct.size(), 122 - 6);
    // Both letters of a pair are shown by the lower twin's glyph.
    for (const auto &pr : expected) {
        QCOMPARE(kv::glyphOwner(pr.first), pr.first);
        // The upper twin has a label of its own, but it is not the one shown on the key.
        QCOMPARE(kv::glyphOwner(pr.second), pr.first);
    }
}

// Counts the letters by layer twice: in the table, and on the form by the alignment of the glyph
// labels. The two results differ by exactly the parked labels of the upper twins.
void TestKeyboard::layerCounts()
{
    // A letter that is neither Normal nor Shift is counted under alt.
    int normal = 0, shift = 0, alt = 0;
    for (const kv::Letter &l : kv::kLetters)
        (l.layer == kv::Layer::Normal ? normal : l.layer == kv::Layer::Shift ? shift : alt) += 1;
    // 49 + 51 + 22 gives the 122 letters.
    QCOMPARE(normal, 49);
    QCOMPARE(shift, 51);
    QCOMPARE(alt, 22);

    // On the tiles, by the corner each glyph label is drawn in.
    QWidget *central = kvtest::form().centralWidget;
    // Keyed by the alignment's integer value, so an unexpected alignment gets an entry of its own
    // and shows up in the size check.
    QHash<int, int> byAlignment;
    int parked = 0;
    QStringList glyphs;
    for (int n = 1; n <= 122; ++n)
        glyphs << kvtest::glyph(n);
    for (int k = 1; k <= 9; ++k)
        glyphs << kvtest::asGlyph(k);
    for (const QString &name : glyphs) {
        QLabel *g = label(central, name);
        // The whole label has to lie in the window; one that sticks out over the edge counts as
        // parked.
        if (kWindow.contains(g->geometry()))
            ++byAlignment[int(g->alignment())];
        else
            ++parked;
    }
    // 47 is one per character key. Of the 49 Normal letters two are parked, of the 51 Shift
    // letters four, which makes the six parked labels.
    QCOMPARE(byAlignment.value(int(kNormal)), 47);
    QCOMPARE(byAlignment.value(int(kShift)), 47);
    QCOMPARE(byAlignment.value(int(kAlt)), 22);
    QCOMPARE(byAlignment.value(int(kShiftAltCentre)), 9);
    QCOMPARE(byAlignment.size(), 4);
    // Shown and parked labels add up to all that were looked at: 47 + 47 + 22 + 9 + 6 = 131, which
    // is 122 + 9.
    QCOMPARE(parked, 6);
}

// The layers of a key must coincide to the pixel: drawing and mouse handling treat them as one
// key, and tile() finds the covers only by an equal rectangle. A shifted cover would be missing
// from the tile and fail the count here.
void TestKeyboard::tileLayersShareTheTileRectangle()
{
    QWidget *central = kvtest::form().centralWidget;
    for (int p = 1; p <= 47; ++p) {
        const Tile t = tile(central, p);
        const QString tag = QString("key %1").arg(p);
        QVERIFY2(kWindow.contains(t.rect), qPrintable(tag));
        QCOMPARE(t.background->geometry(), t.rect);
        QCOMPARE(t.picture->geometry(), t.rect);
        QCOMPARE(t.shield->geometry(), t.rect);
        for (QLabel *g : t.glyphs)
            QVERIFY2(g->geometry() == t.rect, qPrintable(tag + " " + g->objectName()));
        // One black cover per tile; V has two.
        QVERIFY2(t.phantoms.size() == (p == 22 ? 2 : 1), qPrintable(tag));
        // Every tile has a Normal and a Shift glyph.
        QVERIFY2(t.glyphs.size() >= 2, qPrintable(tag));
    }
    // Each special key's layers share its rectangle.
    for (const SpecialKey &k : kSpecialKeys) {
        // For the special keys the background is the reference, and the cover is looked up by its
        // number, not by its rectangle.
        const QRect r = label(central, k.background)->geometry();
        QCOMPARE(label(central, k.picture)->geometry(), r);
        QCOMPARE(label(central, k.caption)->geometry(), r);
        QCOMPARE(label(central, phantomName(k.phantom))->geometry(), r);
    }
    // The sign has no entry in kSpecialKeys, so its cover is checked apart from the loop.
    QCOMPARE(label(central, phantomName(57))->geometry(), label(central, "Shift_Alt_Sign")->geometry());
}

// Checks the layout as a whole: rows, sizes, gaps, and the pitch of the number row.
void TestKeyboard::keyGridRows()
{
    QWidget *central = kvtest::form().centralWidget;
    QList<QRect> keys;
    for (int p = 1; p <= 47; ++p) {
        const QRect r = label(central, kvtest::legend(p))->geometry();
        // Four rows 62 pixels apart: a key is 54 high, which leaves 8 pixels between rows.
        QVERIFY2(QList<int>({414, 476, 538, 600}).contains(r.y()), qPrintable(QString::number(p)));
        // Key 42, the backslash, is the one wide character key.
        QCOMPARE(r.size(), p == 42 ? QSize(75, 54) : QSize(54, 54));
        keys << r;
    }
    for (const SpecialKey &k : kSpecialKeys)
        keys << label(central, k.background)->geometry();
    // The list now holds 56 rectangles. The failure message of the pair check gives positions in
    // it, not key numbers: 0 to 46 are character keys 1 to 47, 47 to 54 the special keys in their
    // listed order, and 55 is this sign.
    keys << label(central, "Shift_Alt_Sign")->geometry();
    // No two keys touch: at least 6 pixels between any two.
    for (int a = 0; a < keys.size(); ++a)
        for (int b = a + 1; b < keys.size(); ++b)
            QVERIFY2(!keys[a].adjusted(-5, -5, 5, 5).intersects(keys[b]),
                     qPrintable(QString("keys %1 and %2").arg(a).arg(b)));
    // The number row: thirteen keys and Backspace at a pitch of 62.
    for (int i = 0; i < 13; ++i)
        QCOMPARE(label(central, kvtest::legend(27 + i))->x(), 142 + 62 * i);
}

// Starts from the letters and looks for their labels, where the tile tests start from the keys.
// Each letter must be readable on its key in the corner of its layer, and no corner may hold two
// glyphs.
void TestKeyboard::glyphsStandOnTheirKeys()
{
    QWidget *central = kvtest::form().centralWidget;
    // The occupied corners, as pairs of key number and layer.
    QSet<QPair<int, int>> keyAndLayer;
    for (const kv::Letter &l : kv::kLetters) {
        const QString tag = QString("letter %1").arg(l.number);
        // For an upper twin this is the label of the lower one, so both letters lead to the same
        // shown glyph: letter 100 is looked up through the label of letter 8.
        QLabel *shown = label(central, kvtest::glyph(kv::glyphOwner(l.number)));
        QVERIFY2(shown->geometry() == label(central, kvtest::legend(l.key))->geometry(), qPrintable(tag));
        QVERIFY2(shown->alignment() == layerAlignment(l.layer), qPrintable(tag));
        QCOMPARE(shown->text(), kvtest::glyphText(kv::glyphOwner(l.number)));
        if (kv::glyphOwner(l.number) == l.number) {
            // Only owners are entered. Twins share key and layer, so entering both would report a
            // clash where there is one glyph.
            QVERIFY2(!keyAndLayer.contains({l.key, int(l.layer)}),
                     qPrintable(tag + ": two glyphs in one corner"));
            keyAndLayer.insert({l.key, int(l.layer)});
        } else {
            // The upper twin's own label lies wholly below the window, in its layer's corner.
            QLabel *own = label(central, kvtest::glyph(l.number));
            QVERIFY2(own->y() >= 706, qPrintable(tag));
            QCOMPARE(own->size(), QSize(54, 54));
            QVERIFY2(own->alignment() == layerAlignment(l.layer), qPrintable(tag));
        }
    }
    for (const kv::ShiftAltLetter &s : kv::kShiftAltLetters) {
        QLabel *g = label(central, kvtest::asGlyph(s.number));
        QCOMPARE(g->geometry(), label(central, kvtest::legend(s.key))->geometry());
        QCOMPARE(g->alignment(), kShiftAltCentre);
        QVERIFY(!keyAndLayer.contains({s.key, int(kv::Layer::ShiftAlt)}));
        keyAndLayer.insert({s.key, int(kv::Layer::ShiftAlt)});
    }
    // 122 letters less 6 upper twins plus 9 Shift+Alt letters.
    QCOMPARE(keyAndLayer.size(), 125);
}

// Stacking as the form alone leaves it. Here the shield lies below the background and the legend
// and glyphs are at the very bottom; the constructor has to raise them, and
// stackingAfterConstruction checks the result.
void TestKeyboard::stackingAfterSetupUi()
{
    BareForm f;
    QWidget *central = f.ui.centralWidget;
    for (int p = 1; p <= 47; ++p) {
        const Tile t = tile(central, p);
        const QString tag = QString("key %1").arg(p);
        // The order in this list is of no importance, because stackOrder sorts it by height.
        QList<QLabel *> lower = t.glyphs;
        lower << t.legend;
        // Legend and glyphs, then shield, background, picture and the cover(s).
        QCOMPARE(stackOrder(lower), legendAndGlyphOrder(t));
        for (QLabel *l : lower)
            QVERIFY2(stackIndex(l) < stackIndex(t.shield), qPrintable(tag + " " + l->objectName()));
        QVERIFY2(stackIndex(t.shield) < stackIndex(t.background), qPrintable(tag));
        QVERIFY2(stackIndex(t.background) < stackIndex(t.picture), qPrintable(tag));
        for (QLabel *ph : t.phantoms)
            QVERIFY2(stackIndex(t.picture) < stackIndex(ph), qPrintable(tag));
    }
    // The input order does not matter here either; cover 50 must lie above cover 49.
    QCOMPARE(stackOrder({label(central, "displayNone1_50"), label(central, "displayNone1_49")}),
             QStringList({"displayNone1_49", "displayNone1_50"}));
    // The home-row marks lie between the legend and the glyphs of F and J.
    const std::pair<const char *, int> marks[] = {{"underscore_left", 6}, {"underscore_right", 10}};
    // The mark must be above the legend and below all glyphs, so that it never covers a letter.
    for (const auto &[mark, p] : marks) {
        const Tile t = tile(central, p);
        QVERIFY(stackIndex(t.legend) < stackIndex(label(central, mark)));
        for (QLabel *g : t.glyphs)
            QVERIFY(stackIndex(label(central, mark)) < stackIndex(g));
    }
    // A special key: caption, picture, background, cover.
    for (const SpecialKey &k : kSpecialKeys)
        QCOMPARE(stackOrder({label(central, phantomName(k.phantom)), label(central, k.background),
                             label(central, k.picture), label(central, k.caption)}),
                 QStringList({k.caption, k.picture, k.background, phantomName(k.phantom)}));
}

// Stacking as the user gets it. Compared with the bare form, legend and glyphs have moved above
// the picture and the shield from below the background to the very top. On the special keys
// background, picture and caption now stand in the opposite order, with the cover still above
// them.
void TestKeyboard::stackingAfterConstruction()
{
    QWidget *central = kvtest::form().centralWidget;
    // Deviations are collected and reported together at the end, so one run shows all keys
    // concerned and not just the first.
    QStringList wrong;
    for (int p = 1; p <= 47; ++p) {
        const Tile t = tile(central, p);
        // Background, picture, (home-row mark), legend and glyphs, cover(s), shield.
        QList<QLabel *> expected{t.background, t.picture};
        // Only F and J have a mark. It is inserted between picture and legend, at the place where
        // it must lie.
        if (p == 6)
            expected << label(central, "underscore_left");
        if (p == 10)
            expected << label(central, "underscore_right");
        for (const QString &name : legendAndGlyphOrder(t))
            expected << label(central, name);
        // Covers come in ascending number, so on V the higher number must lie on top. The shield
        // lies above even the covers.
        expected << t.phantoms << t.shield;
        // The list is written from the bottom up. Sorting it by height changes nothing exactly
        // when the labels already stand in that order.
        if (stackOrder(expected) != names(expected))
            wrong << QString("key %1 stacks %2").arg(p).arg(stackOrder(expected).join(','));
        // The shield takes the mouse anywhere on the tile.
        QWidget *top = central->childAt(t.rect.center());
        // childAt returns the topmost visible child at the point, or null if there is none, which
        // the message reports as "nothing".
        if (top != t.shield)
            wrong << QString("key %1: %2 on top").arg(p).arg(top ? top->objectName() : QString("nothing"));
    }
    for (const SpecialKey &k : kSpecialKeys) {
        const QList<QLabel *> expected{label(central, k.background), label(central, k.picture),
                                       label(central, k.caption), label(central, phantomName(k.phantom))};
        if (stackOrder(expected) != names(expected))
            wrong << QString("%1 stacks %2").arg(k.caption, stackOrder(expected).join(','));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
}

// Fixed positions of chosen labels. The other layout tests compare labels with each other and
// would not notice if a whole key had moved together with its layers.
void TestKeyboard::spotRectangles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Each entry gives one rectangle, as x, y, width and height, for all the names before it.
    // Backspace starts at 948 = 142 + 62 * 13, the next place after the thirteen keys of the
    // number row.
    const QList<QPair<QStringList, QRect>> rows{
        {{"bgBackSpace1", "BackSpace1", "imgBackSpace", "displayNone1_14"}, {948, 414, 114, 54}},
        {{"bgSpacebar", "labelSpacebar", "imgSpacebar", "displayNone1_55"}, {472, 660, 228, 41}},
        {{"bgalt", "alt", "imgAlt", "displayNone1_56"}, {710, 660, 51, 41}},
        {{"bg42", "label42_3", "shield42", "img42", "label27_2", "label12_2", "displayNone1_15"},
         {988, 476, 75, 54}},
        {{"bgtab1", "tab1", "displayNone1_28"}, {142, 476, 85, 54}},
        {{"labelcapslock"}, {142, 538, 119, 54}},
        {{"labelEnter"}, {958, 538, 105, 54}},
        {{"labelShift_left"}, {142, 600, 148, 54}},
        {{"labelShift_right"}, {928, 600, 135, 54}},
        {{"bg27", "label13_2"}, {142, 414, 54, 54}},
        {{"bg17", "label30_2"}, {236, 476, 54, 54}},
        {{"bg1", "label29_2"}, {268, 538, 54, 54}},
        {{"bg26", "label76_2"}, {298, 600, 54, 54}},
        {{"shield47", "label74_2"}, {866, 600, 54, 54}},
        {{"Shift_Alt_Sign", "displayNone1_57"}, {142, 660, 162, 41}},
        {{"underscore_left"}, {458, 538, 54, 54}},
        {{"underscore_right"}, {646, 538, 54, 54}},
        // Parked below the window.
        {{"label86_2"}, {336, 874, 54, 54}},
        {{"label98_2"}, {352, 874, 54, 54}},
        {{"label99_2", "label101_2"}, {338, 874, 54, 54}},
        {{"label111_2"}, {344, 874, 54, 54}},
        {{"label48_3"}, {10, 906, 54, 54}},
        {{"label56_3"}, {334, 858, 54, 54}},
        {{"label63_3"}, {610, 982, 54, 54}},
        {{"char1"}, {34, 972, 54, 54}},
        {{"char9"}, {46, 1270, 54, 54}},
    };
    for (const auto &row : rows)
        for (const QString &name : row.first)
            QTest::newRow(qPrintable(name)) << name << row.second;
}

// Runs once for each name in the data and reads the finished window, so a label moved during
// construction would show up here.
void TestKeyboard::spotRectangles()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(label(kvtest::form().centralWidget, name)->geometry(), rect);
}

// Font size, margin and indent vary from glyph to glyph, since the signs need different nudges to
// sit well in their corner. The rows are samples from several keys and layers, not the full set.
void TestKeyboard::glyphFontsAndNudges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("margin");
    // QLabel treats any negative indent as automatic. The stored number is compared all the same,
    // so -2 and -1 are different results here.
    QTest::addColumn<int>("indent");
    QTest::newRow("A Normal") << "label29_2" << 16 << -2 << -1;
    QTest::newRow("A Shift") << "label14_2" << 15 << 0 << -1;
    QTest::newRow("F Normal") << "label17_2" << 15 << 0 << 0;
    QTest::newRow("F Alt") << "label22_2" << 17 << 3 << -1;
    QTest::newRow("F Shift+Alt") << "labelAS1_2" << 15 << 1 << 0;
    QTest::newRow("T Normal") << "label20_2" << 17 << 4 << -1;
    QTest::newRow("grave Normal") << "label28_2" << 17 << -3 << -2;
    QTest::newRow("1 Normal") << "label87_2" << 15 << 0 << -1;
    QTest::newRow("1 Alt") << "label112_2" << 17 << 0 << -1;
    QTest::newRow("3 Shift") << "label102_2" << 17 << -4 << -1;
    QTest::newRow("minus Normal") << "label97_2" << 17 << 0 << -1;
    QTest::newRow("minus Shift") << "label110_2" << 17 << -5 << -1;
    QTest::newRow("period Alt") << "label79_2" << 17 << -1 << -2;
    QTest::newRow("apostrophe Shift+Alt") << "labelAS6_2" << 15 << -5 << -1;
    QTest::newRow("equals Shift+Alt") << "labelAS9_2" << 15 << 0 << -1;
    QTest::newRow("backslash Shift") << "label12_2" << 16 << 0 << -1;
    // Labels below the window have a size and nudges of their own, not those of the twin that is
    // shown: letter 100 has margin -3 here.
    QTest::newRow("parked 100") << "label100_2" << 17 << -3 << -1;
    QTest::newRow("parked 98") << "label98_2" << 17 << 2 << -1;
}

void TestKeyboard::glyphFontsAndNudges()
{
    QFETCH(QString, name);
    QFETCH(int, pointSize);
    QFETCH(int, margin);
    QFETCH(int, indent);
    BareForm f; // the form's own font, before any style sheet polishes it
    QLabel *g = label(f.ui.centralWidget, name);
    // font() gives the family that was asked for, whether or not the machine has it, so this check
    // does not depend on installed fonts.
    QCOMPARE(g->font().family(), QString("arial unicode ms"));
    QCOMPARE(g->font().pointSize(), pointSize);
    QCOMPARE(g->font().weight(), int(QFont::Normal));
    QVERIFY(!g->font().bold() && !g->font().italic());
    QCOMPARE(g->margin(), margin);
    QCOMPARE(g->indent(), indent);
    // Style sheets are compared character by character. The glyphs have one blank after the colon,
    // while the shields in tileLabelConventions have two.
    QCOMPARE(g->styleSheet(), QString("background-color: transparent;"));
    QVERIFY(!g->acceptDrops());
}

// Pins down the properties that are set label by label in the form: drops, alignment, style
// sheets, margins and frame. Many of them follow no simple rule, so the exceptions are spelled out
// where they occur.
void TestKeyboard::tileLabelConventions()
{
    BareForm f; // the form's own sheets, before the constructor repaints key backgrounds and captions
    QWidget *central = f.ui.centralWidget;
    // Collects the labels met on the way; the last loop checks on them what they all have in
    // common.
    QList<QLabel *> all;
    for (int p = 1; p <= 47; ++p) {
        const Tile t = tile(central, p);
        // Keys 27 to 39, from the grave accent to the equals key. Background, shield and picture
        // accept no drops there.
        const bool numberRow = p >= 27 && p <= 39;
        const QString tag = QString("key %1").arg(p);
        QVERIFY2(t.background->acceptDrops() == !numberRow, qPrintable(tag));
        QVERIFY2(t.shield->acceptDrops() == !numberRow, qPrintable(tag));
        QVERIFY2(t.picture->acceptDrops() == !numberRow, qPrintable(tag));
        // Legends follow another rule than the rest of the tile: 1 to 27 without 13, which is M,
        // and also 43, the semicolon. Key 27 thus has a legend that accepts drops on a tile whose
        // other layers do not.
        const bool legendDrops = (p <= 27 && p != 13) || p == 43;
        QVERIFY2(t.legend->acceptDrops() == legendDrops, qPrintable(tag));
        QCOMPARE(t.background->alignment(), Qt::AlignCenter);
        QCOMPARE(t.shield->alignment(), Qt::AlignCenter);
        QCOMPARE(t.picture->alignment(), Qt::AlignCenter);
        QCOMPARE(t.legend->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(t.shield->styleSheet(), QString("background-color:  transparent;"));
        QCOMPARE(t.background->styleSheet(), QString());
        // An empty sheet lets the general label rule apply, which
        // legendWithoutOwnSheetGetsTheLabelRule checks.
        QCOMPARE(t.legend->styleSheet(), QString());
        QCOMPARE(t.picture->margin(), 0);
        QCOMPARE(t.picture->indent(), -1);
        all << t.background << t.legend << t.shield << t.picture << t.glyphs;
    }
    for (const SpecialKey &k : kSpecialKeys) {
        // On these four keys background and caption accept drops; on the others only the picture
        // does.
        const bool drops =
            QStringList({"bgCapsLock", "bgShift_left", "bgalt", "bgtab1"}).contains(k.background);
        QCOMPARE(label(central, k.background)->acceptDrops(), drops);
        QCOMPARE(label(central, k.caption)->acceptDrops(), drops);
        QVERIFY(label(central, k.picture)->acceptDrops());
        all << label(central, k.background) << label(central, k.caption) << label(central, k.picture);
    }
    for (int i = 1; i <= 57; ++i) {
        QLabel *ph = label(central, phantomName(i));
        QCOMPARE(ph->styleSheet(), QString("background-color: rgb(0, 0, 0);"));
        QVERIFY(!ph->acceptDrops());
        all << ph;
    }
    // The odd spacing, line breaks and trailing newlines in these sheets are part of the stored
    // strings and must be kept as they are.
    QCOMPARE(
        label(central, "alt")->styleSheet(),
        QString("color: rgb(255, 255, 255);\nbackground-color: transparent;\nborder:  2px  solid  green;"));
    QCOMPARE(
        label(central, "labelShift_right")->styleSheet(),
        QString("background-color:   transparent;\ncolor: rgb(255, 255, 255);\nborder:  2px  solid  blue ;"));
    QCOMPARE(label(central, "bgShift_left")->styleSheet(), QString("background-color: rgb(0, 0, 0);\n"));
    QCOMPARE(label(central, "tab1")->styleSheet(),
             QString("color: rgb(255, 255, 255);\nbackground-color:  transparent;\n"));
    QCOMPARE(label(central, "imgAlt")->styleSheet(), QString("background-color: transparent;"));
    QCOMPARE(label(central, "imgShiftRight")->styleSheet(), QString("background-color: transparent;"));
    QCOMPARE(label(central, "imgEnter")->styleSheet(), QString());
    QCOMPARE(label(central, "underscore_left")->styleSheet(), QString("background-color:  transparent;"));
    QCOMPARE(label(central, "underscore_left")->margin(), 2);
    // The two marks lean towards each other: the one on F sits at the right edge, the one on J at
    // the left.
    QCOMPARE(label(central, "underscore_left")->alignment(), Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(label(central, "underscore_right")->alignment(), Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(label(central, "Shift_Alt_Sign")->styleSheet(), QString("\nfont: 8pt \"MS Shell Dlg 2\";\n"));
    for (int i = 1; i <= 9; ++i) {
        QLabel *c = label(central, QString("char%1").arg(i));
        // intersects is stricter than a negated contains: not one pixel of these labels may reach
        // into the window.
        QVERIFY(!kWindow.intersects(c->geometry()));
        QCOMPARE(c->alignment(), Qt::AlignRight | Qt::AlignTop);
        all << c;
    }
    // Labels named like legends but numbered above 47 belong to no key and lie below the window.
    // Numbers 49 and 50 are left out because no such labels exist.
    for (int n : {48, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67}) {
        QLabel *l = label(central, kvtest::legend(n));
        QVERIFY(l->y() >= 706);
        QCOMPARE(l->alignment(), Qt::AlignRight | Qt::AlignTop);
        QVERIFY(!l->acceptDrops());
        all << l;
    }
    // findChild is called directly because label() would end the program for a missing name.
    QVERIFY(!central->findChild<QLabel *>("label49_3") && !central->findChild<QLabel *>("label50_3"));
    for (QLabel *l : all) {
        const QString tag = l->objectName();
        // A common parent is also what makes the heights from stackIndex comparable.
        QVERIFY2(l->parentWidget() == central, qPrintable(tag));
        QVERIFY2(l->hasMouseTracking(), qPrintable(tag));
        QVERIFY2(l->frameShape() == QFrame::Box && l->frameShadow() == QFrame::Plain && l->lineWidth() == 1,
                 qPrintable(tag));
        // With AutoText Qt decides by the content whether a caption is rich text; the Shift+Alt
        // sign depends on this.
        QVERIFY2(l->textFormat() == Qt::AutoText && l->pixmap(Qt::ReturnByValue).isNull(), qPrintable(tag));
        QVERIFY2(l->isEnabled(), qPrintable(tag));
    }
}

// Checks the texts that are not letters: window title, menu actions, key legends and special keys.
void TestKeyboard::captions()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &ui = kvtest::form();
    QWidget *central = ui.centralWidget;
    QCOMPARE(w.windowTitle(), QString("Korvelin"));
    QCOMPARE(ui.action_Swap->text(), QString("Swap "));
    QCOMPARE(ui.actionBackground_image_1->text(), QString("Background image 1"));
    QVERIFY(!ui.action_Swap->icon().isNull());

    // Character p - 1 is the legend of key p, and this fixes the key numbers: 1 to 26 are A to Z,
    // 27 is the grave accent, 28 to 36 are the digits 1 to 9, 37 is 0, and 38 to 47 the remaining
    // signs.
    const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ`1234567890-=[]\\;',./");
    for (int p = 1; p <= 47; ++p) {
        // A legend is a blank followed by the character. The comma, key 45, has two blanks.
        const QString legend = p == 45 ? QString("  ,") : QString(" ") + keys.at(p - 1);
        QCOMPARE(label(central, kvtest::legend(p))->text(), legend);
        // The helper must give the same text as the form, as other code of the tests may rely on
        // it instead of the label.
        QCOMPARE(kvtest::keyLegendText(p), legend);
    }
    // The text need not follow from the object name: the label char9 reads "char1".
    const QList<QPair<const char *, QString>> special{
        {"BackSpace1", "Backspace"},
        {"tab1", "Tab"},
        {"labelcapslock", "Caps Lock"},
        {"labelEnter", "Enter"},
        {"labelShift_left", "Shift"},
        {"labelShift_right", "Shift"},
        {"labelSpacebar", "Space"},
        {"alt", "Alt"},
        {"underscore_left", "_ "},
        {"underscore_right", " _"},
        {"char1", "char1"},
        {"char9", "char1"},
        {"label53_3", "53_3"},
        {"label66_3", "66_3"},
        {"label67_3", "67_3"},
        {"label48_3", QString::fromUtf16(u" \u095F  ")},
        {"label63_3", QString::fromUtf16(u" \u095F  ")},
    };
    for (const auto &s : special)
        QCOMPARE(label(central, s.first)->text(), s.second);
    // Backgrounds, pictures, covers and shields show no text.
    for (int p = 1; p <= 47; ++p) {
        // The covers are included here, so V contributes two of them.
        const Tile t = tile(central, p);
        for (QLabel *l : QList<QLabel *>{t.background, t.picture, t.shield} + t.phantoms)
            QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    }
}

// The sign is stored as a complete HTML document. The comparison is exact, down to the line breaks
// between the paragraphs.
void TestKeyboard::shiftAltSignIsRichText()
{
    QLabel *sign = kvtest::form().Shift_Alt_Sign;
    // The opening tag is the same for all three paragraphs and is therefore written once.
    const QString p = QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                                     "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">");
    const QString expected =
        QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
            "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
            "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
            "p, li { white-space: pre-wrap; }\n"
            "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:8pt; font-weight:400; "
            "font-style:normal;\">\n") +
        p + "Shift+Alt</p>\n" + p + "Not accessable on all systems.</p>\n" + p +
        "Not part of game play.</p></body></html>";
    QCOMPARE(sign->text(), expected);
    QCOMPARE(sign->textFormat(), Qt::AutoText);
    // The text format is AutoText, so the sign is shown as formatted text only if Qt recognises
    // the string as rich text; otherwise the tags themselves would appear.
    QVERIFY(Qt::mightBeRichText(sign->text()));
    QCOMPARE(sign->font().family(), QString("MS Shell Dlg 2"));
    QCOMPARE(sign->font().pointSize(), 8);
}

// One row for each size used by the glyphs, and one for a Shift+Alt glyph, whose names follow
// another pattern.
void TestKeyboard::glyphKeepsItsSizeUnderAColourSheet_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("15 pt") << "label14_2" << 15;
    QTest::newRow("16 pt") << "label9_2" << 16;
    QTest::newRow("17 pt") << "label1_2" << 17;
    QTest::newRow("Shift+Alt") << "labelAS5_2" << 15;
}

// Replacing a label's own sheet must not lose the glyph's size. The test sets a sheet with a font
// and then one with a colour only, and reads the font after each.
void TestKeyboard::glyphKeepsItsSizeUnderAColourSheet()
{
    QFETCH(QString, name);
    QFETCH(int, pointSize);
    // Has to live as long as g, which belongs to it.
    BareForm f;
    QLabel *g = label(f.ui.centralWidget, name);
    // A label that was never shown has not been polished yet, and font() and palette() reflect the
    // style sheets only after that.
    g->ensurePolished();
    // A hover-style sheet with its own font wins ...
    g->setStyleSheet(" font: 22pt 'arial unicode ms'; color: gold;");
    g->ensurePolished();
    // 22 is none of the expected sizes, so the later check cannot pass merely because the first
    // sheet had no effect.
    QCOMPARE(g->font().pointSize(), 22);
    // ... and a colour-only sheet falls back to the size of the glyph's rule in the window sheet.
    g->setStyleSheet(" color: rgb(255, 0, 0); ");
    g->ensurePolished();
    QCOMPARE(g->font().pointSize(), pointSize);
    QCOMPARE(g->font().family(), QString("arial unicode ms"));
    // QFontInfo describes the font that is really used, so the size must hold after font matching
    // too, not only in the request.
    QCOMPARE(QFontInfo(g->font()).pointSize(), pointSize);
    // The colour of the second sheet must have arrived; otherwise the right size could also mean
    // that the sheet was ignored.
    QCOMPARE(g->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Two legends and one caption without a sheet of their own must take font and colour from the
// general label rule.
void TestKeyboard::legendWithoutOwnSheetGetsTheLabelRule()
{
    BareForm f;
    for (QLabel *l : {f.ui.label1_3, f.ui.label45_3, f.ui.labelcapslock}) {
        l->ensurePolished();
        QCOMPARE(l->font().family(), QString("Calibri"));
        // This size is given in pixels, where pointSize() would return -1, so pixelSize() is
        // compared, unlike for the glyphs.
        QCOMPARE(l->font().pixelSize(), 20);
        const QFontInfo info(l->font());
        QCOMPARE(info.pixelSize(), 20);
        // The rule asks for Calibri, and the font actually found must be Carlito, which has the
        // same metrics. The test therefore needs a font setup that makes this substitution; it
        // fails where Calibri itself is installed and chosen.
        QCOMPARE(info.family(), QString("Carlito"));
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

KV_TEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
