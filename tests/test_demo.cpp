// The guided demo's cycle over the top bar and the three fold-in aids.
#include "scenes.h"
#include "testsupport.h"

#include "windows/openingwindow.h"

#include <QPushButton>

namespace
{

const QString kLit = "background-color: lightsteelblue;  border: 1px solid black;";
const QString kLitLast = "background-color: lightsteelblue; border: 1px solid black;";
const QString kCleared = "background-color: transparent;";
const QString kInitial = "background-color: transparent; border: 0px solid transparent;";

QList<QLabel *> frames()
{
    Ui_korvelin &f = kvtest::form();
    return {f.demo1, f.demo2, f.demo3, f.demo4};
}

QList<QLabel *> arrowsOf(Ui_korvelin &f)
{
    return {f.arrow1, f.arrow2, f.arrow3, f.arrow4, f.arrow5, f.arrow6};
}

QList<QLabel *> arrows()
{
    return arrowsOf(kvtest::form());
}

// Where the form places the arrows, as setupUi alone leaves them.
QList<QPoint> formArrowPlaces()
{
    QList<QPoint> places;
    for (QLabel *a : arrowsOf(kvtest::bareForm().ui))
        places << a->pos();
    return places;
}

QStringList sheets()
{
    QStringList out;
    for (QLabel *frame : frames())
        out << frame->styleSheet();
    return out;
}

// Which of arrow1..arrow6 are shown, as a string of 0 and 1.
QString arrowsShown()
{
    QString out;
    for (QLabel *a : arrows())
        out += a->isHidden() ? '0' : '1';
    return out;
}

} // namespace

class TestDemo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void oneCycle();
    void cyclesRepeatEvery17550ms();
    void overForGoodOnceStopped();
    void foldInAids_data();
    void foldInAids();
    void helpThenStartKeepsOneChain();
    void firstGameStopsTheChainForGood();
};

// Every test lays out its own chain: the shots of the last test's chain are dropped,
// so nothing of it runs on, and the tutor is as before its first game, which a test
// may have played to end the demo.
void TestDemo::init()
{
    kv::Scheduler::instance().clear();
    kvtest::Scene::noGameYet(kvtest::window());
}

void TestDemo::oneCycle()
{
    korvelin &w = kvtest::window();
    kv::Scheduler &s = kv::Scheduler::instance();
    QCOMPARE(sheets(), (QStringList{kInitial, kInitial, kInitial, kInitial}));
    for (QLabel *a : arrows())
        a->move(0, 0);
    w.demo();
    const QList<QPoint> places = formArrowPlaces();
    for (int k = 0; k < 6; ++k)
        QCOMPARE(arrows()[k]->pos(), places[k]);
    QCOMPARE(arrowsShown(), QString("000000")); // placing them shows nothing yet

    s.advance(3499);
    QCOMPARE(sheets(), (QStringList{kInitial, kInitial, kInitial, kInitial}));
    const QList<std::pair<int, QStringList>> steps{
        {1, {kLit, kInitial, kInitial, kCleared}},        // 3500: step 1 lit, frame 4 cleared
        {3500, {kCleared, kLit, kInitial, kCleared}},     // 7000
        {3500, {kCleared, kCleared, kLit, kCleared}},     // 10500
        {3500, {kCleared, kCleared, kCleared, kLitLast}}, // 14000
        {3500, {kCleared, kCleared, kCleared, kCleared}}, // 17500
    };
    const QStringList arrowStates{"111110", "000000", "000000", "000000", "000001"};
    for (int k = 0; k < steps.size(); ++k) {
        s.advance(steps[k].first);
        QCOMPARE(sheets(), steps[k].second);
        QCOMPARE(arrowsShown(), arrowStates[k]);
    }
    QCOMPARE(s.pendingNames(), QStringList{"demo"});
}

void TestDemo::cyclesRepeatEvery17550ms()
{
    korvelin &w = kvtest::window();
    kv::Scheduler &s = kv::Scheduler::instance();
    w.demo();
    s.advance(17550);
    QCOMPARE(s.pendingNames(), (QStringList{"demo1", "demo2", "demo3", "demo4", "arrowShow"}));
    s.advance(3499);
    QCOMPARE(arrowsShown(), QString("000001")); // the red arrow stays until step 1 lights
    s.advance(1);
    QCOMPARE(frames()[0]->styleSheet(), kLit);
    QCOMPARE(arrowsShown(), QString("111110"));
}

void TestDemo::overForGoodOnceStopped()
{
    korvelin &w = kvtest::window();
    kv::Scheduler &s = kv::Scheduler::instance();
    w.demo();
    s.advance(3500);
    kvtest::formOf(w).start->click(); // the first game ends the demo
    kvtest::formOf(w).stop->click();
    QVERIFY(kvtest::Access::guide(w).stopDemoMaddness);
    w.demo(); // a stopped demo only hides itself again
    for (QLabel *frame : frames())
        QVERIFY(frame->isHidden());
    QCOMPARE(arrowsShown(), QString("000000"));
    const QList<QPoint> places = formArrowPlaces();
    for (int k = 0; k < 6; ++k)
        QCOMPARE(arrows()[k]->pos(), QPoint(places[k].x(), -400));
    // Shots laid out before the stop still run but show nothing on the window.
    s.advance(17550);
    for (QLabel *frame : frames())
        QVERIFY(frame->isHidden());
    for (QLabel *a : arrows())
        QVERIFY(a->isHidden() || a->y() == -400);
    QCOMPARE(s.pendingCount(), 0);
}

void TestDemo::foldInAids_data()
{
    Ui_korvelin &f = kvtest::form();
    QTest::addColumn<QPushButton *>("toggle");
    QTest::addColumn<QList<QLabel *>>("aid");
    QTest::addColumn<QLabel *>("neverShown");
    QTest::newRow("left instructions")
        << f.buttonInstructionsLeft << QList<QLabel *>{f.labelInstructionsLeft} << f.labelInstructionsLeft_r;
    QTest::newRow("right instructions")
        << f.buttonInstructionsRight << QList<QLabel *>{f.labelInstructionsRight}
        << static_cast<QLabel *>(nullptr);
    QTest::newRow("A key's map") << f.aKeysMap
                                 << QList<QLabel *>{f.aKeysMapNormal, f.aKeysMapShift, f.aKeysMapAlt,
                                                    f.aKeysMapText,   f.aKeysMap1,     f.aKeysMap2,
                                                    f.aKeysMap3,      f.aKeysMap4,     f.aKeysMap5}
                                 << static_cast<QLabel *>(nullptr);
}

void TestDemo::foldInAids()
{
    QFETCH(QPushButton *, toggle);
    QFETCH(QList<QLabel *>, aid);
    QFETCH(QLabel *, neverShown);
    for (QLabel *l : aid)
        QVERIFY(!l->isHidden());
    toggle->click();
    for (QLabel *l : aid)
        QVERIFY(l->isHidden());
    QCOMPARE(toggle->text(), QString(">>>"));
    QVERIFY(!toggle->isHidden());
    if (neverShown)
        QVERIFY(neverShown->isHidden());
    toggle->click();
    for (QLabel *l : aid)
        QVERIFY(!l->isHidden());
    QCOMPARE(toggle->text(), QString("<"));
    if (neverShown)
        QVERIFY(neverShown->isHidden());
}

namespace
{

QPushButton *openingButton(const char *name)
{
    auto *b =
        kvtest::Access::windows(kvtest::window()).ow->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

} // namespace

// Help and then the opening window's Start, at any time of a cycle, leave the one chain
// that runs: the shots that stand are those of that chain, on its own schedule.
void TestDemo::helpThenStartKeepsOneChain()
{
    korvelin &w = kvtest::window();
    kv::Scheduler &s = kv::Scheduler::instance();
    QVERIFY(!kvtest::Access::guide(w).stopDemoMaddness);
    openingButton("startQuorvik")->click();
    const QStringList cycle{"demo1", "demo2", "demo3", "demo4", "arrowShow"};
    QCOMPARE(s.pendingNames(), cycle);

    // Again during step 1, during the red arrow's wait, and right at a cycle's turn.
    for (const int wait : {5000, 14000, 50}) {
        s.advance(wait);
        const QStringList before = s.pendingNames();
        kvtest::formOf(w).helpButton->click();
        openingButton("startQuorvik")->click();
        QCOMPARE(s.pendingNames(), before);
    }
    // Three cycles later the chain is still one cycle long and in its first phase.
    s.advance(3 * 17550);
    QCOMPARE(s.pendingCount(), 5);
    for (const kv::Scheduler::Shot &shot : s.pending())
        if (shot.name == "demo1") {
            s.advance(shot.due);
            break;
        }
    QCOMPARE(sheets().count(kLit) + sheets().count(kLitLast), 1);
}

void TestDemo::firstGameStopsTheChainForGood()
{
    korvelin &w = kvtest::window();
    kv::Scheduler &s = kv::Scheduler::instance();
    QVERIFY(!kvtest::Access::guide(w).stopDemoMaddness);
    openingButton("startQuorvik")->click();
    s.advance(3500); // step 1 lit, the five arrows shown
    kvtest::formOf(w).start->click();
    QVERIFY(kvtest::Access::guide(w).stopDemoMaddness);
    QCOMPARE(arrowsShown(), QString("000000"));
    kvtest::formOf(w).stop->click();
    s.runAll();
    for (QLabel *frame : frames())
        QVERIFY(frame->isHidden());
    QCOMPARE(s.pendingNames().count("demo1"), 0);

    // Help and Start again show no demo.
    kvtest::formOf(w).helpButton->click();
    openingButton("startQuorvik")->click();
    QCOMPARE(s.pendingNames().count("demo1"), 0);
    QCOMPARE(arrowsShown(), QString("000000"));
}

KV_TEST_MAIN(TestDemo)
#include "test_demo.moc"
