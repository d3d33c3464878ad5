// What the web helper sends is cut into messages and checked before the tutor acts on
// it: a helper may send any bytes at all. Lengths are judged by kind before a body is
// buffered, every field before any arithmetic on it, and a flood of small messages
// costs time in proportion to its bytes, a bounded share per turn of the event loop.
// Plain unit tests: they run in the sanitizer build as well.
#include "web/askedload.h"
#include "web/fileserver.h"
#include "web/messagedecoder.h"
#include "web/remoteweb.h"
#include "web/webfetches.h"
#include "web/webprotocol.h"

#include <QSignalSpy>
#include <QtTest>
#include <climits>

using kv::MessageDecoder;
using kv::webproto::Body;
using kv::webproto::LoadFailure;
using kv::webproto::MessageReader;
using kv::webproto::ToTutor;
using Next = MessageReader::Next;
using Outcome = MessageDecoder::Outcome;

Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(Outcome)

namespace
{

QByteArray be32(quint32 v)
{
    QByteArray b;
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    return b;
}

// A length, a kind and whatever follows, as the helper might send them.
QByteArray raw(quint32 length, quint8 kind, const QByteArray &rest = {})
{
    return be32(length) + char(kind) + rest;
}

// Every message of buffer, as the reader cuts them: the sizes of the bodies taken, then
// -1 for a message still incomplete or -2 for a malformed one.
QList<int> cut(const QByteArray &buffer, quint32 bound)
{
    MessageReader reader([bound](quint8 kind) { return kind == 1 ? bound : 0; });
    reader.append(buffer.constData(), buffer.size());
    QList<int> found;
    Body body;
    for (;;) {
        const Next next = reader.next(body);
        if (next == Next::Message) {
            found << body.size;
            continue;
        }
        found << (next == Next::Incomplete ? -1 : -2);
        return found;
    }
}

// The pixels of a frame of rect, every one of them colour.
QByteArray pixels(QRect rect, QRgb colour)
{
    QByteArray p;
    for (int i = 0; i < rect.width() * rect.height(); ++i)
        p.append(reinterpret_cast<const char *>(&colour), 4);
    return p;
}

QByteArray frame(qint32 id, QSize size, QRect rect, const QByteArray &pixels)
{
    return kv::webproto::message(ToTutor::Frame, id, size, rect, pixels);
}

// The newest load the tutor asked of the backdrop (view 1) in the fixture, and of the
// small view (view 2).
constexpr quint32 kNewest = 2;
constexpr quint32 kSmallNewest = 3;

QByteArray state(qint32 id, const QUrl &url, const QString &title, qint32 count = 1, qint32 index = 0,
                 quint32 load = kNewest)
{
    return kv::webproto::message(ToTutor::State, id, load, url, title, count, index);
}

QByteArray loaded(qint32 id, bool ok, LoadFailure failure, quint32 load = kNewest)
{
    return kv::webproto::message(ToTutor::Loaded, id, load, ok, quint8(failure));
}

// A message whose body is the fields given, its length the one given.
template <typename... Fields> QByteArray claimed(quint32 length, ToTutor kind, const Fields &...fields)
{
    QByteArray m = kv::webproto::message(kind, fields...);
    return be32(length) + m.mid(4);
}

} // namespace

class TestWebMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void webRequestsPastTheirBoundsAreRefused_data();
    void webRequestsPastTheirBoundsAreRefused();
    void aHelperRefusedTooOftenIsEnded();
    void lengthsAreJudgedByKind_data();
    void lengthsAreJudgedByKind();
    void aFloodCostsTimeInProportionToItsBytes();
    void aTurnDecodesABoundedShare();
    void aTurnEndsAtItsTime();
    void paintingCountsInTheTurn();
    void framesAreBoundByRate_data();
    void framesAreBoundByRate();
    void aHelperIsEndedPastItsCost_data();
    void aHelperIsEndedPastItsCost();
    void aSlotMayRestartTheHelper();
    void aSlotMayDeleteTheView_data();
    void aSlotMayDeleteTheView();
    void onlyAnAskedLoadFails_data();
    void onlyAnAskedLoadFails();
    void everyFieldIsChecked_data();
    void everyFieldIsChecked();
    void framesPaintTheirRectangle();
    void framesAreRepaintedAtTheTickRate();
    void onlyFramesPaintsAreCharged();
    void aStateReachesTheViewsProperties();
    void framesAreBoundByTheLargestView();
    void blocksAreWrittenAsByteArrays();

private:
    // A view of 40 x 30 (id 1) and one of 20 x 10 (id 2), and an id (3) whose view is
    // gone: the decoder is given them as the module would.
    std::unique_ptr<kv::RemoteWebModule> m_module;
    QWidget m_parent;
    QPointer<kv::RemoteWebView> m_view;
    QPointer<kv::RemoteWebView> m_small;
    kv::ViewTable m_table;
    // The challenge of the ping out.
    quint64 m_challenge = 0x9e3779b97f4a7c15;
    // Local files asked for are answered into nowhere.
    kv::FileServer m_files{[](const QByteArray &) {}, [] { return qint64(0); }};
    MessageDecoder m_decoder{m_table, [this](quint64 challenge) { return challenge == m_challenge; },
                             m_files};

    // Applies messages from a fresh start.
    Outcome decode(const QByteArray &messages);
};

void TestWebMessages::initTestCase()
{
    m_module = std::make_unique<kv::RemoteWebModule>(QStringLiteral("/nonexistent/korvelin-web"), nullptr);
    m_view = qobject_cast<kv::RemoteWebView *>(m_module->createView(&m_parent));
    m_small = qobject_cast<kv::RemoteWebView *>(m_module->createView(&m_parent));
    QWidget *gone = m_module->createView(&m_parent);
    QVERIFY(m_view && m_small && gone);
    QCOMPARE(m_view->id(), 1);
    QCOMPARE(m_small->id(), 2);
    // An empty load asks for the view's size and starts no helper. The backdrop asked
    // for 40 x 31 before its size now: frames of that size are stale.
    m_view->resize(40, 31);
    m_module->load(m_view, QUrl());
    m_view->resize(40, 30);
    m_module->load(m_view, QUrl());
    m_small->resize(20, 10);
    m_module->load(m_small, QUrl());
    delete gone;
    m_table.byId = {{1, m_view}, {2, m_small}};
    m_table.next = 4;
    m_table.largestArea = 40 * 30;
    m_table.loads = kSmallNewest;
}

Outcome TestWebMessages::decode(const QByteArray &messages)
{
    m_decoder.reset();
    m_decoder.input().append(messages.constData(), messages.size());
    return m_decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX);
}

void TestWebMessages::lengthsAreJudgedByKind_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("found");
    // The bound of kind 1 is 16; there is no other kind.
    QTest::newRow("nothing") << QByteArray() << QList<int>{-1};
    QTest::newRow("three bytes of a length") << QByteArray(3, '\0') << QList<int>{-1};
    QTest::newRow("length 0: not even a kind") << be32(0) << QList<int>{-2};
    QTest::newRow("length 3, whole") << raw(3, 1, "ab") << QList<int>{3, -1};
    QTest::newRow("length 4, a byte short") << raw(4, 1, "ab") << QList<int>{-1};
    QTest::newRow("a length before its kind") << be32(16) << QList<int>{-1};
    QTest::newRow("length at the bound") << raw(16, 1, QByteArray(15, 'x')) << QList<int>{16, -1};
    QTest::newRow("one past the bound, judged before the body") << raw(17, 1) << QList<int>{-2};
    QTest::newRow("length 0xFFFFFFFF") << raw(0xFFFFFFFF, 1) << QList<int>{-2};
    QTest::newRow("a kind there is none of") << raw(1, 7) << QList<int>{-2};
    QTest::newRow("kind 0") << raw(1, 0) << QList<int>{-2};
    QTest::newRow("two messages and part of a third")
        << raw(2, 1, "a") + raw(1, 1) + raw(5, 1, "ab") << QList<int>{2, 1, -1};
    QTest::newRow("a good message, then a bad one") << raw(1, 1) + raw(1, 9) << QList<int>{1, -2};
}

void TestWebMessages::lengthsAreJudgedByKind()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, found);
    QCOMPARE(cut(bytes, 16), found);
}

// 200000 messages of 10 bytes, read 64 KiB at a time and all taken after each read: the
// reader moves at most the part of a message left over at the end of each read, where
// taking them off the front one by one moved the whole rest each time.
void TestWebMessages::aFloodCostsTimeInProportionToItsBytes()
{
    const QByteArray one = raw(6, 1, "abcde");
    QCOMPARE(one.size(), 10);
    const QByteArray flood = one.repeated(200000);
    MessageReader reader([](quint8) { return 16u; });
    int taken = 0, reads = 0;
    Body body;
    for (int at = 0; at < flood.size(); at += 65536, ++reads) {
        reader.append(flood.constData() + at, qMin(65536, flood.size() - at));
        while (reader.next(body) == Next::Message)
            ++taken;
    }
    QCOMPARE(taken, 200000);
    QCOMPARE(reader.pending(), 0);
    QVERIFY2(reader.moved() <= qint64(reads) * one.size(), qPrintable(QString::number(reader.moved())));
}

// However much waits, one decode applies at most its share and says more waits.
void TestWebMessages::aTurnDecodesABoundedShare()
{
    const QByteArray pong = kv::webproto::message(ToTutor::Pong, m_challenge);
    m_decoder.reset();
    const QByteArray all = pong.repeated(1000);
    m_decoder.input().append(all.constData(), all.size());
    QList<int> turns;
    for (Outcome o = Outcome::More; o == Outcome::More;) {
        o = m_decoder.decode(256, LLONG_MAX, LLONG_MAX);
        turns << m_decoder.decoded();
        QVERIFY(o != Outcome::Malformed);
    }
    QCOMPARE(turns, (QList<int>{256, 256, 256, 232}));
    // The byte share ends a turn too, after the message that passed it.
    m_decoder.input().append(all.constData(), all.size());
    QCOMPARE(m_decoder.decode(INT_MAX, 10 * pong.size() - 1, LLONG_MAX), Outcome::More);
    QCOMPARE(m_decoder.decoded(), 10);
}

// Messages that cost more time than they should end a turn by its time, after the one
// that passed it; the rest come in the next turns, in order.
void TestWebMessages::aTurnEndsAtItsTime()
{
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    qint64 now = 0;
    decoder.setClock([&now] { return now; });
    QList<bool> loads;
    const QMetaObject::Connection slow =
        connect(m_view.data(), &kv::RemoteWebView::loadFinished, this, [&](bool ok) {
            loads << ok;
            now += 3'000'000;
        });
    QByteArray all;
    for (int i = 0; i < 10; ++i)
        all += loaded(1, i % 3 == 0, LoadFailure::None);
    decoder.input().append(all.constData(), all.size());
    QList<int> turns;
    for (Outcome o = Outcome::More; o == Outcome::More;) {
        o = decoder.decode(INT_MAX, LLONG_MAX, 10'000'000);
        turns << decoder.decoded();
    }
    disconnect(slow);
    QCOMPARE(turns, (QList<int>{4, 4, 2}));
    QCOMPARE(loads, (QList<bool>{true, false, false, true, false, false, true, false, false, true}));
}

// The time the views took to paint the helper's frames since the last turn counts in the
// next turn's time: it applies fewer messages, none when the painting took it all.
void TestWebMessages::paintingCountsInTheTurn()
{
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    qint64 now = 0;
    decoder.setClock([&now] { return now; });
    const QMetaObject::Connection slow =
        connect(m_view.data(), &kv::RemoteWebView::loadFinished, this, [&] { now += 1'000'000; });
    const QByteArray all = loaded(1, true, LoadFailure::None).repeated(30);
    decoder.input().append(all.constData(), all.size());
    QList<int> turns;
    for (const qint64 painted : {7'000'000, 0, 12'000'000, 0}) {
        decoder.charge(painted, 0);
        QCOMPARE(decoder.decode(INT_MAX, LLONG_MAX, 10'000'000), Outcome::More);
        turns << decoder.decoded();
    }
    disconnect(slow);
    QCOMPARE(turns, (QList<int>{3, 10, 0, 10}));
}

void TestWebMessages::framesAreBoundByRate_data()
{
    QTest::addColumn<QList<int>>("views"); // whose frames come, one of each in turn
    QTest::addColumn<int>("rounds");
    QTest::addColumn<qint64>("apartNs"); // on the decoder's clock, between two rounds
    // Frames of view 1 that waited while the tutor was away, taken before the rounds.
    QTest::addColumn<int>("waited");
    QTest::addColumn<bool>("ended");
    const qint64 at = 0, tick = 1'000'000'000 / kv::webproto::kTicksPerSecond;
    QTest::newRow("100 in a second") << QList<int>{1} << 100 << at << 0 << false;
    QTest::newRow("101 in a second") << QList<int>{1} << 101 << at << 0 << true;
    QTest::newRow("101 in a second, for a view gone") << QList<int>{3} << 101 << at << 0 << true;
    QTest::newRow("100 in a second for each of two views") << QList<int>{1, 2} << 100 << at << 0 << false;
    QTest::newRow("one every 10 ms") << QList<int>{1} << 300 << qint64(10'000'000) << 0 << false;
    QTest::newRow("one every 9.9 ms") << QList<int>{1} << 300 << qint64(9'900'000) << 0 << true;
    QTest::newRow("the helper's own rate for a minute") << QList<int>{1, 2} << 1500 << tick << 0 << false;
    QTest::newRow("400 that waited, then the helper's own rate")
        << QList<int>{1} << 100 << tick << 400 << false;
    QTest::newRow("400 that waited, then 101 in a second") << QList<int>{1} << 101 << at << 400 << true;
}

// A helper renders each view at most at its tick rate: one that sends more than a few
// times as many frames of one view in a second is ended, whatever size they are. Frames
// that waited while the tutor was away (stopped, swapped out) were sent at the helper's
// pace, however fast they now come: they are not counted as sent now.
void TestWebMessages::framesAreBoundByRate()
{
    QFETCH(QList<int>, views);
    QFETCH(int, rounds);
    QFETCH(qint64, apartNs);
    QFETCH(int, waited);
    QFETCH(bool, ended);
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    qint64 now = 0;
    decoder.setClock([&now] { return now; });
    const QRect dot(0, 0, 1, 1);
    const QByteArray backlog = frame(1, QSize(40, 30), dot, pixels(dot, 0)).repeated(waited);
    decoder.input().append(backlog.constData(), backlog.size());
    decoder.backlog(backlog.size());
    QCOMPARE(decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX), Outcome::Done);
    Outcome outcome = Outcome::Done;
    for (int round = 0; round < rounds && outcome == Outcome::Done; ++round, now += apartNs)
        for (const int id : views) {
            const QByteArray one = frame(id, id == 2 ? QSize(20, 10) : QSize(40, 30), dot, pixels(dot, 0));
            decoder.input().append(one.constData(), one.size());
            outcome = decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX);
            if (outcome != Outcome::Done)
                break;
        }
    QCOMPARE(outcome, ended ? Outcome::Malformed : Outcome::Done);
    QCOMPARE(decoder.fault(),
             ended ? QString("sent more than 100 frames in a second for one view") : QString());
}

void TestWebMessages::aHelperIsEndedPastItsCost_data()
{
    // Each message takes decodeNs of the thread's processor time and clockNs on the clock
    // to apply; then its frames' painting takes paintNs of processor time; messages come
    // apartNs apart on the clock.
    QTest::addColumn<qint64>("decodeNs");
    QTest::addColumn<qint64>("clockNs");
    QTest::addColumn<qint64>("paintNs");
    QTest::addColumn<qint64>("apartNs");
    QTest::addColumn<int>("messages");
    QTest::addColumn<int>("endedAt"); // the message the helper is ended at; 0 for none
    const qint64 ms = 1'000'000, us = 1000;
    QTest::newRow("a little under a tenth of a core, for a minute")
        << 990 * us << 990 * us << qint64(0) << 10 * ms << 6000 << 0;
    QTest::newRow("a little over a tenth of a core")
        << 1010 * us << 1010 * us << qint64(0) << 10 * ms << 6000 << 199;
    QTest::newRow("painting its frames, a little over a tenth")
        << qint64(0) << qint64(0) << 1010 * us << 10 * ms << 6000 << 200;
    QTest::newRow("decoding and painting, a little over a tenth together")
        << 510 * us << 510 * us << 500 * us << 10 * ms << 6000 << 199;
    QTest::newRow("a whole core for 200 ms") << 1 * ms << 1 * ms << qint64(0) << 1 * ms << 200 << 0;
    QTest::newRow("a whole core for 201 ms") << 1 * ms << 1 * ms << qint64(0) << 1 * ms << 201 << 201;
    QTest::newRow("the thread waiting for a processor nine tenths of the time")
        << 900 * us << 9 * ms << qint64(0) << 10 * ms << 6000 << 0;
}

// Whatever it sends, a helper whose messages take the tutor's thread more than a tenth of
// a core's time over two seconds, decoding, applying and painting them, is ended. What
// counts is the thread's processor time: on a busy machine the clock runs on while the
// thread waits for a processor, which costs the tutor nothing.
void TestWebMessages::aHelperIsEndedPastItsCost()
{
    QFETCH(qint64, decodeNs);
    QFETCH(qint64, clockNs);
    QFETCH(qint64, paintNs);
    QFETCH(qint64, apartNs);
    QFETCH(int, messages);
    QFETCH(int, endedAt);
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    qint64 now = 0, cpu = 0;
    decoder.setClock([&now] { return now; });
    decoder.setCpuClock([&cpu] { return cpu; });
    const QMetaObject::Connection applying =
        connect(m_view.data(), &kv::RemoteWebView::loadFinished, this, [&] {
            now += clockNs;
            cpu += decodeNs;
        });
    const QByteArray loaded = ::loaded(1, true, LoadFailure::None);
    int at = 0;
    for (int i = 1; i <= messages && at == 0; ++i) {
        decoder.input().append(loaded.constData(), loaded.size());
        if (decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX) == Outcome::Malformed)
            at = i;
        decoder.charge(0, paintNs);
        now += apartNs - clockNs;
    }
    disconnect(applying);
    QCOMPARE(at, endedAt);
    QCOMPARE(decoder.fault(),
             endedAt ? QString("cost the tutor more than 10 % of a core over 2 s") : QString());
}

// A slot of a view's signal may end or restart the helper, which empties the decoder's
// input: what the decoder still does with the message it was applying is its own. The
// bytes of the restarted helper's first message take the place of those freed.
void TestWebMessages::aSlotMayRestartTheHelper()
{
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    const QByteArray ended = loaded(1, true, LoadFailure::None);
    const QByteArray pong = kv::webproto::message(ToTutor::Pong, quint64(1));
    const QMetaObject::Connection restart =
        connect(m_view.data(), &kv::RemoteWebView::loadFinished, this, [&] {
            decoder.reset();
            decoder.input().append(pong.constData(), pong.size());
        });
    decoder.input().append(ended.constData(), ended.size());
    const Outcome outcome = decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX);
    disconnect(restart);
    QCOMPARE(outcome, Outcome::Done);
    QCOMPARE(decoder.applied(ToTutor::Loaded), quint64(1));
    QCOMPARE(decoder.applied(ToTutor::Pong), quint64(1));
}

void TestWebMessages::aSlotMayDeleteTheView_data()
{
    QTest::addColumn<bool>("atItsAddress");
    QTest::newRow("at its new address, before its new title") << true;
    QTest::newRow("at the end of a failed load, before it says why") << false;
}

// A slot of a view's signal may delete the view (the window that held it closes): the
// view sends nothing more, and what follows is decoded as before. The failed load is one
// the tutor asked, of a helper that sleeps: it never answers while the test runs.
void TestWebMessages::aSlotMayDeleteTheView()
{
    QFETCH(bool, atItsAddress);
    kv::RemoteWebModule asleep(QStringLiteral("/bin/sleep"), nullptr);
    QPointer<kv::RemoteWebView> view = qobject_cast<kv::RemoteWebView *>(asleep.createView(&m_parent));
    QVERIFY(view);
    const QUrl asked("http://example.org/asked");
    asleep.load(view, asked);
    QTRY_VERIFY(asleep.helperPid() > 0);
    const qint32 id = view->id();
    kv::ViewTable table;
    table.byId = {{id, view}};
    table.next = id + 1;
    table.loads = 1;
    MessageDecoder decoder{table, [](quint64) { return true; }, m_files};
    int afterwards = 0;
    const auto gone = [&] { delete view.data(); };
    const auto more = [&] { ++afterwards; };
    QByteArray messages;
    if (atItsAddress) {
        connect(view.data(), &kv::RemoteWebView::urlChanged, this, gone);
        connect(view.data(), &kv::RemoteWebView::titleChanged, this, more);
        messages = state(id, QUrl("http://example.org/gone"), "Gone", 1, 0, 1);
    } else {
        connect(view.data(), &kv::RemoteWebView::loadFinished, this, gone);
        connect(view.data(), &kv::RemoteWebView::loadFailed, this, more);
        messages = loaded(id, false, LoadFailure::NotShown, 1);
    }
    messages += kv::webproto::message(ToTutor::Pong, quint64(1));
    decoder.input().append(messages.constData(), messages.size());
    const Outcome outcome = decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX);
    QVERIFY2(outcome == Outcome::Done, qPrintable(decoder.fault()));
    QVERIFY(!view);
    QCOMPARE(afterwards, 0);
    QCOMPARE(decoder.applied(ToTutor::Pong), quint64(1));
}

void TestWebMessages::onlyAnAskedLoadFails_data()
{
    // What the tutor asks of a view and what the helper reports, in order, one step a
    // string: "asked URL" (GO's blank page when bare) and "history" (Back or Forward) each
    // give the next load number, from 1; "ok N", "replaced N" (not ok, no failure: a move
    // of the page's own cut it short) and "failed N" (not ok for a reason) report the end
    // of load N; "stuck" or "crashed" (the helper ended, for not answering or otherwise).
    QTest::addColumn<QStringList>("steps");
    // What the tutor makes of them: "said URL" (one line and the sign, naming URL), "again
    // URL" (asked of the next helper) and "lost URL" (the sign, for the helper's end).
    QTest::addColumn<QStringList>("made");
    const QString a = "http://a.example/", b = "file:///home/learner/b.html";
    QTest::newRow("an asked load that fails, said once by the tutor's address")
        << QStringList{"asked", "asked " + a, "failed 2", "failed 2", "failed 2"} << QStringList{"said " + a};
    QTest::newRow("failures nobody asked for")
        << QStringList{"failed 0", "asked " + a, "failed 0"} << QStringList{};
    QTest::newRow("a load that showed")
        << QStringList{"asked", "asked " + a, "ok 2", "failed 2"} << QStringList{};
    QTest::newRow("the blank page GO starts with showed first")
        << QStringList{"asked", "asked " + b, "ok 1", "failed 2"} << QStringList{"said " + b};
    QTest::newRow("the blank page GO starts with failed")
        << QStringList{"asked", "asked " + b, "failed 1"} << QStringList{};
    QTest::newRow("a load cut short by a move of the page's own, which failed")
        << QStringList{"asked " + a, "replaced 1", "failed 1"} << QStringList{};
    QTest::newRow("a report of a load since replaced says nothing")
        << QStringList{"asked " + a, "asked " + b, "failed 1", "ok 2"} << QStringList{};
    QTest::newRow("the newer load fails after the older one's failure")
        << QStringList{"asked " + a, "asked " + b, "failed 1", "failed 2"} << QStringList{"said " + b};
    QTest::newRow("a report of another view's load")
        << QStringList{"asked " + a, "failed 7", "failed 1"} << QStringList{"said " + a};
    QTest::newRow("blanked by Reset before it ended")
        << QStringList{"asked " + a, "asked", "failed 1", "failed 2"} << QStringList{};
    QTest::newRow("Back and Forward go to the helper's addresses")
        << QStringList{"asked " + a, "ok 1",     "asked " + b, "history",
                       "failed 2",   "failed 3", "history",    "failed 4"}
        << QStringList{};
    QTest::newRow("a link followed after the load showed")
        << QStringList{"asked " + a, "ok 1", "failed 1"} << QStringList{};
    QTest::newRow("a load asked of a helper since ended")
        << QStringList{"asked " + a, "crashed", "failed 1"} << QStringList{"lost " + a};
    QTest::newRow("GO while a load held the helper: the newer load, once")
        << QStringList{"asked", "asked " + a, "asked", "asked " + b, "stuck", "asked " + b, "stuck"}
        << QStringList{"again " + b, "lost " + b};
    QTest::newRow("GO while a load held the helper, after the blank page's end came")
        << QStringList{"asked", "asked " + a, "ok 1", "asked", "asked " + b, "stuck"}
        << QStringList{"again " + b};
    QTest::newRow("GO's blank page ended: the load before no longer held the helper")
        << QStringList{"asked", "asked " + a, "ok 1", "asked", "asked " + b, "ok 3", "stuck"}
        << QStringList{"lost " + b};
    QTest::newRow("GO while held, a report of the blank page before")
        << QStringList{"asked", "asked " + a, "asked", "ok 1", "asked " + b, "stuck"}
        << QStringList{"again " + b};
    QTest::newRow("the load that held the helper")
        << QStringList{"asked", "asked " + a, "stuck"} << QStringList{"lost " + a};
    QTest::newRow("held after the load before ended")
        << QStringList{"asked " + a, "ok 1", "asked " + b, "stuck"} << QStringList{"lost " + b};
    QTest::newRow("a load ended after the newer was asked: the newer held it")
        << QStringList{"asked " + a, "asked " + b, "replaced 1", "stuck"} << QStringList{"lost " + b};
    QTest::newRow("blanked after the newer load was asked")
        << QStringList{"asked " + a, "asked " + b, "asked", "stuck"} << QStringList{};
    QTest::newRow("Back after the newer load was asked")
        << QStringList{"asked " + a, "asked " + b, "history", "stuck"} << QStringList{};
    QTest::newRow("a helper that crashed: nothing asked again")
        << QStringList{"asked " + a, "asked " + b, "crashed"} << QStringList{"lost " + b};
    QTest::newRow("a helper that ended after the load showed")
        << QStringList{"asked " + a, "ok 1", "crashed", "asked", "stuck"} << QStringList{};
}

void TestWebMessages::onlyAnAskedLoadFails()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, made);
    kv::AskedLoad load;
    quint32 number = 0;
    QStringList got;
    for (const QString &step : qAsConst(steps)) {
        const QString what = step.section(' ', 0, 0);
        const QString rest = step.section(' ', 1);
        QUrl said;
        kv::AskedLoad::Cut cut;
        if (what == "asked")
            load.asked(++number, QUrl(rest));
        else if (what == "history")
            load.movedInHistory(++number);
        else if (what == "ok")
            said = load.ended(rest.toUInt(), LoadFailure::None);
        else if (what == "replaced")
            said = load.ended(rest.toUInt(), LoadFailure::None);
        else if (what == "failed")
            said = load.ended(rest.toUInt(), LoadFailure::NotShown);
        else if (what == "stuck" || what == "crashed")
            cut = load.helperEnded(what == "stuck");
        else
            QFAIL(qPrintable("no such step: " + step));
        if (!said.isEmpty())
            got << "said " + said.toString();
        if (!cut.again.isEmpty())
            got << "again " + cut.again.toString();
        if (!cut.lost.isEmpty())
            got << "lost " + cut.lost.toString();
    }
    QCOMPARE(got, made);
}

void TestWebMessages::everyFieldIsChecked_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<Outcome>("outcome");
    const Outcome done = Outcome::Done, bad = Outcome::Malformed;
    const QSize view(40, 30);
    const QRect whole(0, 0, 40, 30);
    const QByteArray red = pixels(whole, qRgb(255, 0, 0));
    const QByteArray corner = pixels(QRect(0, 0, 2, 2), 0xff0000ff);
    const auto rect = [](int x1, int y1, int x2, int y2) {
        QRect r;
        r.setCoords(x1, y1, x2, y2);
        return r;
    };
    const QUrl web("http://example.org/");

    QTest::newRow("pong to the ping out") << kv::webproto::message(ToTutor::Pong, m_challenge) << done;
    QTest::newRow("pong with another challenge")
        << kv::webproto::message(ToTutor::Pong, m_challenge ^ 1) << bad;
    QTest::newRow("pong with a counter for a challenge")
        << kv::webproto::message(ToTutor::Pong, quint64(1)) << bad;
    QTest::newRow("pong with a byte more")
        << kv::webproto::message(ToTutor::Pong, m_challenge, quint8(0)) << bad;
    QTest::newRow("pong cut short, a 32-bit counter")
        << kv::webproto::message(ToTutor::Pong, quint32(1)) << bad;
    QTest::newRow("kind 0") << raw(1, 0) << bad;
    QTest::newRow("kind 11") << raw(5, 11, "abcd") << bad;
    QTest::newRow("kind 255") << raw(1, 255) << bad;

    QTest::newRow("whole frame") << frame(1, view, whole, red) << done;
    QTest::newRow("frame of view 0") << frame(0, view, whole, red) << bad;
    QTest::newRow("frame of view -1") << frame(-1, view, whole, red) << bad;
    QTest::newRow("frame of a view never made") << frame(4, view, whole, red) << bad;
    QTest::newRow("frame of a view gone") << frame(3, view, whole, red) << done;
    QTest::newRow("frame of an older size") << frame(1, QSize(40, 31), whole, red) << done;
    QTest::newRow("frame of a size never asked") << frame(1, QSize(30, 30), QRect(0, 0, 2, 2), corner) << bad;
    QTest::newRow("size -40 x 30") << frame(1, QSize(-40, 30), QRect(0, 0, 2, 2), corner) << bad;
    QTest::newRow("size INT_MIN x 30") << frame(1, QSize(INT_MIN, 30), QRect(0, 0, 2, 2), corner) << bad;
    QTest::newRow("size 40 x INT_MIN") << frame(1, QSize(40, INT_MIN), QRect(0, 0, 2, 2), corner) << bad;
    QTest::newRow("size INT_MAX x INT_MAX")
        << frame(1, QSize(INT_MAX, INT_MAX), QRect(0, 0, 2, 2), corner) << bad;
    QTest::newRow("size of a view gone, INT_MIN") << frame(3, QSize(INT_MIN, INT_MIN), whole, red) << bad;
    QTest::newRow("rectangle past the right edge") << frame(1, view, QRect(39, 0, 2, 2), corner) << bad;
    QTest::newRow("rectangle past the bottom") << frame(1, view, QRect(0, 29, 2, 2), corner) << bad;
    QTest::newRow("rectangle left of the view") << frame(1, view, QRect(-1, 0, 2, 2), corner) << bad;
    QTest::newRow("empty rectangle") << frame(1, view, rect(5, 5, 4, 5), QByteArray()) << bad;
    QTest::newRow("rectangle INT_MIN to INT_MAX")
        << frame(1, view, rect(INT_MIN, 0, INT_MAX, 0), corner) << bad;
    QTest::newRow("rectangle INT_MAX to INT_MIN")
        << frame(1, view, rect(INT_MAX, 0, INT_MIN, 0), corner) << bad;
    QTest::newRow("rectangle in the corner") << frame(1, view, QRect(38, 28, 2, 2), corner) << done;
    QTest::newRow("a pixel short") << frame(1, view, QRect(0, 0, 2, 2), corner.chopped(4)) << bad;
    QTest::newRow("a pixel more") << frame(1, view, QRect(0, 0, 2, 2), corner + corner.left(4)) << bad;
    QTest::newRow("a byte after the pixels") << frame(1, view, QRect(0, 0, 2, 2), corner) + QByteArray(1, 'x')
                                             << Outcome::Done; // a message of its own, incomplete
    QTest::newRow("pixels cut short")
        << claimed(frame(1, view, whole, red).size() - 5, ToTutor::Frame, 1, view, whole, red) << bad;
    QTest::newRow("a frame larger than the largest view, judged at its length")
        << raw(33 + 4 * 40 * 30 + 1, quint8(ToTutor::Frame)) << bad;

    QTest::newRow("state") << state(1, web, "title") << done;
    QTest::newRow("state of a view gone") << state(3, web, "title") << done;
    QTest::newRow("state of a view never made") << state(4, web, "title") << bad;
    const QUrl longest("http://example.org/" + QString(8 * 1024 - 19, 'a'));
    QCOMPARE(longest.toEncoded().size(), 8 * 1024);
    QTest::newRow("address of 8 KiB") << state(1, longest, "t") << done;
    QTest::newRow("address of 8 KiB and a byte") << state(1, QUrl(longest.toString() + "a"), "t") << bad;
    QTest::newRow("address of 60 MB, judged at its length")
        << raw(60 * 1024 * 1024, quint8(ToTutor::State), be32(1) + be32(kNewest)) << bad;
    // Addresses come encoded, hosts in their ASCII form; anything else is refused unparsed.
    const auto address = [](const QByteArray &encoded) {
        return kv::webproto::message(ToTutor::State, 1, kNewest, encoded, QString("t"), qint32(1), qint32(0));
    };
    QTest::newRow("address as a QUrl is sent") << address("http://example.org/") << done;
    QTest::newRow("address with a byte past ASCII") << address("http://ex\xc3\xa4mple.org/") << bad;
    QTest::newRow("address with a control byte") << address("http://example.org/\x01") << bad;
    QTest::newRow("address with a space") << address("http://example.org/a b") << bad;
    QTest::newRow("address whose host is escaped") << address("http://%CC%81%CC%A3.example/") << bad;
    QTest::newRow("address whose host is escaped after its user")
        << address("http://user@example%2Eorg:80/") << bad;
    QTest::newRow("address escaped past its host") << address("http://example.org/%CC%81?%20#%41") << done;
    QTest::newRow("address with an escaped user") << address("http://us%20er@example.org/") << done;
    QTest::newRow("address of an IP literal with a zone") << address("http://[fe80::1%25eth0]/") << done;
    QTest::newRow("address without a host, escaped") << address("about:%CC%81") << done;
    QTest::newRow("empty address") << address("") << done;
    QTest::newRow("title of 1024 characters") << state(1, web, QString(1024, 'x')) << done;
    QTest::newRow("title of 1025 characters") << state(1, web, QString(1025, 'x')) << bad;
    QTest::newRow("history count -1") << state(1, web, "t", -1, -1) << bad;
    QTest::newRow("history index past its count") << state(1, web, "t", 1, 2) << bad;
    QTest::newRow("history index -1 of none") << state(1, web, "t", 0, -1) << done;
    QTest::newRow("state without its history index")
        << kv::webproto::message(ToTutor::State, 1, kNewest, web, QString("t"), qint32(1)) << bad;
    QTest::newRow("state cut inside its title") << claimed(1 + 4 + 4 + 4 + 19 + 4 + 1, ToTutor::State, 1,
                                                           kNewest, web, QString("t"), qint32(1), qint32(0))
                                                << bad;
    QTest::newRow("state without its load")
        << kv::webproto::message(ToTutor::State, 1, web, QString("t"), qint32(1), qint32(0)) << bad;
    // A load is one the tutor gave, to this view or another, or 0 before any.
    QTest::newRow("state before any load") << state(1, web, "t", 1, 0, 0) << done;
    QTest::newRow("state of a load replaced since") << state(1, web, "t", 1, 0, 1) << done;
    QTest::newRow("state of another view's load") << state(1, web, "t", 1, 0, kSmallNewest) << done;
    QTest::newRow("state of a load never given") << state(1, web, "t", 1, 0, kSmallNewest + 1) << bad;
    QTest::newRow("state of load 0xFFFFFFFF") << state(1, web, "t", 1, 0, 0xFFFFFFFF) << bad;
    QTest::newRow("state of a view gone, of a load never given")
        << state(3, web, "t", 1, 0, kSmallNewest + 1) << bad;
    const quint8 none = quint8(LoadFailure::None), last = kv::webproto::kLastLoadFailure;
    QTest::newRow("loaded") << loaded(1, true, LoadFailure::None) << done;
    QTest::newRow("not loaded, for no answer") << loaded(1, false, LoadFailure::NoAnswer) << done;
    QTest::newRow("not loaded, for the last reason") << loaded(1, false, LoadFailure(last)) << done;
    QTest::newRow("not loaded, for a reason past the last")
        << kv::webproto::message(ToTutor::Loaded, 1, kNewest, false, quint8(last + 1)) << bad;
    QTest::newRow("loaded, with a reason it failed") << loaded(1, true, LoadFailure::TooLarge) << bad;
    QTest::newRow("loaded with a byte more")
        << kv::webproto::message(ToTutor::Loaded, 1, kNewest, true, none, true) << bad;
    QTest::newRow("loaded without its reason")
        << kv::webproto::message(ToTutor::Loaded, 1, kNewest, true) << bad;
    QTest::newRow("loaded without its load") << kv::webproto::message(ToTutor::Loaded, 1, true, none) << bad;
    QTest::newRow("loaded cut short") << claimed(5, ToTutor::Loaded, 1) << bad;
    QTest::newRow("loaded before any load") << loaded(1, false, LoadFailure::NoAnswer, 0) << done;
    QTest::newRow("loaded of a load replaced since") << loaded(1, false, LoadFailure::NoAnswer, 1) << done;
    QTest::newRow("loaded of a load never given")
        << loaded(1, false, LoadFailure::NoAnswer, kSmallNewest + 1) << bad;
    QTest::newRow("loaded of a view gone, of a load never given")
        << loaded(3, true, LoadFailure::None, kSmallNewest + 1) << bad;

    const QByteArray whole0 = kv::webproto::message(ToTutor::Confinement, quint32(0));
    QTest::newRow("confined wholly") << whole0 << done;
    QTest::newRow("confined without Landlock")
        << kv::webproto::message(ToTutor::Confinement, quint32(kv::webproto::LandlockGap)) << done;
    QTest::newRow("confinement said twice") << whole0 + whole0 << bad;
    QTest::newRow("confinement with a gap there is none of")
        << kv::webproto::message(ToTutor::Confinement, quint32(8)) << bad;
    QTest::newRow("confinement with a byte more")
        << kv::webproto::message(ToTutor::Confinement, quint32(0), quint8(0)) << bad;
    const QUrl file = QUrl::fromLocalFile("/etc/hostname");
    QTest::newRow("a file nobody asked for, refused")
        << kv::webproto::message(ToTutor::ReadFile, 1, quint32(1), file) << done;
    QTest::newRow("a file for a view gone, refused")
        << kv::webproto::message(ToTutor::ReadFile, 3, quint32(1), file) << done;
    QTest::newRow("a file for a view never made")
        << kv::webproto::message(ToTutor::ReadFile, 4, quint32(1), file) << bad;
    QTest::newRow("a file asked for with a byte more")
        << kv::webproto::message(ToTutor::ReadFile, 1, quint32(1), file, quint8(0)) << bad;
    QTest::newRow("a file's address with a byte past ASCII")
        << kv::webproto::message(ToTutor::ReadFile, 1, quint32(1), QByteArray("file:///tmp/\xc3\xa4.html"))
        << bad;
    QTest::newRow("a file's address whose host is escaped")
        << kv::webproto::message(ToTutor::ReadFile, 1, quint32(1), QByteArray("file://%CC%81/tmp/a.html"))
        << bad;
    QTest::newRow("a file's address escaped in its path, refused")
        << kv::webproto::message(ToTutor::ReadFile, 1, quint32(1), QByteArray("file:///tmp/a%20b.html"))
        << done;
    QTest::newRow("a file's address of 60 MB, judged at its length")
        << raw(60 * 1024 * 1024, quint8(ToTutor::ReadFile), be32(1)) << bad;
    QTest::newRow("a cancel of a file never asked for")
        << kv::webproto::message(ToTutor::ReadFileCancel, quint32(9)) << done;
    QTest::newRow("a cancel with a byte more")
        << kv::webproto::message(ToTutor::ReadFileCancel, quint32(9), quint8(0)) << bad;
    QTest::newRow("a cancel cut short") << claimed(3, ToTutor::ReadFileCancel, quint16(0)) << bad;
    QTest::newRow("a cancel past its bound, judged at its length")
        << raw(6, quint8(ToTutor::ReadFileCancel), "abcde") << bad;
}

void TestWebMessages::everyFieldIsChecked()
{
    QFETCH(QByteArray, message);
    QFETCH(Outcome, outcome);
    QCOMPARE(decode(message), outcome);
    QCOMPARE(m_decoder.fault().isEmpty(), outcome != Outcome::Malformed);
    // Whatever came, the backdrop shows nothing of a size other than its own.
    QVERIFY(m_view->frame().isNull() || m_view->frame().size() == QSize(40, 30));
}

// A frame's pixels land in the view's rectangle; the rest of the view stays as it was.
void TestWebMessages::framesPaintTheirRectangle()
{
    const QRect part(10, 5, 3, 2);
    QSignalSpy framed(m_view.data(), &kv::RemoteWebView::framed);
    QCOMPARE(
        decode(frame(1, QSize(40, 30), QRect(0, 0, 40, 30), pixels(QRect(0, 0, 40, 30), qRgb(0, 0, 255))) +
               frame(1, QSize(40, 30), part, pixels(part, qRgb(255, 0, 0)))),
        Outcome::Done);
    QCOMPARE(framed.count(), 2);
    const QImage shown = m_view->frame();
    QCOMPARE(shown.size(), QSize(40, 30));
    int red = 0, blue = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb p = shown.pixel(x, y);
            const bool inside = part.contains(x, y);
            QCOMPARE(p, inside ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
            red += inside;
            blue += !inside;
        }
    QCOMPARE(red, 6);
}

// A repaint of the backdrop repaints the keys over it: frames that come faster than the
// helper's ticks are all taken, but the window repaints what they changed at most at the
// tick rate, and the last of them is painted. (Real time: the pace is the helper's.)
void TestWebMessages::framesAreRepaintedAtTheTickRate()
{
    m_parent.resize(60, 40);
    m_parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_parent));
    QElapsedTimer clock;
    clock.start();
    int paints = 0;
    qint64 lastPaint = -1;
    struct Painted : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                seen();
            return false;
        }
    } painted;
    painted.seen = [&] {
        ++paints;
        lastPaint = clock.elapsed();
    };
    m_view->installEventFilter(&painted);
    // The decoder's own clock keeps the frames within the rate that ends a helper.
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    qint64 now = 0;
    decoder.setClock([&now] { return now; });
    const QRect dot(0, 0, 1, 1);
    qint64 lastFrame = 0;
    for (int i = 0; i < 40; ++i, now += 10'000'000) {
        const QByteArray one = frame(1, QSize(40, 30), dot, pixels(dot, qRgb(0, 0, i)));
        decoder.input().append(one.constData(), one.size());
        QCOMPARE(decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX), Outcome::Done);
        lastFrame = clock.elapsed();
        QTest::qWait(5);
    }
    QTRY_VERIFY_WITH_TIMEOUT(lastPaint >= lastFrame, 1000);
    m_view->removeEventFilter(&painted);
    m_parent.hide();
    QVERIFY(paints >= 2);
    // One repaint at the first frame, one a tick while they come, one after the last.
    const qint64 tick = 1000 / kv::webproto::kTicksPerSecond;
    QVERIFY2(lastFrame / tick + 2 < 40,
             qPrintable(QString("40 frames took %1 ms: too slow to show a bound").arg(lastFrame)));
    QVERIFY2(paints <= lastFrame / tick + 2,
             qPrintable(QString("%1 repaints for 40 frames in %2 ms").arg(paints).arg(lastFrame)));
}

// The paint of a frame counts in the helper's next turn; a repaint the window does for
// its own reasons (a key's flash over the backdrop) does not.
void TestWebMessages::onlyFramesPaintsAreCharged()
{
    m_parent.resize(60, 40);
    m_parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_parent));
    MessageDecoder decoder{m_table, [](quint64) { return true; }, m_files};
    const QRect dot(0, 0, 1, 1);
    const QByteArray one = frame(1, QSize(40, 30), dot, pixels(dot, qRgb(0, 0, 1)));
    decoder.input().append(one.constData(), one.size());
    const qint64 before = m_module->chargedNs();
    QCOMPARE(decoder.decode(INT_MAX, LLONG_MAX, LLONG_MAX), Outcome::Done);
    QTRY_VERIFY(m_module->chargedNs() > before);
    const qint64 charged = m_module->chargedNs();
    for (int i = 0; i < 3; ++i)
        m_view->repaint();
    QCOMPARE(m_module->chargedNs(), charged);
    m_parent.hide();
}

// Whoever inspects the view finds its address and title as properties, told when they
// change.
void TestWebMessages::aStateReachesTheViewsProperties()
{
    QSignalSpy urls(m_view.data(), &kv::RemoteWebView::urlChanged);
    QSignalSpy titles(m_view.data(), &kv::RemoteWebView::titleChanged);
    const QUrl page("http://example.org/page");
    QCOMPARE(decode(state(1, page, "A page", 3, 1)), Outcome::Done);
    QCOMPARE(m_view->property("url").toUrl(), page);
    QCOMPARE(m_view->property("title").toString(), QString("A page"));
    QCOMPARE(m_view->historyCount(), 3);
    QCOMPARE(m_view->historyIndex(), 1);
    QCOMPARE(urls.count(), 1);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.last().at(0).toString(), QString("A page"));
    QCOMPARE(decode(state(1, page, "Another title", 3, 1)), Outcome::Done);
    QCOMPARE(urls.count(), 1);
    QCOMPARE(titles.count(), 2);
    // A page that reloads itself sends the same state again and again: it changes nothing.
    QCOMPARE(decode(state(1, page, "Another title", 3, 1).repeated(3)), Outcome::Done);
    QCOMPARE(urls.count(), 1);
    QCOMPARE(titles.count(), 2);
    const QMetaObject *meta = m_view->metaObject();
    for (const char *name : {"url", "title"}) {
        const QMetaProperty p = meta->property(meta->indexOfProperty(name));
        QVERIFY2(p.isValid() && p.hasNotifySignal() && !p.isWritable(), name);
    }
}

// The frame bound follows the largest view asked for, not a size fixed for any view.
void TestWebMessages::framesAreBoundByTheLargestView()
{
    QCOMPARE(m_decoder.bound(quint8(ToTutor::Frame)), quint32(33 + 4 * 40 * 30));
    QCOMPARE(m_decoder.bound(quint8(ToTutor::Pong)), 9u);
    QCOMPARE(m_decoder.bound(quint8(ToTutor::Loaded)), 11u);
    QCOMPARE(m_decoder.bound(quint8(ToTutor::Confinement)), 5u);
    QCOMPARE(m_decoder.bound(quint8(ToTutor::ReadFile)), quint32(13 + 8 * 1024));
    QCOMPARE(m_decoder.bound(0), 0u);
    QCOMPARE(m_decoder.bound(quint8(ToTutor::ReadFileCancel)), 5u);
    QCOMPARE(m_decoder.bound(quint8(ToTutor::Fetch)),
             quint32(1 + 4 + 4 + 1 + 4 + 8 * 1024 + 4 + 16 * 1024 + 4 + 64 * 1024));
    QCOMPARE(m_decoder.bound(quint8(ToTutor::FetchCancel)), 5u);
    QCOMPARE(m_decoder.bound(quint8(ToTutor::FetchTaken)), 5u);
    QCOMPARE(m_decoder.bound(11), 0u);
    // The whole largest frame is one byte under its bound's message.
    QCOMPARE(quint32(frame(1, QSize(40, 30), QRect(0, 0, 40, 30), pixels(QRect(0, 0, 40, 30), 0)).size() - 4),
             m_decoder.bound(quint8(ToTutor::Frame)));
}

// A frame's pixels go from the picture into the message without a QByteArray between,
// in the format a QByteArray is read back in.
void TestWebMessages::blocksAreWrittenAsByteArrays()
{
    const QByteArray bytes("\x01\x02\x03\x04\x05", 5);
    QCOMPARE(kv::webproto::message(ToTutor::Frame, kv::webproto::Block{bytes.constData(), 5}),
             kv::webproto::message(ToTutor::Frame, bytes));
}

namespace
{
// A Fetch's fields after its kind, as the helper writes them.
QByteArray fetchFields(qint32 view, quint32 request, quint8 method, const QByteArray &address,
                       const QByteArray &headers = {}, const QByteArray &body = {})
{
    QByteArray fields;
    QDataStream out(&fields, QIODevice::WriteOnly);
    out.setVersion(kv::webproto::kStreamVersion);
    out << view << request << method << address << headers << body;
    return fields;
}

// What the tutor's fetches make of a Fetch: refused (its end with that error, sent at
// once), malformed (the helper is ended), or -1 taken without a word. No row reaches
// the network: each is refused or malformed before anything is fetched.
struct FetchOutcome {
    bool taken = false;
    qint32 refusedWith = -1;
};

FetchOutcome take(kv::WebFetches &fetches, QList<QByteArray> &sent, const QByteArray &fields)
{
    sent.clear();
    QDataStream in(fields);
    in.setVersion(kv::webproto::kStreamVersion);
    FetchOutcome outcome;
    QString fault;
    outcome.taken = fetches.take(ToTutor::Fetch, in, &fault);
    if (sent.size() == 1) {
        QDataStream answer(sent.first().mid(4));
        answer.setVersion(kv::webproto::kStreamVersion);
        quint8 kind = 0;
        quint32 request = 0;
        answer >> kind >> request >> outcome.refusedWith;
        if (kind != quint8(kv::webproto::ToHelper::FetchEnd))
            outcome.refusedWith = -2;
    }
    return outcome;
}
} // namespace

void TestWebMessages::webRequestsPastTheirBoundsAreRefused_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<bool>("taken");      // false: malformed, the helper is ended
    QTest::addColumn<int>("refusedWith"); // the end's error; -1: nothing sent
    const QByteArray web = "http://127.0.0.1:9/page.html";
    const int denied = 201, scheme = 301;
    QTest::newRow("method past the last") << fetchFields(1, 1, 3, web) << false << -1;
    QTest::newRow("a byte left over") << fetchFields(1, 1, 0, web) + "x" << false << -1;
    QTest::newRow("address of another scheme") << fetchFields(1, 1, 0, "ftp://127.0.0.1/a") << true << scheme;
    QTest::newRow("local file") << fetchFields(1, 1, 0, "file:///etc/passwd") << true << scheme;
    QTest::newRow("address with a user and password")
        << fetchFields(1, 1, 0, "http://learner:secret@127.0.0.1/") << true << scheme;
    QTest::newRow("address past 8 KiB")
        << fetchFields(1, 1, 0, web + "?" + QByteArray(8 * 1024, 'a')) << true << denied;
    QTest::newRow("host of escaped marks") << fetchFields(1, 1, 0, "http://x%CC%81/") << true << denied;
    QTest::newRow("header whose value starts another header")
        << fetchFields(1, 1, 0, web, "Accept: */*\r\nX-A: a\rX-B: b\r\n") << true << denied;
    QTest::newRow("header without a name") << fetchFields(1, 1, 0, web, ": value\r\n") << true << denied;
    QTest::newRow("headers past 16 KiB")
        << fetchFields(1, 1, 0, web, "X-A: " + QByteArray(16 * 1024, 'a') + "\r\n") << true << denied;
    QTest::newRow("body of a GET") << fetchFields(1, 1, 0, web, {}, "a=b") << true << denied;
    QTest::newRow("body of a POST past 64 KiB")
        << fetchFields(1, 1, 2, web, {}, QByteArray(64 * 1024 + 1, 'a')) << true << denied;
    QTest::newRow("view never made") << fetchFields(7, 1, 0, web) << true << denied;
}

void TestWebMessages::webRequestsPastTheirBoundsAreRefused()
{
    QFETCH(QByteArray, fields);
    QFETCH(bool, taken);
    QFETCH(int, refusedWith);
    QList<QByteArray> sent;
    kv::WebFetches fetches([&sent](const QByteArray &m) { sent << m; }, [] { return qint64(0); },
                           [](qint32 view) { return view == 1; });
    // A library that is never there: a row that got past every check would say so.
    fetches.setLibraryDirs({QStringLiteral("/nonexistent")});
    const FetchOutcome outcome = take(fetches, sent, fields);
    QCOMPARE(outcome.taken, taken);
    QCOMPARE(outcome.refusedWith, refusedWith);
    // Refused for a bound, counted against the helper; a view gone is not the helper's
    // doing. (A request past every check would end refused too, as the library is not
    // there, but uncounted.)
    const bool viewGone = QByteArray(QTest::currentDataTag()) == "view never made";
    QCOMPARE(fetches.refused(), refusedWith > 0 && !viewGone ? 1 : 0);
    QCOMPARE(fetches.inFlight(), 0);
    QVERIFY(!fetches.loaded());
}

// A real helper keeps to the bounds itself and is never refused: one refused again and
// again is ended, a view gone meanwhile aside.
void TestWebMessages::aHelperRefusedTooOftenIsEnded()
{
    QList<QByteArray> sent;
    kv::WebFetches fetches([&sent](const QByteArray &m) { sent << m; }, [] { return qint64(0); },
                           [](qint32 view) { return view == 1; });
    for (quint32 i = 1; i <= 100; ++i)
        QVERIFY(take(fetches, sent, fetchFields(2, i, 0, "http://127.0.0.1/")).taken);
    for (quint32 i = 1; i < quint32(kv::webproto::kMaxFetchRefusals); ++i)
        QVERIFY(take(fetches, sent, fetchFields(1, i, 0, "ftp://127.0.0.1/")).taken);
    QDataStream in(fetchFields(1, 1000, 0, "ftp://127.0.0.1/"));
    in.setVersion(kv::webproto::kStreamVersion);
    QString fault;
    QVERIFY(!fetches.take(ToTutor::Fetch, in, &fault));
    QCOMPARE(fault, QString("asked for more than 64 fetches past their bounds"));
    // A new helper starts afresh.
    fetches.reset();
    QVERIFY(take(fetches, sent, fetchFields(1, 1, 0, "ftp://127.0.0.1/")).taken);
}

QTEST_MAIN(TestWebMessages)
#include "test_webmessages.moc"
