// The scheduler's count of pending shots is what tests and the tutor's quiet-state
// checks trust: it must stay exact when a shot's context dies before the shot is due.
#include "core/scheduler.h"

#include <QObject>
#include <QtTest>
#include <memory>

class TestScheduler : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void liveContextDeathGivesBackItsShots();
    void liveShotThatRanIsNotGivenBackTwice();
    void recordedShotOfDeadContextIsDropped();
};

namespace
{

kv::Scheduler &S()
{
    return kv::Scheduler::instance();
}

} // namespace

void TestScheduler::init()
{
    S().setRecording(false);
}

void TestScheduler::cleanup()
{
    S().setRecording(false);
}

void TestScheduler::liveContextDeathGivesBackItsShots()
{
    auto a = std::make_unique<QObject>();
    auto b = std::make_unique<QObject>();
    int ran = 0;
    kv::later(60000, a.get(), "a1", [&ran] { ++ran; });
    kv::later(60000, a.get(), "a2", [&ran] { ++ran; });
    kv::later(60000, b.get(), "b1", [&ran] { ++ran; });
    QCOMPARE(S().pendingCount(), 3);
    a.reset();
    QCOMPARE(S().pendingCount(), 1);
    b.reset();
    QCOMPARE(S().pendingCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(ran, 0);
}

// The one wiring check on real time: a zero-delay shot runs from the event loop.
void TestScheduler::liveShotThatRanIsNotGivenBackTwice()
{
    auto context = std::make_unique<QObject>();
    int ran = 0;
    kv::later(0, context.get(), "now", [&ran] { ++ran; });
    kv::later(60000, context.get(), "later", [&ran] { ++ran; });
    QCOMPARE(S().pendingCount(), 2);
    QTRY_COMPARE(ran, 1);
    QCOMPARE(S().pendingCount(), 1);
    context.reset();
    QCOMPARE(S().pendingCount(), 0);
    // A new shot counts from zero again, not from a count the dead context pushed below.
    QObject other;
    kv::later(60000, &other, "other", [] {});
    QCOMPARE(S().pendingCount(), 1);
}

void TestScheduler::recordedShotOfDeadContextIsDropped()
{
    S().setRecording(true);
    auto context = std::make_unique<QObject>();
    QObject survivor;
    QStringList ran;
    kv::later(100, context.get(), "dies", [&ran] { ran << "dies"; });
    kv::later(200, &survivor, "lives", [&ran] { ran << "lives"; });
    context.reset();
    S().advance(300);
    QCOMPARE(ran, QStringList{"lives"});
    QCOMPARE(S().pendingCount(), 0);
}

QTEST_GUILESS_MAIN(TestScheduler)
#include "test_scheduler.moc"
