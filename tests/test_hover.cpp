// Hover highlighting: what resting on a letter, a key tile, a Shift+Alt cell or an
// option sample lights, checked as whole style sheets over the main form, what
// leaving restores and in which order, and the widgets the hover leaves alone.
#include "core/hovertables.h"
#include "core/keymap.h"
#include "hover_fixture.h"
#include "korvelin/hoverfonts.h"

using namespace hovertest;

// Most tests take a snapshot of the sheets, send an Enter, compare the changes with an exact list,
// then send a Leave and expect the snapshot back. A widget lit by mistake therefore fails a test
// as surely as one left unlit.
class TestHover : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { showWindow(); }
    // QTest calls init() before every data row, not just before every test, so a row may mark
    // letters found or switch to the big font without undoing it.
    void init() { restBoard(); }
    void cleanupTestCase() { S().clear(); }

    void glyphSizesAreTheRestingSizes();
    void cellHover_data();
    void cellHover();
    void keyHover_data();
    void keyHover();
    void keyLeaveRestoreOrder_data();
    void keyLeaveRestoreOrder();
    void shiftAltCellHover_data();
    void shiftAltCellHover();
    void sampleLightsItsCaption_data();
    void sampleLightsItsCaption();
    void hoverWritesNoStandingSheet_data();
    void hoverWritesNoStandingSheet();
    void watchedWidgetsWithoutABlockChangeNothing();
    void everyEventReachesItsWidget();
};

// Hover size Normal keeps each glyph at the size the window's sheet gives it at rest.
void TestHover::glyphSizesAreTheRestingSizes()
{
    // Letters count from 1 to 122, while the lists that hold their labels count from 0, hence n -
    // 1 below.
    for (int n = 1; n <= 122; ++n) {
        if (kv::glyphOwner(n) != n)
            continue; // an upper twin's own glyph lies outside the window
        QLabel *label = kvtest::Access::lists(W()).qlab_2.at(n - 1);
        // A style sheet's font reaches the label when it is polished; read before that, font()
        // could still give a size the sheet does not set.
        label->ensurePolished();
        const int restingPt = label->font().pointSize();
        const kv::GlyphSize size = kv::glyphSize(n);
        const int classPt = size == kv::GlyphSize::Small15 ? 15 : size == kv::GlyphSize::Medium16 ? 16 : 17;
        // The letter's number travels in both pairs so that a failure message tells which letter
        // is wrong.
        QCOMPARE(qMakePair(n, classPt), qMakePair(n, restingPt));
        QCOMPARE(qMakePair(n, glyphFont(kNormal, n)),
                 qMakePair(n, QStringLiteral(" font: %1pt 'arial unicode ms'; ").arg(restingPt)));
    }
}

void TestHover::cellHover_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("big");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("twinFound");
    // A letter without a twin gets four rows and a letter with one gets six. In the plain "found"
    // rows the twin is found as well; the two extra rows split the pair, so each cell must follow
    // its own letter's state.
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
    // twinFound is true only in rows whose letter has a twin, so a twin of 0 never selects a
    // letter here.
    kvtest::Scene::lettersFound(
        w, lettersWhere([&](int m) { return (m == n && found) || (m == l.twin && twinFound); }));
    w.restoreLetter(n);
    if (big)
        w.bigFont();
    // This leaves num at 0. For every n but 1, the later check for n - 1 then proves that this
    // row's Enter named the letter.
    passOverCell(1); // letter 1 named last
    const HoverFonts &f = fonts(big);
    // The sheet of a lit cell: red and the hover font while the letter is not found, the found
    // variant with the font once it is. Letter 122 is the exception, as its found sheet carries no
    // font.
    const auto cellSheet = [](int m, bool isFound, const QString &font) {
        if (!isFound)
            return kRed + font;
        return m == 122 ? kRedFoundBare : kRedFound + font;
    };

    const auto before = snapshot();
    send(cell(n), QEvent::Enter);
    // The special font goes to cell 7 or 111 only when that cell itself is hovered. Resting on 7
    // gives 7 the special font and its twin 111 the ordinary cell font, and the other way round.
    // The glyph is that of the letter's owner, since an upper twin has none of its own in the
    // window.
    Sheets want{{cell(n), cellSheet(n, found, (n == 7 || n == 111) ? f.special : f.cell)},
                {legend(l.key), kRedOnly},
                {background(l.key), kKeyBlack},
                {glyph(kv::glyphOwner(n)), kRed + glyphFont(f, n)}};
    if (l.twin)
        want.insert(cell(l.twin), cellSheet(l.twin, twinFound, f.cell));
    expectChanges(before, want);
    QCOMPARE(kvtest::Access::input(w).num, n - 1);

    // The log is opened after the Enter so that it holds only what the Leave restores.
    RestoreLog log;
    send(cell(n), QEvent::Leave);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    // The order counts here: the hovered letter first, then its twin if it has one.
    QStringList restores{QString::number(n)};
    if (l.twin)
        restores << QString::number(l.twin);
    QCOMPARE(log.restores(), restores);
}

void TestHover::keyHover_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("big");
    // Three rows for each of the 47 keys. The big rows expect the same sheets as the normal ones,
    // because a key hover sets no font.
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
    // Either all letters of the key are found or none, so one flag decides the sheet of every
    // letter cell below.
    kvtest::Scene::lettersFound(w, found ? QList<int>(letters.begin(), letters.end()) : QList<int>{});
    for (int n : letters)
        w.restoreLetter(n);
    if (big)
        w.bigFont();
    // Letter 77 is stored as 76. A key hover that named one of its own letters would overwrite
    // that value and fail the check after the Enter.
    passOverCell(77); // letter 77 named last
    QCOMPARE(kvtest::Access::input(w).num, 76);

    const auto before = snapshot();
    send(QStringLiteral("shield%1").arg(p), QEvent::Enter);
    // Whatever the hover size, the key hover changes colours only.
    Sheets want{{legend(p), kRedOnly}, {background(p), kKeyBlack}};
    // Twins on the same key share a glyph, so the second insert lands on the same entry and the
    // glyph counts once.
    for (int n : letters) {
        want.insert(cell(n), found ? kRedFoundBare : kRed);
        want.insert(glyph(kv::glyphOwner(n)), kRedOnly);
    }
    // A Shift+Alt letter may stand in more than one cell, and all of them light along with its
    // single glyph.
    for (int k : shiftAlt) {
        for (const QString &name : kvtest::asCells(k))
            want.insert(name, kRed);
        want.insert(asGlyph(k), kRedOnly);
    }
    expectChanges(before, want);
    // Key 39 holds letters 7, 21, 98, 111 and 122 and AS9. Legend and background make 2, the
    // letters' cells 5, their glyphs 3 (7 with 111, 21 with 98, 122 alone), AS9's cells 2 and its
    // glyph 1: 13 in all.
    if (p == 39)
        QCOMPARE(want.size(), 13);
    // Letters 86 and 99 light the glyphs of 28 and 13, label28_2 and label13_2. With the
    // background, the legend label27_3 and four cells that makes eight names.
    if (p == 27) // four cells, two glyphs
        QCOMPARE(QStringList(want.keys()), (QStringList{"bg27", "label13", "label13_2", "label27_3",
                                                        "label28", "label28_2", "label86", "label99"}));
    QCOMPARE(kvtest::Access::input(w).num, 76); // only a cell hover names a letter

    RestoreLog log;
    send(QStringLiteral("shield%1").arg(p), QEvent::Leave);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    QStringList restored = log.restores();
    QStringList onKey = numbers(QList<int>(letters.begin(), letters.end()));
    for (int k : shiftAlt)
        onKey << QStringLiteral("AS%1").arg(k);
    // Both lists are sorted, so this checks that each letter is restored exactly once, whatever
    // the order; a letter restored twice would make the list too long. The order has a test of its
    // own.
    restored.sort();
    onKey.sort();
    QCOMPARE(restored, onKey);
}

// The orders are written out because no numeric rule gives them: key 27 restores 13 before 28, and
// key 6 goes 22, 3, 17. Where a key here has a Shift+Alt letter, that letter comes first.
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
    // The Enter comes before the log is opened, so the list compared is the Leave's alone.
    send(QStringLiteral("shield%1").arg(p), QEvent::Enter);
    RestoreLog log;
    send(QStringLiteral("shield%1").arg(p), QEvent::Leave);
    QCOMPARE(log.restores(), restores);
}

void TestHover::shiftAltCellHover_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<bool>("big");
    // Each of the nine letters is hovered at both sizes through one cell. AS9 has a second cell,
    // and the two extra rows require it to light and restore just what the first one does.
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
    // k counts from 1 and the table from 0, so AS1 is entry 0.
    const int p = kv::kShiftAltLetters[size_t(k - 1)].key;

    const auto before = snapshot();
    send(watched, QEvent::Enter);
    // Unlike the key hover, this one sets fonts too: the glyph takes the Shift+Alt glyph font at
    // the current hover size, and the cells of AS9 take the special font where the others take the
    // ordinary one.
    Sheets want{{asGlyph(k), kRed + f.shiftAltGlyph}, {legend(p), kRedOnly}, {background(p), kKeyBlack}};
    for (const QString &name : kvtest::asCells(k))
        want.insert(name, kRed + (k == 9 ? f.special : f.cell));
    expectChanges(before, want);

    RestoreLog log;
    send(watched, QEvent::Leave);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    // One restore is expected even for AS9, whose two cells both go back with it.
    QCOMPARE(log.restores(), QStringList{QStringLiteral("AS%1").arg(k)});
}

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
    // Lists the check marks that are showing. isHidden() reports only a widget's own hidden state,
    // so a mark on a page that is not in view still counts.
    const auto ticks = [] {
        QStringList shown;
        for (const char *t :
             {"checkNone", "checkRussian", "checkEnglish", "checkBoth", "checkNormal", "checkBig"})
            if (!named(t)->isHidden())
                shown << t;
        return shown;
    };
    const QStringList ticksBefore = ticks();
    // An earlier row's Leave may have left this caption black. Clearing its sheet first gives the
    // Enter a known start to change from.
    named(caption)->setStyleSheet(QString());
    auto before = snapshot();
    send(sample, QEvent::Enter);
    expectChanges(before, {{caption, " color:blue; font: 9pt 'MS Shell Dlg 2' ; "}});
    // A fresh snapshot is needed because the Leave does not bring back the empty sheet: it writes
    // a black one, and that is compared with the lit state.
    before = snapshot();
    send(sample, QEvent::Leave);
    expectChanges(before, {{caption, " color:black; font: 9pt 'MS Shell Dlg 2' ; "}});
    QCOMPARE(ticks(), ticksBefore);
    // Resting on the caption itself lights nothing.
    before = snapshot();
    send(caption, QEvent::Enter);
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
}

// Qt repolishes a widget at every sheet it is given, its own included. A hover passes
// over many widgets whose sheet already stands (the Shift label's Leave restores 51
// letters whose key tiles were never lit) and gives none of them its sheet again.
void TestHover::hoverWritesNoStandingSheet_data()
{
    QTest::addColumn<QString>("watched");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("gold");
    // Eleven widgets, each with letters found or not and with the golden highlight on or off, make
    // 44 rows.
    for (const char *name : {"label7", "label122", "shield39", "shield27", "shield6", "labelShift_left",
                             "alt", "Shift_Alt_Sign", "labelAS9_3", "labelAS1", "rcBoth"})
        for (bool found : {false, true})
            for (bool gold : {false, true})
                QTest::addRow("%s%s%s", name, found ? ", found" : "", gold ? ", golden highlight" : "")
                    << QString(name) << found << gold;
}

void TestHover::hoverWritesNoStandingSheet()
{
    QFETCH(QString, watched);
    QFETCH(bool, found);
    QFETCH(bool, gold);
    korvelin &w = W();
    // With found set, only the odd letters are found, so the hover meets both kinds of standing
    // sheet.
    kvtest::Scene::lettersFound(w, lettersWhere([&](int n) { return found && n % 2; }));
    // The whole board is brought to this row's state before the watcher below is installed, so
    // these writes are not counted as the hover's.
    for (int n = 1; n <= 122; ++n)
        w.restoreLetter(n);
    if (gold) {
        F().goldenHighlight->setChecked(true);
        // The list counts from 0, so value(6) is letter 7. The target must be set before
        // goldHighOn() is called, and its key 39 is among the hovered widgets.
        F().leMatch->setText(kvtest::Access::lists(w).sl.value(6)); // letter 7 and its twin 111, on key 39
        w.goldHighOn();
    }

    // Each widget of the form with the sheet it had when last given one.
    class StandingSheets : public QObject
    {
    public:
        // The starting sheets are recorded before any event is sent, so even the first write to a
        // widget has something to be compared with.
        StandingSheets()
        {
            for (QWidget *widget : W().centralWidget()->findChildren<QWidget *>()) {
                m_sheets.insert(widget, widget->styleSheet());
                widget->installEventFilter(this);
            }
        }
        QStringList repeated;
        int writes = 0;

    protected:
        // Setting a sheet sends the widget a StyleChange, by which time styleSheet() returns the
        // new text. Only the same sheet twice in a row counts as repeated: lighting a cell and
        // then restoring its old sheet is two proper writes. Returning false lets the widget still
        // handle the event.
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::StyleChange) {
                const QString sheet = static_cast<QWidget *>(o)->styleSheet();
                ++writes;
                if (m_sheets.value(o) == sheet)
                    repeated << o->objectName();
                m_sheets.insert(o, sheet);
            }
            return false;
        }

    private:
        QHash<QObject *, QString> m_sheets;
    };
    StandingSheets sheets;
    send(watched, QEvent::Enter);
    send(watched, QEvent::Leave);
    QCOMPARE(sheets.repeated, QStringList());
    // Without this the test would also pass if the hover wrote nothing at all.
    QVERIFY(sheets.writes > 0);
}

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
    // 19 names from the list above and seven families of five make 54. The count guards against a
    // name dropped from the list unnoticed.
    QCOMPARE(idle.size(), 54);
    // Letter 6 leaves num at 5, a value that must survive every event below: these widgets may
    // neither change a sheet nor name a letter.
    passOverCell(6); // letter 6 named last
    QCOMPARE(kvtest::Access::input(W()).num, 5);
    const auto before = snapshot();
    for (const QString &name : idle) {
        QWidget *widget = W().findChild<QWidget *>(name);
        // A misspelt name fails here, before a null widget is sent an event.
        QVERIFY2(widget, qPrintable(name));
        for (QEvent::Type type : {QEvent::Enter, QEvent::Leave}) {
            QEvent e(type);
            QCoreApplication::sendEvent(widget, &e);
        }
    }
    // Events other than Enter and Leave on the widgets that have a block.
    for (const char *name :
         {"label1", "label7", "shield39", "alt", "labelShift_left", "Shift_Alt_Sign", "labelAS9_3", "rcBoth"})
        for (QEvent::Type type : {QEvent::HoverEnter, QEvent::HoverLeave, QEvent::MouseMove,
                                  QEvent::DragEnter, QEvent::DragLeave, QEvent::User}) {
            QEvent e(type);
            QCoreApplication::sendEvent(named(name), &e);
        }
    QCOMPARE(kvtest::changedSheets(before, snapshot()), QStringList());
    QCOMPARE(kvtest::Access::input(W()).num, 5);
}

void TestHover::everyEventReachesItsWidget()
{
    // The filter is called directly through QObject, where eventFilter() is public, so its return
    // value can be seen. True would stop the event before it reached its widget; false is required
    // both for widgets that light something and for those that do not.
    QObject &filter = W();
    for (const char *name : {"label1", "label111", "shield39", "shield27", "alt", "labelShift_right",
                             "Shift_Alt_Sign", "labelAS9", "rcFontBig", "pbQuit", "kpColor1"})
        for (QEvent::Type type : {QEvent::Enter, QEvent::Leave, QEvent::MouseButtonPress, QEvent::Paint}) {
            // This is a bare QEvent even for MouseButtonPress and Paint, so the filter may rely on
            // its type but must not cast it to a mouse or paint event.
            QEvent e(type);
            QVERIFY2(!filter.eventFilter(W().findChild<QWidget *>(name), &e), qPrintable(name));
        }
}

KV_TEST_MAIN(TestHover)
#include "test_hover.moc"
