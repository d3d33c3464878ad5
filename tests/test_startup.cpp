// Start-up order: the opening window comes first, with the look it takes from the main
// window; the main form is built right after the opening window's first paint, and a
// press on the opening window's buttons before that waits for the build.
#include "testsupport.h"

#include "korvelin_shell.h"
#include "platform/startup.h"
#include "windows/aboutwindow.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

#include <QLabel>
#include <QMovie>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace
{

kv::Scheduler &scheduler()
{
    return kv::Scheduler::instance();
}

void paint(QWidget *w)
{
    QPaintEvent event(w->rect());
    QCoreApplication::sendEvent(w, &event);
}

QPushButton *button(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// A click as the learner makes it, through the window the button lies in.
void clickThroughWindow(QWidget *target)
{
    QWindow *window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QTest::mouseMove(window, at);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

// The tutor as the program starts it: its shell and the opening window, no form yet.
std::unique_ptr<korvelin> shell()
{
    scheduler().clear();
    return std::make_unique<korvelin>();
}

// The main window built the earlier way: the whole form first, then Plastique.
bool buildTheEarlierWay(QMainWindow &window, Ui_korvelin &form)
{
    kv::setupForm(form, &window);
    QStyle *plastique = QStyleFactory::create(QStringLiteral("plastique"));
    if (!plastique)
        return false;
    window.setStyle(plastique);
    return true;
}

// The opening window's buttons for the help windows, and the class each one opens.
void addHelpWindowRows()
{
    QTest::newRow("Instructions") << "instructionsForMG"
                                  << "matchGame";
    QTest::newRow("Self-Explore") << "owInstructionsForSE"
                                  << "selfExplore";
    QTest::newRow("Explore the World") << "owExploreTheWorld"
                                       << "exploreWorld";
    QTest::newRow("About") << "owAboutButton"
                           << "aboutWindow";
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void stepRunsAfterTheFirstPaint();
    void stepNeedsItsContext();
    void cancelledStepNeverRuns();
    void shellHasTheFormsSizeAndSheet();
    void formIsBuiltAfterTheOpeningWindowsPaint();
    void openingWindowLooksAsBefore();
    void formButtonsLookAsBefore_data();
    void formButtonsLookAsBefore();
    void pressBeforeTheBuildWaitsForIt_data();
    void pressBeforeTheBuildWaitsForIt();
    void clickQueuedDuringTheBuildArrives();
    void helpWindowIsMadeAtItsFirstOpening_data();
    void helpWindowIsMadeAtItsFirstOpening();
    void pictureWaitsForTheFirstShow();
    void hiddenPartsGetTheirPicturesWhenOpened();
    void finishingTwiceBuildsOnce();
    void paintUnseenPaintsAndKeepsHidden();
    void formLeavesOutPicturesTheMoviesReplace();
    void hiddenOpeningWindowGivesBackItsBuffer();
};

void TestStartup::cleanup()
{
    scheduler().clear();
}

void TestStartup::stepRunsAfterTheFirstPaint()
{
    QWidget first;
    QObject context;
    int runs = 0;
    kv::afterFirstPaint(&first, &context, "step", [&] { ++runs; });
    QCOMPARE(scheduler().pendingCount(), 0);

    paint(&first);
    QCOMPARE(runs, 0); // not inside the paint itself
    QCOMPARE(scheduler().pendingNames(), QStringList{"step"});
    QCOMPARE(scheduler().pending().first().due, qint64(0));
    scheduler().advance(0);
    QCOMPARE(runs, 1);

    paint(&first); // later paints ask for nothing more
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    paint(&first);
    QCOMPARE(scheduler().pendingCount(), 0);
    QCOMPARE(runs, 1);
}

void TestStartup::stepNeedsItsContext()
{
    QWidget first;
    int runs = 0;
    {
        QObject context;
        kv::afterFirstPaint(&first, &context, "step", [&] { ++runs; });
        paint(&first);
    }
    scheduler().runAll();
    QCOMPARE(runs, 0);

    auto *gone = new QObject;
    QWidget other;
    kv::afterFirstPaint(&other, gone, "step", [&] { ++runs; });
    delete gone;
    paint(&other);
    QCOMPARE(scheduler().pendingCount(), 0);
    QCOMPARE(runs, 0);
}

void TestStartup::cancelledStepNeverRuns()
{
    QWidget first;
    QObject context;
    int runs = 0;
    kv::afterFirstPaint(&first, &context, "step", [&] { ++runs; });
    kv::afterFirstPaint(&first, &context, "other", [&] { runs += 10; });
    kv::cancelAfterFirstPaint(&first, "step");
    paint(&first);
    QCOMPARE(scheduler().pendingNames(), QStringList{"other"});
    scheduler().runAll();
    QCOMPARE(runs, 10);
}

// The shell carries only the rules that can reach the opening window; the build gives
// the window the form's whole sheet.
void TestStartup::shellHasTheFormsSizeAndSheet()
{
    const QMainWindow &bare = kvtest::bareForm().window;
    QCOMPARE(QString::fromUtf16(kMainWindowSheet), bare.styleSheet());
    auto w = shell();
    QCOMPARE(w->styleSheet(), QString::fromUtf16(kOpeningWindowSheet));
    QCOMPARE(w->size(), bare.size());
    QCOMPARE(w->minimumSize(), bare.size());
    QCOMPARE(w->maximumSize(), bare.size());
    QCOMPARE(w->objectName(), bare.objectName());
    w->finishConstruction();
    QCOMPARE(w->styleSheet(), bare.styleSheet());
    QCOMPARE(w->size(), bare.size());
    // Widgets styled by rules the shell left out take them from the whole sheet.
    for (const char *name : {"label12_2", "korvelinKeyColor1", "pbForwardVowels"}) {
        auto *built = w->findChild<QWidget *>(QLatin1String(name));
        auto *expected = bare.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(built && expected, name);
        built->ensurePolished();
        expected->ensurePolished();
        QCOMPARE(built->font(), expected->font());
    }
}

void TestStartup::formIsBuiltAfterTheOpeningWindowsPaint()
{
    auto w = shell();
    QVERIFY(!w->isConstructed());
    QVERIFY(kvtest::Access::windows(*w).ow->isVisible());
    QVERIFY(!w->isVisible());
    QCOMPARE(kvtest::Access::windows(*w).ow->parentWidget(), w.get());
    QVERIFY(w->findChildren<QLabel *>(QStringLiteral("label1")).isEmpty());
    QCOMPARE(scheduler().pendingCount(), 0);

    paint(kvtest::Access::windows(*w).ow);
    QCOMPARE(scheduler().pendingNames(), QStringList{"finishConstruction"});
    QVERIFY(!w->isConstructed());
    scheduler().advance(0); // the build, then its first paint prepared unseen (which lays it out)
    QVERIFY(w->isConstructed());
    QCOMPARE(w->centralWidget()->size(), QSize(1211, 706));
    QCOMPARE(w->findChildren<QLabel *>(QStringLiteral("label1")).size(), 1);
    QCOMPARE(kvtest::Access::lists(*w).sl.size(), 122);
    QCOMPARE(w->size(), QSize(1211, 706));
    QVERIFY(!w->isVisible()); // built, still hidden until Start
    QVERIFY(kvtest::Access::windows(*w).ow->isVisible());
    QCOMPARE(scheduler().pendingCount(), 0);
}

// The opening window built the earlier way, as the child of the finished window.
void TestStartup::openingWindowLooksAsBefore()
{
    QMainWindow before;
    Ui_korvelin form;
    QVERIFY(buildTheEarlierWay(before, form));
    openingWindow expected(&before);
    const QImage look = expected.grab().toImage();

    auto w = shell();
    QCOMPARE(kvtest::Access::windows(*w).ow->grab().toImage(), look);
    w->finishConstruction();
    QCOMPARE(kvtest::Access::windows(*w).ow->grab().toImage(), look);
}

void TestStartup::formButtonsLookAsBefore_data()
{
    QTest::addColumn<QString>("name");
    // Push buttons the rest of the start-up leaves alone: with sheets of their own (they
    // keep the application style) and without (they draw with Plastique).
    for (const char *name :
         {"start", "stop", "helpButton", "pbQuit", "clearScores", "options", "pbForwardVowels"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestStartup::formButtonsLookAsBefore()
{
    QFETCH(QString, name);
    QMainWindow before;
    Ui_korvelin form;
    QVERIFY(buildTheEarlierWay(before, form));
    auto *expected = before.findChild<QPushButton *>(name);
    QVERIFY(expected);

    korvelin &w = kvtest::window();
    auto *actual = w.findChild<QPushButton *>(name);
    QVERIFY(actual);
    QCOMPARE(actual->grab().toImage(), expected->grab().toImage());
}

void TestStartup::pressBeforeTheBuildWaitsForIt_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Start") << "startQuorvik"
                           << "korvelin";
    addHelpWindowRows();
    QTest::newRow("Exit") << "owExitPushButton"
                          << "";
}

void TestStartup::pressBeforeTheBuildWaitsForIt()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, shown);
    auto w = shell();
    QVERIFY(!w->isConstructed());
    clickThroughWindow(button(kvtest::Access::windows(*w).ow, buttonName.toLatin1()));
    QVERIFY(w->isConstructed());
    QWidget *window = nullptr;
    for (QWidget *top :
         {static_cast<QWidget *>(w.get()), static_cast<QWidget *>(kvtest::Access::windows(*w).mg),
          static_cast<QWidget *>(kvtest::Access::windows(*w).se),
          static_cast<QWidget *>(kvtest::Access::windows(*w).etw),
          static_cast<QWidget *>(kvtest::Access::windows(*w).aw)})
        if (top && top->metaObject()->className() == shown)
            window = top;
    QCOMPARE(window != nullptr, !shown.isEmpty());
    if (window)
        QVERIFY(window->isVisible());
    QCOMPARE(kvtest::Access::windows(*w).ow->isVisible(), shown != "korvelin" && !shown.isEmpty());
}

// The build runs inside one turn of the event loop; a click that comes meanwhile waits
// in the queue and reaches the built window.
void TestStartup::clickQueuedDuringTheBuildArrives()
{
    auto w = shell();
    QPushButton *start = button(kvtest::Access::windows(*w).ow, "startQuorvik");
    paint(kvtest::Access::windows(*w).ow);
    const QPoint at = start->rect().center();
    QCoreApplication::postEvent(start, new QMouseEvent(QEvent::MouseButtonPress, at, start->mapToGlobal(at),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(start, new QMouseEvent(QEvent::MouseButtonRelease, at, start->mapToGlobal(at),
                                                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    scheduler().advance(0); // the build
    QVERIFY(w->isConstructed());
    QVERIFY(!w->isVisible());
    QCoreApplication::sendPostedEvents(start);
    QVERIFY(w->isVisible());
    QVERIFY(!kvtest::Access::windows(*w).ow->isVisible());
}

void TestStartup::helpWindowIsMadeAtItsFirstOpening_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("className");
    addHelpWindowRows();
}

// Built after the first paint, the form comes without the help windows; the button that
// opens one makes it, once, as the main window's child with the title bar it always had.
void TestStartup::helpWindowIsMadeAtItsFirstOpening()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, className);
    auto w = shell();
    paint(kvtest::Access::windows(*w).ow);
    scheduler().advance(0); // the build
    QVERIFY(w->isConstructed());
    const auto helpWindows = [&] {
        return QList<QWidget *>{kvtest::Access::windows(*w).mg, kvtest::Access::windows(*w).se,
                                kvtest::Access::windows(*w).etw, kvtest::Access::windows(*w).aw};
    };
    QCOMPARE(helpWindows(), (QList<QWidget *>{nullptr, nullptr, nullptr, nullptr}));

    clickThroughWindow(button(kvtest::Access::windows(*w).ow, buttonName.toLatin1()));
    QWidget *made = nullptr;
    for (QWidget *help : helpWindows()) {
        if (help && help->metaObject()->className() == className)
            made = help;
        else
            QCOMPARE(help, nullptr);
    }
    QVERIFY(made);
    QVERIFY(made->isVisible());
    QCOMPARE(made->parentWidget(), static_cast<QWidget *>(w.get()));
    QCOMPARE(made->windowFlags(), Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QCOMPARE(made->windowIcon().cacheKey(), w->windowIcon().cacheKey());

    made->hide();
    clickThroughWindow(button(kvtest::Access::windows(*w).ow, buttonName.toLatin1()));
    QVERIFY(made->isVisible());
    const auto children = w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(std::count_if(children.begin(), children.end(),
                           [&](QWidget *c) { return c->metaObject()->className() == className; }),
             1);
}

void TestStartup::pictureWaitsForTheFirstShow()
{
    const QString path(":/new/prefix1/swap.png");
    const QImage picture = QPixmap(path).toImage();
    QWidget window;
    window.resize(80, 80);
    auto *panel = new QWidget(&window);
    panel->hide();
    auto *later = new QLabel(panel);
    auto *now = new QLabel(&window);
    window.show();
    kv::pictureAtFirstShow(later, path);
    kv::pictureAtFirstShow(now, path);
    QCOMPARE(now->pixmap(Qt::ReturnByValue).toImage(), picture);
    QVERIFY(later->pixmap(Qt::ReturnByValue).isNull());
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    panel->render(&image); // painted unseen: not shown
    QVERIFY(later->pixmap(Qt::ReturnByValue).isNull());
    panel->show();
    QCOMPARE(later->pixmap(Qt::ReturnByValue).toImage(), picture);
    later->setPixmap(QPixmap());
    panel->hide();
    panel->show(); // only the first show
    QVERIFY(later->pixmap(Qt::ReturnByValue).isNull());
}

// The options panel and the Drag and Drop window stay hidden after Start; their largest
// pictures come when the learner opens them, and they are the form's pictures.
void TestStartup::hiddenPartsGetTheirPicturesWhenOpened()
{
    auto w = shell();
    w->finishConstruction();
    Ui_korvelin *ui = &kvtest::formOf(*w);
    const QList<QPair<QLabel *, QString>> pictures{{ui->tnLakshmi, "lakshmi.gif"},
                                                   {ui->dragAndDrop, "dragDrop.png"},
                                                   {ui->dragAndDrop_2, "dragDrop.png"},
                                                   {ui->label_3, "youGottaBeKidding.png"}};
    const auto hasItsPicture = [](const QPair<QLabel *, QString> &p) {
        return p.first->pixmap(Qt::ReturnByValue).toImage() == QPixmap(":/new/prefix1/" + p.second).toImage();
    };
    button(kvtest::Access::windows(*w).ow, "startQuorvik")->click();
    QVERIFY(w->isVisible());
    for (const auto &p : pictures) {
        QVERIFY2(!p.first->isVisible(), qPrintable(p.second));
        QVERIFY2(p.first->pixmap(Qt::ReturnByValue).isNull(), qPrintable(p.second));
    }
    ui->options->click();
    QVERIFY(hasItsPicture(pictures[0]));
    QVERIFY(hasItsPicture(pictures[1]));
    QVERIFY(pictures[2].first->pixmap(Qt::ReturnByValue).isNull());
    ui->dragAndDropButton->click();
    QVERIFY(hasItsPicture(pictures[2]));
    QVERIFY(hasItsPicture(pictures[3]));
    w->hide();
}

void TestStartup::finishingTwiceBuildsOnce()
{
    auto w = shell();
    w->finishConstruction();
    QLabel *cell = kvtest::formOf(*w).label1;
    const int children = w->findChildren<QObject *>().size();
    w->finishConstruction();
    QCOMPARE(w->findChildren<QLabel *>(QStringLiteral("label1")), QList<QLabel *>{cell});
    QCOMPARE(w->findChildren<QObject *>().size(), children);
    paint(kvtest::Access::windows(*w)
              .ow); // the opening window's first paint, after the build: nothing more to do
    QCOMPARE(scheduler().pendingCount(), 0);
}

namespace
{
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

void TestStartup::paintUnseenPaintsAndKeepsHidden()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("a"));
    layout->addWidget(label);
    window.resize(200, 100);
    PaintCount count;
    label->installEventFilter(&count);
    kv::paintUnseen(&window);
    QCOMPARE(count.paints, 1);
    QVERIFY(!window.isVisible());
    QVERIFY(!window.windowHandle());
    QCOMPARE(label->geometry(), window.rect().marginsRemoved(layout->contentsMargins())); // laid out

    window.show();
    count.paints = 0;
    kv::paintUnseen(&window); // a shown window paints as usual
    QCOMPARE(count.paints, 0);
}

void TestStartup::hiddenOpeningWindowGivesBackItsBuffer()
{
    korvelin &w = kvtest::window();
    openingWindow *ow = kvtest::Access::windows(w).ow;
    w.show(); // after Start, Exit only hides the opening window
    ow->show();
    QVERIFY(QTest::qWaitForWindowExposed(ow));
    ow->move(15, 17);
    button(ow, "owExitPushButton")->click();
    QVERIFY(ow->windowHandle()); // not inside the hiding
    QCoreApplication::sendPostedEvents(ow);
    QVERIFY(!ow->windowHandle());
    QVERIFY(!ow->testAttribute(Qt::WA_WState_Created));

    kvtest::formOf(w).helpButton->click(); // shown again, where it was
    QVERIFY(ow->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(ow));
    QCOMPARE(ow->pos(), QPoint(15, 17));
    QCOMPARE(ow->grab().size(), ow->size());
    w.hide();
}

// Decoding these pictures would be work for nothing: the labels show their movies from
// the start. Every label left without its picture has its movie; the others keep theirs.
void TestStartup::formLeavesOutPicturesTheMoviesReplace()
{
    const QStringList withMovie{"tnSwirl1", "tnKittyWalk",  "tnPulsingLight",  "tnSnow",       "tnRain",
                                "tnCandle", "tnDiscoBall",  "tnAnimatedLotus", "tnSheep",      "imgEnglish",
                                "imgIndia", "imgEnglish_2", "imgIndia_2",      "tnGlassSwirl", "tnLotusRays",
                                "tnTunnel", "tnVortex",     "tnTwist",         "resetArrow2",  "resetArrow1"};
    const QMainWindow &bare = kvtest::bareForm().window;
    korvelin &w = kvtest::window();
    for (const QString &name : withMovie) {
        const auto *label = bare.findChild<QLabel *>(name);
        QVERIFY2(label, qPrintable(name));
        QVERIFY2(label->pixmap(Qt::ReturnByValue).isNull(), qPrintable(name));
        const auto *shown = w.findChild<QLabel *>(name);
        QVERIFY2(shown && shown->movie() && shown->movie()->isValid(), qPrintable(name));
    }
    for (const char *name : {"tnMarbleTransparent", "swapBox", "piclabel1"}) {
        const auto *label = bare.findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(label && !label->pixmap(Qt::ReturnByValue).isNull(), name);
    }
}

KV_TEST_MAIN(TestStartup)
#include "test_startup.moc"
