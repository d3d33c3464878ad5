// Letter feedback: the key-press flash, the letter restore, the space bar and the
// colours of a bar-walk step, checked as whole style sheets over the whole window.
#include "core/letters.h"
#include "scenes.h"
#include "testsupport.h"

namespace
{

using Sheets = QHash<QString, QString>;

kv::Scheduler &sched()
{
    return kv::Scheduler::instance();
}

using kvtest::background;
using kvtest::cell;
using kvtest::glyph;
using kvtest::legend;

// Start values of the colour fragments.
const QString kp = " color: gold;";
const QString kpBg = "color: black;";
const QString korvelinText = " color: white; ";
const QString keyBg = " background-color: black;";

const QString flashFound = "background-color: rgb(115, 115, 115);  color: gold;";
const QString flashUnfound = "color: black; color: gold;";
const QString restoreFound = "background-color: rgb(115, 115, 115); color: white; ";
const QString restoreUnfound = " color: white;  background-color: black;";

// Every letter number.
QList<int> everyLetter()
{
    QList<int> letters;
    for (int n = 1; n <= 122; ++n)
        letters << n;
    return letters;
}

Sheets only(const Sheets &all, const QStringList &names)
{
    Sheets out;
    for (const QString &n : names)
        out.insert(n, all.value(n));
    return out;
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void flashAndRestoreEveryLetter_data();
    void flashAndRestoreEveryLetter();
    void letterOneWithStartColours();
    void restoreFollowsChangesMadeDuringTheFlash();
    void overlappingFlashesOnOneKey();
    void sameKeyTwice();
    void shiftAltRestore_data();
    void shiftAltRestore();
    void restoreDropsHoverFonts();
    void goldFeedbackOverTheFlash();
    void restoresEndWithTheGoldenHighlight();
    void spaceBarFlashAndRestore();
    void walkSteps_data();
    void walkSteps();
    void twinCellSteps();
};

void TestFeedback::init()
{
    korvelin &w = kvtest::window();
    sched().clear();
    kvtest::formOf(w).goldenHighlight->setChecked(false);
    kvtest::formOf(w).leMatch->clear();
    kvtest::formOf(w).soft->setChecked(false);
    kvtest::formOf(w).strict->setChecked(false);
    kvtest::Scene::noLetterFound(w);
    kvtest::Scene::paintedWith(w, {korvelinText, QString(), keyBg, kp, kpBg});
}

// found: which cells count as found: "-" none, "own", "twin", "both".
void TestFeedback::flashAndRestoreEveryLetter_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("found");
    for (int n = 1; n <= 122; ++n) {
        const bool twin = kv::letter(n).twin != 0;
        for (const char *f : {"-", "own", "twin", "both"})
            if (twin || QByteArray(f) == "-" || QByteArray(f) == "own")
                QTest::addRow("%d %s", n, f) << n << QString(f);
    }
}

void TestFeedback::flashAndRestoreEveryLetter()
{
    QFETCH(int, n);
    QFETCH(QString, found);
    korvelin &w = kvtest::window();
    const kv::Letter &l = kv::letter(n);
    const int twin = l.twin;
    QList<int> foundLetters;
    if (found == "own" || found == "both")
        foundLetters << n;
    if (twin && (found == "twin" || found == "both"))
        foundLetters << twin;
    kvtest::Scene::lettersFound(w, foundLetters);
    kvtest::passOverCell(n);
    QCOMPARE(kvtest::Access::input(w).num, n - 1);

    // The upper twin shows its letter on the lower twin's glyph.
    const int glyphOwner = (twin && twin < n) ? twin : n;
    QStringList widgets{cell(n), glyph(glyphOwner), legend(l.key), background(l.key)};
    if (twin)
        widgets << cell(twin);
    widgets.sort();

    w.restoreLetter(n); // a known start: this letter in its normal colours
    const Sheets normal = kvtest::sheetSnapshot(&w);

    QMetaObject::invokeMethod(&w, qPrintable(QString("key%1").arg(n)));
    const Sheets flashed = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(normal, flashed), widgets);
    Sheets want;
    want.insert(cell(n), kvtest::Access::game(w).isKeyPressed[size_t(n)] ? flashFound : flashUnfound);
    if (twin)
        want.insert(cell(twin),
                    kvtest::Access::game(w).isKeyPressed[size_t(twin)] ? flashFound : flashUnfound);
    want.insert(glyph(glyphOwner), kp);
    want.insert(legend(l.key), kp);
    want.insert(background(l.key), kpBg);
    QCOMPARE(only(flashed, widgets), want);
    QCOMPARE(kvtest::formOf(w).letterOfAlphabet2->text(), QString("Letter-number: %1").arg(n));

    // One restore, 300 ms on.
    const auto shots = sched().pending();
    QCOMPARE(shots.size(), 1);
    QCOMPARE(shots.first().name, QString("changeColorBack%1").arg(n));
    QCOMPARE(shots.first().due, qint64(300));
    sched().advance(299);
    QCOMPARE(kvtest::sheetSnapshot(&w), flashed);
    sched().advance(1);
    QCOMPARE(sched().pendingCount(), 0);

    const Sheets restored = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(flashed, restored), widgets);
    QCOMPARE(kvtest::changedSheets(normal, restored), QStringList());
    want.clear();
    want.insert(cell(n), kvtest::Access::game(w).isKeyPressed[size_t(n)] ? restoreFound : restoreUnfound);
    if (twin)
        want.insert(cell(twin),
                    kvtest::Access::game(w).isKeyPressed[size_t(twin)] ? restoreFound : restoreUnfound);
    want.insert(glyph(glyphOwner), korvelinText);
    want.insert(legend(l.key), QString());
    want.insert(background(l.key), keyBg);
    QCOMPARE(only(restored, widgets), want);
}

// Shift+D: letter 1 on key 4 (D), by name, with the Part's own numbers.
void TestFeedback::letterOneWithStartColours()
{
    korvelin &w = kvtest::window();
    w.changeColorBack1();
    const Sheets normal = kvtest::sheetSnapshot(&w);
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    const Sheets flashed = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(normal, flashed), (QStringList{"bg4", "label1", "label1_2", "label4_3"}));
    QCOMPARE(flashed.value("label1"), QString("color: black; color: gold;"));
    QCOMPARE(flashed.value("label1_2"), QString(" color: gold;"));
    QCOMPARE(flashed.value("label4_3"), QString(" color: gold;"));
    QCOMPARE(flashed.value("bg4"), QString("color: black;"));
    QCOMPARE(kvtest::formOf(w).letterOfAlphabet2->text(), QString("Letter-number: 1"));
    sched().advance(300);
    QCOMPARE(kvtest::formOf(w).label1->styleSheet(), QString(" color: white;  background-color: black;"));
    QCOMPARE(kvtest::formOf(w).label4_3->styleSheet(), QString());
}

// A restore reads flags and fragments when it runs, not when the flash scheduled it.
void TestFeedback::restoreFollowsChangesMadeDuringTheFlash()
{
    korvelin &w = kvtest::window();
    w.key8();
    kvtest::Scene::lettersFound(w, {100});
    // Repainted in new colours; the restore then paints the cells letter colour first.
    kvtest::Scene::paintedWith(w, {" color: red; ", " color: green; ", " background-color: navy;",
                                   " color: pink;" /* too late for this flash */, kpBg});
    sched().advance(300);
    QCOMPARE(kvtest::formOf(w).label8->styleSheet(), QString(" color: red;  background-color: navy;"));
    QCOMPARE(kvtest::formOf(w).label100->styleSheet(),
             QString("background-color: rgb(115, 115, 115); color: red; "));
    QCOMPARE(kvtest::formOf(w).label8_2->styleSheet(), QString(" color: red; "));
    QCOMPARE(kvtest::formOf(w).label28_3->styleSheet(), QString(" color: green; "));
    QCOMPARE(kvtest::formOf(w).bg28->styleSheet(), QString(" background-color: navy;"));
    // The flash takes the fragments of its own moment, text first on a found cell.
    kvtest::Scene::paintedWith(w, {" color: red; ", " color: green; ", " background-color: navy;",
                                   " color: pink;", " background-color: gold; "});
    const Sheets before = kvtest::sheetSnapshot(&w);
    w.key100();
    QCOMPARE(kvtest::changedSheets(before, kvtest::sheetSnapshot(&w)),
             (QStringList{"bg28", "label100", "label28_3", "label8", "label8_2"}));
    QCOMPARE(kvtest::formOf(w).label100->styleSheet(),
             QString("background-color: rgb(115, 115, 115);  color: pink;"));
    QCOMPARE(kvtest::formOf(w).label8->styleSheet(), QString(" background-color: gold;  color: pink;"));
    QCOMPARE(kvtest::formOf(w).label8_2->styleSheet(), QString(" color: pink;"));
}

// D (68) then Shift+D (1), 100 ms apart: key D's tile returns with the first restore,
// letter 1's cell and glyph only with its own.
void TestFeedback::overlappingFlashesOnOneKey()
{
    korvelin &w = kvtest::window();
    kvtest::pressKey(&w, Qt::Key_D);
    sched().advance(100);
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    sched().advance(200);
    QCOMPARE(kvtest::formOf(w).bg4->styleSheet(), keyBg);
    QCOMPARE(kvtest::formOf(w).label4_3->styleSheet(), QString());
    QCOMPARE(kvtest::formOf(w).label68->styleSheet(), restoreUnfound);
    QCOMPARE(kvtest::formOf(w).label1->styleSheet(), flashUnfound);
    QCOMPARE(kvtest::formOf(w).label1_2->styleSheet(), kp);
    sched().advance(100);
    QCOMPARE(kvtest::formOf(w).label1->styleSheet(), restoreUnfound);
    QCOMPARE(kvtest::formOf(w).label1_2->styleSheet(), korvelinText);
}

// Each press leaves its own restore; the first ends the second flash early.
void TestFeedback::sameKeyTwice()
{
    korvelin &w = kvtest::window();
    kvtest::pressKey(&w, Qt::Key_J);
    sched().advance(200);
    kvtest::pressKey(&w, Qt::Key_J);
    QCOMPARE(sched().pendingNames(), (QStringList{"changeColorBack57", "changeColorBack57"}));
    sched().advance(100);
    QCOMPARE(kvtest::formOf(w).label57->styleSheet(), restoreUnfound);
    sched().advance(200);
    QCOMPARE(kvtest::formOf(w).label57->styleSheet(), restoreUnfound);
    QCOMPARE(sched().pendingCount(), 0);
}

void TestFeedback::shiftAltRestore_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("key");
    const int keys[] = {6, 24, 46, 8, 11, 44, 18, 40, 39};
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("AS%d", k) << k << keys[k - 1];
}

void TestFeedback::shiftAltRestore()
{
    QFETCH(int, k);
    QFETCH(int, key);
    korvelin &w = kvtest::window();
    QCOMPARE(kv::kShiftAltLetters[size_t(k - 1)].key, key);
    QStringList widgets = kvtest::asCells(k) + QStringList{kvtest::asGlyph(k), legend(key), background(key)};
    widgets.sort();
    for (const QString &name : widgets)
        w.findChild<QLabel *>(name)->setStyleSheet(" color: red; font: 16pt 'arial unicode ms'; ");
    kvtest::Scene::lettersFound(w, everyLetter()); // a Shift+Alt letter is never found
    const Sheets lit = kvtest::sheetSnapshot(&w);
    QMetaObject::invokeMethod(&w, qPrintable(QString("changeColorBackAS%1").arg(k)));
    const Sheets restored = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(lit, restored), widgets);
    Sheets want;
    for (const QString &name : widgets)
        want.insert(name, korvelinText);
    want.insert(legend(key), QString());
    want.insert(background(key), keyBg);
    QCOMPARE(only(restored, widgets), want);
    QCOMPARE(sched().pendingCount(), 0);
}

void TestFeedback::restoreDropsHoverFonts()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).label31->setStyleSheet(" color: red; " + kvtest::Access::look(w).qLabFontSizeOver);
    w.changeColorBack31();
    QCOMPARE(kvtest::formOf(w).label31->styleSheet(), restoreUnfound);
}

// The target is अ (letter 1, key D). A press on its key gets the gold feedback after
// the flash; the target's own cell only when the pressed letter is the target.
void TestFeedback::goldFeedbackOverTheFlash()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).goldenHighlight->setChecked(true);
    kvtest::formOf(w).leMatch->setText(kvtest::Access::lists(w).sl.value(0));
    kvtest::pressKey(&w, Qt::Key_D); // letter 68 on the target's key
    QCOMPARE(kvtest::formOf(w).label68->styleSheet(), flashUnfound);
    QCOMPARE(kvtest::formOf(w).label68_2->styleSheet(), QString(" color: black;"));
    QCOMPARE(kvtest::formOf(w).label4_3->styleSheet(), QString(" color: black;"));
    QCOMPARE(kvtest::formOf(w).bg4->styleSheet(), QString("background-color: orange;"));
    kvtest::pressKey(&w, Qt::Key_D, Qt::ShiftModifier);
    QCOMPARE(kvtest::formOf(w).label1->styleSheet(), QString("background-color: orange; color: black;"));
    QCOMPARE(kvtest::formOf(w).label1_2->styleSheet(), QString(" color: black;"));
    QCOMPARE(sched().pendingNames(), (QStringList{"changeColorBack68", "changeColorBack1"}));
    // Another key: the plain flash.
    kvtest::pressKey(&w, Qt::Key_K);
    QCOMPARE(kvtest::formOf(w).label11_3->styleSheet(), kp);
    QCOMPARE(kvtest::formOf(w).bg11->styleSheet(), kpBg);
}

// A restore repaints its widgets and then lets the golden highlight light the target
// again, also where the two share a key tile.
void TestFeedback::restoresEndWithTheGoldenHighlight()
{
    korvelin &w = kvtest::window();
    kvtest::formOf(w).goldenHighlight->setChecked(true);
    kvtest::formOf(w).leMatch->setText(kvtest::Access::lists(w).sl.value(0));
    w.changeColorBack68();
    QCOMPARE(kvtest::formOf(w).label68->styleSheet(), restoreUnfound);
    QCOMPARE(kvtest::formOf(w).label68_2->styleSheet(), korvelinText);
    QCOMPARE(kvtest::formOf(w).label4_3->styleSheet(), QString(" color:green;"));
    QCOMPARE(kvtest::formOf(w).bg4->styleSheet(), QString("background-color: orange;"));
    QCOMPARE(kvtest::formOf(w).label1->styleSheet(), QString("background-color: orange; color:green;"));
    QCOMPARE(kvtest::formOf(w).label1_2->styleSheet(), QString(" color:green;"));

    kvtest::formOf(w).leMatch->setText(
        kvtest::Access::lists(w).sl.value(2)); // इ, key F, which also carries Shift+Alt letter 1
    w.changeColorBackAS1();
    QCOMPARE(kvtest::formOf(w).labelAS1->styleSheet(), korvelinText);
    QCOMPARE(kvtest::formOf(w).label6_3->styleSheet(), QString(" color:green;"));
    QCOMPARE(kvtest::formOf(w).bg6->styleSheet(), QString("background-color: orange;"));

    // Switched off: no gold pass.
    kvtest::formOf(w).goldenHighlight->setChecked(false);
    w.changeColorBack3();
    QCOMPARE(kvtest::formOf(w).label6_3->styleSheet(), QString());
    QCOMPARE(kvtest::formOf(w).label3->styleSheet(), restoreUnfound);
    // Nor does a restore show the key picture that the highlight hid.
    QVERIFY(kvtest::formOf(w).img4->isHidden());
    w.changeColorBack1();
    QVERIFY(kvtest::formOf(w).img4->isHidden());
}

void TestFeedback::spaceBarFlashAndRestore()
{
    korvelin &w = kvtest::window();
    const Sheets before = kvtest::sheetSnapshot(&w);
    w.keySpace();
    const Sheets flashed = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(before, flashed), QStringList{"labelSpacebar"});
    QCOMPARE(kvtest::formOf(w).labelSpacebar->styleSheet(),
             QString(" background-color: black; color: gold;"));
    const auto shots = sched().pending();
    QCOMPARE(shots.size(), 1);
    QCOMPARE(shots.first().name, QString("changeColorBackSpace"));
    QCOMPARE(shots.first().due, qint64(kvtest::Access::walk(w).timer));
    // A colour chosen meanwhile shows in the restore. Its repaint gives the space bar the
    // legend colour; the restore alone gives it the letter colour.
    kvtest::Scene::paintedWith(w, {" color: red; ", QString(), keyBg, kp, kpBg});
    const Sheets recoloured = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::formOf(w).labelSpacebar->styleSheet(), QString());
    sched().advance(50);
    const Sheets restored = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(recoloured, restored), QStringList{"labelSpacebar"});
    QCOMPARE(kvtest::formOf(w).labelSpacebar->styleSheet(),
             QString(" background-color: black; color: red; "));
}

void TestFeedback::walkSteps_data()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= 122; ++n)
        QTest::addRow("%d", n) << n;
}

// A step replaces the cell's whole sheet and touches nothing else, not even the twin.
void TestFeedback::walkSteps()
{
    QFETCH(int, n);
    korvelin &w = kvtest::window();
    kvtest::Scene::lettersFound(w, everyLetter());
    w.restoreLetter(n);
    const Sheets before = kvtest::sheetSnapshot(&w);
    QMetaObject::invokeMethod(&w, qPrintable(QString("label%1Animate").arg(n)));
    QMetaObject::invokeMethod(&w, qPrintable(QString("label%1Animate").arg(n)));
    const Sheets after = kvtest::sheetSnapshot(&w);
    QCOMPARE(kvtest::changedSheets(before, after), QStringList{cell(n)});
    QCOMPARE(after.value(cell(n)), QString(" color:blue"));
    QCOMPARE(sched().pendingCount(), 0);
}

void TestFeedback::twinCellSteps()
{
    korvelin &w = kvtest::window();
    for (int n : {7, 8, 13, 21, 23, 28, 86, 98, 99, 100, 101, 111}) {
        w.restoreLetter(n);
        const Sheets before = kvtest::sheetSnapshot(&w);
        QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(QString("animateChangeColorBack%1").arg(n))));
        const Sheets after = kvtest::sheetSnapshot(&w);
        QCOMPARE(kvtest::changedSheets(before, after), QStringList{cell(n)});
        QCOMPARE(after.value(cell(n)), QString(" color:white;"));
    }
    // Ending one cell of a pair leaves the other lit.
    w.label7Animate();
    w.label111Animate();
    w.animateChangeColorBack111();
    QCOMPARE(kvtest::formOf(w).label7->styleSheet(), QString(" color:blue"));
    QCOMPARE(kvtest::formOf(w).label111->styleSheet(), QString(" color:white;"));
    QCOMPARE(sched().pendingCount(), 0);
}

KV_TEST_MAIN(TestFeedback)
#include "test_feedback.moc"
