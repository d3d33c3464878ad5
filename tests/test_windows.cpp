// The opening window and the four help windows: centring, size, title, flags,
// forms, links, and how their buttons show and hide them.
#include "testsupport.h"

#include "platform/centering.h"
#include "windows/aboutwindow.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace
{

// Finds a descendant of the window by object name and type. A missing widget ends the whole test
// program through qFatal: this helper returns a value and also serves a _data function, so it has
// no null case for callers to handle.
template <class T> T *child(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s in %s", name, qPrintable(window->objectName()));
    return w;
}

// The windows centre themselves before their first show, when the frame is still
// the bare window: where a platform adds decorations later, they grow from that corner.
// A window larger than the screen (offscreen, 800 x 600: the Instructions) keeps its
// top-left corner on it.
QPoint centredOnScreen(const QWidget *w)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The size is the bare window's, without a frame. On an 800 x 600 area at (0, 0) the opening
    // window, 700 x 575, lands at (50, 12). Instructions, 993 x 687, would start at (-97, -44), so
    // keptOnArea has to bring its corner back.
    return kv::keptOnArea(kv::centeredTopLeft(w->size(), area), w->size(), area);
}

} // namespace

// Stands in for the system browser: link clicks land here instead.
class LinkRecorder : public QObject
{
    Q_OBJECT
public:
    // Links in the order they were opened. Entries pile up until a test clears the list, so a link
    // opened twice shows up as two entries.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, given as the string "open" at registration. It must
    // therefore stay a slot with this name and a single QUrl parameter.
    void open(const QUrl &url) { opened << url; }
};

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to supply the rows for its namesake. Most tests share the one main window from
// kvtest::window(), so what one test leaves shown or hidden is what the next one finds. The link
// test comes last and hides the opening window, which openingButtonsShowTheirWindows expects to be
// visible.
class TestWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void centringArithmetic_data();
    void centringArithmetic();
    void windowsAreFixedTitledAndCentred_data();
    void windowsAreFixedTitledAndCentred();
    void helpWindowsHaveATitleBarWithoutButtons();
    void iconsOnMainOpeningAndInstructions();
    void openingWindowForm_data();
    void openingWindowForm();
    void openingButtonsShowTheirWindows_data();
    void openingButtonsShowTheirWindows();
    void closeButtonsBelongToTheirWindows();
    void openingWindowAsksThroughSignals_data();
    void openingWindowAsksThroughSignals();
    void textWindowForms_data();
    void textWindowForms();
    void selfExploreTextIsReadOnly();
    void linksOpenTheSystemBrowser_data();
    void linksOpenTheSystemBrowser();

private:
    // A member rather than a local, so that it is alive from the registration in initTestCase
    // until cleanupTestCase takes the handlers away.
    LinkRecorder m_links;
};

void TestWindows::initTestCase()
{
    // Never reach a real browser from a test.
    QDesktopServices::setUrlHandler("https", &m_links, "open");
    // Handlers are kept per scheme, so catching https does not catch http; each needs its own
    // registration.
    QDesktopServices::setUrlHandler("http", &m_links, "open");
    // This has to come before the first _data function that reads the help windows: those
    // functions store the window pointers in their rows and look up labels inside the windows.
    kvtest::window().buildHelpWindows();
}

void TestWindows::cleanupTestCase()
{
    // From here on, addresses with these schemes go to the system's own handler again.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

// The rows agree with a centre taken as the mean of the first and last pixel, less half of the
// frame's size minus one. For self-explore, across: (0 + 1279) / 2 = 639, 701 / 2 = 350, and 639 -
// 350 = 289. Halving the plain width, 702 / 2 = 351, would give 288 and fail.
void TestWindows::centringArithmetic_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("about") << QSize(563, 359) << QRect(0, 0, 1280, 994) << QPoint(358, 317);
    QTest::newRow("self-explore") << QSize(702, 573) << QRect(0, 0, 1280, 994) << QPoint(289, 210);
    QTest::newRow("explore the world") << QSize(778, 391) << QRect(0, 0, 1280, 994) << QPoint(251, 301);
    // Halving truncates toward zero: the centre of this area is -640, not -641.
    QTest::newRow("area left of the primary")
        << QSize(563, 359) << QRect(-1280, 0, 1280, 994) << QPoint(-921, 317);
    // The corner is expected outside the area here: 399 - 605 = -206 and 299 - 352 = -53.
    // centeredTopLeft only centres; pulling a window back onto the screen is left to keptOnArea.
    QTest::newRow("main window on a small screen")
        << QSize(1211, 706) << QRect(0, 0, 800, 600) << QPoint(-206, -53);
    // The area's own offset counts too. Down, the pixels run from 40 to 1023, so the centre is
    // 1063 / 2 = 531, and 531 - 287 = 244.
    QTest::newRow("task bar on top") << QSize(700, 575) << QRect(0, 40, 1280, 984) << QPoint(290, 244);
}

void TestWindows::centringArithmetic()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    QCOMPARE(kv::centeredTopLeft(frame, area), topLeft);
}

void TestWindows::windowsAreFixedTitledAndCentred_data()
{
    korvelin &w = kvtest::window();
    // A row value must have exactly the type of its column, which is why each window pointer is
    // cast to QWidget * before it is streamed in.
    QTest::addColumn<QWidget *>("window");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("opening") << static_cast<QWidget *>(kvtest::Access::windows(w).ow) << QSize(700, 575)
                             << "Korvelin | Welcome"
                             << "openingWindow";
    // Titles are compared character by character. The four help windows have two spaces before the
    // bar, the opening window has one.
    QTest::newRow("instructions") << static_cast<QWidget *>(kvtest::Access::windows(w).mg) << QSize(993, 687)
                                  << "Korvelin  | Instructions"
                                  << "matchGame";
    QTest::newRow("self-explore") << static_cast<QWidget *>(kvtest::Access::windows(w).se) << QSize(702, 573)
                                  << "Korvelin  | Self-Explore"
                                  << "selfExplore";
    QTest::newRow("explore the world") << static_cast<QWidget *>(kvtest::Access::windows(w).etw)
                                       << QSize(778, 391) << "Korvelin  | Explore the World"
                                       << "exploreWorld";
    QTest::newRow("about") << static_cast<QWidget *>(kvtest::Access::windows(w).aw) << QSize(563, 359)
                           << "Korvelin  | About"
                           << "aboutWindow";
}

void TestWindows::windowsAreFixedTitledAndCentred()
{
    QFETCH(QWidget *, window);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, objectName);
    QCOMPARE(window->size(), size);
    // Equal minimum and maximum sizes are what keep the user from resizing the window; checking
    // the current size alone would not show that.
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(window->objectName(), objectName);
    // The expected place is worked out from the screen the test runs on, not written into the
    // rows, so the test holds for different screen sizes.
    QCOMPARE(window->pos(), centredOnScreen(window));
    // Having the main window as parent means that Qt deletes these windows together with it. The
    // cast is there because QCOMPARE wants the same type on both sides.
    QCOMPARE(window->parentWidget(), static_cast<QWidget *>(&kvtest::window()));
}

void TestWindows::helpWindowsHaveATitleBarWithoutButtons()
{
    korvelin &w = kvtest::window();
    // Qt::CustomizeWindowHint switches off the default title bar hints, so just the ones named
    // here remain: a title, but no system menu, minimize or close box. The flags are compared
    // whole, so one extra hint fails the test. With no close box, the window's own Close Window
    // button matters all the more.
    const Qt::WindowFlags titleOnly = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    for (QWidget *help : {static_cast<QWidget *>(kvtest::Access::windows(w).mg),
                          static_cast<QWidget *>(kvtest::Access::windows(w).se),
                          static_cast<QWidget *>(kvtest::Access::windows(w).etw),
                          static_cast<QWidget *>(kvtest::Access::windows(w).aw)})
        QCOMPARE(help->windowFlags(), titleOnly);
    // windowType() masks the hints away and leaves the kind of window, so this does not depend on
    // which default hints Qt adds.
    QCOMPARE(kvtest::Access::windows(w).ow->windowType(), Qt::Window);
    QVERIFY(!kvtest::Access::windows(w).ow->windowFlags().testFlag(
        Qt::CustomizeWindowHint)); // keeps its close box
}

void TestWindows::iconsOnMainOpeningAndInstructions()
{
    korvelin &w = kvtest::window();
    // Copies of a QIcon share one cache key, so equal keys mean the very same icon without
    // comparing pixels.
    const qint64 key = w.windowIcon().cacheKey();
    for (QWidget *own : {static_cast<QWidget *>(&w), static_cast<QWidget *>(kvtest::Access::windows(w).ow),
                         static_cast<QWidget *>(kvtest::Access::windows(w).mg)}) {
        // The key alone would prove little: windowIcon() falls back to the parent's icon when a
        // window has none. This attribute is set only when the window was given an icon itself.
        QVERIFY(own->testAttribute(Qt::WA_SetWindowIcon));
        QCOMPARE(own->windowIcon().cacheKey(), key);
    }
    // The others show their parent's icon, having none of their own.
    for (QWidget *plain : {static_cast<QWidget *>(kvtest::Access::windows(w).se),
                           static_cast<QWidget *>(kvtest::Access::windows(w).etw),
                           static_cast<QWidget *>(kvtest::Access::windows(w).aw)})
        QVERIFY(!plain->testAttribute(Qt::WA_SetWindowIcon));
    // The icon loaded here is a separate object with a key of its own, so the comparison has to be
    // made on the pixels, at size 16.
    QCOMPARE(w.windowIcon().pixmap(16).toImage(), QIcon(":/new/prefix1/india.gif").pixmap(16).toImage());
}

// Sheets are compared as text, so line breaks, spaces and the order of declarations count even
// where the look would be the same.
void TestWindows::openingWindowForm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("text");
    const QString big = "font: 14pt \"MS Shell Dlg 2\";";
    const QString small = "font: 10pt \"MS Shell Dlg 2\";";
    QTest::newRow("Start") << "startQuorvik" << QRect(84, 82, 521, 51) << big << "Start";
    QTest::newRow("Instructions") << "instructionsForMG" << QRect(84, 158, 521, 51) << big << "Instructions";
    QTest::newRow("Explore") << "owExploreTheWorld" << QRect(84, 282, 521, 51) << big << "Explore the World";
    QTest::newRow("title") << "label_2" << QRect(6, 4, 417, 41)
                           << "\nfont: 14pt \"MS Shell Dlg 2\";\ncolor: rgb(0, 0, 0);"
                           << "Learn Korvelin Keyboard";
    QTest::newRow("About") << "owAboutButton" << QRect(158, 448, 91, 41) << small << "About";
    QTest::newRow("Self-Explore") << "owInstructionsForSE" << QRect(84, 358, 521, 51) << big
                                  << "Self-Explore the Keyboard";
    QTest::newRow("Exit") << "owExitPushButton" << QRect(454, 448, 91, 41) << small << "Exit";
}

void TestWindows::openingWindowForm()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, sheet);
    QFETCH(QString, text);
    QWidget *w = kvtest::Access::windows(kvtest::window()).ow->findChild<QWidget *>(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->styleSheet(), sheet);
    // The rows mix labels and buttons. Both have a "text" property, so reading it by name avoids a
    // cast to either class.
    const QString shown = w->property("text").toString();
    QCOMPARE(shown, text);
}

void TestWindows::openingButtonsShowTheirWindows_data()
{
    korvelin &w = kvtest::window();
    QTest::addColumn<QString>("button");
    QTest::addColumn<QWidget *>("window");
    QTest::addColumn<QString>("exitButton");
    QTest::newRow("Instructions") << "instructionsForMG"
                                  << static_cast<QWidget *>(kvtest::Access::windows(w).mg) << "mgExitButton";
    QTest::newRow("Self-Explore") << "owInstructionsForSE"
                                  << static_cast<QWidget *>(kvtest::Access::windows(w).se) << "seExitbutton";
    QTest::newRow("Explore the World")
        << "owExploreTheWorld" << static_cast<QWidget *>(kvtest::Access::windows(w).etw) << "etwExitButton";
    QTest::newRow("About") << "owAboutButton" << static_cast<QWidget *>(kvtest::Access::windows(w).aw)
                           << "awExitButton";
}

void TestWindows::openingButtonsShowTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(QWidget *, window);
    QFETCH(QString, exitButton);
    korvelin &w = kvtest::window();
    auto *open = kvtest::Access::windows(w).ow->findChild<QPushButton *>(button);
    auto *close = window->findChild<QPushButton *>(exitButton);
    QVERIFY(open && close);
    QCOMPARE(close->text(), QString("Close Window"));
    // A QPointer turns null when its widget is destroyed. It is set before any click so that it
    // can tell a hidden window from a deleted one at the end.
    QPointer<QWidget> guard(window);

    // click() runs the connected slots before it returns, so the result can be checked at once,
    // without waiting for events.
    open->click();
    QVERIFY(window->isVisible());
    QVERIFY(kvtest::Access::windows(w).ow->isVisible());
    // Opening a help window must not bring up the main window; the opening window stays in front
    // of the user instead.
    QVERIFY(!w.isVisible());
    open->click(); // a second click shows the same window once more
    QVERIFY(window->isVisible());
    // Showing the window twice must not shift it from its centred place.
    QCOMPARE(window->pos(), centredOnScreen(window));

    close->click();
    QVERIFY(!window->isVisible());
    QVERIFY(guard); // hidden, not destroyed
    QVERIFY(kvtest::Access::windows(w).ow->isVisible());
}

namespace
{

// Built alone, without the tutor: the window's own Close Window button still hides it.
template <class Window> void closesItself(const char *button)
{
    // With no parent and no main window around, nothing outside the class can do the hiding, so a
    // pass shows that the button is connected inside the window class itself.
    Window window;
    window.show();
    // The word template is needed because the type of window depends on the template parameter;
    // without it the compiler would read the < as a comparison.
    auto *close = window.template findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY(close);
    close->click();
    QVERIFY(!window.isVisible());
}

} // namespace

void TestWindows::closeButtonsBelongToTheirWindows()
{
    // A failed QVERIFY returns from closesItself, not from this test, so the remaining windows are
    // still tried and reported.
    closesItself<matchGame>("mgExitButton");
    closesItself<selfExplore>("seExitbutton");
    closesItself<exploreWorld>("etwExitButton");
    closesItself<aboutWindow>("awExitButton");
}

void TestWindows::openingWindowAsksThroughSignals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("request"); // empty: none
    // Whether the click closes the window is independent of whether it makes a request: Start does
    // both, Exit closes without asking, and the other four ask and stay open.
    QTest::addColumn<bool>("closes");
    QTest::newRow("Start") << "startQuorvik"
                           << "startRequested" << true;
    QTest::newRow("Instructions") << "instructionsForMG"
                                  << "instructionsRequested" << false;
    QTest::newRow("Self-Explore") << "owInstructionsForSE"
                                  << "selfExploreRequested" << false;
    QTest::newRow("Explore the World") << "owExploreTheWorld"
                                       << "exploreWorldRequested" << false;
    QTest::newRow("About") << "owAboutButton"
                           << "aboutRequested" << false;
    QTest::newRow("Exit") << "owExitPushButton" << QString() << true;
}

// Built alone, the opening window answers its own buttons and asks for the rest: one
// request per click, made while it is still on the screen (Start shows the main window
// before the opening window closes), and a press announced before its click.
void TestWindows::openingWindowAsksThroughSignals()
{
    QFETCH(QString, button);
    QFETCH(QString, request);
    QFETCH(bool, closes);
    // A fresh window for each row, because the Start and Exit rows close it.
    openingWindow window;
    window.show();
    QStringList heard;
    // The connections are direct, so this runs in the middle of the emit and sees the window as it
    // is at that moment. If Start closed the window first, the entry would read "startRequested
    // (hidden)" and the comparison would fail.
    const auto hear = [&](const char *name) {
        heard << QString::fromLatin1(name) + (window.isVisible() ? "" : " (hidden)");
    };
    // All six signals are listened to in every row, so a request from the wrong button is heard as
    // well as the right one.
    connect(&window, &openingWindow::buttonPressed, this, [&] { hear("buttonPressed"); });
    connect(&window, &openingWindow::startRequested, this, [&] { hear("startRequested"); });
    connect(&window, &openingWindow::instructionsRequested, this, [&] { hear("instructionsRequested"); });
    connect(&window, &openingWindow::selfExploreRequested, this, [&] { hear("selfExploreRequested"); });
    connect(&window, &openingWindow::exploreWorldRequested, this, [&] { hear("exploreWorldRequested"); });
    connect(&window, &openingWindow::aboutRequested, this, [&] { hear("aboutRequested"); });
    auto *b = window.findChild<QPushButton *>(button);
    QVERIFY(b);
    b->click();
    // The whole list is compared, which checks order, number and visibility at once. For Start it
    // must be exactly buttonPressed, then startRequested.
    QStringList expected{"buttonPressed"};
    if (!request.isEmpty())
        expected << request;
    QCOMPARE(heard, expected);
    QCOMPARE(window.isVisible(), !closes);
}

void TestWindows::textWindowForms_data()
{
    korvelin &w = kvtest::window();
    QTest::addColumn<QWidget *>("window");
    // Object names are unique only within a window: label_4 is a link in both the About and the
    // Explore the World window. A row therefore needs the window as well as the name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("plainText");
    const QString f11 = "font: 11pt \"MS Shell Dlg 2\";";
    // This and black11 hold the same two declarations in opposite order. They cannot be merged,
    // since the sheets are compared as text.
    const QString heading = "color: rgb(0, 0, 0);\nfont: 11pt \"MS Shell Dlg 2\";";
    const QString black11 = "font: 11pt \"MS Shell Dlg 2\";\ncolor: rgb(0, 0, 0);";
    const QString prompt = " \n \ncolor: rgb(0, 0, 0);\nfont: 11pt \"MS Shell Dlg 2\";";
    auto *aw = static_cast<QWidget *>(kvtest::Access::windows(w).aw);
    auto *se = static_cast<QWidget *>(kvtest::Access::windows(w).se);
    auto *etw = static_cast<QWidget *>(kvtest::Access::windows(w).etw);
    auto *mg = static_cast<QWidget *>(kvtest::Access::windows(w).mg);
    // An empty plainText skips the text check (rich texts and links are checked elsewhere).
    QTest::newRow("about contact") << aw << "label_3" << QRect(14, 248, 153, 21) << heading
                                   << "Contact information at ";
    QTest::newRow("about link") << aw << "label_4" << QRect(170, 248, 125, 21) << f11 << "";
    QTest::newRow("about credit") << aw << "label_5" << QRect(14, 136, 493, 101) << black11 << "";
    QTest::newRow("about text") << aw << "label_6" << QRect(14, 0, 535, 133) << black11 << "";
    QTest::newRow("about close") << aw << "awExitButton" << QRect(222, 300, 120, 31)
                                 << "font:10pt \"MS Shell Dlg 2\";"
                                 << "Close Window";
    QTest::newRow("self-explore close")
        << se << "seExitbutton" << QRect(292, 506, 120, 31) << "font: 10pt \"MS Shell Dlg 2\";"
        << "Close Window";
    QTest::newRow("self-explore text")
        << se << "textEdit" << QRect(23, 4, 667, 479)
        << "border-color: transparent;\nborder-style: solid;\nborder-width:1px;"
        << "";
    QTest::newRow("world site") << etw << "label_4" << QRect(646, 172, 95, 21) << f11 << "";
    QTest::newRow("world close") << etw << "etwExitButton" << QRect(322, 326, 120, 31)
                                 << "font: 10pt \"MS Shell Dlg 2\";"
                                 << "Close Window";
    QTest::newRow("world other") << etw << "label_8" << QRect(10, 201, 111, 21) << heading << "Other";
    QTest::newRow("world learn") << etw << "label_7" << QRect(10, 149, 131, 21) << heading
                                 << "Learn Korvelin";
    QTest::newRow("world translator link") << etw << "label_2" << QRect(80, 109, 101, 21) << f11 << "";
    QTest::newRow("world language video") << etw << "label_5" << QRect(334, 221, 349, 21) << f11 << "";
    QTest::newRow("world intro") << etw << "label" << QRect(10, 18, 763, 61)
                                 << " \ncolor: rgb(0, 0, 0);\nfont: 10pt \"MS Shell Dlg 2\";"
                                 << "";
    QTest::newRow("world translator") << etw << "label_6" << QRect(10, 89, 81, 21) << heading << "Translator";
    QTest::newRow("world alphabet") << etw << "promptx" << QRect(80, 172, 253, 21) << prompt << "";
    QTest::newRow("world pronunciation") << etw << "promptx_2" << QRect(334, 172, 263, 21) << prompt << "";
    QTest::newRow("world recipe") << etw << "promptx_3" << QRect(80, 220, 233, 21) << prompt << "";
    QTest::newRow("world recipe video") << etw << "promptx_4" << QRect(332, 262, 419, 21) << prompt << "";
    QTest::newRow("world jalebi video") << etw << "promptx_5" << QRect(80, 258, 219, 21) << prompt << "";
    QTest::newRow("instructions close")
        << mg << "mgExitButton" << QRect(414, 638, 120, 31) << "font: 10pt \"MS Shell Dlg 2\";"
        << "Close Window";
}

void TestWindows::textWindowForms()
{
    QFETCH(QWidget *, window);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, sheet);
    QFETCH(QString, plainText);
    QWidget *w = window->findChild<QWidget *>(name);
    QVERIFY(w);
    // Geometry is relative to the parent, so the rectangles in the rows hold only while the widget
    // sits directly in the central widget.
    QCOMPARE(w->parentWidget()->objectName(), QString("centralwidget"));
    QCOMPARE(w->geometry(), geometry);
    QCOMPARE(w->styleSheet(), sheet);
    if (!plainText.isEmpty())
        QCOMPARE(w->property("text").toString(), plainText);
    // Applies to the five world labels from promptx to promptx_5; they must be drawn without a
    // frame or a shadow.
    if (name.startsWith("promptx")) {
        auto *label = qobject_cast<QLabel *>(w);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        QCOMPARE(label->frameShadow(), QFrame::Plain);
    }
}

void TestWindows::selfExploreTextIsReadOnly()
{
    auto *text = child<QTextEdit>(kvtest::Access::windows(kvtest::window()).se, "textEdit");
    QVERIFY(text->isReadOnly());
    const QString plain = text->toPlainText();
    QVERIFY(plain.startsWith("Self-Explore is a learning tool"));
    QVERIFY(plain.contains("Hint and Jalebi Highlight are only when the game is in play."));
    // Every paragraph is a block, the empty ones included: 10 + 8 = 18. Adding or dropping a blank
    // line changes the count.
    QCOMPARE(text->document()->blockCount(), 18); // ten paragraphs, eight empty ones between them
}

// Two labels from the opening and About windows and eight from Explore the World make ten rows. In
// the loop the object name doubles as the row name, so a failure names its label.
void TestWindows::linksOpenTheSystemBrowser_data()
{
    korvelin &w = kvtest::window();
    QTest::addColumn<QLabel *>("label");
    QTest::newRow("demonstration videos") << child<QLabel>(kvtest::Access::windows(w).ow, "label");
    QTest::newRow("contact") << child<QLabel>(kvtest::Access::windows(w).aw, "label_4");
    for (const char *name :
         {"label_4", "label_2", "label_5", "promptx", "promptx_2", "promptx_3", "promptx_4", "promptx_5"})
        QTest::newRow(name) << child<QLabel>(kvtest::Access::windows(w).etw, name);
}

// A click on the link text hands its address to the system browser (here: the
// recorder); the window stays open.
void TestWindows::linksOpenTheSystemBrowser()
{
    QFETCH(QLabel *, label);
    // With this on, QLabel passes a clicked link to QDesktopServices itself, and so to the
    // recorder. With it off, it would just emit linkActivated and nothing would be recorded.
    QVERIFY(label->openExternalLinks());
    QCOMPARE(label->textFormat(), Qt::AutoText);
    const QString html = label->text();
    // The text href=" is six characters long, so adding 6 moves from its start to the first
    // character of the address. If it starts at 3, the address starts at 9, and a closing quote at
    // 29 gives a length of 20.
    const int at = html.indexOf("href=\"") + 6;
    const QUrl href(html.mid(at, html.indexOf('"', at) - at));
    // Checked before the click: https is one of the schemes the recorder has taken over, so the
    // click cannot start a real browser.
    QVERIFY2(href.scheme() == "https", qPrintable(href.toString()));

    QWidget *window = label->window();
    window->show();
    // The mouse event needs a window that is really on the screen; this runs the event loop until
    // it is, or fails after a timeout.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Drops what earlier rows recorded, so that the list compared below holds this click's link
    // alone.
    m_links.opened.clear();
    // The link is the label's whole text: a click inside its first characters hits it.
    const bool centred = label->alignment().testFlag(Qt::AlignHCenter);
    // Left-aligned text may end well before the middle of its box, so the click goes 6 pixels in
    // from the left, at half the height. In centred text that spot could be empty, so there the
    // middle is used.
    const QPoint at2 = centred ? label->rect().center() : QPoint(6, label->height() / 2);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at2);
    // Comparing with a list of one also fails if the click opened nothing or opened the link
    // twice.
    QCOMPARE(m_links.opened, QList<QUrl>{href});
    QVERIFY(window->isVisible());
    // Leaves the screen clear for the next row, which may use another window.
    window->hide();
}

// The moc output is included after this because both Q_OBJECT classes are defined in this source
// file, not in a header, and the generated code needs to see their full definitions.
KV_TEST_MAIN(TestWindows)
#include "test_windows.moc"
