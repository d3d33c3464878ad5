// The clickable map of the Instructions window: every help frame clicked on its tab the
// way a learner clicks, the overlaps, the buttons that do not count, the two separate
// displays, and the frames lying over the parts of the main window they explain.
#include "instructions_fixture.h"

#include "windows/mappictures.h"
#include "windows/openingwindow.h"

#include <QPushButton>

using namespace mgtest;

class TestInstructionsMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFrameExplainsItself_data();
    void everyFrameExplainsItself();
    void overlapsGoToTheFrameOnTop_data();
    void overlapsGoToTheFrameOnTop();
    void otherButtonsChangeNothing_data();
    void otherButtonsChangeNothing();
    void onlyTheButtonThatCausedThePressCounts();
    void clicksBesideTheFramesChangeNothing_data();
    void clicksBesideTheFramesChangeNothing();
    void eachTabHasItsOwnDisplay();
    void displaysSurviveHideAndShow();
    void helpTextsAreNotWrapped();
    void framesLieOverWhatTheyName_data();
    void framesLieOverWhatTheyName();
};

void TestInstructionsMap::initTestCase()
{
    kvtest::window();
    // The pointer comes into the window over its edge, as it does before a learner clicks.
    QVERIFY(showOn(page(Tab::Map)));
    QTest::mouseMove(mg()->windowHandle(), QPoint(1, 1));
}

void TestInstructionsMap::everyFrameExplainsItself_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    for (const Frame &f : kFrames)
        QTest::newRow(f.name) << QString(f.name) << int(f.tab) << QString::fromUtf8(f.text);
}

void TestInstructionsMap::everyFrameExplainsItself()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QString, text);
    const Tab own = Tab(tab);
    const Tab other = own == Tab::Map ? Tab::Advanced : Tab::Map;
    auto *frame = part<QLabel>(name);
    QVERIFY(showOn(page(own)));
    const QPoint at = freePoint(frame);
    QVERIFY2(!at.isNull(), "every point of the frame lies under another frame");
    display(own)->setText("-");
    display(other)->setText("unchanged");
    click(page(own), at);
    QCOMPARE(display(own)->text(), text);
    QCOMPARE(display(other)->text(), QString("unchanged"));
    // The same frame again writes the same text again.
    display(own)->setText("-");
    click(page(own), at);
    QCOMPARE(display(own)->text(), text);
}

void TestInstructionsMap::overlapsGoToTheFrameOnTop_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("frame");
    const int map = int(Tab::Map), adv = int(Tab::Advanced);
    QTest::newRow("Start in step 2") << map << QPoint(390, 68) << "labelStart";
    QTest::newRow("Stop in step 2") << map << QPoint(442, 68) << "labelStop";
    QTest::newRow("Soft in step 3") << map << QPoint(590, 30) << "labelDifficulitySoft";
    QTest::newRow("Soft above step 3") << map << QPoint(590, 17) << "labelDifficulitySoft";
    QTest::newRow("Strict in step 3") << map << QPoint(590, 50) << "labelDifficulityStrict";
    QTest::newRow("Hint in step 4") << map << QPoint(683, 55) << "labelHinHin";
    QTest::newRow("Jalebi Highlight in step 4") << map << QPoint(677, 76) << "labelGoldenHighlight";
    QTest::newRow("Reverse in step 1") << map << QPoint(231, 71) << "reverse";
    QTest::newRow("Random in step 1") << map << QPoint(273, 71) << "random";
    QTest::newRow("Forward in step 1") << map << QPoint(315, 71) << "forward";
    QTest::newRow("step 1 beside its symbols") << map << QPoint(275, 30) << "labelGames";
    QTest::newRow("left Shift on the keyboard") << map << QPoint(200, 410) << "shift1";
    QTest::newRow("right Shift on the keyboard") << map << QPoint(720, 410) << "shift2";
    QTest::newRow("Alt on the keyboard") << map << QPoint(555, 450) << "alt";
    QTest::newRow("Shift+Alt note over the left Shift") << map << QPoint(200, 432) << "shift1_2";
    QTest::newRow("Shift+Alt note below the keyboard") << map << QPoint(230, 460) << "shift1_2";
    QTest::newRow("bottom rows of the Number Line") << map << QPoint(470, 275) << "keyboard";
    QTest::newRow("Number Line above them") << map << QPoint(470, 272) << "numberLine";
    QTest::newRow("bottom-left strip of the Consonants") << map << QPoint(770, 300) << "keyboard";
    QTest::newRow("None in the gifs") << adv << QPoint(260, 127) << "none";
    QTest::newRow("swap in the gifs") << adv << QPoint(260, 148) << "swap";
    QTest::newRow("Normal gif in the gifs") << adv << QPoint(216, 169) << "normalGIFQ";
    QTest::newRow("Expand gif in the gifs") << adv << QPoint(268, 169) << "expandedGifQ";
    QTest::newRow("gifs around them") << adv << QPoint(120, 60) << "gifs";
    QTest::newRow("custom colour in Key Color") << adv << QPoint(364, 85) << "customQ";
    QTest::newRow("Key Color around it") << adv << QPoint(364, 50) << "keyColor";
    QTest::newRow("English group above") << adv << QPoint(536, 70) << "keyColorE";
    QTest::newRow("Korvelin group below") << adv << QPoint(536, 145) << "keyColorKorvelin";
}

void TestInstructionsMap::overlapsGoToTheFrameOnTop()
{
    QFETCH(int, tab);
    QFETCH(QPoint, at);
    QFETCH(QString, frame);
    QVERIFY(showOn(page(Tab(tab))));
    display(Tab(tab))->setText("-");
    click(page(Tab(tab)), at);
    QCOMPARE(display(Tab(tab))->text(), textOf(qPrintable(frame)));
}

void TestInstructionsMap::otherButtonsChangeNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestInstructionsMap::otherButtonsChangeNothing()
{
    QFETCH(int, button);
    for (const Tab tab : {Tab::Map, Tab::Advanced}) {
        QVERIFY(showOn(page(tab)));
        display(tab)->setText("before");
        for (const char *name : {"keyboard", "labelStart", "catManDo", "gifs", "web", "closeW"}) {
            auto *frame = part<QLabel>(name);
            if (frame->parentWidget() == page(tab))
                click(page(tab), freePoint(frame), Qt::MouseButton(button));
        }
        QCOMPARE(display(tab)->text(), QString("before"));
    }
}

void TestInstructionsMap::onlyTheButtonThatCausedThePressCounts()
{
    QWidget *p = page(Tab::Map);
    QVERIFY(showOn(p));
    QWindow *window = mg()->windowHandle();
    const QPoint at = p->mapTo(mg(), freePoint(part<QLabel>("labelHelp")));
    QTest::mouseMove(window, at);

    display(Tab::Map)->setText("-");
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at); // left, while right is held
    QCOMPARE(display(Tab::Map)->text(), textOf("labelHelp"));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);

    display(Tab::Map)->setText("-");
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    display(Tab::Map)->setText("-");
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at); // right, while left is held
    QCOMPARE(display(Tab::Map)->text(), QString("-"));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

void TestInstructionsMap::clicksBesideTheFramesChangeNothing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("under");
    const int map = int(Tab::Map), adv = int(Tab::Advanced);
    QTest::newRow("Map picture between frames") << map << QPoint(120, 165) << "map";
    QTest::newRow("left side label") << map << QPoint(30, 200) << "label";
    QTest::newRow("right side label") << map << QPoint(900, 200) << "label_2";
    QTest::newRow("Map display") << map << QPoint(400, 530) << "mgDisplay";
    QTest::newRow("Map page below everything") << map << QPoint(20, 560) << "tab_5";
    QTest::newRow("Advanced picture between frames") << adv << QPoint(650, 300) << "label_3";
    QTest::newRow("Advanced display") << adv << QPoint(400, 540) << "displayQ";
}

void TestInstructionsMap::clicksBesideTheFramesChangeNothing()
{
    QFETCH(int, tab);
    QFETCH(QPoint, at);
    QFETCH(QString, under);
    QWidget *p = page(Tab(tab));
    QVERIFY(showOn(p));
    QCOMPARE(kvtest::nameOnTop(p, at), under);
    display(Tab::Map)->setText("map before");
    display(Tab::Advanced)->setText("advanced before");
    click(p, at);
    QCOMPARE(display(Tab::Map)->text(), QString("map before"));
    QCOMPARE(display(Tab::Advanced)->text(), QString("advanced before"));
}

void TestInstructionsMap::eachTabHasItsOwnDisplay()
{
    display(Tab::Map)->clear();
    display(Tab::Advanced)->clear();
    QVERIFY(showOn(page(Tab::Map)));
    click(page(Tab::Map), freePoint(part<QLabel>("vowels")));
    QVERIFY(showOn(page(Tab::Advanced)));
    click(page(Tab::Advanced), freePoint(part<QLabel>("reset")));
    QCOMPARE(display(Tab::Map)->text(), textOf("vowels"));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("reset"));
    // Back on the Map tab, a click there leaves the other display as it was.
    QVERIFY(showOn(page(Tab::Map)));
    click(page(Tab::Map), freePoint(part<QLabel>("labelQuit")));
    QCOMPARE(display(Tab::Map)->text(), textOf("labelQuit"));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("reset"));
}

void TestInstructionsMap::displaysSurviveHideAndShow()
{
    QVERIFY(showOn(page(Tab::Map)));
    click(page(Tab::Map), freePoint(part<QLabel>("labelStart")));
    QVERIFY(showOn(page(Tab::Advanced)));
    click(page(Tab::Advanced), freePoint(part<QLabel>("keyColorE")));
    part<QPushButton>("mgExitButton")->click();
    QVERIFY(!mg()->isVisible());
    kvtest::Access::windows(kvtest::window()).ow->findChild<QPushButton *>("instructionsForMG")->click();
    QVERIFY(mg()->isVisible());
    QCOMPARE(tabs()->currentWidget(), page(Tab::Advanced));
    QCOMPARE(display(Tab::Map)->text(), textOf("labelStart"));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("keyColorE"));
    // The Start and Stop texts keep their typographic apostrophes.
    QVERIFY(display(Tab::Map)->text().contains(QString::fromUtf8("Alphabet Bar\u2019s Animation")));
    mg()->hide();
}

void TestInstructionsMap::helpTextsAreNotWrapped()
{
    for (const Tab tab : {Tab::Map, Tab::Advanced}) {
        QLabel *d = display(tab);
        QVERIFY(!d->wordWrap());
        QCOMPARE(d->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(d->textFormat(), Qt::AutoText);
    }
    // A line longer than the display runs past its right border instead of breaking.
    QLabel *d = display(Tab::Map);
    const QString before = d->text();
    d->setText("<b>Long</b><br>" + QString(300, 'm'));
    QVERIFY(d->sizeHint().width() > d->width());
    QVERIFY(d->sizeHint().height() < 3 * d->fontMetrics().height());
    d->setText(before);
}

void TestInstructionsMap::framesLieOverWhatTheyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("describes");
    for (const Frame &f : kFrames)
        QTest::newRow(f.name) << QString(f.name) << int(f.tab) << QString(f.describes);
}

// A frame's rectangle, taken back through the scale and offsets the pictures are made
// with, holds the centre of the main window's widget it explains.
void TestInstructionsMap::framesLieOverWhatTheyName()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QString, describes);
    korvelin &w = kvtest::window();
    const kv::MapPicture &picture = Tab(tab) == Tab::Map ? kv::kMainSmallPicture : kv::kDragAndDropPicture;
    const QRectF onWindow = kv::pageToWindow(picture, part<QLabel>(name)->geometry(), w.size());
    auto *target = w.findChild<QWidget *>(describes);
    QVERIFY(target);
    const QPoint centre = target->mapTo(&w, target->rect().center());
    QVERIFY2(onWindow.contains(centre), qPrintable(QString("%1 at (%2, %3) %4 x %5 misses %6 at (%7, %8)")
                                                       .arg(name)
                                                       .arg(onWindow.x())
                                                       .arg(onWindow.y())
                                                       .arg(onWindow.width())
                                                       .arg(onWindow.height())
                                                       .arg(describes)
                                                       .arg(centre.x())
                                                       .arg(centre.y())));
}

KV_TEST_MAIN(TestInstructionsMap)
#include "test_instructionsmap.moc"
