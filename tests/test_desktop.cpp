// The windows as a learner meets them on a desktop: the program in a process of its own
// on a virtual screen under a window manager, driven by clicks and keys sent through the
// X server. The child reports what reaches it (windows shown and hidden, where they lie
// once framed, which window a key reaches); whether a window is on top, active or
// minimised the tests ask the window manager.
#include "desktop.h"
#include "korvelin/korvelin.h"
#include "korvelin_shell.h"
#include "platform/launch.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdio>

namespace
{

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString rectText(const QRect &r)
{
    return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString pointText(const QPoint &p)
{
    return QString("%1 %2").arg(p.x()).arg(p.y());
}

// The child's reports:
//   shown NAME ID / hidden NAME          a window of the tutor shown or hidden
//   framed NAME FRAME | AREA             where it lies once the window manager framed it
//   button NAME X Y                      the centre of a button on the screen (again
//                                        whenever the window's form scrolls), then
//   scroll 0|1, unreachable NAMES        for the main window and the Instructions: whether
//                                        the form scrolls, and the controls (for the
//                                        Instructions, on every tab) that no scrolling
//                                        brings wholly onto the usable area
//   size W H                             for the Instructions, the window without frame
//   frame NAME X Y                       for the Instructions, the centre of a help frame
//                                        at the foot of the Map tab, like a button's
//   details TEXT                         after a click on the Instructions, the text of
//                                        the Map tab's details box
//   key KEY NAME                         a key press and the window it reached, and
//   changed N                            for the main window, the pixels it changed
class Reporter : public QObject
{
public:
    // The opening window is shown already, by the main window's constructor.
    explicit Reporter(korvelin &w) : m_main(w)
    {
        qApp->installEventFilter(this);
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *shown : windows)
            if (shown->isVisible())
                reportShown(shown);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress && watched->isWindowType()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->isAutoRepeat())
                return false;
            const QString name = nameOf(static_cast<QWindow *>(watched));
            report(QString("key %1 %2").arg(QKeySequence(key->key()).toString(), name));
            if (name == m_main.objectName()) {
                // What the key changed on the window, once handled (its flash lasts 300 ms).
                const QImage before = m_main.grab().toImage();
                QTimer::singleShot(0, this, [this, before] {
                    const QImage after = m_main.grab().toImage();
                    int changed = 0;
                    for (int y = 0; y < qMin(before.height(), after.height()); ++y)
                        for (int x = 0; x < qMin(before.width(), after.width()); ++x)
                            changed += before.pixel(x, y) != after.pixel(x, y);
                    report(QString("changed %1").arg(changed));
                });
            }
        } else if (type == QEvent::MouseButtonRelease && watched->isWindowType() &&
                   nameOf(static_cast<QWindow *>(watched)) == QLatin1String("matchGame")) {
            QTimer::singleShot(0, this, [] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *details = w->findChild<QLabel *>(QStringLiteral("mgDisplay")))
                        report("details " + details->text());
            });
        } else if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (!w->isWindow())
                return false;
            if (type == QEvent::Hide) {
                report("hidden " + w->objectName());
            } else {
                reportShown(w);
            }
        }
        return false;
    }

private:
    void reportShown(QWidget *w)
    {
        report(QString("shown %1 %2").arg(w->objectName()).arg(w->winId()));
        QPointer<QWidget> shown(w);
        QTimer::singleShot(0, this, [this, shown] { whenFramed(shown, 0); });
    }

    QString nameOf(const QWindow *window) const
    {
        const auto windows = QApplication::topLevelWidgets();
        for (const QWidget *w : windows)
            if (w->windowHandle() == window)
                return w->objectName();
        return QStringLiteral("?");
    }

    void whenFramed(QPointer<QWidget> w, int tries)
    {
        if (!w || !w->isVisible())
            return;
        if (w->frameGeometry() == w->geometry() && tries < 500) {
            QTimer::singleShot(20, this, [this, w, tries] { whenFramed(w, tries + 1); });
            return;
        }
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        report(
            QString("framed %1 %2 | %3").arg(w->objectName(), rectText(w->frameGeometry()), rectText(area)));
        auto *window = qobject_cast<QMainWindow *>(w.data());
        if (w == &m_main)
            reportMainWindow(area);
        else if (w->objectName() == QLatin1String("matchGame"))
            reportInstructions(window, area);
        reportPlaces(w);
        auto *scroll = window ? qobject_cast<QScrollArea *>(window->centralWidget()) : nullptr;
        if (scroll && !m_followed.contains(scroll)) {
            m_followed << scroll;
            connect(scroll->verticalScrollBar(), &QAbstractSlider::valueChanged, this,
                    [this, w] { reportPlaces(w); });
        }
    }

    void reportPlaces(const QPointer<QWidget> &w)
    {
        if (!w)
            return;
        const auto centreOf = [](const QWidget *c) { return pointText(c->mapToGlobal(c->rect().center())); };
        const auto buttons = w->findChildren<QAbstractButton *>();
        for (const QAbstractButton *b : buttons)
            if (b->isVisible() && b->window() == w)
                report(QString("button %1 %2").arg(b->objectName(), centreOf(b)));
        if (const auto *help = w->findChild<QWidget *>(QStringLiteral("labelHelp")))
            report(QString("frame labelHelp %1").arg(centreOf(help)));
    }

    // The controls that no scrolling brings wholly onto the usable area. Each is brought
    // into view as the learner would with the scroll bars; it must then lie wholly in the
    // visible part of the window, and that on the usable area. A control taller than the
    // visible part (a text with its scroll bar) must show each end in turn.
    static QStringList unreachable(QScrollArea *scroll, const QList<QWidget *> &controls, const QRect &area)
    {
        QStringList names;
        for (QWidget *c : controls) {
            QList<QRect> parts{c->rect()};
            if (scroll && c->height() > scroll->viewport()->height())
                parts = {QRect(0, 0, c->width(), 40), QRect(0, c->height() - 40, c->width(), 40)};
            for (const QRect &part : qAsConst(parts)) {
                QRect shown = area;
                if (scroll) {
                    const QPoint centre = c->mapTo(scroll->widget(), part.center());
                    scroll->ensureVisible(centre.x(), centre.y(), part.width() / 2 + 1,
                                          part.height() / 2 + 1);
                    shown &= QRect(scroll->viewport()->mapToGlobal(QPoint()), scroll->viewport()->size());
                }
                if (!shown.contains(QRect(c->mapToGlobal(part.topLeft()), part.size()))) {
                    // Qt's own parts (a text's scroll bar) are named by what holds them.
                    names << (c->objectName().isEmpty()
                                  ? QString("%1 of %2")
                                        .arg(c->metaObject()->className(),
                                             c->parentWidget()->parentWidget()->objectName())
                                  : c->objectName());
                    break;
                }
            }
        }
        return names;
    }

    // What the learner works with on the visible part of a form.
    static QList<QWidget *> controlsOf(QWidget *form)
    {
        QList<QWidget *> controls;
        // Parked controls that hold state lie outside the form, out of the learner's reach
        // on any screen.
        for (QWidget *c : form->findChildren<QWidget *>())
            if (c->isVisible() && form->rect().contains(QRect(c->mapTo(form, QPoint()), c->size())) &&
                (qobject_cast<QAbstractButton *>(c) || qobject_cast<QAbstractSlider *>(c) ||
                 qobject_cast<QLineEdit *>(c) || qobject_cast<QTabBar *>(c)))
                controls << c;
        return controls;
    }

    void reportMainWindow(const QRect &area)
    {
        auto *scroll = qobject_cast<QScrollArea *>(m_main.centralWidget());
        report(QString("scroll %1").arg(scroll ? 1 : 0));
        QWidget *form = scroll ? scroll->widget() : m_main.centralWidget();
        QList<QWidget *> controls = controlsOf(form);
        for (const char *key : {"bgSpacebar", "bgalt"})
            controls << form->findChild<QWidget *>(QLatin1String(key));
        report("unreachable " + unreachable(scroll, controls, area).join(' '));
        // Help and Quit in view for the clicks that follow.
        if (scroll)
            scroll->ensureWidgetVisible(form->findChild<QWidget *>(QStringLiteral("helpButton")), 0, 0);
    }

    // Every tab in turn, with its text and its scroll bar or its picture and details box;
    // then the first tab again, scrolled to the top, for the learner to scroll down.
    void reportInstructions(QMainWindow *w, const QRect &area)
    {
        auto *scroll = qobject_cast<QScrollArea *>(w->centralWidget());
        report(QString("scroll %1").arg(scroll ? 1 : 0));
        report(QString("size %1 %2").arg(w->width()).arg(w->height()));
        QWidget *form = scroll ? scroll->widget() : w->centralWidget();
        auto *tabs = form->findChild<QTabWidget *>();
        QStringList names;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QList<QWidget *> controls = controlsOf(form);
            for (QWidget *page : tabs->currentWidget()->findChildren<QWidget *>())
                if (qobject_cast<QTextEdit *>(page) || page->objectName() == QLatin1String("mgDisplay") ||
                    page->objectName() == QLatin1String("displayQ"))
                    controls << page;
            for (const QString &name : unreachable(scroll, controls, area))
                if (!names.contains(name))
                    names << name;
        }
        report("unreachable " + names.join(' '));
        tabs->setCurrentIndex(0);
        if (scroll)
            scroll->verticalScrollBar()->setValue(0);
    }

    korvelin &m_main;
    QSet<QObject *> m_followed; // the scroll areas whose scrolling re-reports the places
};

// Child mode: the program as it starts, reporting what reaches it.
int runLearnerChild(int argc, char **argv)
{
    kv::LaunchOptions options;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    return kv::runTutorApp(argc, argv, options, [](QApplication &app) {
        korvelin w;
        Reporter reporter(w);
        return app.exec();
    });
}

// The program on a desktop, and the lines it has reported.
class Session
{
public:
    kvtest::Desktop desktop;

    bool start(const QString &size, int bottomPanel = 0)
    {
        if (!desktop.start(size, "96", bottomPanel) || !m_runtime.isValid() || !kvtest::isPrivate(m_runtime))
            return false;
        m_child.setProcessEnvironment(kvtest::environment({{"DISPLAY", desktop.display},
                                                           {"QT_QPA_PLATFORM", "xcb"},
                                                           {"XDG_RUNTIME_DIR", m_runtime.path()}}));
        m_child.start(QCoreApplication::applicationFilePath(), {"--learner"});
        return m_child.waitForStarted(kvtest::kPatienceMs) && next("framed openingWindow").size() > 0;
    }

    ~Session()
    {
        m_child.terminate();
        m_child.waitForFinished(kvtest::kPatienceMs);
    }

    // The next line (after those already taken) that starts with `prefix`; empty where
    // none comes within the time. The lines passed over stay in `seen`.
    QString next(const QString &prefix, int ms = kvtest::kPatienceMs)
    {
        QString found;
        kvtest::waitFor(
            [&] {
                m_child.waitForReadyRead(20);
                while (m_child.canReadLine()) {
                    const QString line = QString::fromLocal8Bit(m_child.readLine()).trimmed();
                    seen << line;
                    takeButton(line);
                    if (line.startsWith(prefix)) {
                        found = line;
                        return true;
                    }
                }
                return false;
            },
            ms);
        return found;
    }

    // Everything reported in the next `ms`.
    QStringList during(int ms)
    {
        const int from = seen.size();
        next(QStringLiteral("\x01never"), ms);
        return seen.mid(from);
    }

    // The X window of the tutor's window as last shown: the opening window gives its own
    // back when hidden and gets a new one when shown again.
    quint64 windowId(const QString &name) const
    {
        for (auto line = seen.crbegin(); line != seen.crend(); ++line)
            if (line->startsWith("shown " + name + ' '))
                return line->section(' ', 2, 2).toULongLong();
        return 0;
    }

    // Starts the program on a screen of size with a bottom panel of that height, clicks
    // button and checks the window it opens: wholly on the usable area, its form
    // scrolling or not as told, the line sizeLine next where one is given, and no control
    // out of reach. Its frame and the usable area go to frame and area. A check that
    // fails fails the test: the caller returns when QTest::currentTestFailed().
    void opensOnTheUsableArea(const QString &size, int panel, const QString &button, const QString &window,
                              bool scrolls, const QString &sizeLine = {}, QRect *frame = nullptr,
                              QRect *area = nullptr)
    {
        QVERIFY(start(size, panel));
        clickButton(button);
        const QString framed = next("framed " + window);
        QVERIFY(!framed.isEmpty());
        const QRect framedAt = kvtest::rectOf(framed.section(' ', 2).section(" | ", 0, 0));
        const QRect usable = kvtest::rectOf(framed.section(" | ", 1));
        QCOMPARE(usable.height(), size.section('x', 1).toInt() - panel);
        QVERIFY2(usable.contains(framedAt), qPrintable(framed));
        QCOMPARE(next("scroll"), QString("scroll %1").arg(int(scrolls)));
        if (!sizeLine.isEmpty())
            QCOMPARE(next("size"), sizeLine);
        QCOMPARE(next("unreachable"), QString("unreachable"));
        if (frame)
            *frame = framedAt;
        if (area)
            *area = usable;
    }

    // Clicks the button (or help frame) where its window last reported it.
    void clickButton(const QString &name)
    {
        if (!buttons.contains(name))
            next("button " + name + ' ');
        desktop.click(buttons.value(name));
    }

    QHash<QString, QPoint> buttons; // and help frames

    QStringList seen;

private:
    void takeButton(const QString &line)
    {
        const QStringList parts = line.split(' ');
        if (parts.size() == 4 && (parts[0] == "button" || parts[0] == "frame"))
            buttons[parts[1]] = QPoint(parts[2].toInt(), parts[3].toInt());
    }

    QProcess m_child;
    QTemporaryDir m_runtime;
};

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void screens_data();
    void screens();
    void helpComesToTheFront();
    void minimisedHelpWindowComesBack();
    void keysReachTheGameAfterHelp();
    void instructionsOnSmallScreens_data();
    void instructionsOnSmallScreens();
};

void TestDesktop::screens_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("scrolls");
    // With its title bar the main window needs 729 rows and 1213 columns.
    QTest::newRow("1366 x 768") << "1366x768" << 0 << false;
    QTest::newRow("1280 x 720") << "1280x720" << 0 << true;
    QTest::newRow("1280 x 720, 30 px panel") << "1280x720" << 30 << true;
    QTest::newRow("1024 x 600") << "1024x600" << 0 << true;
    QTest::newRow("1366 x 768, 40 px panel") << "1366x768" << 40 << true;
}

// On each screen the main window lies wholly on the usable area (its form scrolls where
// it would not fit), every control can be brought into view, and the keys and clicks
// reach it as before.
void TestDesktop::screens()
{
    QFETCH(QString, size);
    QFETCH(int, panel);
    QFETCH(bool, scrolls);
    Session s;
    s.opensOnTheUsableArea(size, panel, "startQuorvik", "korvelin", scrolls);
    if (QTest::currentTestFailed())
        return;
    // A letter reaches the game, and Help at the bottom edge takes a click.
    s.desktop.key("d");
    QCOMPARE(s.next("key"), QString("key D korvelin"));
    QVERIFY(s.next("changed").section(' ', 1).toInt() > 0); // the letter flashes
    s.clickButton("helpButton");
    QVERIFY(!s.next("shown openingWindow").isEmpty());
}

// Help brings the opening window to the front every time, also once the learner has
// clicked the main window and it lies behind that.
void TestDesktop::helpComesToTheFront()
{
    Session s;
    QVERIFY(s.start("1366x768"));
    s.clickButton("startQuorvik");
    const QString framed = s.next("framed korvelin");
    QVERIFY(!framed.isEmpty());
    const quint64 main = s.windowId("korvelin");
    const QRect frame = kvtest::rectOf(framed.section(' ', 2).section(" | ", 0, 0));
    s.clickButton("helpButton");
    QVERIFY(!s.next("framed openingWindow").isEmpty());
    const quint64 opening = s.windowId("openingWindow");
    for (int time = 0; time < 2; ++time) {
        // The second time the opening window is still shown, behind the main window.
        if (time > 0)
            s.clickButton("helpButton");
        QVERIFY(kvtest::waitFor([&] { return s.desktop.activeWindow() == opening; }));
        QCOMPARE(s.desktop.stacking().value(s.desktop.stacking().size() - 1), opening);
        // A click on the main window's title bar: the opening window goes behind it.
        s.desktop.click(frame.topLeft() + QPoint(frame.width() / 3, 8));
        QVERIFY(kvtest::waitFor([&] { return s.desktop.activeWindow() == main; }));
        QCOMPARE(s.desktop.stacking().value(s.desktop.stacking().size() - 1), main);
    }
}

// A minimised help window comes back, in front and active, when its button is clicked.
void TestDesktop::minimisedHelpWindowComesBack()
{
    Session s;
    QVERIFY(s.start("1366x768"));
    for (int time = 0; time < 2; ++time) {
        s.clickButton("owAboutButton");
        QVERIFY(!s.next("framed aboutWindow").isEmpty());
        const quint64 about = s.windowId("aboutWindow");
        QVERIFY(kvtest::waitFor([&] { return s.desktop.activeWindow() == about; }));
        s.desktop.run("xdotool", {"windowminimize", QString::number(about)});
        // The window manager hands the focus on once it has iconified the window, and
        // takes the frame away once it has shown that; a learner clicks after that, and
        // so does the test.
        QVERIFY(
            kvtest::waitFor([&] { return !s.desktop.onScreen(about) && s.desktop.activeWindow() != about; }));
        s.desktop.click(s.buttons.value("owAboutButton"));
        QVERIFY2(
            kvtest::waitFor([&] { return s.desktop.viewable(about) && s.desktop.activeWindow() == about; }),
            qPrintable(QString("time %1: viewable %2, active %3, about %4, reported:\n%5")
                           .arg(time)
                           .arg(s.desktop.viewable(about))
                           .arg(s.desktop.activeWindow())
                           .arg(about)
                           .arg(s.seen.join('\n'))));
        QCOMPARE(s.desktop.stacking().value(s.desktop.stacking().size() - 1), about);
        s.clickButton("awExitButton");
    }
}

// After a help window opened through Help closes, the keys reach the game: a letter
// flashes on the main window and Space plays, rather than pressing a button of the
// opening window that lies hidden behind the main window.
void TestDesktop::keysReachTheGameAfterHelp()
{
    Session s;
    QVERIFY(s.start("1366x768"));
    s.clickButton("startQuorvik");
    QVERIFY(!s.next("framed korvelin").isEmpty());
    s.clickButton("helpButton");
    QVERIFY(!s.next("framed openingWindow").isEmpty());
    s.clickButton("owAboutButton");
    QVERIFY(!s.next("framed aboutWindow").isEmpty());
    s.clickButton("awExitButton");
    QVERIFY(!s.next("hidden aboutWindow").isEmpty());
    // The window manager hands the focus on asynchronously; a learner types once the
    // main window shows it, and so does the test (without the fix it never comes).
    const quint64 main = s.windowId("korvelin");
    QVERIFY(kvtest::waitFor([&] { return s.desktop.activeWindow() == main; }));
    s.desktop.key("d");
    QCOMPARE(s.next("key"), QString("key D korvelin"));
    QVERIFY(s.next("changed").section(' ', 1).toInt() > 0); // the letter flashes
    s.desktop.key("space");
    QCOMPARE(s.next("key"), QString("key Space korvelin"));
    const QStringList later = s.during(500);
    QVERIFY2(!later.contains(QString("shown aboutWindow %1").arg(s.windowId("aboutWindow"))),
             qPrintable(later.join('\n')));
    QVERIFY(!s.desktop.viewable(s.windowId("aboutWindow")));
}

void TestDesktop::instructionsOnSmallScreens_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("scrolls");
    // With its title bar the Instructions window needs 710 rows.
    QTest::newRow("1366 x 768") << "1366x768" << 0 << false;
    QTest::newRow("1366 x 768, 40 px panel") << "1366x768" << 40 << false;
    QTest::newRow("1280 x 720, 30 px panel") << "1280x720" << 30 << true;
    QTest::newRow("1024 x 600") << "1024x600" << 0 << true;
}

// On each screen the Instructions window lies wholly on the usable area, scrolling its
// content where it would not fit: every tab, its scroll bar or details box, and Close
// Window can be brought into view; the learner turns the wheel down to the foot of the
// Map tab, clicks a frame there and reads its details, and closes the window.
void TestDesktop::instructionsOnSmallScreens()
{
    QFETCH(QString, size);
    QFETCH(int, panel);
    QFETCH(bool, scrolls);
    Session s;
    QRect frame, area;
    s.opensOnTheUsableArea(size, panel, "instructionsForMG", "matchGame", scrolls,
                           scrolls ? QString() : QString("size 993 687"), &frame, &area);
    if (QTest::currentTestFailed())
        return;
    s.next("frame labelHelp");
    // The wheel over the picture, a notch at a time, until the frame and Close Window
    // are on the screen, their whole height inside the usable area.
    const auto onScreen = [&](const QString &name, int halfHeight) {
        const QPoint at = s.buttons.value(name);
        return area.contains(at + QPoint(0, halfHeight)) && area.contains(at - QPoint(0, halfHeight));
    };
    s.desktop.run("xdotool", {"mousemove", QString::number(frame.center().x()),
                              QString::number(frame.top() + frame.height() / 3)});
    for (int notch = 0; notch < 20 && !(onScreen("labelHelp", 16) && onScreen("mgExitButton", 15)); ++notch) {
        s.desktop.run("xdotool", {"click", "5"});
        s.during(200);
    }
    QVERIFY2(onScreen("labelHelp", 16) && onScreen("mgExitButton", 15), qPrintable(s.seen.join('\n')));
    s.clickButton("labelHelp");
    QCOMPARE(s.next("details <"),
             QString("details <b>Help  </b><br>Will display the main menu again in a separate window."));
    s.clickButton("mgExitButton");
    QVERIFY(!s.next("hidden matchGame").isEmpty());
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--learner") == 0)
        return runLearnerChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestDesktop tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_desktop.moc"
