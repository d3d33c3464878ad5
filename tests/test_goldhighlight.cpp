// The golden highlight: painting and removal for every letter, the bulk reset, the
// switch with its message and button states, and the gold key-press feedback.
#include "core/letters.h"
#include "game_fixture.h"
#include "goldtables.h"
#include "korvelin/sheets.h"
#include "scenes.h"
#include "testsupport.h"

#include <QMap>
#include <QScopeGuard>

using namespace goldref;
using gametest::F;
using gametest::W;

namespace
{

// These strings are compared as raw text and not as parsed style rules, so every blank counts. A
// cell's sheet is the background string followed by the text string: kGoldBg and kLit together
// give kLitCell, kNormalBg and kNormalGlyph give kNormalCell, and kGoldBg and kPressBlack give
// kPressCell. The normal legend is the empty string, so a restored legend carries no sheet of its
// own.
const QString kLit = QStringLiteral(" color:green;");
const QString kLitCell = QStringLiteral("background-color: orange; color:green;");
const QString kGoldBg = QStringLiteral("background-color: orange;");
const QString kNormalGlyph = QStringLiteral(" color: white; ");
const QString kNormalLegend = QString();
const QString kNormalBg = QStringLiteral(" background-color: black;");
const QString kNormalCell = QStringLiteral(" background-color: black; color: white; ");
const QString kPressBlack = QStringLiteral(" color: black;");
const QString kPressCell = QStringLiteral("background-color: orange; color: black;");

using Sheets = QMap<QString, QString>;

// Every letter widget back to an empty own sheet, every key picture shown, the
// highlight off and no target.
void resetBoard()
{
    korvelin &w = W();
    for (QLabel *l : kvtest::Access::lists(w).qlab + kvtest::Access::lists(w).qlab_2 +
                         kvtest::Access::lists(w).qlab_3 + kvtest::Access::lists(w).qlab_bg)
        kv::setSheet(l, QString());
    for (QLabel *l : kvtest::Access::lists(w).img)
        l->show();
    F().goldenHighlight->setChecked(false);
    F().leMatch->clear();
    // Comes last so that it also drops anything the lines above may have queued. Tests that count
    // pending shots rely on starting from none.
    kv::Scheduler::instance().clear();
}

// The mouse passes over letter n's cell, which names the letter.
void hoverCell(int n)
{
    // Letters count from 1 here while num counts from 0, so passing over cell 7 must leave num at
    // 6. A failed QCOMPARE inside a helper returns only from the helper; the test is marked as
    // failed but its body goes on.
    kvtest::passOverCell(n);
    QCOMPARE(kvtest::Access::input(W()).num, n - 1);
}

// Asserts that exactly the widgets of `expected` changed their sheet, to exactly those sheets.
void expectChanges(const QHash<QString, QString> &before, const Sheets &expected)
{
    // Comparing the whole list of changed names catches a widget painted by mistake as well as one
    // left out. QMap yields its keys in sorted order, so changedSheets has to list the names in
    // the same order. An entry whose sheet was already at the expected value does not count as a
    // change and must not be in the expected map.
    const auto after = kvtest::sheetSnapshot(&W());
    QCOMPARE(kvtest::changedSheets(before, after), QStringList(expected.keys()));
    // The name is paired with the sheet so that a failure message tells which widget was wrong.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(qMakePair(it.key(), after.value(it.key())), qMakePair(it.key(), it.value()));
}

// Takes the first map by value and adds to that copy, so shared parts such as the key 4 entries
// can be reused in several rows. Where both maps hold a name, the second one wins.
Sheets merged(Sheets a, const Sheets &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// A lit target changes four widgets, or five when the letter has a twin, because both cells of a
// pair light up together. Letters 7 and 111 thus give the same five: label7_2, label39_3, bg39,
// label7 and label111.
Sheets litSheets(int n)
{
    const int p = keyOf(n);
    Sheets s{{glyph(n), kLit}, {legend(p), kLit}, {background(p), kGoldBg}, {cell(n), kLitCell}};
    if (twinOf(n))
        s.insert(cell(twinOf(n)), kLitCell);
    return s;
}

// Covers the same widgets as litSheets, so a removal is expected to touch exactly what the
// painting touched. The empty legend entry counts as a change only when the snapshot before it was
// taken on a lit board.
Sheets normalSheets(int n)
{
    const int p = keyOf(n);
    Sheets s{{glyph(n), kNormalGlyph},
             {legend(p), kNormalLegend},
             {background(p), kNormalBg},
             {cell(n), kNormalCell}};
    if (twinOf(n))
        s.insert(cell(twinOf(n)), kNormalCell);
    return s;
}

// Puts a button's whole state into one string, so that a single comparison covers it and a failure
// shows all parts at once. The booleans print as 0 or 1, and the format must stay identical to the
// one in state().
QString buttonState(QAbstractButton *b)
{
    return QStringLiteral("%1 checked=%2 enabled=%3 sheet=[%4]")
        .arg(b->objectName())
        .arg(b->isChecked())
        .arg(b->isEnabled())
        .arg(b->styleSheet());
}

QString state(const QString &name, bool checked, bool enabled, const QString &sheet)
{
    return QStringLiteral("%1 checked=%2 enabled=%3 sheet=[%4]")
        .arg(name)
        .arg(checked)
        .arg(enabled)
        .arg(sheet);
}

} // namespace

// Compares style sheets before and after each action with tables kept apart from the program's
// own, so that missing and surplus changes both show. Painting and removal work on the letter
// named in leMatch; the key feedback also depends on num, the index of the last letter seen. Timed
// effects run on the scheduler's clock, which the tests move forward themselves. Qt Test runs the
// slots in declaration order and calls init() before each one, and before each data row.
class TestGoldHighlight : public QObject
{
    Q_OBJECT
private slots:
    void buttonStatesThroughAGame(); // first: it also checks the state after construction
    void init();
    void referenceTableIsComplete();
    void paintThenRemoveEveryLetter_data();
    void paintThenRemoveEveryLetter();
    void targetsThatAreNoLetterPaintNothing_data();
    void targetsThatAreNoLetterPaintNothing();
    void paintingTwiceEqualsOnce();
    void removalUsesTheCurrentNormalColours();
    void removalShowsThePictureWhateverTheDecoration();
    void bulkResetRepaintsEveryLetterWidget();
    void switchOnAndOff_data();
    void switchOnAndOff();
    void jalebiMessageClearsAfter5000ms();
    void feedbackCases_data();
    void feedbackCases();
    void feedbackLightsTheTileExactlyForItsTileSet();
    void feedbackOnTheTargetLightsItsCells();
    void everyTypeableLetterThroughRealKeys();
};

void TestGoldHighlight::init()
{
    // Runs before the very first test too. That test can still see the state left by construction,
    // because the reset changes no sheet of goldenHighlight or hint.
    resetBoard();
}

void TestGoldHighlight::buttonStatesThroughAGame()
{
    korvelin &w = W();
    auto *gh = F().goldenHighlight;
    auto *hint = F().hint;
    const QString on2 = QStringLiteral("background-color: orange;  color: black;");

    // After construction.
    QCOMPARE(buttonState(gh), state("goldenHighlight", false, false, on2));
    // Only the first three fields are compared, which leaves the hint's sheet open at this moment.
    // Cutting at blanks works because none of those fields contains one.
    QCOMPARE(buttonState(hint).section(' ', 0, 2), QStringLiteral("hint checked=0 enabled=0"));
    QVERIFY(F().rbGoldenHighlight2->isChecked());
    QVERIFY(!F().rbGoldenHighlight->isChecked());
    QVERIFY(!F().rbGoldenHighlightFillOn->isChecked());
    QVERIFY(!F().rbGoldenHighlightFillOff->isChecked());

    struct Step {
        const char *moment;
        std::function<void()> act;
        QString gold, hint;
    };
    // Each step starts from the state the previous one left, so the order is part of the test. The
    // two buttons lock each other: switching the highlight on disables the hint, and pressing the
    // hint disables the highlight until 2200 ms have passed on the scheduler's clock. The lambdas
    // refer to local variables and must not outlive this function.
    const QList<Step> steps{
        {"game start",
         [&] {
             w.matchGameEnable();
             w.matchGameChooser();
         },
         state("goldenHighlight", false, true, "background-color: orange; color: black;"),
         state("hint", false, true, " color: gold;  ")},
        {"switched on", [&] { gh->click(); }, state("goldenHighlight", true, true, on2),
         state("hint", false, false, " color: #6e6e6e; ")},
        {"switched off", [&] { gh->click(); }, state("goldenHighlight", false, true, on2),
         state("hint", false, true, " color: gold; ")},
        {"hint pressed", [&] { hint->click(); },
         state("goldenHighlight", false, false, "background-color: orange; color: #6e6e6e; "),
         state("hint", true, true, " color: gold; ")},
        {"re-armed 2200 ms later", [&] { kv::Scheduler::instance().advance(2200); },
         state("goldenHighlight", false, true, "background-color: orange; color: black;"),
         state("hint", false, true, " color: gold; ")},
        {"switched on again", [&] { gh->click(); }, state("goldenHighlight", true, true, on2),
         state("hint", false, false, " color: #6e6e6e; ")},
        {"stop", [&] { w.matchGameDisable(); },
         state("goldenHighlight", false, false, "background-color: orange; color: #6e6e6e"),
         state("hint", false, false, " color: #6e6e6e")},
    };
    for (const Step &s : steps) {
        s.act();
        // The moment's name is part of both pairs, since otherwise a failure in this loop would
        // not tell which step it belongs to.
        QCOMPARE(qMakePair(QString(s.moment), buttonState(gh)), qMakePair(QString(s.moment), s.gold));
        QCOMPARE(qMakePair(QString(s.moment), buttonState(hint)), qMakePair(QString(s.moment), s.hint));
    }
    // Stop unchecked the button by code: the last target keeps its gold.
    const QString target = F().leMatch->text();
    // The game chose the target, so its number has to be looked up from the text. The check for at
    // least 1 must come before the lookup below, which uses n - 1 as an index.
    const int n = gametest::letterNumberOf(target);
    QVERIFY(n >= 1);
    QCOMPARE(kvtest::Access::lists(w).qlab.at(n - 1)->styleSheet(), kLitCell);
    kv::Scheduler::instance().runAll();
}

void TestGoldHighlight::referenceTableIsComplete()
{
    // The program's letter table and the reference agree on every key tile and twin.
    for (int n = 1; n <= 122; ++n) {
        // The range matters beyond this test: others use keyOf(n) - 1 as an index into lists with
        // one entry per key tile, 0 to 46.
        QVERIFY(keyOf(n) >= 1 && keyOf(n) <= 47);
        QCOMPARE(qMakePair(n, kv::letter(n).key), qMakePair(n, keyOf(n)));
        QCOMPARE(qMakePair(n, kv::letter(n).twin), qMakePair(n, twinOf(n)));
        QCOMPARE(qMakePair(n, kv::glyphOwner(n)), qMakePair(n, glyphOf(n)));
    }
    QCOMPARE(kvtest::Access::lists(W()).sl.size(), 122);
}

void TestGoldHighlight::paintThenRemoveEveryLetter_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= 122; ++n)
        QTest::addRow("letter %d", n) << n;
}

void TestGoldHighlight::paintThenRemoveEveryLetter()
{
    QFETCH(int, n);
    korvelin &w = W();
    const int p = keyOf(n);
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(n - 1));

    // The board has just been reset, so the letter widgets start with empty sheets and all four or
    // five lit ones show up as changes.
    auto before = kvtest::sheetSnapshot(&w);
    w.goldHighOn();
    expectChanges(before, litSheets(n));
    QVERIFY(kvtest::Access::lists(w).img.at(p - 1)->isHidden());
    // Checks all 47 pictures, because hiding a neighbour's picture would not show in the style
    // sheets.
    for (int q = 1; q <= 47; ++q)
        QCOMPARE(qMakePair(q, kvtest::Access::lists(w).img.at(q - 1)->isHidden()), qMakePair(q, q == p));

    // Puts the mirror radios into the on position by hand, so that the two checks at the end prove
    // that goldHighOff moved them back.
    F().rbGoldenHighlight->setChecked(true);
    // A second snapshot is needed because the removal is measured against the lit board. Measured
    // from the empty one, the legend would seem unchanged, since it goes back to an empty sheet.
    before = kvtest::sheetSnapshot(&w);
    w.goldHighOff();
    expectChanges(before, normalSheets(n));
    for (int q = 1; q <= 47; ++q)
        QVERIFY(!kvtest::Access::lists(w).img.at(q - 1)->isHidden());
    QVERIFY(F().rbGoldenHighlight2->isChecked());
    QVERIFY(!F().rbGoldenHighlight->isChecked());
}

void TestGoldHighlight::targetsThatAreNoLetterPaintNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("empty") << QString();
    QTest::newRow("latin") << QStringLiteral("x");
    // The next rows take letter 74's text apart. Its entry has a blank on both sides, and a target
    // lacking either blank must not match.
    QTest::newRow("74 without blanks") << QStringLiteral("\u095F");
    QTest::newRow("74 blank before only") << QStringLiteral(" \u095F");
    QTest::newRow("74 blank after only") << QStringLiteral("\u095F ");
    // U+092F with U+093C is canonically equivalent to U+095F, but QString compares code units, so
    // this spelling must count as a different text.
    QTest::newRow("74 split by its nukta") << QStringLiteral(" \u092F\u093C ");
    QTest::newRow("two letters") << QStringLiteral("\u0905\u0906");
    QTest::newRow("Shift+Alt letter") << QStringLiteral("\u0950");
}

void TestGoldHighlight::targetsThatAreNoLetterPaintNothing()
{
    QFETCH(QString, target);
    korvelin &w = W();
    F().leMatch->setText(target);
    const auto before = kvtest::sheetSnapshot(&w);
    w.goldHighOn();
    // An empty map stands for no change at all, so this fails if even one sheet was touched.
    expectChanges(before, {});
    for (QLabel *pic : kvtest::Access::lists(w).img)
        QVERIFY(!pic->isHidden());

    // The removal still moves the mirror radios.
    F().rbGoldenHighlight->setChecked(true);
    w.goldHighOff();
    expectChanges(before, {});
    QVERIFY(F().rbGoldenHighlight2->isChecked());
}

void TestGoldHighlight::paintingTwiceEqualsOnce()
{
    korvelin &w = W();
    // Index 110 is letter 111, yet the expected sheets further down are those of letter 7: either
    // twin as the target must light the same widgets.
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(110)); // ऋ, a twin
    const auto before = kvtest::sheetSnapshot(&w);
    w.goldHighOn();
    const auto once = kvtest::sheetSnapshot(&w);
    w.goldHighOn();
    QCOMPARE(kvtest::sheetSnapshot(&w), once);
    expectChanges(before, litSheets(7));
    QVERIFY(F().label111_2->styleSheet().isEmpty()); // the parked own glyph is never lit
}

void TestGoldHighlight::removalUsesTheCurrentNormalColours()
{
    korvelin &w = W();
    const kv::Appearance &look = kvtest::Access::look(w);
    // Keeps the present colours before the next call replaces them. The look reference follows the
    // live settings and would show the new values by the time they are to be put back.
    const kvtest::Scene::Colours start{look.keyColorNormalKorvelin, look.keyColorNormalEnglish,
                                       look.bgColorNormal, look.kpColor, look.kpBackgroundColor};
    kvtest::Scene::paintedWith(w, {QStringLiteral("color: red;"), QStringLiteral("color: red;"),
                                   QStringLiteral("background-color: white;"), start.press,
                                   start.pressBackground});
    // The guard restores the colours however the function is left, including an early return.
    // Without it, later tests would compare against the red and white set here.
    const auto restore = qScopeGuard([&] { kvtest::Scene::paintedWith(w, start); });
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(20)); // ृ, twin 21/98
    w.goldHighOn();
    const auto before = kvtest::sheetSnapshot(&w);
    w.goldHighOff();
    // The removal has to use the colours valid now, not those from construction. A cell gets the
    // background and text strings joined as they are, without a blank between them, and both
    // twins, 21 and 98, are restored.
    expectChanges(before, {{"label21_2", "color: red;"},
                           {"label39_3", "color: red;"},
                           {"bg39", "background-color: white;"},
                           {"label21", "background-color: white;color: red;"},
                           {"label98", "background-color: white;color: red;"}});
}

void TestGoldHighlight::removalShowsThePictureWhateverTheDecoration()
{
    korvelin &w = W();
    // Hiding all pictures without painting first shows that the removal does not depend on an
    // earlier goldHighOn. Index 86 is letter 87 on key 28, so that picture alone must come back.
    for (QLabel *pic : kvtest::Access::lists(w).img)
        pic->hide();
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(86)); // the digit one: key 28
    w.goldHighOff();
    for (int q = 1; q <= 47; ++q)
        QCOMPARE(qMakePair(q, kvtest::Access::lists(w).img.at(q - 1)->isHidden()), qMakePair(q, q != 28));
}

void TestGoldHighlight::bulkResetRepaintsEveryLetterWidget()
{
    korvelin &w = W();
    // Prepares one case for each promise of the bulk reset: a lit letter, a cell with an unrelated
    // grey sheet, and marks on the background entries from index 47 on, which belong to no key
    // tile and must survive.
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(0));
    w.goldHighOn();
    kvtest::Access::lists(w).qlab.at(40)->setStyleSheet("background-color:  rgb(115, 115, 115) ");
    for (int j = 47; j < kvtest::Access::lists(w).qlab_bg.size(); ++j)
        kvtest::Access::lists(w).qlab_bg.at(j)->setStyleSheet(QStringLiteral("special %1").arg(j));
    // Unlike goldHighOff, the bulk reset must leave pictures and mirror radios alone. The picture
    // hidden by lighting letter 1 therefore has to stay hidden, and the state is recorded here for
    // comparison.
    QList<bool> hidden;
    for (QLabel *pic : kvtest::Access::lists(w).img)
        hidden << pic->isHidden();
    const bool mirror = F().rbGoldenHighlight->isChecked();

    w.goldHighOff2();

    const auto after = kvtest::sheetSnapshot(&w);
    for (int n = 1; n <= 122; ++n) {
        QCOMPARE(after.value(cell(n)), kNormalCell);
        // The qualified name matters, since goldref also has a glyph function in scope, and that
        // one gives a twin pair its shared glyph. Here the parked glyph of an upper twin has to be
        // covered too.
        QCOMPARE(after.value(kvtest::glyph(n)), kNormalGlyph); // parked upper-twin glyphs too
    }
    for (int p = 1; p <= 47; ++p) {
        QCOMPARE(after.value(legend(p)), kNormalLegend);
        QCOMPARE(after.value(background(p)), kNormalBg);
    }
    for (int k = 1; k <= 9; ++k) {
        // These nine cells get the text colour alone, without the black background that the 122
        // letter cells receive.
        QCOMPARE(after.value(kvtest::asCell(k)), kNormalGlyph);
        QCOMPARE(after.value(kvtest::asGlyph(k)), kNormalGlyph);
    }
    QCOMPARE(after.value("labelAS9_3"), kNormalGlyph);
    for (int j = 47; j < kvtest::Access::lists(w).qlab_bg.size(); ++j)
        QCOMPARE(kvtest::Access::lists(w).qlab_bg.at(j)->styleSheet(), QStringLiteral("special %1").arg(j));
    for (int j = 0; j < kvtest::Access::lists(w).img.size(); ++j)
        QCOMPARE(kvtest::Access::lists(w).img.at(j)->isHidden(), hidden.at(j));
    QCOMPARE(F().rbGoldenHighlight->isChecked(), mirror);
}

void TestGoldHighlight::switchOnAndOff_data()
{
    QTest::addColumn<bool>("random");
    QTest::newRow("forward") << false;
    QTest::newRow("random") << true;
}

void TestGoldHighlight::switchOnAndOff()
{
    // The state of a running game is built by hand, so the test does not depend on which target
    // the chooser picks. With random direction the fill button must stay disabled even while the
    // highlight is on.
    QFETCH(bool, random);
    korvelin &w = W();
    (random ? F().rbRandom_2 : F().rbForward_2)->setChecked(true);
    auto *gh = F().goldenHighlight;
    gh->setEnabled(true);
    gh->setStyleSheet("background-color: orange; color: black;"); // as a game start leaves it
    F().hint->setEnabled(true);
    F().hint->setStyleSheet(" color: gold;  ");
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(1)); // आ on key E (5)
    F().letterOfAlphabet2->setText("Letter-number: 2");
    F().cake2->hide();
    const QString sheet = QStringLiteral("background-color: orange;  color: black;");

    auto before = kvtest::sheetSnapshot(&w);
    gh->click();
    QVERIFY(gh->isChecked());
    QCOMPARE(gh->styleSheet(), sheet);
    QVERIFY(F().rbGoldenHighlight->isChecked());
    QVERIFY(!F().rbGoldenHighlight2->isChecked());
    QCOMPARE(F().pbGoldenHighlight_Fill->isEnabled(), !random);
    QVERIFY(!F().hint->isEnabled());
    QCOMPARE(F().hint->styleSheet(), QStringLiteral(" color: #6e6e6e; "));
    QVERIFY(F().rbGoldenHighlightFillOff->isChecked());
    QVERIFY(!F().rbGoldenHighlightFillOn->isChecked());
    QCOMPARE(F().display2->text(), QStringLiteral("\"Mmmm... \nJalebi.\""));
    QCOMPARE(int(F().display2->alignment()), int(Qt::AlignTop));
    QVERIFY(!F().cake2->isHidden());
    QVERIFY(F().letterOfAlphabet2->text().isEmpty());
    QVERIFY(kvtest::Access::lists(w).img.at(4)->isHidden());
    Sheets on = litSheets(2);
    // The button itself counts as changed because its sheet goes from one blank after the first
    // semicolon to two. It is missing from the second map, since switching off writes the same
    // text again.
    on.insert("goldenHighlight", sheet);
    on.insert("hint", " color: #6e6e6e; ");
    expectChanges(before, on);
    const auto shots = kv::Scheduler::instance().pending();
    // The click queues a single shot, the one that clears the message. The count is checked before
    // first(), which needs a list that is not empty.
    QCOMPARE(shots.size(), 1);
    QCOMPARE(shots.first().name, QStringLiteral("clearGoodJob"));
    QCOMPARE(shots.first().due, qint64(5000));

    before = kvtest::sheetSnapshot(&w);
    gh->click();
    QVERIFY(!gh->isChecked());
    QCOMPARE(gh->styleSheet(), sheet);
    QVERIFY(!F().rbGoldenHighlight->isChecked());
    QVERIFY(F().rbGoldenHighlight2->isChecked());
    QVERIFY(!F().pbGoldenHighlight_Fill->isEnabled());
    QVERIFY(!F().pbGoldenHighlight_Fill->isChecked());
    QVERIFY(F().hint->isEnabled());
    QCOMPARE(F().hint->styleSheet(), QStringLiteral(" color: gold; "));
    QVERIFY(F().rbGoldenHighlightFillOff->isChecked());
    QVERIFY(!kvtest::Access::lists(w).img.at(4)->isHidden());
    Sheets off = normalSheets(2);
    off.insert("hint", " color: gold; ");
    expectChanges(before, off);
    // Switching off leaves the message to its own clear.
    QCOMPARE(F().display2->text(), QStringLiteral("\"Mmmm... \nJalebi.\""));
    QVERIFY(!F().cake2->isHidden());
    // Still one: switching off neither cancels the queued clear nor adds another.
    QCOMPARE(kv::Scheduler::instance().pendingCount(), 1);
    F().rbForward_2->setChecked(true);
}

// Each switch-on queues its own clear, and switching off cancels none. The first click sets one
// for 5000 ms and the one at 3000 ms another for 8000 ms. At 4999 ms the message still stands, and
// at 5000 ms the first clear removes it although the highlight is on again. The last 3000 ms bring
// the clock to 8000 ms and use up the second clear.
void TestGoldHighlight::jalebiMessageClearsAfter5000ms()
{
    korvelin &w = W();
    auto *gh = F().goldenHighlight;
    gh->setEnabled(true);
    F().leMatch->setText(kvtest::Access::lists(w).sl.at(0));
    gh->click(); // on at t0
    kv::Scheduler::instance().advance(3000);
    gh->click(); // off
    gh->click(); // on again at t0 + 3000
    kv::Scheduler::instance().advance(1999);
    QCOMPARE(F().display2->text(), QStringLiteral("\"Mmmm... \nJalebi.\""));
    kv::Scheduler::instance().advance(1); // the first switch's clear, although the highlight is on
    QVERIFY(F().display2->text().isEmpty());
    QCOMPARE(int(F().display2->alignment()), int(Qt::AlignVCenter));
    QVERIFY(F().cake2->isHidden());
    QVERIFY(gh->isChecked());
    // Clearing the message must not disturb the gold: letter 1's cell stays lit.
    QCOMPARE(kvtest::Access::lists(w).qlab.at(0)->styleSheet(), kLitCell);
    QCOMPARE(kv::Scheduler::instance().pendingNames(), QStringList{"clearGoodJob"});
    kv::Scheduler::instance().advance(3000);
    QCOMPARE(kv::Scheduler::instance().pendingCount(), 0);
    gh->click();
}

// In these rows member is the number at the end of the slot's name, counted from 1, and num is an
// index counted from 0. The glyph, legend and background answer when the target lies on the
// member's key. The cell needs more: for the typed letter 1 it turns gold only if num also leads
// to the target's text.
void TestGoldHighlight::feedbackCases_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("member");
    QTest::addColumn<Sheets>("expected");
    korvelin &w = W();
    const auto sl = [&](int n) { return kvtest::Access::lists(w).sl.at(n - 1); };
    const Sheets key4{{"label4_3", kPressBlack}, {"bg4", kGoldBg}};

    // Letters 1 and 68 share key 4, so the key answers in gold, but no cell does, because the
    // typed letter is not the target.
    QTest::newRow("target 1, typed 68 on the same key")
        << sl(1) << 67 << 68 << merged(key4, {{"label68_2", kPressBlack}});
    QTest::newRow("target 1 typed") << sl(1) << 0 << 1
                                    << merged(key4, {{"label1_2", kPressBlack}, {"label1", kPressCell}});
    // Num 6 leads to letter 7, which has the same text as the target 111, so the press counts as a
    // hit and both cells turn gold.
    QTest::newRow("target 111 typed as 7") << sl(111) << 6 << 7
                                           << Sheets{{"label7_2", kPressBlack},
                                                     {"label39_3", kPressBlack},
                                                     {"bg39", kGoldBg},
                                                     {"label7", kPressCell},
                                                     {"label111", kPressCell}};
    QTest::newRow("target 7, typed 122 on its key")
        << sl(7) << 121 << 122
        << Sheets{{"label122_2", kPressBlack}, {"label39_3", kPressBlack}, {"bg39", kGoldBg}};
    QTest::newRow("target 74 typed") << sl(74) << 73 << 74
                                     << Sheets{{"label74_2", kPressBlack},
                                               {"label47_3", kPressBlack},
                                               {"bg47", kGoldBg},
                                               {"label74", kPressCell}};
    QTest::newRow("74 without blanks is no target") << QStringLiteral("\u095F") << 73 << 74 << Sheets{};
    QTest::newRow("target not on the key") << sl(2) << 0 << 1 << Sheets{};
    QTest::newRow("no target") << QString() << 0 << 1 << Sheets{};
    // Num 5 names letter 6 while the target is letter 1, so the key lights without the cell. The
    // next rows do the same with values outside the list, whose valid indexes run from 0 to 121:
    // 122 is the first one too high and -1 the first one too low.
    QTest::newRow("num names another letter") << sl(1) << 5 << 1 << merged(key4, {{"label1_2", kPressBlack}});
    QTest::newRow("num above the list") << sl(1) << 122 << 1 << merged(key4, {{"label1_2", kPressBlack}});
    QTest::newRow("num far above the list")
        << sl(1) << 100000 << 1 << merged(key4, {{"label1_2", kPressBlack}});
    QTest::newRow("num below the list") << sl(1) << -1 << 1 << merged(key4, {{"label1_2", kPressBlack}});
    // Members 86 and 102 ask their own cell's caption, whatever num says.
    QTest::newRow("member 86 asks its cell") << sl(86) << 0 << 86
                                             << Sheets{{"label28_2", kPressBlack},
                                                       {"label27_3", kPressBlack},
                                                       {"bg27", kGoldBg},
                                                       {"label86", kPressCell}};
    QTest::newRow("member 102 asks its cell") << sl(102) << -5 << 102
                                              << Sheets{{"label102_2", kPressBlack},
                                                        {"label30_3", kPressBlack},
                                                        {"bg30", kGoldBg},
                                                        {"label102", kPressCell}};
    // The pair is not symmetric: member 98 paints only label98, whereas a lower twin such as 7
    // paints both cells.
    QTest::newRow("upper twin 98 paints its own cell only") << sl(21) << 97 << 98
                                                            << Sheets{{"label21_2", kPressBlack},
                                                                      {"label39_3", kPressBlack},
                                                                      {"bg39", kGoldBg},
                                                                      {"label98", kPressCell}};
}

void TestGoldHighlight::feedbackCases()
{
    QFETCH(QString, target);
    QFETCH(int, num);
    QFETCH(int, member);
    QFETCH(Sheets, expected);
    korvelin &w = W();
    F().leMatch->setText(target);
    kvtest::Scene::lastLetterSeen(w, num); // some no key press leaves
    const auto before = kvtest::sheetSnapshot(&w);
    // The slot is called by name because the number comes from the data row; the result is false
    // if there is no such slot. The direct connection makes it run before the next snapshot is
    // taken.
    QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(QStringLiteral("keyGoldHigh%1").arg(member)),
                                      Qt::DirectConnection));
    expectChanges(before, expected);
    // The feedback only reads num, and it queues no restore of its own, as the count below shows.
    QCOMPARE(kvtest::Access::input(w).num, num);
    QCOMPARE(kv::Scheduler::instance().pendingCount(), 0);
    for (QLabel *pic : kvtest::Access::lists(w).img)
        QVERIFY(!pic->isHidden());
}

void TestGoldHighlight::feedbackLightsTheTileExactlyForItsTileSet()
{
    // Member N lights its key exactly when the target is a letter of N's key tile.
    korvelin &w = W();
    // Tries all 122 times 122 pairs, 14884 in total, in one function instead of as data rows, and
    // reports only a mismatch.
    for (int n = 1; n <= 122; ++n) {
        const QString slot = QStringLiteral("keyGoldHigh%1").arg(n);
        QLabel *bg = kvtest::Access::lists(w).qlab_bg.at(keyOf(n) - 1);
        hoverCell(n);
        for (int m = 1; m <= 122; ++m) {
            // The background is emptied before each call, so gold found afterwards can only come
            // from this one. Otherwise the first hit would make all later targets look lit.
            kv::setSheet(bg, QString());
            F().leMatch->setText(kvtest::Access::lists(w).sl.at(m - 1));
            QMetaObject::invokeMethod(&w, qPrintable(slot), Qt::DirectConnection);
            const bool lit = bg->styleSheet() == kGoldBg;
            // Lit must equal sharing a key, in both directions. Member 1 with target 68 has to
            // light, as both are on key 4; with target 2, on key 5, it must stay dark.
            if (lit != (keyOf(m) == keyOf(n)))
                QFAIL(
                    qPrintable(QStringLiteral("member %1, target letter %2: lit=%3").arg(n).arg(m).arg(lit)));
        }
    }
}

void TestGoldHighlight::feedbackOnTheTargetLightsItsCells()
{
    korvelin &w = W();
    for (int n = 1; n <= 122; ++n) {
        // init() runs once for this function and not for each letter, so the loop has to reset the
        // board itself. Otherwise the gold of the previous letter would still be there and hide
        // changes.
        resetBoard();
        F().leMatch->setText(kvtest::Access::lists(w).sl.at(n - 1));
        hoverCell(n);
        const auto before = kvtest::sheetSnapshot(&w);
        QMetaObject::invokeMethod(&w, qPrintable(QStringLiteral("keyGoldHigh%1").arg(n)),
                                  Qt::DirectConnection);
        const int p = keyOf(n);
        Sheets expected{{glyph(n), kPressBlack},
                        {legend(p), kPressBlack},
                        {background(p), kGoldBg},
                        {cell(n), kPressCell}};
        // Only the lower twin's slot also paints the partner's cell: member 7 colours label7 and
        // label111, while member 111 colours its own cell alone.
        if (isLowerTwin(n))
            expected.insert(cell(twinOf(n)), kPressCell);
        expectChanges(before, expected);
    }
}

void TestGoldHighlight::everyTypeableLetterThroughRealKeys()
{
    // With the highlight on, each target is typed on the physical keyboard: the
    // press answers in gold, and 300 ms later the restore relights the target.
    korvelin &w = W();
    w.matchGameEnable();
    w.matchGameChooser();
    F().goldenHighlight->click();
    QVERIFY(F().goldenHighlight->isChecked());
    // Runs off what the game start and the switch have queued, so that the 300 ms steps below deal
    // with the shots of the key press.
    kv::Scheduler::instance().runAll();

    int typed = 0;
    for (int n = 1; n <= 122; ++n) {
        // An upper twin is typed with its lower twin's key.
        const int typedLetter = isUpperTwin(n) ? twinOf(n) : n;
        // A key of 0 means that no stroke exists for the letter. The check that follows stops the
        // test there with the letter's number as the message.
        const gametest::KeyStroke stroke = gametest::keyFor(n);
        QVERIFY2(stroke.key != 0, qPrintable(QString::number(n)));
        const int code = stroke.key;
        const Qt::KeyboardModifiers mods = stroke.mods;
        ++typed;

        // The old target must be removed while leMatch still holds it, because goldHighOff finds
        // its widgets through that text. Setting the new text first would leave the previous
        // letter lit.
        w.goldHighOff();
        F().leMatch->setText(kvtest::Access::lists(w).sl.at(n - 1));
        w.goldHighOn();
        const int p = keyOf(n);
        kvtest::pressKey(&w, code, mods, kvtest::Access::lists(w).sl.at(n - 1));
        // For letter 98 the key typed is that of letter 21, so num must be 20, although the target
        // came from index 97.
        QCOMPARE(kvtest::Access::input(w).num, typedLetter - 1);
        QCOMPARE(F().leUser->text(), kvtest::Access::lists(w).sl.at(n - 1));
        const auto pressed = kvtest::sheetSnapshot(&w);
        const QString tag = QStringLiteral("letter %1: ").arg(n);
        QCOMPARE(tag + pressed.value(glyph(n)), tag + kPressBlack);
        QCOMPARE(tag + pressed.value(legend(p)), tag + kPressBlack);
        QCOMPARE(tag + pressed.value(background(p)), tag + kGoldBg);
        QCOMPARE(tag + pressed.value(cell(n)), tag + kPressCell);
        // An upper twin is typed through its lower twin, whose slot paints both cells, so the
        // partner's cell is gold here for either of the two.
        if (twinOf(n))
            QCOMPARE(tag + pressed.value(cell(twinOf(n))), tag + kPressCell);

        // Moves the scheduler's clock and does not wait. The restore must bring back the green
        // text of the lit target, not the normal colours, and keep the key picture hidden.
        kv::Scheduler::instance().advance(300);
        const auto restored = kvtest::sheetSnapshot(&w);
        QCOMPARE(tag + restored.value(glyph(n)), tag + kLit);
        QCOMPARE(tag + restored.value(legend(p)), tag + kLit);
        QCOMPARE(tag + restored.value(background(p)), tag + kGoldBg);
        QCOMPARE(tag + restored.value(cell(n)), tag + kLitCell);
        if (twinOf(n))
            QCOMPARE(tag + restored.value(cell(twinOf(n))), tag + kLitCell);
        QVERIFY(kvtest::Access::lists(w).img.at(p - 1)->isHidden());
        // Empties the input, so that the next press is compared with its own letter alone.
        F().leUser->clear();
    }
    QCOMPARE(typed, 122);
    w.matchGameDisable();
    // Runs the shots that the stopped game left behind, so that none of them is still pending at
    // the end.
    kv::Scheduler::instance().runAll();
}

KV_TEST_MAIN(TestGoldHighlight)
#include "test_goldhighlight.moc"
