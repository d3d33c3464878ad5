// Start-up animations decode frames only while their labels can be seen: held while the
// label, its panel or its window is hidden, running again once shown.
#include "testsupport.h"

#include "platform/moviegate.h"

#include <QMovie>
#include <functional>

namespace
{

// The twenty labels the constructor gives a running movie.
QList<QLabel *> animatedLabels()
{
    Ui_korvelin &f = kvtest::form();
    return {f.tnSwirl1, f.tnKittyWalk,  f.tnPulsingLight,  f.tnSnow,       f.tnRain,
            f.tnCandle, f.tnDiscoBall,  f.tnAnimatedLotus, f.tnSheep,      f.imgEnglish,
            f.imgIndia, f.imgEnglish_2, f.imgIndia_2,      f.tnGlassSwirl, f.tnLotusRays,
            f.tnTunnel, f.tnVortex,     f.tnTwist,         f.resetArrow2,  f.resetArrow1};
}

// Labels whose movie state does not match what can be seen of them.
QStringList mismatched(int *shown)
{
    QStringList out;
    *shown = 0;
    for (QLabel *l : animatedLabels()) {
        // isVisible() is true only when the label and all its ancestors are shown, so this one
        // test also covers a hidden panel or window.
        const QMovie::MovieState want = l->isVisible() ? QMovie::Running : QMovie::Paused;
        *shown += l->isVisible();
        // A label without a movie counts as a mismatch, and so does a stopped one, since
        // NotRunning is never the wanted state. An empty result therefore means that all the
        // labels hold a movie in the right state.
        if (!l->movie() || l->movie()->state() != want)
            out << l->objectName();
    }
    return out;
}

} // namespace

class TestMovieGate : public QObject
{
    Q_OBJECT

private slots:
    void followsTheLabelAndItsAncestors();
    void leavesOtherPausesAlone();
    void startupAnimationsRunOnlyWhileShown();
};

void TestMovieGate::followsTheLabelAndItsAncestors()
{
    // Parents are declared before their children: locals are destroyed in reverse order, so the
    // label leaves its panel before the panel would delete it.
    QWidget window;
    QWidget panel(&window);
    QLabel label(&panel);
    QMovie movie(QStringLiteral(":/new/prefix1/swirl1.gif"));
    QVERIFY(movie.isValid());
    label.setMovie(&movie);
    movie.start();
    // The movie is already running here, so the check below shows that the call itself applies the
    // current visibility, without waiting for a show or hide event.
    kv::playWhileShown(&label, &movie);
    QCOMPARE(movie.state(), QMovie::Paused); // the window was never shown

    struct Step {
        const char *what;
        std::function<void()> act;
        QMovie::MovieState state;
    };
    // The order matters, as each step starts from the state the one before left. The label hidden
    // in step four stays hidden while the window goes and returns, so step six still expects
    // Paused and only label.show() resumes the movie.
    const Step steps[] = {
        {"window shown", [&] { window.show(); }, QMovie::Running},
        {"panel hidden", [&] { panel.hide(); }, QMovie::Paused},
        {"panel shown", [&] { panel.show(); }, QMovie::Running},
        {"label hidden", [&] { label.hide(); }, QMovie::Paused},
        {"window hidden", [&] { window.hide(); }, QMovie::Paused},
        {"window shown, label still hidden", [&] { window.show(); }, QMovie::Paused},
        {"label shown", [&] { label.show(); }, QMovie::Running},
        {"window hidden again", [&] { window.hide(); }, QMovie::Paused},
    };
    for (const Step &s : steps) {
        s.act();
        QVERIFY2(movie.state() == s.state, s.what);
    }
}

void TestMovieGate::leavesOtherPausesAlone()
{
    QWidget window;
    QLabel label(&window);
    QMovie movie(QStringLiteral(":/new/prefix1/swirl1.gif"));
    label.setMovie(&movie);
    movie.start();
    kv::playWhileShown(&label, &movie);
    window.show();
    QCOMPARE(movie.state(), QMovie::Running);
    // The label is visible at this point, so its visibility does not account for this pause, and
    // hiding and showing the window must not undo it.
    movie.setPaused(true); // someone else's pause
    window.hide();
    window.show();
    QCOMPARE(movie.state(), QMovie::Paused);
    // A stopped movie must be neither paused by the hide nor restarted by the show.
    movie.stop();
    window.hide();
    window.show();
    QCOMPARE(movie.state(), QMovie::NotRunning);
}

void TestMovieGate::startupAnimationsRunOnlyWhileShown()
{
    korvelin &w = kvtest::window();
    int shown = 0;
    QCOMPARE(mismatched(&shown), QStringList()); // before Start: all held
    QCOMPARE(shown, 0);

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(mismatched(&shown), QStringList()); // the options panel is closed

    w.showFrame();
    QCOMPARE(mismatched(&shown), QStringList());
    // Without this count the comparison above would also pass with every label hidden and every
    // movie paused.
    QVERIFY(shown > 0);

    w.hideFrame();
    QCOMPARE(mismatched(&shown), QStringList());
    w.hide();
    QCOMPARE(mismatched(&shown), QStringList());
    QCOMPARE(shown, 0);
}

KV_TEST_MAIN(TestMovieGate)
#include "test_moviegate.moc"
