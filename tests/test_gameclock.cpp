// The elapsed-seconds clock and the instructor picture, driven by synthetic
// timer events carrying the ids the window stored.
#include "game_fixture.h"
#include "scenes.h"

#include <QAbstractEventDispatcher>
#include <QPainter>
#include <QTimerEvent>

using namespace gametest;

namespace
{
// Sends the events straight to the window with sendEvent, so each is handled before the next is
// built and no real time has to pass. The id goes out as given, whether or not a timer is
// registered under it, which lets tests replay an id that was already freed.
void tick(int id, int times = 1)
{
    for (int k = 0; k < times; ++k) {
        QTimerEvent e(id);
        QCoreApplication::sendEvent(&W(), &e);
    }
}

// Finds the shown picture by cache key, which copies of one pixmap share, so no pixels are
// compared. Gives -1 when the label holds something outside the list. If two entries shared a key,
// the lower index would win.
int shownFrame()
{
    const qint64 key = F().piclabel1->pixmap(Qt::ReturnByValue).cacheKey();
    for (int k = 0; k < kvtest::Access::lists(W()).instructorFrames.size(); ++k)
        if (kvtest::Access::lists(W()).instructorFrames[k].cacheKey() == key)
            return k;
    return -1;
}
} // namespace

class TestGameClock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void clockCountsItsOwnTicks();
    void stopForgetsTheClock();
    void instructorScheduleEveryTwentyTicks();
    void leftoverFramesAfterTheGameShowFrameZero();
    void killingTheInstructorTwiceSparesAReusedId();
    void offAndOnLabelsRunTheClockSlots();

private:
    // The window's own frames, kept while the coloured ones stand in for them and put back by
    // cleanupTestCase().
    QList<QPixmap> m_frames;
};

void TestGameClock::initTestCase()
{
    // Must be read before the swap below, or the coloured frames would later be restored as if
    // they were the window's own.
    m_frames = kvtest::Access::lists(W()).instructorFrames;
    const QList<QPixmap> frames = colouredFrames();
    kvtest::Scene::instructorFrames(W(), frames);
}

void TestGameClock::cleanupTestCase()
{
    kvtest::Scene::instructorFrames(W(), m_frames);
}

void TestGameClock::init()
{
    // Several tests compare the whole list of pending shots, so nothing may be left from an
    // earlier one.
    S().clear();
    chooseGame(Dir::Forward, Grp::Vowels);
}

void TestGameClock::cleanup()
{
    // Runs after a failed test too, so a game left running does not reach the next one. The clear
    // comes second, to take along anything the stop lays out.
    pressStop();
    S().clear();
}

void TestGameClock::clockCountsItsOwnTicks()
{
    pressStart();
    // The id is stored as a double, hence the cast before it can serve in a timer event.
    const int clock = int(kvtest::Access::game(W()).timerid);
    const int instructor = kvtest::Access::game(W()).timerInstructorPictures;
    QVERIFY(clock > 0 && instructor > 0 && clock != instructor);
    QCOMPARE(F().lcdSlider->value(), 2);

    // The two numbers differ so that mixed-up counters show: 3 clock ticks must give 3 on the LCD,
    // not 5, and the instructor's count must stay at 2.
    tick(clock, 3);
    tick(instructor, 2);
    QCOMPARE(kvtest::Access::game(W()).coun, 3);
    QCOMPARE(F().lcd->intValue(), 3);
    QCOMPARE(kvtest::Access::game(W()).counterInstructorPictures, 2);
    QCOMPARE(kvtest::Access::game(W()).timerid, double(clock));

    // Stop keeps the count on the LCD until the next Start.
    pressStop();
    QCOMPARE(F().lcd->intValue(), 3);
    QCOMPARE(kvtest::Access::game(W()).coun, 3);
    QCOMPARE(F().lcdSlider->value(), 1);
    pressStart();
    QCOMPARE(F().lcd->intValue(), 0);
    QCOMPARE(kvtest::Access::game(W()).coun, 0);
}

void TestGameClock::stopForgetsTheClock()
{
    W().startCounter();
    const int clock = int(kvtest::Access::game(W()).timerid);
    W().stopCounter();
    QVERIFY(!timerRegistered(clock));
    // Zero stands for no clock, so a late event with the old id matches nothing.
    QCOMPARE(kvtest::Access::game(W()).timerid, 0.0);
    QVERIFY(!F().piclabel1_2->isHidden());
    QVERIFY(F().piclabel1->isHidden());

    // A later timer of the window may get the freed id; a second stop must leave it running.
    const int later = W().startTimer(1000);
    W().stopCounter();
    QVERIFY(timerRegistered(later));
    // Sets the count to a known 0, so that a single wrongly accepted tick would show as 1.
    kvtest::Scene::clockAt(W(), 0);
    tick(clock);
    QCOMPARE(kvtest::Access::game(W()).coun, 0);
    // The window outlives this test, and the helper timer would live on with it.
    W().killTimer(later);
}

void TestGameClock::instructorScheduleEveryTwentyTicks()
{
    pressStart();
    QCOMPARE(shownFrame(), 0);
    QVERIFY(!F().piclabel1->isHidden());
    const int instructor = kvtest::Access::game(W()).timerInstructorPictures;
    // One tick short of the schedule: at 19 nothing may be pending yet.
    tick(instructor, 19);
    QVERIFY(S().pendingNames().isEmpty());

    tick(instructor);
    const QList<QPair<QString, qint64>> expected{
        {"instructorFrame0", 20},    {"instructorFrame1", 220},   {"instructorFrame0", 2020},
        {"instructorFrame1", 4020},  {"instructorFrame0", 6020},  {"instructorFrame1", 8020},
        {"instructorFrame2", 10020}, {"instructorFrame1", 14020}, {"instructorFrame0", 16020},
    };
    QList<QPair<QString, qint64>> laid;
    for (const auto &s : S().pending())
        laid << qMakePair(s.name, s.due);
    QCOMPARE(laid, expected);

    // The frames in force between the shots.
    const QList<QPair<qint64, int>> timeline{{20, 0},   {220, 1},   {2020, 0},  {4020, 1}, {6020, 0},
                                             {8020, 1}, {10020, 2}, {14020, 1}, {16020, 0}};
    // Holds the time already advanced. Going from 20 to 220 takes 199 ms and then 1 ms, so each
    // frame is read exactly when its shot is due.
    qint64 now = 0;
    for (const auto &step : timeline) {
        S().advance(step.first - now - 1);
        S().advance(1);
        now = step.first;
        QCOMPARE(shownFrame(), step.second);
    }
    QVERIFY(S().pendingNames().isEmpty());

    // The next schedule starts at the 40th tick, 40 ms after it.
    tick(instructor, 19);
    QVERIFY(S().pendingNames().isEmpty());
    tick(instructor);
    // Delays count from the current moment and include the tick count: the first shot is due after
    // 20 ms at tick 20 and after 40 at tick 40, the last after 16020 and 16040.
    QCOMPARE(S().pending().first().due, qint64(40));
    QCOMPARE(S().pending().last().due, qint64(16040));
}

void TestGameClock::leftoverFramesAfterTheGameShowFrameZero()
{
    pressStart();
    tick(kvtest::Access::game(W()).timerInstructorPictures, 20);
    pressStop();
    QVERIFY(F().piclabel1->isHidden());
    // Frame 2 would be due at this moment in a running game, so frame 0 here cannot come from the
    // normal schedule.
    S().advance(10020);
    QCOMPARE(shownFrame(), 0);
    QVERIFY(F().piclabel1->isHidden());
}

void TestGameClock::killingTheInstructorTwiceSparesAReusedId()
{
    pressStart();
    const int instructor = kvtest::Access::game(W()).timerInstructorPictures;
    // Makes the counter nonzero, so the 0 below proves a reset.
    tick(instructor, 5);
    W().killInstructorTimer();
    QCOMPARE(kvtest::Access::game(W()).counterInstructorPictures, 0);
    QVERIFY(!timerRegistered(instructor));

    const int later = W().startTimer(1000);
    W().killInstructorTimer(); // as every game end does a second time
    QVERIFY(timerRegistered(later));
    // Ticks of whatever timer holds the old id now are not instructor ticks.
    tick(instructor, 20);
    QCOMPARE(kvtest::Access::game(W()).counterInstructorPictures, 0);
    QVERIFY(S().pendingNames().isEmpty());
    W().killTimer(later);
}

void TestGameClock::offAndOnLabelsRunTheClockSlots()
{
    // What the mouse handler runs for Off, then for On: the clock goes on from its count.
    pressStart();
    tick(int(kvtest::Access::game(W()).timerid), 4);
    // The slots are called directly here, so the test moves the slider itself.
    F().lcdSlider->setValue(1);
    W().stopCounter();
    QCOMPARE(kvtest::Access::game(W()).timerid, 0.0);
    QVERIFY(F().piclabel1->isHidden());
    const int instructor = kvtest::Access::game(W()).timerInstructorPictures;
    QVERIFY(timerRegistered(instructor)); // the instructor goes on behind the resting picture

    F().lcdSlider->setValue(2);
    // The clock is already stopped; this second stop must not lose the count of 4.
    W().stopCounter();
    W().startCounter();
    QCOMPARE(F().lcdSlider->value(), 2);
    // The id is read again because the restart registers a new timer. Four ticks before the pause
    // and two after it make 6.
    tick(int(kvtest::Access::game(W()).timerid), 2);
    QCOMPARE(kvtest::Access::game(W()).coun, 6);
    QVERIFY(!F().piclabel1_2->isHidden());
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&W());
    // One clock and one instructor timer. A third would mean that an earlier clock was still
    // registered.
    QCOMPARE(timers.size(), 2);
}

KV_TEST_MAIN(TestGameClock)
#include "test_gameclock.moc"
