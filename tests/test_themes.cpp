// The three themes and Reset: the values each sets, what each repaints and leaves
// alone, and the found shading and golden highlight they put back during a game.
#include "colour_fixture.h"
#include "korvelin/webviews.h"
#include "web/remoteweb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace colourtest;
using gametest::Dir;
using gametest::F;
using gametest::Grp;
using gametest::S;
using gametest::W;

namespace
{

const QString kSectionGrey = QStringLiteral("background-color: rgb(170, 170, 170);");
const QString kPanelGradient = QStringLiteral(
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E0E0E0, stop: 1 "
    "#FFFFFF);  border: 1px solid gray; border-radius: 1px; border-width:1px; border-radius: 10px; ");
const QString kClear = QStringLiteral("background-color: transparent;");

QPushButton *button(const QString &name)
{
    return W().findChild<QPushButton *>(name);
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void values_data();
    void values();
    void leaveOtherSettingsAlone_data();
    void leaveOtherSettingsAlone();
    void keyPressAfterResetIsGoldOnBlack();
    void resetBlanksTheKeyboardBackdrop();
    void shadingAndGoldSurviveDuringAGame_data();
    void shadingAndGoldSurviveDuringAGame();
    void panelButtonsTakeTheLearnersClicks();
};

void TestThemes::init()
{
    paintBoard();
    setFragments();
    S().clear();
}

void TestThemes::values_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fragments"); // K, E, B, kpColor, kpBackgroundColor
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("legendOnKeys"); // key backgrounds carry the legend colour

    QTest::newRow("Reset") << "reset"
                           << QStringList{"color: white;", "color: white;", "background-color: black;",
                                          "color: gold;", " background-color: black;"}
                           << kClear << kClear << kSectionGrey << kPanelGradient << false;
    QTest::newRow("Sprites at Night")
        << "theme1"
        << QStringList{"color: rgb(37, 0, 56);", "color: #0174DF;", "background-color: black;",
                       "color: rgb(37, 0, 56);", " background-color: black;"}
        << "background-color: rgb(37, 0, 56);"
        << "background-color: rgb(37, 0, 56);" << kClear << kClear << true;
    QTest::newRow("Simply Red") << "theme2"
                                << QStringList{"color: red;", "color: rgb(37, 0, 56);",
                                               "background-color: black;", "color: maroon;",
                                               " background-color: black ;"}
                                << "background-color: red;"
                                << "background-color: red;" << kClear << kClear << false;
    QTest::newRow("Winter Bird") << "theme3"
                                 << QStringList{"color: red;", "color: red;", "background-color: white;",
                                                "color: lightsteelblue;", " background-color: white ;"}
                                 << kClear << kClear << kClear << kClear << false;
}

// Each button sets all five fragments and both backdrops and repaints every cell,
// glyph, legend, key background, special-key caption and Shift+Alt label; the custom
// receivers and every other sheet stay.
void TestThemes::values()
{
    QFETCH(QString, button);
    QFETCH(QStringList, fragments);
    QFETCH(QString, keyboard);
    QFETCH(QString, main);
    QFETCH(QString, section);
    QFETCH(QString, panel);
    QFETCH(bool, legendOnKeys);
    const QString k = fragments.at(0), e = fragments.at(1), b = fragments.at(2);

    const auto board = kvtest::sheetSnapshot(&W());
    ::button(button)->click();
    const Fragments now = colourtest::fragments();
    QCOMPARE(now.k, k);
    QCOMPARE(now.e, e);
    QCOMPARE(now.b, b);
    QCOMPARE(now.kp, fragments.at(3));
    QCOMPARE(now.kpbg, fragments.at(4));

    Sheets expected;
    expected << all(cells(), b + k) << all(glyphs(), k) << all(legends(), e)
             << all(keyBackgrounds(), legendOnKeys ? b + e : b) << specialKeys(e) << all(shiftAltLabels(), k)
             << all(sections(), section) << all(panels(), panel);
    expected.insert("imgBack", keyboard);
    expected.insert("main1", main);
    expectChanges(board, expected);
}

void TestThemes::leaveOtherSettingsAlone_data()
{
    QTest::addColumn<QString>("button");
    for (const char *b : {"reset", "theme1", "theme2", "theme3"})
        QTest::newRow(b) << b;
}

// Custom colour texts and locks, the hover size and the display mode are not theirs.
void TestThemes::leaveOtherSettingsAlone()
{
    QFETCH(QString, button);
    korvelin &w = W();
    w.bigFont();
    w.displayEnglish();
    F().engTextBox->setText("teal");
    F().kpTextBox->setEnabled(true);
    const QString hover = kvtest::Access::look(w).qLabFontSizeOver +
                          kvtest::Access::look(w).qLab_2FontSizeOver +
                          kvtest::Access::look(w).qLabASFontSizeOverSpecial;

    ::button(button)->click();
    QCOMPARE(F().engTextBox->text(), QString("teal"));
    QVERIFY(F().kpTextBox->isEnabled());
    QVERIFY(!F().engTextBox->isEnabled());
    QCOMPARE(kvtest::Access::look(w).qLabFontSizeOver + kvtest::Access::look(w).qLab_2FontSizeOver +
                 kvtest::Access::look(w).qLabASFontSizeOverSpecial,
             hover);
    QVERIFY(!F().checkEnglish->isHidden());
    QVERIFY(F().checkBoth->isHidden());
    QVERIFY(kvtest::Access::lists(w).qlab_2.at(0)->isHidden());
    QVERIFY(!kvtest::Access::lists(w).qlab_3.at(0)->isHidden());
    QVERIFY(F().displayNone1->isHidden());

    F().engTextBox->setText("green");
    F().kpTextBox->setEnabled(false);
    w.displayBoth();
    w.normalFont();
}

// Reset makes the key-press background a real background: a flash shows gold on black
// from the fragments themselves.
void TestThemes::keyPressAfterResetIsGoldOnBlack()
{
    F().reset->click();
    gametest::typeLetter(5);
    QCOMPARE(sheetOf("label5"), QString(" background-color: black;color: gold;"));
    S().advance(300);
    QCOMPARE(sheetOf("label5"), QString("color: white;background-color: black;"));
}

// Reset empties the keyboard backdrop's web page (a wiring check in real time: the web
// view loads on its own).
void TestThemes::resetBlanksTheKeyboardBackdrop()
{
    QVERIFY(kvtest::loadWebModule());
    kv::RemoteWebView *view = kvtest::webView(F().webView);
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    QVERIFY(kvtest::writeFile(page, "<html><body style='background: #00ff00'><p>page</p></body></html>"));
    kv::webModule()->load(view, QUrl::fromLocalFile(page));
    QTRY_VERIFY_WITH_TIMEOUT(kvtest::pixelsOf(view, Qt::green) > 1000, 10000);
    QSignalSpy asked(view, &kv::RemoteWebView::loadAsked);
    F().reset->click();
    // The load is asked for within the click, so the themes' clicks below show at
    // once whether they asked for one.
    QCOMPARE(asked.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(kvtest::pixelsOf(view), 0, 10000);
    // The themes leave it alone.
    kv::webModule()->load(view, QUrl::fromLocalFile(page));
    QTRY_VERIFY_WITH_TIMEOUT(kvtest::pixelsOf(view, Qt::green) > 1000, 10000);
    asked.clear();
    F().theme2->click();
    QCOMPARE(asked.count(), 0);
    QVERIFY(kvtest::pixelsOf(view, Qt::green) > 1000);
}

void TestThemes::shadingAndGoldSurviveDuringAGame_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("forward") << int(Dir::Forward);
    QTest::newRow("reverse") << int(Dir::Reverse);
}

// Three vowels found in a game played by keys, the golden highlight on: after each
// theme and Reset the found letters are grey, the target is lit, the rest normal.
void TestThemes::shadingAndGoldSurviveDuringAGame()
{
    QFETCH(int, direction);
    const Dir dir = Dir(direction);
    korvelin &w = W();
    gametest::chooseGame(dir, Grp::Vowels);
    gametest::pressStart();
    F().goldenHighlight->click();
    for (int k = 0; k < 3; ++k) {
        gametest::typeLetter(gametest::targetLetter());
        gametest::pressSpace();
        S().advance(400);
    }
    QCOMPARE(kvtest::Access::game(w).correctForward, 3);
    const QList<int> found = dir == Dir::Forward ? QList<int>{1, 2, 3} : QList<int>{30, 29, 28};
    const int target = dir == Dir::Forward ? 4 : 27;
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(w).sl.at(target - 1));

    for (const char *b : {"theme1", "theme2", "reset", "theme3"}) {
        button(b)->click();
        const QString normal =
            kvtest::Access::look(w).bgColorNormal + kvtest::Access::look(w).keyColorNormalKorvelin;
        for (int n = 1; n <= 122; ++n) {
            const QString expected = found.contains(n) ? kFound : n == target ? kLitCell : normal;
            QCOMPARE(qMakePair(QString("%1 label%2").arg(b).arg(n), sheetOf(QString("label%1").arg(n))),
                     qMakePair(QString("%1 label%2").arg(b).arg(n), expected));
        }
        QCOMPARE(sheetOf(kvtest::glyph(target)), QString(" color:green;"));
    }
    gametest::pressStop();
    S().runAll();
}

// With the panel open, a click on the window where a theme, Reset, Custom Color On or
// Go button shows reaches that button (nothing of the panel covers them), each button
// runs one slot.
void TestThemes::panelButtonsTakeTheLearnersClicks()
{
    korvelin &w = W();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showFrame();
    const auto click = [&w](QWidget *b) {
        const QPoint at = b->mapTo(&w, b->rect().center());
        QCOMPARE(w.childAt(at), b);
        QTest::mouseMove(w.windowHandle(), at);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    };
    struct Peek : QObject {
        static int receiversOf(const QObject *o) { return (o->*(&Peek::receivers))(SIGNAL(clicked(bool))); }
    };
    for (QWidget *b : {F().reset, F().theme1, F().theme2, F().theme3})
        QCOMPARE(qMakePair(b->objectName(), Peek::receiversOf(b)), qMakePair(b->objectName(), 1));

    click(F().theme3);
    QCOMPARE(kvtest::Access::look(w).bgColorNormal, QString("background-color: white;"));
    click(F().reset);
    QCOMPARE(kvtest::Access::look(w).bgColorNormal, QString("background-color: black;"));
    click(F().korvelinCustom);
    QVERIFY(F().korvelinTextBox->isEnabled());
    F().korvelinTextBox->setText("khaki");
    click(F().korvelinGo);
    QCOMPARE(kvtest::Access::look(w).keyColorNormalKorvelin, QString(" color: khaki; "));
    QVERIFY(!F().korvelinTextBox->isEnabled());

    w.hideFrame();
    w.hide();
    F().korvelinTextBox->setText("green");
}

KV_TEST_MAIN(TestThemes)
#include "test_themes.moc"
