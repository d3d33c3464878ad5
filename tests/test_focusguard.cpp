// Key presses reach the tutor after a text box of the options panel held the focus:
// whichever way the box is hidden or disabled, the next keys typed on the window play
// the game.
#include "game_fixture.h"
#include "korvelin_shell.h"
#include "platform/scrollfit.h"
#include "windows/openingwindow.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

using namespace gametest;

namespace
{

QWindow *handle()
{
    return W().windowHandle();
}

// Starts a forward Vowels game and types its first target, Shift+D and Space, on the
// window: true when the entry reached the game and was judged correct.
bool typingPlaysTheGame()
{
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    QTest::keyClick(handle(), Qt::Key_D, Qt::ShiftModifier);
    const bool entered = F().leUser->text() == kvtest::Access::lists(W()).sl.value(0);
    QTest::keyClick(handle(), Qt::Key_Space);
    const bool judged =
        kvtest::Access::game(W()).correctForward == 1 && kvtest::Access::game(W()).incorrectForward == 0;
    pressStop();
    return entered && judged;
}

enum class Close { DragDropCloseThenPanel, PanelOnly, LessButton, Go };

} // namespace

Q_DECLARE_METATYPE(Close)

class TestFocusGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addressLine_data();
    void addressLine();
    void colourBox_data();
    void colourBox();
    void focusSurvivesWhatDoesNotTouchIt();
    void formInAScrollArea();
};

void TestFocusGuard::initTestCase()
{
    W().show();
    W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
}

void TestFocusGuard::init()
{
    S().clear();
    QVERIFY(typingPlaysTheGame()); // the window takes the keys before each case
}

void TestFocusGuard::cleanup()
{
    W().hideFrame();
    S().clear();
    if (QWidget *f = W().focusWidget())
        f->clearFocus();
}

void TestFocusGuard::addressLine_data()
{
    QTest::addColumn<Close>("close");
    QTest::newRow("Drag and Drop window closed, then the panel") << Close::DragDropCloseThenPanel;
    QTest::newRow("panel closed with the window open") << Close::PanelOnly;
    QTest::newRow("Less <") << Close::LessButton;
    QTest::newRow("GO") << Close::Go;
}

void TestFocusGuard::addressLine()
{
    QFETCH(Close, close);
    Ui_korvelin &f = F();
    clickOnWindow(f.options);
    QVERIFY(f.frame->isVisible());
    clickOnWindow(f.dragAndDropButton);
    QVERIFY(f.frame_2->isVisible());
    clickOnWindow(f.enableURL);
    QVERIFY(f.lineEdit->isEnabled());
    f.lineEdit->clear();
    clickOnWindow(f.lineEdit);
    typeOnWindow("abc");
    QCOMPARE(f.lineEdit->text(), QStringLiteral("abc"));

    switch (close) {
    case Close::DragDropCloseThenPanel:
        clickOnWindow(f.closeDragAndDrop);
        QVERIFY(!f.frame_2->isVisible());
        clickOnWindow(f.closeX);
        break;
    case Close::PanelOnly:
        clickOnWindow(f.closeX);
        break;
    case Close::LessButton:
        clickOnWindow(f.dragAndDropButton);
        QVERIFY(!f.frame_2->isVisible());
        break;
    case Close::Go:
        f.lineEdit->setText(QStringLiteral("about:blank")); // no network in tests
        clickOnWindow(f.urlGo);
        QVERIFY(!f.lineEdit->isEnabled());
        break;
    }
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(typingPlaysTheGame());
    QCOMPARE(f.lineEdit->text(), close == Close::Go ? QStringLiteral("about:blank") : QStringLiteral("abc"));
}

void TestFocusGuard::colourBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    for (const char *box : {"keyNormalTextBox", "kpBGTextBox", "mainTextBox"}) {
        QTest::addRow("%s disabled", box) << box << "disable";
        QTest::addRow("%s hidden", box) << box << "hide";
        QTest::addRow("%s, panel closed", box) << box << "closeX";
    }
}

void TestFocusGuard::colourBox()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    Ui_korvelin &f = F();
    auto *edit = W().findChild<QLineEdit *>(box);
    QVERIFY(edit);
    const QString before = edit->text();
    clickOnWindow(f.options);
    edit->setEnabled(true); // what Custom Color On does
    clickOnWindow(edit);
    QCOMPARE(QApplication::focusWidget(), edit);
    edit->end(false);
    typeOnWindow("x");
    QCOMPARE(edit->text(), before + "x");

    if (how == "disable")
        edit->setEnabled(false); // Go, or the lock 7000 ms after Custom Color On
    else if (how == "hide")
        edit->hide();
    else
        clickOnWindow(f.closeX);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(typingPlaysTheGame());
    QCOMPARE(edit->text(), before + "x");

    edit->setText(before);
    edit->setEnabled(false);
    edit->show();
}

// A box that keeps its focus keeps the keys: hiding or disabling another widget,
// and the window losing and regaining activation, leave it alone.
void TestFocusGuard::focusSurvivesWhatDoesNotTouchIt()
{
    Ui_korvelin &f = F();
    clickOnWindow(f.options);
    f.engTextBox->setEnabled(true);
    f.kpTextBox->setEnabled(true);
    clickOnWindow(f.engTextBox);
    QCOMPARE(QApplication::focusWidget(), f.engTextBox);
    f.kpTextBox->setEnabled(false);
    f.radioSnow->hide();
    f.radioSnow->show();
    QCOMPARE(QApplication::focusWidget(), f.engTextBox);

    // Another window takes the activation and gives it back.
    kvtest::Access::windows(W()).ow->show();
    kvtest::Access::windows(W()).ow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(kvtest::Access::windows(W()).ow));
    W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    kvtest::Access::windows(W()).ow->hide();
    QCOMPARE(QApplication::focusWidget(), f.engTextBox);

    // Disabled while the window is not active: the keys are the window's on its return.
    kvtest::Access::windows(W()).ow->show();
    kvtest::Access::windows(W()).ow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(kvtest::Access::windows(W()).ow));
    f.engTextBox->setEnabled(false);
    kvtest::Access::windows(W()).ow->hide();
    W().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&W()));
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(typingPlaysTheGame());
}

// On a screen too small for the window the form scrolls; the keys still play the game,
// a text box still gives them back, and on a screen where the window fits again it is
// the window it was, pixel for pixel.
void TestFocusGuard::formInAScrollArea()
{
    const QSize form(kMainWindowWidth, kMainWindowHeight);
    const QMargins frame(1, 22, 1, 1);
    QWidget *central = W().centralWidget();
    const QImage before = W().grab().toImage();
    kv::scrollWhereTooLarge(&W(), form, frame, QRect(0, 0, 1280, 690)); // a 30 px panel
    auto *scroll = qobject_cast<QScrollArea *>(W().centralWidget());
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), central);
    const int bar = W().style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &W());
    QCOMPARE(W().size(), QSize(kMainWindowWidth + bar, 690 - 23)); // no horizontal bar
    QCOMPARE(W().minimumSize(), W().maximumSize());
    for (QWidget *w : {static_cast<QWidget *>(scroll), static_cast<QWidget *>(scroll->verticalScrollBar()),
                       static_cast<QWidget *>(scroll->horizontalScrollBar())})
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    QVERIFY(typingPlaysTheGame());
    Ui_korvelin &f = F();
    clickOnWindow(f.options);
    f.engTextBox->setEnabled(true);
    clickOnWindow(f.engTextBox);
    QCOMPARE(QApplication::focusWidget(), f.engTextBox);
    clickOnWindow(f.closeX);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    f.engTextBox->setEnabled(false);
    QVERIFY(typingPlaysTheGame());
    // Smaller still: bars both ways.
    kv::scrollWhereTooLarge(&W(), form, frame, QRect(0, 0, 1024, 600));
    QCOMPARE(W().centralWidget(), scroll);
    QCOMPARE(W().size(), QSize(1024 - 2, 600 - 23));

    kv::scrollWhereTooLarge(&W(), form, frame, QRect(0, 0, 1366, 768));
    QCOMPARE(W().centralWidget(), central);
    QCOMPARE(W().size(), form);
    QVERIFY(!W().findChild<QScrollArea *>());
    QVERIFY(typingPlaysTheGame());
    QCOMPARE(W().grab().toImage(), before);
}

KV_TEST_MAIN(TestFocusGuard)
#include "test_focusguard.moc"
