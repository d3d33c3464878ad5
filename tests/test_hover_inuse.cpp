// Hover highlighting in use: the layer labels, the golden highlight under the mouse, a
// game that the learner hovers through, and what the stacking of the shown window lets
// the mouse reach.
#include "core/keymap.h"
#include "hover_fixture.h"

using namespace hovertest;

// The tests share one shown window. QtTest calls init() before each test function and again before
// each data row, so a row starts from restBoard() and not from what the row before it left behind.
// Some tests send Enter and Leave straight to a named widget; others move the pointer, so that
// stacking decides which widget gets the event.
class TestHoverInUse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { showWindow(); }
    void init() { restBoard(); }
    void cleanupTestCase() { S().clear(); }

    void layerHover_data();
    void layerHover();
    void layerHoverOverTheGoldenTarget();
    void goldenTargetUnderTheMouse();
    void hoverDuringAGameLeavesTheJudgingAlone_data();
    void hoverDuringAGameLeavesTheJudgingAlone();

    // Through the shown window's mouse.
    void keyPressOverTheHoveredLetter();
    void stackingDecidesWhatTheMouseReaches();
};

void TestHoverInUse::layerHover_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("found");
    for (const char *label : {"alt", "labelShift_left", "labelShift_right", "Shift_Alt_Sign"}) {
        QTest::addRow("%s", label) << QString(label) << false;
        QTest::addRow("%s, all found", label) << QString(label) << true;
    }
}

void TestHoverInUse::layerHover()
{
    QFETCH(QString, label);
    QFETCH(bool, found);
    korvelin &w = W();
    // The found state has to be in place before the snapshot below. Set up later, its own sheet
    // changes would be counted as changes made by the hover.
    if (found) {
        kvtest::Scene::lettersFound(w, lettersWhere([](int) { return true; }));
        for (int n = 1; n <= 122; ++n)
            w.restoreLetter(n);
    }
    QStringList cells;
    QStringList glyphs;
    QStringList restores;
    // The Shift+Alt sign has no letter numbers: its nine entries are restored under the names AS1
    // to AS9. The size check below expects 10 cells from these nine steps, so at least one step
    // adds more than one cell name.
    if (label == "Shift_Alt_Sign") {
        for (int k = 1; k <= 9; ++k) {
            cells << kvtest::asCells(k);
            glyphs << asGlyph(k);
            restores << QStringLiteral("AS%1").arg(k);
        }
    } else {
        const auto layer = label == "alt" ? kv::Layer::Alt : kv::Layer::Shift;
        for (int n : kv::lettersInLayer(layer)) {
            cells << cell(n);
            // An upper twin's own glyph label is lit too, unseen outside the window.
            glyphs << glyph(n);
            restores << QString::number(n);
        }
    }
    // The counts (22 for Alt, 10 for the sign, 51 for Shift) keep the comparisons below from
    // passing on an empty or shortened list.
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
    // For alt and the sign parked is empty, so Leave has to bring back every sheet. For a Shift
    // label these four stay changed, and the lists are compared in order: as strings, label100_2
    // comes before label99_2.
    QCOMPARE(kvtest::changedSheets(before, snapshot()), parked);
    for (const QString &name : parked) {
        QWidget *parkedGlyph = named(name);
        const QRect where(parkedGlyph->mapTo(W().centralWidget(), QPoint()), parkedGlyph->size());
        QVERIFY(!W().centralWidget()->rect().intersects(where));
    }
    // Sorting makes the order of the restores irrelevant, but the lists keep duplicates: a letter
    // restored twice would still fail the comparison.
    QStringList got = log.restores();
    got.sort();
    restores.sort();
    QCOMPARE(got, restores);
    if (found && label == "alt")
        QCOMPARE(F().label22->styleSheet(), kRestFoundCell);
}

void TestHoverInUse::layerHoverOverTheGoldenTarget()
{
    korvelin &w = W();
    // The list counts from 0, so value(6) is the text of letter 7. The target is written before
    // goldHighOn() is called, and the gold is checked before the hover, so the later checks start
    // from a highlight that was really there.
    F().goldenHighlight->setChecked(true);
    F().leMatch->setText(
        kvtest::Access::lists(w).sl.value(6)); // letter 7 (and its twin 111), a Shift letter on key 39
    w.goldHighOn();
    QCOMPARE(F().label7->styleSheet(), kGoldCell);
    send("labelShift_right", QEvent::Enter);
    for (const char *name : {"label7", "label111", "label7_2"})
        QCOMPARE(named(name)->styleSheet(), kRedOnly);
    // Leaving must bring back gold, not the resting look, on the target, its twin and key 39,
    // while label1, which is not the target, has to be at rest.
    send("labelShift_right", QEvent::Leave);
    QCOMPARE(F().label7->styleSheet(), kGoldCell);
    QCOMPARE(F().label111->styleSheet(), kGoldCell);
    QCOMPARE(F().label7_2->styleSheet(), kGoldText);
    QCOMPARE(F().label39_3->styleSheet(), kGoldText);
    QCOMPARE(F().bg39->styleSheet(), QString("background-color: orange;"));
    QCOMPARE(F().label1->styleSheet(), kRestCell);
}

void TestHoverInUse::goldenTargetUnderTheMouse()
{
    korvelin &w = W();
    F().goldenHighlight->setChecked(true);
    F().leMatch->setText(kvtest::Access::lists(w).sl.value(0)); // letter 1 on key D (4)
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
void TestHoverInUse::hoverDuringAGameLeavesTheJudgingAlone_data()
{
    QTest::addColumn<int>("dir");
    QTest::newRow("forward") << int(gametest::Dir::Forward);
    QTest::newRow("reverse") << int(gametest::Dir::Reverse);
    QTest::newRow("random") << int(gametest::Dir::Random);
}

void TestHoverInUse::hoverDuringAGameLeavesTheJudgingAlone()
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
    // Plays the same three rounds with or without hovering. It calls restBoard() itself because
    // init() runs once per row, while play runs twice within it.
    const auto play = [&](bool hover) {
        restBoard();
        // The fixed draws make both runs repeatable: six values, then 0 once they are used up. The
        // list is declared before the source that refers to it, so it outlives that source.
        QList<int> draws{5, 12, 20, 3, 28, 9};
        gametest::ScopedRandomSource source([&draws] { return draws.isEmpty() ? 0 : draws.takeFirst(); });
        gametest::chooseGame(gametest::Dir(dir), gametest::Grp::Vowels);
        gametest::pressStart();
        const auto hoverCell = [&](int n) {
            if (!hover)
                return;
            // num counts from 0, so passing over cell 50 must leave 49. QCOMPARE returns on
            // failure, here just from this lambda: the row is marked as failed, but the game plays
            // on.
            passOverCell(n);
            QCOMPARE(kvtest::Access::input(w).num, n - 1);
        };
        for (int round = 0; round < 3; ++round) {
            const int t = gametest::targetLetter();
            gametest::typeLetter(t); // right
            // The hover falls between the typed letter and Space. It passes over a cell that is
            // not the target: 50 or, when the target is 50 itself, 51.
            hoverCell(t == 50 ? 51 : 50);
            gametest::pressSpace();
            S().advance(400);
            // The wrong letter is 31, or 32 when the target is 31. So a round adds one right and
            // one wrong entry, which gives the 3 and 3 checked below.
            gametest::typeLetter(gametest::targetLetter() == 31 ? 32 : 31); // wrong
            hoverCell(gametest::targetLetter());                            // the target's own cell
            gametest::pressSpace();
            S().advance(400);
        }
        QStringList found;
        for (int n = 1; n <= 122; ++n)
            if (kvtest::Access::game(w).isKeyPressed[size_t(n)])
                found << QString::number(n);
        const Outcome o{kvtest::Access::game(w).correctForward,
                        kvtest::Access::game(w).incorrectForward,
                        kvtest::Access::game(w).i,
                        kvtest::Access::game(w).iRev,
                        kvtest::Access::game(w).iRan,
                        F().leMatch->text(),
                        found};
        gametest::pressStop();
        S().clear();
        return o;
    };
    const Outcome plain = play(false);
    const Outcome hovered = play(true);
    // The plain run is held to fixed numbers first: two runs that judged nothing at all would
    // otherwise agree with each other and pass.
    QCOMPARE(plain.correct, 3);
    QCOMPARE(plain.incorrect, 3);
    QCOMPARE(hovered.correct, plain.correct);
    QCOMPARE(hovered.incorrect, plain.incorrect);
    QCOMPARE(hovered.target, plain.target);
    QCOMPARE(hovered.found, plain.found);
    QVERIFY(hovered == plain);
}

void TestHoverInUse::keyPressOverTheHoveredLetter()
{
    moveTo(windowPos("label1"));
    QCOMPARE(F().label1->styleSheet(), kRed + kNormal.cell);
    gametest::typeLetter(1);
    // In a style sheet the later of two declarations of the same property counts, so this sheet
    // shows gold.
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

void TestHoverInUse::stackingDecidesWhatTheMouseReaches()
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
    QCOMPARE(F().labelAS1->styleSheet(), kvtest::Access::look(w).keyColorNormalKorvelin);

    // Mode None: phantom labels cover the layer labels, the shields lie above them.
    w.displayNone();
    for (const char *label : {"alt", "labelShift_left", "labelShift_right", "Shift_Alt_Sign"}) {
        // The centre of the layer label is looked up in the central widget to see which child lies
        // on top there. Moving the mouse to it must then leave every sheet as it was.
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
    // The window is shared by the tests, so mode Both is put back for whatever runs next.
    w.displayBoth();
}

KV_TEST_MAIN(TestHoverInUse)
#include "test_hover_inuse.moc"
