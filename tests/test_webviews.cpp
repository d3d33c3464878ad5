// The web views: stand-ins in the form until first use, then real web views from the
// web module in their places; without the module the tutor runs on with an empty
// backdrop. The failed loads run first: once loaded, the module stays.
#include "korvelin/webmodule.h"
#include "korvelin/webviews.h"
#include "testsupport.h"

#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QWindow>
#include <memory>

namespace
{

// Every message of the module loader, whatever the test framework does with it.
QStringList loaderMessages;
QtMessageHandler previousHandler = nullptr;

void recordLoaderMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("web module")))
        loaderMessages << text;
    previousHandler(type, context, text);
}

// The tutor window with its form laid out as if shown, as kvtest::window() leaves it.
std::unique_ptr<korvelin> newTutor()
{
    auto w = std::make_unique<korvelin>();
    w->finishConstruction();
    w->layout()->activate();
    return w;
}

QList<QWidget *> views(const Ui_korvelin &ui)
{
    return {ui.webView, ui.webView_2, ui.webView_3};
}

bool allStandIns(const Ui_korvelin &ui)
{
    for (QWidget *view : views(ui))
        if (kvtest::webView(view) || view->metaObject() != &QWidget::staticMetaObject)
            return false;
    return true;
}

// Drags urls in from outside the window onto windowPos, moves them on to dropPos if
// that differs, and drops them there, as a file manager does; true when the drop is
// taken.
bool dropAt(korvelin &w, QPoint windowPos, const QList<QUrl> &urls, QPoint dropPos = {})
{
    if (dropPos.isNull())
        dropPos = windowPos;
    QWindow *win = w.windowHandle();
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(windowPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &enter);
    if (dropPos != windowPos) {
        QDragMoveEvent move(dropPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &move);
    }
    QDropEvent drop(dropPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &drop);
    return drop.isAccepted();
}

QUrl picture(const QTemporaryDir &dir, const QString &name, QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    return image.save(path) ? QUrl::fromLocalFile(path) : QUrl();
}

// Left of the Space bar: the backdrop is the topmost widget there.
const QPoint kDropGap(390, 680);

} // namespace

class TestWebViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutTheModuleTheTutorRunsOn_data();
    void withoutTheModuleTheTutorRunsOn();
    void aDropLoadsTheModuleAndShowsThePicture_data();
    void aDropLoadsTheModuleAndShowsThePicture();
    void realViewsTakeTheStandInsPlaces();
    void everyFirstUseLoadsTheViews_data();
    void everyFirstUseLoadsTheViews();

private:
    QStringList m_moduleDirs;
};

void TestWebViews::initTestCase()
{
    m_moduleDirs = kv::webModuleDirs();
    previousHandler = qInstallMessageHandler(recordLoaderMessages);
}

void TestWebViews::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestWebViews::withoutTheModuleTheTutorRunsOn_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("no module where it is looked for") << false;
    QTest::newRow("a file of its name that is no module") << true;
}

// Every first use finds no module: one line on stderr, the stand-ins stay, the backdrop
// takes no drop, and the controls around it still do their own part.
void TestWebViews::withoutTheModuleTheTutorRunsOn()
{
    QFETCH(bool, fileThere);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = kv::webModuleFile();
    if (fileThere) {
        QFile fake(dir.filePath(file));
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("not a module");
    }
    kv::setWebModuleDirs({dir.filePath("nowhere"), dir.path()});
    loaderMessages.clear();

    std::unique_ptr<korvelin> w = newTutor();
    Ui_korvelin &f = *w->ui;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(allStandIns(f));
    QCOMPARE(w->childAt(kDropGap), f.webView);

    QVERIFY(picture(dir, "red.png", Qt::red).isValid());
    QVERIFY(!dropAt(*w, kDropGap, {QUrl::fromLocalFile(dir.filePath("red.png"))}));
    f.enableURL->click();
    f.lineEdit->setText(QUrl::fromLocalFile(dir.filePath("red.png")).toString());
    f.urlGo->click();
    QVERIFY(!f.lineEdit->isEnabled());
    f.backWebView->click();
    f.forwardWebView->click();
    f.wvForward->click();
    QVERIFY(f.webView->isHidden() && !f.webView_2->isHidden() && !f.webView_3->isHidden());
    f.wvBack->click();
    QVERIFY(!f.webView->isHidden() && f.webView_2->isHidden() && f.webView_3->isHidden());
    f.imgBack->setStyleSheet("background-color: red;");
    f.reset->click();
    QCOMPARE(f.imgBack->styleSheet(), QString("background-color: transparent;"));
    QVERIFY(!kvtest::loadWebModule(f));

    QVERIFY(allStandIns(f));
    QCOMPARE(loaderMessages.size(), 1);
    QVERIFY2(loaderMessages[0].contains(file) && !loaderMessages[0].contains('\n'),
             qPrintable(loaderMessages[0]));
    QVERIFY(loaderMessages[0].contains(fileThere ? dir.filePath(file) : dir.filePath("nowhere")));
}

void TestWebViews::aDropLoadsTheModuleAndShowsThePicture_data()
{
    QTest::addColumn<QPoint>("dropPos");
    QTest::newRow("dropped where it entered") << kDropGap;
    QTest::newRow("moved on before the drop") << kDropGap + QPoint(20, 5);
}

// The first drag onto the backdrop loads the module; the real view takes the drop in
// the same gesture and shows the picture, and its stand-in is gone.
void TestWebViews::aDropLoadsTheModuleAndShowsThePicture()
{
    QFETCH(QPoint, dropPos);
    kv::setWebModuleDirs(m_moduleDirs);
    loaderMessages.clear();
    std::unique_ptr<korvelin> w = newTutor();
    Ui_korvelin &f = *w->ui;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(allStandIns(f));
    QPointer<QWidget> standIn = f.webView;
    QTemporaryDir dir;
    const QUrl blue = picture(dir, "blue.png", Qt::blue);
    QVERIFY(blue.isValid());

    // Named with this machine's host, as X file managers name a local file.
    QUrl named = blue;
    named.setHost(QSysInfo::machineHostName());
    QVERIFY(dropAt(*w, kDropGap, {named}, dropPos));
    QWebView *view = kvtest::webView(f.webView);
    QVERIFY(view);
    QTRY_COMPARE(view->url(), blue);
    QTRY_VERIFY(!standIn);
    QCOMPARE(w->centralWidget()->findChildren<QWidget *>("webView"), QList<QWidget *>{view});
    QCOMPARE(w->childAt(kDropGap), view);
    QVERIFY(loaderMessages.isEmpty());
}

// Name, geometry, place among the siblings, visibility and the form's properties pass
// to the real views; the form's pointers and a search by name find them.
void TestWebViews::realViewsTakeTheStandInsPlaces()
{
    kvtest::BareForm bare;
    Ui_korvelin &ui = bare.ui;
    ui.webView_2->hide();
    ui.webView->setFixedSize(ui.webView->size());
    struct Place {
        QString name;
        QRect geometry;
        int index;
        bool hidden;
        Qt::FocusPolicy focus;
        QString sheet;
    };
    QList<Place> before;
    QList<QPointer<QWidget>> standIns;
    for (QWidget *view : views(ui)) {
        before.append({view->objectName(), view->geometry(), ui.centralWidget->children().indexOf(view),
                       view->isHidden(), view->focusPolicy(), view->styleSheet()});
        standIns << view;
    }

    QVERIFY(kvtest::loadWebModule(ui));
    const QList<QWidget *> after = views(ui);
    for (int i = 0; i < after.size(); ++i) {
        const Place &was = before[i];
        QWebView *view = kvtest::webView(after[i]);
        QVERIFY2(view, qPrintable(was.name));
        QVERIFY(!standIns[i]);
        QCOMPARE(view->objectName(), was.name);
        QCOMPARE(bare.window.findChildren<QWidget *>(was.name), QList<QWidget *>{view});
        QCOMPARE(view->parentWidget(), ui.centralWidget);
        QCOMPARE(view->geometry(), was.geometry);
        QCOMPARE(ui.centralWidget->children().indexOf(view), was.index);
        QCOMPARE(view->isHidden(), was.hidden);
        QCOMPARE(view->focusPolicy(), was.focus);
        QCOMPARE(view->styleSheet(), was.sheet);
        QCOMPARE(view->url(), QUrl("about:blank"));
        QCOMPARE(view->zoomFactor(), 1.0);
    }
    QWebView *backdrop = kvtest::webView(ui.webView);
    QCOMPARE(backdrop->renderHints(), QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QCOMPARE(backdrop->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    QCOMPARE(backdrop->minimumSize(), QSize(928, 298));
    QCOMPARE(backdrop->maximumSize(), QSize(928, 298));
    QVERIFY(backdrop->acceptDrops());
    QCOMPARE(kvtest::webView(ui.webView_2)->renderHints(), QWebView().renderHints());

    // Once real, the views stay as they are.
    QVERIFY(kvtest::loadWebModule(ui));
    QCOMPARE(views(ui), after);
}

void TestWebViews::everyFirstUseLoadsTheViews_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("showsPage");
    QTest::newRow("GO") << "urlGo" << true;
    QTest::newRow("Back") << "backWebView" << false;
    QTest::newRow("Forward") << "forwardWebView" << false;
    QTest::newRow("Reset") << "reset" << false;
    QTest::newRow("mirror views") << "wvForward" << false;
    QTest::newRow("backdrop view") << "wvBack" << false;
}

// Each control that uses the web views replaces the stand-ins before it acts; GO then
// shows its page, and Reset empties it again.
void TestWebViews::everyFirstUseLoadsTheViews()
{
    QFETCH(QString, control);
    QFETCH(bool, showsPage);
    std::unique_ptr<korvelin> w = newTutor();
    Ui_korvelin &f = *w->ui;
    QVERIFY(allStandIns(f));
    QTemporaryDir dir;
    const QUrl page = picture(dir, "green.png", Qt::green);
    f.lineEdit->setText(page.toString());

    // The help windows' forms reuse some names of the main form ("reset").
    w->centralWidget()->findChild<QAbstractButton *>(control)->click();
    for (QWidget *view : views(f))
        QVERIFY(kvtest::webView(view));
    QWebView *backdrop = kvtest::webView(f.webView);
    if (!showsPage)
        return;
    QTRY_COMPARE(backdrop->url(), page);
    QTRY_VERIFY(backdrop->page()->mainFrame()->findFirstElement("img").geometry().width() == 40);
    f.reset->click();
    QTRY_VERIFY(backdrop->page()->mainFrame()->findFirstElement("img").isNull());
}

KV_TEST_MAIN(TestWebViews)
#include "test_webviews.moc"
