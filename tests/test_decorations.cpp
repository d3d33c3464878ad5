// GIF decorations on the keys and behind the keyboard, the movies they leave alive,
// and the keyboard backdrop: dropped pictures, the address line, history and mirror
// views, with the Space bar still reaching the tutor after each of them.
#include "game_fixture.h"
#include "platform/keptlayout.h"
#include "pooledjobs.h"
#include "storm/census.h"
#include "web/backdropdrops.h"
#include "web/remoteweb.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMovie>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>
#include <random>

using namespace gametest;

namespace
{

const QString kPrefix = QStringLiteral(":/new/prefix1/");

QRadioButton *radio(int n)
{
    Ui_korvelin &f = F();
    QRadioButton *const radios[] = {
        f.radioSwirl,     f.radioKittyWalk, f.radioPulsingLight,  f.radioSnow,   f.radioRain,
        f.radioCandle,    f.radioDiscoBall, f.radioAnimatedLotus, f.radioSheep,  f.radioMarbleTransparent,
        f.radioLotusRays, f.radioLakshmi,   f.radioGlassSwirl,    f.radioTunnel, f.radioVortex,
        f.radioTwist};
    return radios[n - 1];
}

// The window shown with Disco Ball on the keys, held at its frame: a test moves it on by
// hand. Null when the window does not show.
QMovie *discoBallHeld()
{
    korvelin &w = W();
    if (!w.isVisible()) {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return nullptr;
    }
    radio(7)->click();
    QMovie *movie = F().img1->movie();
    movie->setPaused(true);
    QCoreApplication::processEvents();
    return movie;
}

QList<QLabel *> wideKeyPictures()
{
    Ui_korvelin &f = F();
    return {f.imgCapsLock, f.imgSpacebar,  f.imgEnter, f.imgShiftRight, f.imgShiftLeft,
            f.imgAlt,      f.imgBackSpace, f.imgTab,   f.img42};
}

// The radio button of decoration n (0 for None) is the one checked.
QString checkedRadios()
{
    QStringList on;
    for (int n = 1; n <= 16; ++n)
        if (radio(n)->isChecked())
            on << radio(n)->objectName();
    if (F().radioNone->isChecked())
        on << "radioNone";
    return on.join(',');
}

// The picture behind the keyboard is blank: a movie of the blank GIF that never started,
// so the label has no frame to draw.
bool blankBehind()
{
    const QMovie *movie = F().imgBack->movie();
    return movie && movie->fileName() == kPrefix + "blank.gif" && movie->state() == QMovie::NotRunning &&
           movie->currentPixmap().isNull() && F().imgBack->pixmap(Qt::ReturnByValue).isNull();
}

int liveMovies()
{
    return storm::ObjectCensus::liveOf(QMovie::staticMetaObject);
}

// Window-level drag from outside over a key tile to a point, then a drop there.
bool dropAt(QPoint windowPos, const QList<QUrl> &urls)
{
    QWindow *win = W().windowHandle();
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(QPoint(600, 500), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &enter);
    QDragMoveEvent move(windowPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &move);
    QDropEvent drop(windowPos, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &drop);
    return drop.isAccepted();
}

// The backdrop shows url once its load has finished; the first load waits for the web
// helper's start.
bool showsPage(const QUrl &url)
{
    kv::RemoteWebView *view = kvtest::webView(F().webView);
    return QTest::qWaitFor([&] { return view->url() == url; }, kvtest::kPatienceMs);
}

} // namespace

class TestDecorations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placements_data();
    void placements();
    void openPointsFollowTheirNeighbours();
    void noneHidesEverything();
    void swapWithNoneDoesNothing();
    void randomChoicesKeepOneMovie();
    void keyboardPaintsStartNoPooledJobs_data();
    void keyboardPaintsStartNoPooledJobs();
    void framesRepaintTheShownPictures();
    void framesRepaintOneRectangle();
    void keyLabelsKeepTheWindowsStyle();
    void shieldsArePaintedOnlyWhenTheyShowSomething_data();
    void shieldsArePaintedOnlyWhenTheyShowSomething();
    void localDropUrls_data();
    void localDropUrls();
    void droppedPicturesShowBehindTheKeyboard();
    void addressLineAndMirrorViewsLeaveSpaceToTheTutor();

private:
    int m_startupMovies = 0;
};

void TestDecorations::initTestCase()
{
    storm::ObjectCensus::install();
    W();
    m_startupMovies = liveMovies();
    // The thumbnails, flags and arrows of the panel, and the blank picture kept for
    // behind the keyboard; nothing else is made at start.
    QCOMPARE(m_startupMovies, 21);
    QVERIFY(!F().imgBack->movie());
    QCOMPARE(checkedRadios(), QString("radioNone"));
}

void TestDecorations::placements_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("onKeys");
    QTest::addColumn<bool>("wideStretch");
    QTest::addColumn<QString>("behind");
    QTest::addColumn<bool>("pictureStretch");
    QTest::addColumn<QString>("normalSheet");
    QTest::addColumn<QString>("expandSheet");
    const QString bk = "color: black ;", bl = "color: blue;", blk = "color: blue ;", b = "color: black;";
    const struct {
        const char *onKeys;
        bool wide;
        const char *behind;
        bool picture;
        QString normal, expand;
    } rows[] = {
        {"swirl1.gif", true, "swirl1.gif", true, bk, bl},
        {"kittyWalk.gif", false, "kittyWalk.gif", true, bk, bl},
        {"pulsingLight.gif", false, "pulsingLight.gif", true, bk, bl},
        {"snowSmall.gif", true, "snow.gif", true, bk, bl},
        {"rain.gif", true, "rain.gif", true, bk, bl},
        {"candle.gif", false, "candle.gif", true, bk, bl},
        {"discoBallSmall.gif", true, "discoBallBig.gif", true, bk, bl},
        {"animatedLotusSmall.gif", false, "animatedLotus.gif", false, blk, b},
        {"bouncingSheepSmall.gif", false, "bouncingSheepBig.gif", false, blk, b},
        {"marbleTransparent.gif", true, "marbleTransparent.gif", true, bk, bl},
        {"lotusRays.gif", false, "lotusRays.gif", true, bk, bl},
        {"lakshmiSmall.gif", true, "lakshmi.gif", true, bk, bl},
        {"glassSwirlSmall.gif", true, "glassSwirl.gif", false, blk, b},
        {"tunnelSmall.gif", true, "tunnel.gif", true, bk, bl},
        {"vortexSmall.gif", true, "vortex.gif", true, bk, bl},
        {"twistSmall.gif", true, "twist.gif", true, bk, bl},
    };
    for (int n = 1; n <= 16; ++n) {
        const auto &r = rows[n - 1];
        QTest::addRow("%d %s", n, r.onKeys)
            << n << kPrefix + r.onKeys << r.wide << kPrefix + r.behind << r.picture << r.normal << r.expand;
    }
}

// Each decoration by its radio button: on the keys, swapped behind, swapped back.
void TestDecorations::placements()
{
    QFETCH(int, n);
    QFETCH(QString, onKeys);
    QFETCH(bool, wideStretch);
    QFETCH(QString, behind);
    QFETCH(bool, pictureStretch);
    QFETCH(QString, normalSheet);
    QFETCH(QString, expandSheet);
    korvelin &w = W();
    Ui_korvelin &f = F();

    const auto checkOnKeys = [&] {
        QCOMPARE(kvtest::Access::decor(w).whatIsMovie, onKeys);
        QVERIFY(!kvtest::Access::decor(w).swapFlag);
        QCOMPARE(checkedRadios(), radio(n)->objectName());
        QMovie *movie = kvtest::Access::lists(w).img.first()->movie();
        QVERIFY(movie);
        QCOMPARE(movie->fileName(), onKeys);
        QCOMPARE(movie->state(), QMovie::Running);
        // Marble is larger than a key and plays shrunk to it; the others at their own size.
        QCOMPARE(movie->scaledSize(), onKeys.endsWith("marbleTransparent.gif") ? QSize(54, 54) : QSize());
        for (QLabel *picture : qAsConst(kvtest::Access::lists(w).img)) {
            QCOMPARE(picture->movie(), movie); // one movie, the keys animate in step
            QVERIFY(!picture->isHidden());
        }
        for (QLabel *picture : wideKeyPictures())
            QCOMPARE(picture->hasScaledContents(), wideStretch);
        QVERIFY(blankBehind());
        for (QPushButton *b : {f.normalGif, f.expandGif}) {
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->styleSheet(), QString("color: #6e6e6e;"));
        }
    };

    radio(n)->click();
    checkOnKeys();

    w.swapImagesChooser();
    QCOMPARE(kvtest::Access::decor(w).whatIsMovie, behind);
    QVERIFY(kvtest::Access::decor(w).swapFlag);
    QCOMPARE(checkedRadios(), radio(n)->objectName());
    QMovie *back = f.imgBack->movie();
    QVERIFY(back);
    QCOMPARE(back->fileName(), behind);
    QCOMPARE(back->state(), QMovie::Running);
    QCOMPARE(back->scaledSize(), QSize());
    QCOMPARE(f.imgBack->hasScaledContents(), pictureStretch);
    QVERIFY(!f.imgBack->isHidden());
    for (QLabel *picture : qAsConst(kvtest::Access::lists(w).img))
        QVERIFY(picture->isHidden());
    QVERIFY(f.normalGif->isEnabled() && f.expandGif->isEnabled());
    QCOMPARE(f.normalGif->styleSheet(), normalSheet);
    QCOMPARE(f.expandGif->styleSheet(), expandSheet);
    QCOMPARE(liveMovies(), m_startupMovies + 1); // the key movie went with the swap

    // The stretch buttons act on the picture behind.
    f.expandGif->click();
    QVERIFY(f.imgBack->hasScaledContents());
    QCOMPARE(f.expandGif->styleSheet(), QString("color: blue;"));
    f.normalGif->click();
    QVERIFY(!f.imgBack->hasScaledContents());
    QCOMPARE(f.normalGif->styleSheet(), QString("color: blue;"));

    w.swapImagesChooser();
    checkOnKeys();
    QCOMPARE(liveMovies(), m_startupMovies + 1);

    // Choosing the decoration that plays behind brings it back onto the keys.
    w.swapImagesChooser();
    radio(n)->click();
    checkOnKeys();
}

// Rain behind takes the stretch and captions of its like; Lotus on the keys leaves the
// wide keys unstretched like Sheep; None greys the stretch buttons as the keys do.
void TestDecorations::openPointsFollowTheirNeighbours()
{
    korvelin &w = W();
    Ui_korvelin &f = F();

    w.movie9(); // Sheep behind: picture unstretched, Normal blue
    w.swapImagesChooser();
    QVERIFY(!f.imgBack->hasScaledContents());
    w.movie5(); // Rain behind sets its own stretch and captions
    w.swapImagesChooser();
    QVERIFY(f.imgBack->hasScaledContents());
    QCOMPARE(f.normalGif->styleSheet(), QString("color: black ;"));
    QCOMPARE(f.expandGif->styleSheet(), QString("color: blue;"));

    w.movie1(); // Swirl stretches the wide keys
    QVERIFY(f.imgSpacebar->hasScaledContents());
    w.movie8(); // Lotus does not
    for (QLabel *picture : wideKeyPictures())
        QVERIFY2(!picture->hasScaledContents(), qPrintable(picture->objectName()));

    w.swapImagesChooser(); // Lotus behind, buttons live
    QVERIFY(f.normalGif->isEnabled());
    w.movieOff();
    for (QPushButton *b : {f.normalGif, f.expandGif}) {
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->styleSheet(), QString("color: #6e6e6e;"));
    }
}

void TestDecorations::noneHidesEverything()
{
    korvelin &w = W();
    Ui_korvelin &f = F();
    w.movie13();
    w.swapImagesChooser(); // Glass Swirl behind, unstretched
    f.radioNone->click();
    QCOMPARE(checkedRadios(), QString("radioNone"));
    QCOMPARE(kvtest::Access::decor(w).whatIsMovie, QString());
    QVERIFY(!kvtest::Access::decor(w).swapFlag);
    for (QLabel *picture : qAsConst(kvtest::Access::lists(w).img))
        QVERIFY(picture->isHidden());
    QVERIFY(blankBehind());
    QVERIFY(!f.imgBack->isHidden());
    QVERIFY(!f.imgBack->hasScaledContents()); // the picture stretch stays as it was
    QVERIFY(!kvtest::Access::decor(w).decorationMovie);
    QCOMPARE(liveMovies(), m_startupMovies);

    // A second None changes nothing.
    const auto before = kvtest::sheetSnapshot(w.centralWidget());
    w.movieOff();
    QVERIFY(kvtest::changedSheets(before, kvtest::sheetSnapshot(w.centralWidget())).isEmpty());
    QCOMPARE(checkedRadios(), QString("radioNone"));
}

void TestDecorations::swapWithNoneDoesNothing()
{
    korvelin &w = W();
    w.movie4();
    w.movieOff();
    const auto before = kvtest::sheetSnapshot(w.centralWidget());
    w.swapImagesChooser();
    w.swapImagesChooser();
    QVERIFY(kvtest::changedSheets(before, kvtest::sheetSnapshot(w.centralWidget())).isEmpty());
    QCOMPARE(kvtest::Access::decor(w).whatIsMovie, QString());
    QVERIFY(!kvtest::Access::decor(w).swapFlag);
    QVERIFY(blankBehind());
    for (QLabel *picture : qAsConst(kvtest::Access::lists(w).img))
        QVERIFY(picture->isHidden());
    QCOMPARE(liveMovies(), m_startupMovies);
}

// However often decorations are chosen and swapped, only the one on show has a movie.
void TestDecorations::randomChoicesKeepOneMovie()
{
    korvelin &w = W();
    std::mt19937 rng(20261212);
    for (int step = 0; step < 500; ++step) {
        const int r = int(rng() % 20);
        if (r < 16) {
            if (r % 2)
                radio(r + 1)->click();
            else
                QMetaObject::invokeMethod(&w, qPrintable(QString("movie%1").arg(r + 1)));
        } else if (r < 19)
            w.swapImagesChooser();
        else
            w.movieOff();
        QCoreApplication::processEvents();
        const bool onShow = !kvtest::Access::decor(w).whatIsMovie.isEmpty();
        QVERIFY2(liveMovies() == m_startupMovies + (onShow ? 1 : 0),
                 qPrintable(QString("step %1: %2 movies").arg(step).arg(liveMovies())));
        if (onShow) {
            QLabel *shown =
                kvtest::Access::decor(w).swapFlag ? F().imgBack : kvtest::Access::lists(w).img.first();
            QVERIFY(shown->movie() == kvtest::Access::decor(w).decorationMovie);
            QCOMPARE(kvtest::Access::decor(w).decorationMovie->fileName(),
                     kvtest::Access::decor(w).whatIsMovie);
        }
    }
    w.movieOff();
}

// The paint events a widget receives.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// Whatever the keyboard area shows, painting it starts no job on Qt's thread pool: no
// picture is converted or smoothly scaled again at every paint (pooledjobs.h says why).
void TestDecorations::keyboardPaintsStartNoPooledJobs_data()
{
    QTest::addColumn<int>("decoration"); // 0: None, after Disco Ball on the keys
    QTest::addColumn<bool>("behind");
    QTest::newRow("None") << 0 << false;
    QTest::newRow("Disco Ball on the keys, wide keys stretched") << 7 << false;
    QTest::newRow("Marble on the keys, shrunk to a key") << 10 << false;
    QTest::newRow("Tunnel behind the keys, stretched") << 14 << true;
    QTest::newRow("Sheep behind the keys, at its own size") << 9 << true;
}

void TestDecorations::keyboardPaintsStartNoPooledJobs()
{
    QFETCH(int, decoration);
    QFETCH(bool, behind);
    korvelin &w = W();
    if (!w.isVisible()) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    radio(decoration ? decoration : 7)->click();
    if (behind)
        w.swapImagesChooser();
    if (!decoration)
        F().radioNone->click();
    QCoreApplication::processEvents();

    PaintCount painted(F().imgBack);
    const long before = kvtest::pooledJobs();
    for (int i = 0; i < 3; ++i)
        w.centralWidget()->repaint(F().imgBack->geometry());
    QCOMPARE(painted.count, 3);
    QCOMPARE(kvtest::pooledJobs() - before, 0L);
    w.movieOff();
}

// Each frame of a decoration on the keys repaints every key picture that shows, once.
void TestDecorations::framesRepaintTheShownPictures()
{
    korvelin &w = W();
    QMovie *movie = discoBallHeld();
    QVERIFY(movie);
    QLabel *hidden = F().img5; // as the golden highlight hides its target's picture
    hidden->hide();
    QCoreApplication::processEvents();

    const QList<QLabel *> &pictures = kvtest::Access::lists(w).img;
    std::vector<std::unique_ptr<PaintCount>> painted;
    for (QLabel *picture : pictures)
        painted.push_back(std::make_unique<PaintCount>(picture));
    QVERIFY(movie->jumpToFrame(movie->currentFrameNumber() + 1));
    QCoreApplication::processEvents();
    for (int i = 0; i < pictures.size(); ++i)
        QVERIFY2(painted[size_t(i)]->count == (pictures[i] == hidden ? 0 : 1),
                 qPrintable(QString("%1 painted %2 times")
                                .arg(pictures[i]->objectName())
                                .arg(painted[size_t(i)]->count)));
    hidden->show();
    w.movieOff();
}

// The region a widget's paint events covered.
class PaintRegion : public QObject
{
public:
    explicit PaintRegion(QWidget *widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// A frame repaints the rectangle around the shown pictures, not their 55 rectangles:
// Qt cuts each widget it paints to the update and adds it to what it flushes.
void TestDecorations::framesRepaintOneRectangle()
{
    korvelin &w = W();
    QMovie *movie = discoBallHeld();
    QVERIFY(movie);

    QRect around;
    for (const QLabel *picture : kvtest::Access::lists(w).img)
        around |= picture->geometry();
    PaintRegion painted(w.centralWidget());
    QVERIFY(movie->jumpToFrame(movie->currentFrameNumber() + 1));
    QCoreApplication::processEvents();
    QCOMPARE(painted.region.rectCount(), 1);
    QCOMPARE(painted.region.boundingRect(), around);
    w.movieOff();
}

// The labels of the key tiles that show text draw it from kept layouts at a frame of a
// decoration on the keys, and keep for everything else the style they inherit from the
// window beneath its sheet, Plastique: its frames, polish and metrics.
void TestDecorations::keyLabelsKeepTheWindowsStyle()
{
    korvelin &w = W();
    QWidget *area = w.centralWidget();
    const std::unique_ptr<QStyle> plastique(QStyleFactory::create("plastique"));
    QVERIFY(plastique);
    // Metrics the labels' own sheets leave as their style gives them (a frame's width
    // they set), in which Plastique and the application's style differ.
    const QStyle::PixelMetric metrics[] = {QStyle::PM_ScrollBarExtent, QStyle::PM_ButtonMargin,
                                           QStyle::PM_IndicatorWidth, QStyle::PM_SliderThickness};
    int kept = 0;
    for (QLabel *label : area->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QStyle *base = kv::keptLayoutBase(label);
        if (!base)
            continue;
        ++kept;
        QCOMPARE(base->objectName(), QString("plastique"));
        for (QStyle::PixelMetric m : metrics) {
            QCOMPARE(label->style()->pixelMetric(m, nullptr, label),
                     area->style()->pixelMetric(m, nullptr, area));
            QCOMPARE(label->style()->pixelMetric(m, nullptr, label), plastique->pixelMetric(m));
        }
    }
    QVERIFY(kept >= 55); // a legend a key at least
    QMovie *movie = discoBallHeld();
    QVERIFY(movie);
    const int drawn = kv::keptLayoutCounts().drawn;
    QVERIFY(movie->jumpToFrame(movie->currentFrameNumber() + 1));
    QCoreApplication::processEvents();
    QVERIFY(kv::keptLayoutCounts().drawn - drawn >= 55); // a legend a key at least
    w.movieOff();
}

// The key shields take the mouse over the keys and draw nothing: a frame on the keys
// leaves them out, and paints one again once it shows something.
void TestDecorations::shieldsArePaintedOnlyWhenTheyShowSomething_data()
{
    QTest::addColumn<QString>("sheet"); // the shield's own; empty: as the form makes it
    QTest::addColumn<int>("paints");
    QTest::newRow("transparent, as made") << QString() << 0;
    QTest::newRow("transparent, set anew") << QString("background-color:  transparent;") << 0;
    QTest::newRow("a border") << QString("background-color: transparent; border: 1px solid red;") << 1;
    QTest::newRow("a background") << QString("background-color: rgba(0, 0, 255, 40);") << 1;
}

void TestDecorations::shieldsArePaintedOnlyWhenTheyShowSomething()
{
    QFETCH(QString, sheet);
    QFETCH(int, paints);
    korvelin &w = W();
    QLabel *shield = F().shield34;
    const QString made = shield->styleSheet();
    if (!sheet.isEmpty())
        shield->setStyleSheet(sheet);
    QMovie *movie = discoBallHeld();
    QVERIFY(movie);

    PaintCount painted(shield);
    QVERIFY(movie->jumpToFrame(movie->currentFrameNumber() + 1));
    QCoreApplication::processEvents();
    QCOMPARE(painted.count, paints);
    // Painted or not, it takes the mouse as before.
    QCOMPARE(w.centralWidget()->childAt(shield->geometry().center()), shield);
    shield->setStyleSheet(made);
    w.movieOff();
}

void TestDecorations::localDropUrls_data()
{
    QTest::addColumn<QUrl>("dropped");
    QTest::addColumn<QUrl>("loaded");
    QTest::newRow("plain local file") << QUrl("file:///tmp/a.png") << QUrl("file:///tmp/a.png");
    QTest::newRow("this host") << QUrl("file://studio/tmp/a.png") << QUrl("file:///tmp/a.png");
    QTest::newRow("this host, other case")
        << QUrl("file://Studio/tmp/a b.png") << QUrl("file:///tmp/a b.png");
    QTest::newRow("localhost") << QUrl("file://localhost/home/x/p.gif") << QUrl("file:///home/x/p.gif");
    QTest::newRow("another machine") << QUrl("file://server/share/a.png")
                                     << QUrl("file://server/share/a.png");
    QTest::newRow("web address") << QUrl("http://studio/a.png") << QUrl("http://studio/a.png");
}

void TestDecorations::localDropUrls()
{
    QFETCH(QUrl, dropped);
    QFETCH(QUrl, loaded);
    QCOMPARE(kv::localDropUrl(dropped, "studio"), loaded);
}

// Pictures dragged in from a file manager to the gaps beside the Space bar show behind
// the keyboard, the newest replacing the one before; Back and Forward walk them.
void TestDecorations::droppedPicturesShowBehindTheKeyboard()
{
    korvelin &w = W();
    Ui_korvelin &f = F();
    QVERIFY(kvtest::loadWebModule());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<QUrl> pictures;
    for (QColor c : {Qt::red, Qt::blue}) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(c);
        const QString path = dir.filePath(c.name().mid(1) + ".png");
        QVERIFY(image.save(path));
        pictures << QUrl::fromLocalFile(path);
    }

    // Left of the Space bar, named the way X file managers name a local file; then
    // right of the Alt key.
    const QPoint leftGap(390, 680), rightGap(900, 680);
    QCOMPARE(w.childAt(leftGap), static_cast<QWidget *>(f.webView));
    QCOMPARE(w.childAt(rightGap), static_cast<QWidget *>(f.webView));
    QUrl named = pictures[0];
    named.setHost(QSysInfo::machineHostName());
    QVERIFY(dropAt(leftGap, {named}));
    QVERIFY(showsPage(pictures[0]));
    QVERIFY(dropAt(rightGap, {pictures[1]}));
    QVERIFY(showsPage(pictures[1]));

    f.backWebView->click();
    QVERIFY(showsPage(pictures[0]));
    f.forwardWebView->click();
    QVERIFY(showsPage(pictures[1]));
    f.forwardWebView->click(); // at the newest entry nothing happens
    QVERIFY(showsPage(pictures[1]));
    QVERIFY(spaceReachesTheTutor());

    // A key tile takes no drop.
    const QPoint keyA = f.shield1->mapTo(&w, f.shield1->rect().center());
    QVERIFY(!dropAt(keyA, {pictures[0]}));
    QVERIFY(showsPage(pictures[1]));
    QVERIFY(spaceReachesTheTutor());
}

// The address line loads only local pages here, never the network. GO over a dropped
// picture empties the view first: that must not bring the tutor down.
void TestDecorations::addressLineAndMirrorViewsLeaveSpaceToTheTutor()
{
    Ui_korvelin &f = F();
    QVERIFY(kvtest::loadWebModule());
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body style='background: green'>local</body></html>");
    }
    const QUrl pageUrl = QUrl::fromLocalFile(page);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QVERIFY(image.save(dir.filePath("picture.png")));
    const QUrl pictureUrl = QUrl::fromLocalFile(dir.filePath("picture.png"));
    QVERIFY(dropAt(QPoint(390, 680), {pictureUrl}));
    QVERIFY(showsPage(pictureUrl));

    f.enableURL->click();
    QVERIFY(f.lineEdit->isEnabled());
    QVERIFY(spaceReachesTheTutor());
    f.lineEdit->setText(pageUrl.toString());
    f.urlGo->click();
    QVERIFY(!f.lineEdit->isEnabled());
    QCOMPARE(f.lineEdit->text(), pageUrl.toString());
    QVERIFY(showsPage(pageUrl));
    QVERIFY(spaceReachesTheTutor());

    f.backWebView->click();
    kv::RemoteWebView *view = kvtest::webView(f.webView);
    QVERIFY(view->url() != pageUrl || QTest::qWaitFor([&] { return view->url() != pageUrl; }, 2000));
    QVERIFY(spaceReachesTheTutor());
    f.forwardWebView->click();
    QVERIFY(showsPage(pageUrl));
    QVERIFY(spaceReachesTheTutor());

    f.wvForward->click();
    QVERIFY(f.webView->isHidden() && !f.webView_2->isHidden() && !f.webView_3->isHidden());
    QVERIFY(spaceReachesTheTutor());
    f.wvBack->click();
    QVERIFY(!f.webView->isHidden() && f.webView_2->isHidden() && f.webView_3->isHidden());
    QCOMPARE(f.webView->size(), QSize(928, 298));
    QVERIFY(spaceReachesTheTutor());
}

KV_TEST_MAIN(TestDecorations)
#include "test_decorations.moc"
