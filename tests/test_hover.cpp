// Hover highlighting: what resting on a letter, a key tile, a layer label, a Shift+Alt
// cell or an option sample lights, checked as whole style sheets over the whole main
// form; what leaving restores and in which order; and what the stacking of the shown
// window lets the mouse reach.
#include "game_fixture.h"
#include "hovertables.h"
#include "keymap.h"
#include "letters.h"
#include "testsupport.h"

#include <QMap>
#include <QSet>

using gametest::F;
using gametest::S;
using gametest::W;

namespace
{

using Sheets = QMap<QString, QString>;

const QString kRed = " color: red; ";
const QString kRedOnly = " color: red;";
const QString kRedFound = " color: red; background-color:  rgb(115, 115, 115); ";
const QString kRedFoundBare = " color: red; background-color:  rgb(115, 115, 115)";
const QString kKeyBlack = "background-color: black;";
// The start colours as a restore paints them.
const QString kRestCell = " color: white;  background-color: black;";
const QString kRestFoundCell = "background-color: rgb(115, 115, 115); color: white; ";
const QString kRestGlyph = " color: white; ";
const QString kRestBg = " background-color: black;";
// The golden highlight of a target letter.
const QString kGoldCell = "background-color: orange; color:green;";
const QString kGoldText = " color:green;";

// The hover fonts of one size: cells, key glyphs at rest 17, 15 and 16 pt, Shift+Alt
// glyphs, and the font of the hovered cell of 7/111 and of Shift+Alt letter 9.
struct HoverFonts {
    QString cell, glyph17, glyph15, glyph16, shiftAltGlyph, special;
};
const HoverFonts kNormal{" font: 16pt 'arial unicode ms'; ", " font: 17pt 'arial unicode ms'; ",
                         " font: 15pt 'arial unicode ms'; ", " font: 16pt 'arial unicode ms'; ",
                         " font: 15pt 'arial unicode ms'; ", " font: 16pt 'arial unicode ms'; "};
const HoverFonts kBig{
    " font: 18pt 'arial unicode ms'; ", " font: 20pt 'arial unicode ms'; ",
    " font: 18pt 'arial unicode ms'; ", " font: 18pt 'arial unicode ms'; ",
    " font: 20pt 'arial unicode ms'; ", " font: 17pt 'arial unicode ms'; position: relative; top:1px;    "};

// Key glyphs the window's sheet sets at 15 and at 16 points.
const QSet<int> kGlyphs15{14, 17, 72, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 108, 109};
const QSet<int> kGlyphs16{9, 12, 18, 27, 29, 32, 64};

QString cell(int n)
{
    return QStringLiteral("label%1").arg(n);
}
QString glyph(int n)
{
    return QStringLiteral("label%1_2").arg(n);
}
QString legend(int p)
{
    return QStringLiteral("label%1_3").arg(p);
}
QString background(int p)
{
    return QStringLiteral("bg%1").arg(p);
}
QString asCell(int k)
{
    return QStringLiteral("labelAS%1").arg(k);
}
QString asGlyph(int k)
{
    return QStringLiteral("labelAS%1_2").arg(k);
}

QWidget *named(const QString &name)
{
    auto *w = W().centralWidget()->findChild<QWidget *>(name);
    Q_ASSERT_X(w, "named", qPrintable(name));
    return w;
}

QHash<QString, QString> snapshot()
{
    return kvtest::sheetSnapshot(W().centralWidget());
}

void send(const QString &name, QEvent::Type type)
{
    QEvent e(type);
    QCoreApplication::sendEvent(named(name), &e);
}

// Asserts that exactly the widgets of `expected` changed their sheet, to exactly those sheets.
void expectChanges(const QHash<QString, QString> &before, const Sheets &expected)
{
    const auto after = snapshot();
    QCOMPARE(kvtest::changedSheets(before, after), QStringList(expected.keys()));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(qMakePair(it.key(), after.value(it.key())), qMakePair(it.key(), it.value()));
}

const HoverFonts &fonts(bool big)
{
    return big ? kBig : kNormal;
}

QString glyphFont(const HoverFonts &f, int n)
{
    return kGlyphs15.contains(n) ? f.glyph15 : kGlyphs16.contains(n) ? f.glyph16 : f.glyph17;
}

// Every letter and Shift+Alt letter in its resting colours, nothing found, the
// highlight off, the captions at rest, hover size Normal, no pending shot.
void restBoard()
{
    korvelin &w = W();
    S().clear();
    w.isKeyPressed.fill(false);
    F().goldenHighlight->setChecked(false);
    F().leMatch->clear();
    w.normalFont();
    for (int n = 1; n <= 122; ++n)
        w.restoreLetter(n);
    for (int k = 1; k <= 9; ++k)
        w.restoreShiftAlt(k);
    for (QLabel *glyphLabel : qAsConst(w.qlab_2))
        glyphLabel->setStyleSheet(w.keyColorNormalKorvelin);
    for (QLabel *caption : {F().none, F().russian2, F().english, F().both, F().normal, F().big})
        caption->setStyleSheet(" color:black; font: 9pt 'MS Shell Dlg 2' ; ");
}

// Logs, in order, every sheet set on an Alphabet Bar cell, a Shift+Alt cell or a key
// legend. A restore sets its own cell first and the legend after its cells, so the
// cell that follows a legend (or opens the log) names the next restore.
class RestoreLog : public QObject
{
public:
    RestoreLog()
    {
        for (QWidget *w : watched())
            w->installEventFilter(this);
    }
    ~RestoreLog() override
    {
        for (QWidget *w : watched())
            w->removeEventFilter(this);
    }
    // Letter numbers restored, Shift+Alt letter k as "ASk".
    QStringList restores() const
    {
        QStringList out;
        bool next = true;
        for (const QString &name : m_writes) {
            const bool isLegend = name.endsWith("_3") && !name.startsWith("labelAS");
            if (isLegend)
                next = true;
            else if (next) {
                out << (name.startsWith("labelAS") ? "AS" + name.mid(7, 1) : name.mid(5));
                next = false;
            }
        }
        return out;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::StyleChange)
            m_writes << o->objectName();
        return false;
    }

private:
    static QList<QWidget *> watched()
    {
        QList<QWidget *> out;
        for (QLabel *l : W().qlab + W().qlab_3)
            out << l;
        for (int k = 1; k <= 9; ++k)
            out << named(asCell(k));
        out << named("labelAS9_3");
        return out;
    }
    QStringList m_writes;
};

QStringList numbers(const QList<int> &list)
{
    QStringList out;
    for (int n : list)
        out << QString::number(n);
    return out;
}

QWidget *centralChildAt(const QPoint &pos)
{
    return W().centralWidget()->childAt(pos);
}

QPoint windowPos(const QString &name)
{
    QWidget *w = named(name);
    return w->mapTo(&W(), w->rect().center());
}

// The learner's pointer, moved over the shown window.
void moveTo(const QPoint &pos)
{
    QTest::mouseMove(W().windowHandle(), pos);
    QCoreApplication::processEvents();
}

// A point of the window where no watched widget lies.
QPoint nowhere()
{
    return W().centralWidget()->mapTo(&W(), QPoint(600, 130));
}

} // namespace

class TestHover : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void keyTableAgreesWithTheKeyMap();
    void layerListsAgreeWithTheKeyMap();

    void cellHover_data();
    void cellHover();
    void keyHover_data();
    void keyHover();
    void keyLeaveRestoreOrder_data();
    void keyLeaveRestoreOrder();
    void layerHover_data();
    void layerHover();
    void layerHoverOverTheGoldenTarget();
    void shiftAltCellHover_data();
    void shiftAltCellHover();
    void sampleLightsItsCaption_data();
    void sampleLightsItsCaption();
    void watchedWidgetsWithoutABlockChangeNothing();
    void everyEventReachesItsWidget();
    void goldenTargetUnderTheMouse();
    void hoverDuringAGameLeavesTheJudgingAlone_data();
    void hoverDuringAGameLeavesTheJudgingAlone();

    // Through the shown window's mouse.
    void keyPressOverTheHoveredLetter();
    void stackingDecidesWhatTheMouseReaches();
};

void TestHover::initTestCase()
{
    // Shown, every widget is polished and reports each sheet it is given.
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
    moveTo(nowhere());
    QVERIFY(!W().qlab.contains(qobject_cast<QLabel *>(centralChildAt(QPoint(600, 130)))));
}

void TestHover::init()
{
    restBoard();
}

void TestHover::cleanupTestCase()
{
    S().clear();
}

void TestHover::keyTableAgreesWithTheKeyMap()
{
    QSet<int> seen;
    int altKeys = 0;
    int shiftAltKeys = 0;
    for (int p = 1; p <= 47; ++p) {
        const kv::HoverKey &key = kv::hoverKey(p);
        const auto layer = [](std::initializer_list<int> numbers) {
            QVector<int> out;
            for (int n : numbers)
                if (n)
                    out << n;
            std::sort(out.begin(), out.end());
            return out;
        };
        QCOMPARE(qMakePair(p, layer({key.normal[0], key.normal[1]})),
                 qMakePair(p, kv::lettersOnKey(p, kv::Layer::Normal)));
        QCOMPARE(qMakePair(p, layer({key.shift[0], key.shift[1]})),
                 qMakePair(p, kv::lettersOnKey(p, kv::Layer::Shift)));
        QCOMPARE(qMakePair(p, layer({key.alt})), qMakePair(p, kv::lettersOnKey(p, kv::Layer::Alt)));
        QCOMPARE(qMakePair(p, layer({key.shiftAlt})), qMakePair(p, kv::shiftAltOnKey(p)));
        // A twin pair is written lower number first.
        for (const auto &pair : {key.normal, key.shift})
            if (pair[1])
                QCOMPARE(kv::letter(pair[1]).twin, pair[0]);
        altKeys += key.alt ? 1 : 0;
        shiftAltKeys += key.shiftAlt ? 1 : 0;

        // Leaving restores each of the key's letters once, its Shift+Alt letter first.
        const QVector<int> onKey = kv::lettersOnKey(p);
        QStringList want = numbers(QList<int>(onKey.begin(), onKey.end()));
        QStringList got;
        int count = 0;
        for (int r : key.restores) {
            if (!r)
                break;
            ++count;
            if (r < 0) {
                QCOMPARE(qMakePair(p, count), qMakePair(p, 1));
                QCOMPARE(-r, key.shiftAlt);
            } else {
                got << QString::number(r);
                QVERIFY(!seen.contains(r));
                seen << r;
            }
        }
        QCOMPARE(count, kv::lettersOnKey(p).size() + (key.shiftAlt ? 1 : 0));
        want.sort();
        got.sort();
        QCOMPARE(qMakePair(p, got), qMakePair(p, want));
    }
    QCOMPARE(seen.size(), 122);
    QCOMPARE(altKeys, 22);
    QCOMPARE(shiftAltKeys, 9);
}

void TestHover::layerListsAgreeWithTheKeyMap()
{
    const auto sortedSet = [](auto begin, auto end) {
        QVector<int> v(begin, end);
        std::sort(v.begin(), v.end()); // a letter listed twice shows as a difference
        return v;
    };
    QCOMPARE(sortedSet(kv::kAltLayerLetters.begin(), kv::kAltLayerLetters.end()),
             kv::lettersInLayer(kv::Layer::Alt));
    // The Shift label lights the upper twins 99, 100, 101 and 111 as Shift letters too.
    QCOMPARE(sortedSet(kv::kShiftLayerLetters.begin(), kv::kShiftLayerLetters.end()),
             kv::lettersInLayer(kv::Layer::Shift));
    for (int n : {99, 100, 101, 111})
        QVERIFY(std::find(kv::kShiftLayerLetters.begin(), kv::kShiftLayerLetters.end(), n) !=
                kv::kShiftLayerLetters.end());
    // The glyph sizes of the hover agree with the window's sheet.
    for (int n = 1; n <= 122; ++n) {
        const kv::GlyphSize want = kGlyphs15.contains(n)   ? kv::GlyphSize::Small15
                                   : kGlyphs16.contains(n) ? kv::GlyphSize::Medium16
                                                           : kv::GlyphSize::Regular;
        QCOMPARE(qMakePair(n, int(kv::glyphSize(n))), qMakePair(n, int(want)));
    }
}

// --- Alphabet Bar cells ---

void TestHover::cellHover_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("big");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("twinFound");
    for (int n = 1; n <= 122; ++n) {
        const bool twin = kv::letter(n).twin != 0;
        QTest::addRow("%d normal", n) << n << false << false << false;
        QTest::addRow("%d big", n) << n << true << false << false;
        QTest::addRow("%d found", n) << n << false << true << twin;
        QTest::addRow("%d found big", n) << n << true << true << twin;
        if (twin) {
            QTest::addRow("%d found, twin not", n) << n << false << true << false;
            QTest::addRow("%d twin found", n) << n << true << false << true;
        }
    }
}

void TestHover::cellHover()
{
    QFETCH(int, n);
    QFETCH(bool, big);
    QFETCH(bool, found);
    QFETCH(bool, twinFound);
    korvelin &w = W();
    const kv::Letter &l = kv::letter(n);
    w.isKeyPressed[size_t(n)] = found;
    if (l.twin)
        w.isKeyPressed[size_t(l.twin)] = twinFound;
    w.restoreLetter(n);
    if (big)
        w.bigFont();
    w.num = 0;
    const HoverFonts &f = fonts(big);
    const auto cellSheet = [](int m, bool isFound, const QString &font) {
        if (!isFound)
            return kRed + font;
        return m == 122 ? kRedFoundBare : kRedFound + font;
    };

    const auto before = snapshot();
    send(cell(n), QEvent::Enter);
    Sheets want{{cell(n), cellSheet(n, found, (n == 7 || n == 111) ? f.special : f.cell)},
                {legend(l.key), kRedOnly},
                {background(l.key), kKeyBlack},
                {glyph(kv::glyphOwner(n)), kRed + glyphFont(f, n)}};
    if (l.twin)
        want.insert(cell(l.twin), cellSheet(l.twin, twinFound, f.cell));
    expectChanges(before, want);
    QCOMPARE(w.num, n - 1);

    RestoreLog log;
    send(cell(n), QEvent::Leave);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    QStringList restores{QString::number(n)};
    if (l.twin)
        restores << QString::number(l.twin);
    QCOMPARE(log.restores(), restores);
}

// --- Key tiles ---

void TestHover::keyHover_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("big");
    for (int p = 1; p <= 47; ++p) {
        QTest::addRow("key %d", p) << p << false << false;
        QTest::addRow("key %d found", p) << p << true << false;
        QTest::addRow("key %d big", p) << p << false << true;
    }
}

void TestHover::keyHover()
{
    QFETCH(int, p);
    QFETCH(bool, found);
    QFETCH(bool, big);
    korvelin &w = W();
    const QVector<int> letters = kv::lettersOnKey(p);
    const QVector<int> shiftAlt = kv::shiftAltOnKey(p);
    for (int n : letters) {
        w.isKeyPressed[size_t(n)] = found;
        w.restoreLetter(n);
    }
    if (big)
        w.bigFont();
    w.num = 76;

    const auto before = snapshot();
    send(QStringLiteral("shield%1").arg(p), QEvent::Enter);
    // Whatever the hover size, the key hover changes colours only.
    Sheets want{{legend(p), kRedOnly}, {background(p), kKeyBlack}};
    for (int n : letters) {
        want.insert(cell(n), found ? kRedFoundBare : kRed);
        want.insert(glyph(kv::glyphOwner(n)), kRedOnly);
    }
    for (int k : shiftAlt) {
        want.insert(asCell(k), kRed);
        want.insert(asGlyph(k), kRedOnly);
        if (k == 9)
            want.insert("labelAS9_3", kRed);
    }
    expectChanges(before, want);
    if (p == 39)
        QCOMPARE(want.size(), 13);
    if (p == 27) // four cells, two glyphs
        QCOMPARE(QStringList(want.keys()), (QStringList{"bg27", "label13", "label13_2", "label27_3",
                                                        "label28", "label28_2", "label86", "label99"}));
    QCOMPARE(w.num, 76); // only a cell hover names a letter

    RestoreLog log;
    send(QStringLiteral("shield%1").arg(p), QEvent::Leave);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    QCOMPARE(log.restores().size(), letters.size() + shiftAlt.size());
}

void TestHover::keyLeaveRestoreOrder_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<QStringList>("restores");
    QTest::newRow("equals") << 39 << QStringList{"AS9", "122", "111", "98", "21", "7"};
    QTest::newRow("grave") << 27 << QStringList{"99", "86", "13", "28"};
    QTest::newRow("1") << 28 << QStringList{"112", "100", "87", "8"};
    QTest::newRow("F") << 6 << QStringList{"AS1", "22", "3", "17"};
    QTest::newRow("A") << 1 << QStringList{"14", "29"};
    QTest::newRow("M") << 13 << QStringList{"60", "62"};
}

void TestHover::keyLeaveRestoreOrder()
{
    QFETCH(int, p);
    QFETCH(QStringList, restores);
    send(QStringLiteral("shield%1").arg(p), QEvent::Enter);
    RestoreLog log;
    send(QStringLiteral("shield%1").arg(p), QEvent::Leave);
    QCOMPARE(log.restores(), restores);
}

// --- Layer labels ---

void TestHover::layerHover_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("found");
    for (const char *label : {"alt", "labelShift_left", "labelShift_right", "Shift_Alt_Sign"}) {
        QTest::addRow("%s", label) << QString(label) << false;
        QTest::addRow("%s, all found", label) << QString(label) << true;
    }
}

void TestHover::layerHover()
{
    QFETCH(QString, label);
    QFETCH(bool, found);
    korvelin &w = W();
    if (found) {
        for (int n = 1; n <= 122; ++n) {
            w.isKeyPressed[size_t(n)] = true;
            w.restoreLetter(n);
        }
    }
    QStringList cells;
    QStringList glyphs;
    QStringList restores;
    if (label == "Shift_Alt_Sign") {
        for (int k = 1; k <= 9; ++k) {
            cells << asCell(k);
            glyphs << asGlyph(k);
            restores << QStringLiteral("AS%1").arg(k);
        }
        cells << "labelAS9_3";
    } else {
        const auto layer = label == "alt" ? kv::Layer::Alt : kv::Layer::Shift;
        for (int n : kv::lettersInLayer(layer)) {
            cells << cell(n);
            // An upper twin's own glyph label is lit too, unseen outside the window.
            glyphs << glyph(n);
            restores << QString::number(n);
        }
    }
    QCOMPARE(cells.size(), label == "alt" ? 22 : label == "Shift_Alt_Sign" ? 10 : 51);

    const auto before = snapshot();
    send(label, QEvent::Enter);
    Sheets want;
    for (const QString &name : cells + glyphs)
        want.insert(name, kRedOnly); // found letters too: plain red in their resting size
    expectChanges(before, want);

    RestoreLog log;
    send(label, QEvent::Leave);
    QStringList parked; // the upper twins' own glyph labels, which no restore paints
    if (label.startsWith("labelShift"))
        parked = QStringList{"label100_2", "label101_2", "label111_2", "label99_2"};
    QCOMPARE(kvtest::changedSheets(before, snapshot()), parked);
    for (const QString &name : parked) {
        QWidget *parkedGlyph = named(name);
        const QRect where(parkedGlyph->mapTo(W().centralWidget(), QPoint()), parkedGlyph->size());
        QVERIFY(!W().centralWidget()->rect().intersects(where));
    }
    QStringList got = log.restores();
    got.sort();
    restores.sort();
    QCOMPARE(got, restores);
    if (found && label == "alt")
        QCOMPARE(F().label22->styleSheet(), kRestFoundCell);
}

void TestHover::layerHoverOverTheGoldenTarget()
{
    korvelin &w = W();
    F().goldenHighlight->setChecked(true);
    F().leMatch->setText(w.sl.value(6)); // letter 7 (and its twin 111), a Shift letter on key 39
    w.goldHighOn();
    QCOMPARE(F().label7->styleSheet(), kGoldCell);
    send("labelShift_right", QEvent::Enter);
    for (const QString &name : {"label7", "label111", "label7_2"})
        QCOMPARE(named(name)->styleSheet(), kRedOnly);
    send("labelShift_right", QEvent::Leave);
    QCOMPARE(F().label7->styleSheet(), kGoldCell);
    QCOMPARE(F().label111->styleSheet(), kGoldCell);
    QCOMPARE(F().label7_2->styleSheet(), kGoldText);
    QCOMPARE(F().label39_3->styleSheet(), kGoldText);
    QCOMPARE(F().bg39->styleSheet(), QString("background-color: orange;"));
    QCOMPARE(F().label1->styleSheet(), kRestCell);
}

// --- Shift+Alt cells ---

void TestHover::shiftAltCellHover_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<bool>("big");
    for (int k = 1; k <= 9; ++k)
        for (bool big : {false, true})
            QTest::addRow("AS%d%s", k, big ? " big" : "") << k << asCell(k) << big;
    QTest::newRow("AS9 second cell") << 9 << QString("labelAS9_3") << false;
    QTest::newRow("AS9 second cell big") << 9 << QString("labelAS9_3") << true;
}

void TestHover::shiftAltCellHover()
{
    QFETCH(int, k);
    QFETCH(QString, watched);
    QFETCH(bool, big);
    korvelin &w = W();
    if (big)
        w.bigFont();
    const HoverFonts &f = fonts(big);
    const int p = kv::kShiftAltLetters[size_t(k - 1)].key;

    const auto before = snapshot();
    send(watched, QEvent::Enter);
    Sheets want{{asCell(k), kRed + (k == 9 ? f.special : f.cell)},
                {asGlyph(k), kRed + f.shiftAltGlyph},
                {legend(p), kRedOnly},
                {background(p), kKeyBlack}};
    if (k == 9)
        want.insert("labelAS9_3", kRed + f.special);
    expectChanges(before, want);

    RestoreLog log;
    send(watched, QEvent::Leave);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    QCOMPARE(log.restores(), QStringList{QStringLiteral("AS%1").arg(k)});
}

// --- Option samples ---

void TestHover::sampleLightsItsCaption_data()
{
    QTest::addColumn<QString>("sample");
    QTest::addColumn<QString>("caption");
    QTest::newRow("None") << "rcNone"
                          << "none";
    QTest::newRow("Korvelin") << "rcRussian"
                              << "russian2";
    QTest::newRow("English") << "rcEnglish"
                             << "english";
    QTest::newRow("Both") << "rcBoth"
                          << "both";
    QTest::newRow("Normal") << "rcFontNormal"
                            << "normal";
    QTest::newRow("Big") << "rcFontBig"
                         << "big";
}

void TestHover::sampleLightsItsCaption()
{
    QFETCH(QString, sample);
    QFETCH(QString, caption);
    const auto ticks = [] {
        QStringList shown;
        for (const char *t :
             {"checkNone", "checkRussian", "checkEnglish", "checkBoth", "checkNormal", "checkBig"})
            if (!named(t)->isHidden())
                shown << t;
        return shown;
    };
    const QStringList ticksBefore = ticks();
    named(caption)->setStyleSheet(QString());
    auto before = snapshot();
    send(sample, QEvent::Enter);
    expectChanges(before, {{caption, " color:blue; font: 9pt 'MS Shell Dlg 2' ; "}});
    before = snapshot();
    send(sample, QEvent::Leave);
    expectChanges(before, {{caption, " color:black; font: 9pt 'MS Shell Dlg 2' ; "}});
    QCOMPARE(ticks(), ticksBefore);
    // Resting on the caption itself lights nothing.
    before = snapshot();
    send(caption, QEvent::Enter);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
}

// --- What the filter leaves alone ---

void TestHover::watchedWidgetsWithoutABlockChangeNothing()
{
    QStringList idle{"shift",
                     "strict",
                     "soft",
                     "pbQuit",
                     "swapBox",
                     "tnGlassSwirl",
                     "bgBlack",
                     "bgWhite",
                     "bgRed",
                     "bgBlue",
                     "bgGreen",
                     "kpColorReciever",
                     "keyNormalCustomReciever",
                     "bgCustomReciever",
                     "kpBGreciever",
                     "engReciever",
                     "korvelinReciever",
                     "kboardReciever",
                     "mainReciever"};
    for (const char *family : {"kpColor", "keyNormalColor", "kpBGcolor", "engKeyColor", "korvelinKeyColor",
                               "kboardColor", "mainColor"})
        for (int i = 1; i <= 5; ++i)
            idle << QStringLiteral("%1%2").arg(QLatin1String(family)).arg(i);
    QCOMPARE(idle.size(), 54);
    W().num = 5;
    const auto before = snapshot();
    for (const QString &name : idle) {
        QWidget *widget = W().findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        for (QEvent::Type type : {QEvent::Enter, QEvent::Leave}) {
            QEvent e(type);
            QCoreApplication::sendEvent(widget, &e);
        }
    }
    // Events other than Enter and Leave on the widgets that have a block.
    for (const QString &name :
         {"label1", "label7", "shield39", "alt", "labelShift_left", "Shift_Alt_Sign", "labelAS9_3", "rcBoth"})
        for (QEvent::Type type : {QEvent::HoverEnter, QEvent::HoverLeave, QEvent::MouseMove,
                                  QEvent::DragEnter, QEvent::DragLeave, QEvent::User}) {
            QEvent e(type);
            QCoreApplication::sendEvent(named(name), &e);
        }
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    QCOMPARE(W().num, 5);
}

void TestHover::everyEventReachesItsWidget()
{
    QObject &filter = W();
    for (const QString &name : {"label1", "label111", "shield39", "shield27", "alt", "labelShift_right",
                                "Shift_Alt_Sign", "labelAS9", "rcFontBig", "pbQuit", "kpColor1"})
        for (QEvent::Type type : {QEvent::Enter, QEvent::Leave, QEvent::MouseButtonPress, QEvent::Paint}) {
            QEvent e(type);
            QVERIFY2(!filter.eventFilter(W().findChild<QWidget *>(name), &e), qPrintable(name));
        }
}

void TestHover::goldenTargetUnderTheMouse()
{
    korvelin &w = W();
    F().goldenHighlight->setChecked(true);
    F().leMatch->setText(w.sl.value(0)); // letter 1 on key D (4)
    w.goldHighOn();
    send("label1", QEvent::Enter);
    QCOMPARE(F().label1->styleSheet(), kRed + kNormal.cell);
    QCOMPARE(F().label1_2->styleSheet(), kRed + kNormal.glyph17);
    QCOMPARE(F().label4_3->styleSheet(), kRedOnly);
    QCOMPARE(F().bg4->styleSheet(), kKeyBlack);
    send("label1", QEvent::Leave);
    QCOMPARE(F().label1->styleSheet(), kGoldCell);
    QCOMPARE(F().label1_2->styleSheet(), kGoldText);
    QCOMPARE(F().label4_3->styleSheet(), kGoldText);
    QCOMPARE(F().bg4->styleSheet(), QString("background-color: orange;"));

    // The key tile of the target, likewise.
    send("shield4", QEvent::Enter);
    QCOMPARE(F().label1->styleSheet(), kRed);
    send("shield4", QEvent::Leave);
    QCOMPARE(F().label1->styleSheet(), kGoldCell);
    QCOMPARE(F().label68->styleSheet(), kRestCell);
}

// A cell hover leaves its letter index in num. The judging and the next target must
// not depend on it: the same game played with and without hovering in between ends
// in the same state.
void TestHover::hoverDuringAGameLeavesTheJudgingAlone_data()
{
    QTest::addColumn<int>("dir");
    QTest::newRow("forward") << int(gametest::Dir::Forward);
    QTest::newRow("reverse") << int(gametest::Dir::Reverse);
    QTest::newRow("random") << int(gametest::Dir::Random);
}

void TestHover::hoverDuringAGameLeavesTheJudgingAlone()
{
    QFETCH(int, dir);
    korvelin &w = W();
    struct Outcome {
        int correct, incorrect, i, iRev, iRan;
        QString target;
        QStringList found;
        bool operator==(const Outcome &o) const
        {
            return correct == o.correct && incorrect == o.incorrect && i == o.i && iRev == o.iRev &&
                   iRan == o.iRan && target == o.target && found == o.found;
        }
    };
    const auto play = [&](bool hover) {
        restBoard();
        QList<int> draws{5, 12, 20, 3, 28, 9};
        gametest::ScopedRandomSource source([&draws] { return draws.isEmpty() ? 0 : draws.takeFirst(); });
        gametest::chooseGame(gametest::Dir(dir), gametest::Grp::Vowels);
        gametest::pressStart();
        const auto hoverCell = [&](int n) {
            if (!hover)
                return;
            send(cell(n), QEvent::Enter);
            send(cell(n), QEvent::Leave);
            QCOMPARE(w.num, n - 1);
        };
        const auto target = [&] { return int(w.sl.indexOf(F().leMatch->text())) + 1; };
        for (int round = 0; round < 3; ++round) {
            const int t = target();
            gametest::typeLetter(t); // right
            hoverCell(t == 50 ? 51 : 50);
            gametest::pressSpace();
            S().advance(400);
            gametest::typeLetter(target() == 31 ? 32 : 31); // wrong
            hoverCell(target());                            // the target's own cell
            gametest::pressSpace();
            S().advance(400);
        }
        QStringList found;
        for (int n = 1; n <= 122; ++n)
            if (w.isKeyPressed[size_t(n)])
                found << QString::number(n);
        const Outcome o{w.correctForward, w.incorrectForward,  w.i,  w.iRev,
                        w.iRan,           F().leMatch->text(), found};
        gametest::pressStop();
        S().clear();
        return o;
    };
    const Outcome plain = play(false);
    const Outcome hovered = play(true);
    QCOMPARE(plain.correct, 3);
    QCOMPARE(plain.incorrect, 3);
    QCOMPARE(hovered.correct, plain.correct);
    QCOMPARE(hovered.incorrect, plain.incorrect);
    QCOMPARE(hovered.target, plain.target);
    QCOMPARE(hovered.found, plain.found);
    QVERIFY(hovered == plain);
}

// --- Through the shown window ---

void TestHover::keyPressOverTheHoveredLetter()
{
    moveTo(windowPos("label1"));
    QCOMPARE(F().label1->styleSheet(), kRed + kNormal.cell);
    gametest::typeLetter(1);
    QCOMPARE(F().label1->styleSheet(), QString("color: black; color: gold;"));
    S().advance(300);
    // The pointer still rests on the cell; the restore leaves the normal colours.
    QCOMPARE(F().label1->styleSheet(), kRestCell);
    QCOMPARE(F().label1_2->styleSheet(), kRestGlyph);
    QCOMPARE(F().label4_3->styleSheet(), QString());
    QCOMPARE(F().bg4->styleSheet(), kRestBg);
    moveTo(nowhere());
    QCOMPARE(F().label1->styleSheet(), kRestCell);
}

void TestHover::stackingDecidesWhatTheMouseReaches()
{
    korvelin &w = W();
    const QString altLetter = cell(22);

    // Mode Both: the Alt label and the Shift+Alt sign take the mouse.
    moveTo(windowPos("alt"));
    QCOMPARE(named(altLetter)->styleSheet(), kRedOnly);
    moveTo(windowPos("Shift_Alt_Sign"));
    QCOMPARE(named(altLetter)->styleSheet(), kRestCell);
    QCOMPARE(F().labelAS1->styleSheet(), kRedOnly);
    moveTo(nowhere());
    QCOMPARE(F().labelAS1->styleSheet(), w.keyColorNormalKorvelin);

    // Mode None: phantom labels cover the layer labels, the shields lie above them.
    w.displayNone();
    for (const char *label : {"alt", "labelShift_left", "labelShift_right", "Shift_Alt_Sign"}) {
        const QPoint pos = named(label)->mapTo(w.centralWidget(), named(label)->rect().center());
        QVERIFY(centralChildAt(pos)->objectName().startsWith("displayNone1"));
        const auto before = snapshot();
        moveTo(windowPos(label));
        QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
        moveTo(nowhere());
    }
    moveTo(windowPos("shield39"));
    QCOMPARE(F().label7->styleSheet(), kRed);
    QCOMPARE(F().label111->styleSheet(), kRed);
    QCOMPARE(F().label122->styleSheet(), kRed);
    QCOMPARE(F().labelAS9_3->styleSheet(), kRed);
    // From key to key: the first is restored, the second lit.
    moveTo(windowPos("shield40"));
    QCOMPARE(F().label7->styleSheet(), kRestCell);
    QCOMPARE(F().label43->styleSheet(), kRed);
    moveTo(nowhere());
    QCOMPARE(F().label43->styleSheet(), kRestCell);
    w.displayBoth();
}

KV_TEST_MAIN(TestHover)
#include "test_hover.moc"
