// Clicks on the option labels as a learner makes them (mouse moved there, pressed on
// the window): which action each label runs, the button rule, what is not dispatched,
// the clock's On and Off, and the display modes with their phantom labels.
#include "game_fixture.h"
#include "scenes.h"

#include <QMovie>
#include <QSlider>
#include <QWindow>

using namespace gametest;
using Action = korvelin::OptionAction;

namespace
{

struct Row {
    const char *label;
    Action action;
};

// Every label the dispatch answers, with the action it must run.
// clang-format off
const Row kRows[] = {
    {"tnSwirl1", &korvelin::movie1}, {"tnKittyWalk", &korvelin::movie2}, {"tnPulsingLight", &korvelin::movie3},
    {"tnSnow", &korvelin::movie4}, {"tnRain", &korvelin::movie5}, {"tnCandle", &korvelin::movie6},
    {"tnDiscoBall", &korvelin::movie7}, {"tnAnimatedLotus", &korvelin::movie8}, {"tnSheep", &korvelin::movie9},
    {"tnMarbleTransparent", &korvelin::movie10}, {"tnLotusRays", &korvelin::movie11},
    {"tnLakshmi", &korvelin::movie12}, {"tnGlassSwirl", &korvelin::movie13}, {"tnTunnel", &korvelin::movie14},
    {"tnVortex", &korvelin::movie15}, {"tnTwist", &korvelin::movie16}, {"tnNone", &korvelin::movieOff},
    {"both", &korvelin::displayBoth}, {"rcBoth", &korvelin::displayBoth},
    {"english", &korvelin::displayEnglish}, {"rcEnglish", &korvelin::displayEnglish},
    {"russian2", &korvelin::displayKorvelin}, {"rcRussian", &korvelin::displayKorvelin},
    {"none", &korvelin::displayNone}, {"rcNone", &korvelin::displayNone},
    {"off", &korvelin::clockOffClicked}, {"on", &korvelin::clockOnClicked},
    {"kpColor1", &korvelin::kpColor1_function}, {"kpColor2", &korvelin::kpColor2_function},
    {"kpColor3", &korvelin::kpColor3_function}, {"kpColor4", &korvelin::kpColor4_function},
    {"kpColor5", &korvelin::kpColor5_function}, {"kpColorReciever", &korvelin::kpColorReciever_function},
    {"bgBlack", &korvelin::bgColor1_function}, {"bgWhite", &korvelin::bgColor2_function},
    {"bgRed", &korvelin::bgColor3_function}, {"bgBlue", &korvelin::bgColor4_function},
    {"bgGreen", &korvelin::bgColor5_function}, {"bgCustomReciever", &korvelin::bgCustomReciever_function},
    {"keyNormalColor1", &korvelin::keyNormalColor1_function}, {"keyNormalColor2", &korvelin::keyNormalColor2_function},
    {"keyNormalColor3", &korvelin::keyNormalColor3_function}, {"keyNormalColor4", &korvelin::keyNormalColor4_function},
    {"keyNormalColor5", &korvelin::keyNormalColor5_function},
    {"keyNormalCustomReciever", &korvelin::keyNormalCustomReciever_function},
    {"kpBGreciever", &korvelin::kpBGreciever_function},
    {"kpBGcolor1", &korvelin::kpBGcolor1_function}, {"kpBGcolor2", &korvelin::kpBGcolor2_function},
    {"kpBGcolor3", &korvelin::kpBGcolor3_function}, {"kpBGcolor4", &korvelin::kpBGcolor4_function},
    {"kpBGcolor5", &korvelin::kpBGcolor5_function},
    {"swapBox", &korvelin::swapImagesChooser}, {"swapText", &korvelin::swapImagesChooser},
    {"rcFontNormal", &korvelin::normalFont}, {"rcFontBig", &korvelin::bigFont},
    {"engKeyColor1", &korvelin::engKeyColor1_function}, {"engKeyColor2", &korvelin::engKeyColor2_function},
    {"engKeyColor3", &korvelin::engKeyColor3_function}, {"engKeyColor4", &korvelin::engKeyColor4_function},
    {"engKeyColor5", &korvelin::engKeyColor5_function}, {"engReciever", &korvelin::engReciever_function},
    {"korvelinKeyColor1", &korvelin::korvelinKeyColor1_function},
    {"korvelinKeyColor2", &korvelin::korvelinKeyColor2_function},
    {"korvelinKeyColor3", &korvelin::korvelinKeyColor3_function},
    {"korvelinKeyColor4", &korvelin::korvelinKeyColor4_function},
    {"korvelinKeyColor5", &korvelin::korvelinKeyColor5_function},
    {"korvelinReciever", &korvelin::korvelinReciever_function},
    {"kboardColor1", &korvelin::kboardColor1_function}, {"kboardColor2", &korvelin::kboardColor2_function},
    {"kboardColor3", &korvelin::kboardColor3_function}, {"kboardColor4", &korvelin::kboardColor4_function},
    {"kboardColor5", &korvelin::kboardColor5_function}, {"kboardReciever", &korvelin::kboardReciever_function},
    {"mainColor1", &korvelin::mainColor1_function}, {"mainColor2", &korvelin::mainColor2_function},
    {"mainColor3", &korvelin::mainColor3_function}, {"mainColor4", &korvelin::mainColor4_function},
    {"mainColor5", &korvelin::mainColor5_function}, {"mainReciever", &korvelin::mainReciever_function},
};
// clang-format on

QWidget *named(const QString &name)
{
    return W().centralWidget()->findChild<QWidget *>(name);
}

QPoint centreOf(QWidget *w)
{
    return w->mapTo(&W(), w->rect().center());
}

// The panel covers the top of the window; its labels are reachable only while it is open.
void showPanelFor(QWidget *w)
{
    if (F().frame->isAncestorOf(w))
        F().options->click();
    else
        F().closeX->click();
}

void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow *win = W().windowHandle();
    QTest::mouseMove(win, at);
    QTest::mousePress(win, button, Qt::NoModifier, at);
    QTest::mouseRelease(win, button, Qt::NoModifier, at);
}

// Records what the dispatch would run instead of running it.
class Recorder
{
public:
    Recorder() : m_own(W().hooks().runOption)
    {
        W().hooks().runOption = [this](Action a) { actions << a; };
    }
    ~Recorder() { W().hooks().runOption = m_own; }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;
    QList<Action> actions;

private:
    const std::function<void(Action)> m_own;
};

QList<QLabel *> phantoms()
{
    QList<QLabel *> out{F().displayNone1};
    for (int k = 2; k <= 57; ++k)
        out << W().findChild<QLabel *>(QString("displayNone1_%1").arg(k));
    return out;
}

int shownCount(const QList<QLabel *> &labels)
{
    int n = 0;
    for (QLabel *l : labels)
        n += !l->isHidden();
    return n;
}

QString shownTicks()
{
    Ui_korvelin &f = F();
    QStringList shown;
    for (QLabel *tick : {f.checkNone, f.checkRussian, f.checkEnglish, f.checkBoth})
        if (!tick->isHidden())
            shown << tick->objectName();
    return shown.join(',');
}

QList<QLabel *> shiftAltGlyphs()
{
    Ui_korvelin &f = F();
    return {f.labelAS1_2, f.labelAS2_2, f.labelAS3_2, f.labelAS4_2, f.labelAS5_2,
            f.labelAS6_2, f.labelAS7_2, f.labelAS8_2, f.labelAS9_2};
}

} // namespace

class TestClickDispatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void eachLabelRunsItsAction_data();
    void eachLabelRunsItsAction();
    void onlyTheLeftButtonAlone_data();
    void onlyTheLeftButtonAlone();
    void notDispatched_data();
    void notDispatched();
    void clockOnAndOff();
    void thumbnailAndSwapByClick();
    void displayModesByClick_data();
    void displayModesByClick();
    void phantomLabelsCoverTheirKeys();
    void shieldAbovePhantomAboveTile();
    void cleanup();
};

void TestClickDispatch::initTestCase()
{
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
    // The mouse comes into the window before it reaches any label.
    QTest::mouseMove(W().windowHandle(), QPoint(1, 1));
}

void TestClickDispatch::cleanup()
{
    F().closeX->click();
    QTest::mouseMove(W().windowHandle(), QPoint(1, 1));
}

void TestClickDispatch::eachLabelRunsItsAction_data()
{
    QTest::addColumn<int>("row");
    for (int r = 0; r < int(sizeof kRows / sizeof kRows[0]); ++r)
        QTest::newRow(kRows[r].label) << r;
    QCOMPARE(int(sizeof kRows / sizeof kRows[0]), 79);
}

void TestClickDispatch::eachLabelRunsItsAction()
{
    QFETCH(int, row);
    QWidget *label = named(kRows[row].label);
    QVERIFY(label);
    showPanelFor(label);
    const QPoint at = centreOf(label);
    QCOMPARE(W().childAt(at), label); // on top where the learner clicks
    Recorder rec;
    press(at);
    QCOMPARE(rec.actions.size(), 1);
    QVERIFY(rec.actions.first() == kRows[row].action);
}

void TestClickDispatch::onlyTheLeftButtonAlone_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("thumbnail") << "tnSwirl1";
    QTest::newRow("swatch") << "kpBGcolor3";
    QTest::newRow("display sample") << "rcNone";
    QTest::newRow("clock") << "on";
}

void TestClickDispatch::onlyTheLeftButtonAlone()
{
    QFETCH(QString, label);
    QWidget *w = named(label);
    showPanelFor(w);
    const QPoint at = centreOf(w);
    QWindow *win = W().windowHandle();
    Recorder rec;
    QTest::mouseMove(win, at);
    press(at, Qt::RightButton);
    press(at, Qt::MiddleButton);
    QTest::mousePress(win, Qt::RightButton, Qt::NoModifier, at);
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, at); // left while right is held
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(win, Qt::RightButton, Qt::NoModifier, at);
    QVERIFY(rec.actions.isEmpty());
    press(at);
    QCOMPARE(rec.actions.size(), 1);
}

void TestClickDispatch::notDispatched_data()
{
    QTest::addColumn<QString>("label");
    for (const char *name : {"normal", "big", "checkBoth", "checkNormal", "lcdSlider", "lcd", "label1",
                             "label122", "shield1", "labelAS1", "labelSpacebar", "scoreboard"})
        QTest::newRow(name) << name;
}

void TestClickDispatch::notDispatched()
{
    QFETCH(QString, label);
    QWidget *w = named(label);
    QVERIFY(w);
    const QPoint at = centreOf(w);
    QCOMPARE(W().childAt(at), w);
    Recorder rec;
    press(at);
    QVERIFY(rec.actions.isEmpty());
    S().advance(2000);
}

// On twice leaves one clock running on from where it stood; Off stops it and a second
// Off changes nothing.
void TestClickDispatch::clockOnAndOff()
{
    korvelin &w = W();
    Ui_korvelin &f = F();
    QVERIFY(!kvtest::Access::game(w).spaceFlag);
    kvtest::Scene::clockAt(w, 7);
    press(centreOf(f.on));
    press(centreOf(f.on));
    QVERIFY(kvtest::Access::game(w).timerid != 0);
    QVERIFY(timerRegistered(int(kvtest::Access::game(w).timerid)));
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(&w).size(), 1);
    QCOMPARE(f.lcdSlider->value(), 2);
    QCOMPARE(kvtest::Access::game(w).coun, 7); // counts on from the seconds it shows
    QVERIFY(!f.piclabel1_2->isHidden());       // the resting picture stays

    const int id = int(kvtest::Access::game(w).timerid);
    press(centreOf(f.off));
    QVERIFY(!timerRegistered(id));
    QCOMPARE(f.lcdSlider->value(), 1);
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(&w).size(), 0);

    press(centreOf(f.off));
    QCOMPARE(f.lcdSlider->value(), 1);
    QCOMPARE(kvtest::Access::game(w).timerid, 0.0);
    QCOMPARE(kvtest::Access::game(w).coun, 7);
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(&w).size(), 0);
    kvtest::Scene::clockAt(w, 0);
}

// A thumbnail chooses as its radio button does; the swap picture and its caption swap.
void TestClickDispatch::thumbnailAndSwapByClick()
{
    korvelin &w = W();
    Ui_korvelin &f = F();
    f.options->click();
    press(centreOf(f.tnKittyWalk));
    QVERIFY(f.radioKittyWalk->isChecked() && !f.radioNone->isChecked());
    QCOMPARE(kvtest::Access::decor(w).whatIsMovie, QString(":/new/prefix1/kittyWalk.gif"));
    QVERIFY(!f.imgSpacebar->hasScaledContents());
    QMovie *byThumbnail = kvtest::Access::lists(w).img.first()->movie();
    QVERIFY(byThumbnail && byThumbnail->state() == QMovie::Running);

    press(centreOf(f.swapText));
    QVERIFY(kvtest::Access::decor(w).swapFlag);
    QCOMPARE(f.imgBack->movie()->fileName(), QString(":/new/prefix1/kittyWalk.gif"));
    press(centreOf(f.swapBox));
    QVERIFY(!kvtest::Access::decor(w).swapFlag);
    QCOMPARE(kvtest::Access::lists(w).img.first()->movie()->fileName(),
             QString(":/new/prefix1/kittyWalk.gif"));

    press(centreOf(f.tnNone));
    QVERIFY(f.radioNone->isChecked());
    QVERIFY(kvtest::Access::lists(w).img.first()->isHidden());
    press(centreOf(f.swapBox)); // nothing to swap
    QVERIFY(!kvtest::Access::decor(w).swapFlag && kvtest::Access::decor(w).whatIsMovie.isEmpty());

    f.radioKittyWalk->click();
    QCOMPARE(kvtest::Access::decor(w).whatIsMovie, QString(":/new/prefix1/kittyWalk.gif"));
    QVERIFY(!f.imgSpacebar->hasScaledContents() && !kvtest::Access::lists(w).img.first()->isHidden());
    f.radioNone->click();
    QVERIFY(spaceReachesTheTutor());
}

void TestClickDispatch::displayModesByClick_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<int>("phantomsShown");
    QTest::addColumn<int>("glyphsShown");
    QTest::addColumn<int>("legendsShown");
    QTest::addColumn<int>("shiftAltShown");
    // None leaves the glyphs and legends of the mode before (here: English).
    QTest::newRow("English caption") << "english"
                                     << "checkEnglish" << 0 << 0 << 47 << 0;
    QTest::newRow("None sample") << "rcNone"
                                 << "checkNone" << 57 << 0 << 47 << 0;
    QTest::newRow("Korvelin caption") << "russian2"
                                      << "checkRussian" << 0 << 122 << 0 << 9;
    QTest::newRow("None caption") << "none"
                                  << "checkNone" << 57 << 122 << 0 << 9;
    QTest::newRow("English sample") << "rcEnglish"
                                    << "checkEnglish" << 0 << 0 << 47 << 0;
    QTest::newRow("Korvelin sample") << "rcRussian"
                                     << "checkRussian" << 0 << 122 << 0 << 9;
    QTest::newRow("Both caption") << "both"
                                  << "checkBoth" << 0 << 122 << 47 << 9;
    QTest::newRow("Both sample") << "rcBoth"
                                 << "checkBoth" << 0 << 122 << 47 << 9;
}

void TestClickDispatch::displayModesByClick()
{
    QFETCH(QString, label);
    QFETCH(QString, tick);
    QFETCH(int, phantomsShown);
    QFETCH(int, glyphsShown);
    QFETCH(int, legendsShown);
    QFETCH(int, shiftAltShown);
    press(centreOf(named(label)));
    QCOMPARE(shownTicks(), tick);
    QCOMPARE(shownCount(phantoms()), phantomsShown);
    QCOMPARE(shownCount(kvtest::Access::lists(W()).qlab_2), glyphsShown);
    QCOMPARE(shownCount(kvtest::Access::lists(W()).qlab_3), legendsShown);
    QCOMPARE(shownCount(shiftAltGlyphs()), shiftAltShown);
    QVERIFY(spaceReachesTheTutor());
}

// Each phantom label lies on exactly the tile it hides, in the order of the rows.
void TestClickDispatch::phantomLabelsCoverTheirKeys()
{
    Ui_korvelin &f = F();
    const auto key = [](int p) -> QWidget * { return kvtest::Access::lists(W()).qlab_bg.at(p - 1); };
    const QList<QWidget *> covered{
        key(27),         key(28), key(29), key(30), key(31),        key(32),      key(33),
        key(34),         key(35), key(36), key(37), key(38),        key(39),      f.bgBackSpace1,
        key(42),         key(41), key(40), key(16), key(15),        key(9),       key(21),
        key(25),         key(20), key(18), key(5),  key(23),        key(17),      f.bgtab1,
        f.bgCapsLock,    key(1),  key(19), key(4),  key(6),         key(7),       key(8),
        key(10),         key(11), key(12), key(43), key(44),        f.bgEnter,    f.bgShift_right,
        key(47),         key(46), key(45), key(13), key(14),        key(2),       key(22),
        key(22),         key(3),  key(24), key(26), f.bgShift_left, f.bgSpacebar, f.bgalt,
        f.Shift_Alt_Sign};
    const QList<QLabel *> all = phantoms();
    QCOMPARE(covered.size(), all.size());
    for (int i = 0; i < all.size(); ++i)
        QVERIFY2(all[i]->geometry() == covered[i]->geometry(), qPrintable(all[i]->objectName()));
}

// In mode None a key tile still answers the hover through its shield, while the
// special keys and the Shift+Alt sign are covered by their phantom labels.
void TestClickDispatch::shieldAbovePhantomAboveTile()
{
    korvelin &w = W();
    Ui_korvelin &f = F();
    press(centreOf(f.rcNone));
    const QPoint keyA = centreOf(f.shield1);
    QCOMPARE(w.childAt(keyA), static_cast<QWidget *>(f.shield1));
    QCOMPARE(w.childAt(centreOf(f.bgSpacebar)), w.findChild<QWidget *>("displayNone1_55"));
    QCOMPARE(w.childAt(centreOf(f.Shift_Alt_Sign)), w.findChild<QWidget *>("displayNone1_57"));
    f.shield1->hide();
    QCOMPARE(w.childAt(keyA), w.findChild<QWidget *>("displayNone1_30"));
    f.shield1->show();

    press(centreOf(f.rcBoth));
    QCOMPARE(w.childAt(keyA), static_cast<QWidget *>(f.shield1));
    f.shield1->hide();
    QWidget *tile = w.childAt(keyA);
    f.shield1->show();
    QVERIFY(tile);
    QVERIFY2(!tile->objectName().startsWith("displayNone"), qPrintable(tile->objectName()));
    QCOMPARE(tile->geometry().intersected(f.bg1->geometry()), tile->geometry()); // a label of tile A
}

KV_TEST_MAIN(TestClickDispatch)
#include "test_clickdispatch.moc"
