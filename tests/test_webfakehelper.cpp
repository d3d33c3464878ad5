// A helper that is not what it should be, as a compromised one would be: a script in the
// helper's place, driven by the tutor's web module as the real one is, that asks for
// files the learner never opened and sends messages, each within its bounds, that cost
// the tutor time to read. The tutor hands it nothing but what it stored itself and
// never stops for it.
#include "loopbackserver.h"
#include "stallmeter.h"
#include "testbase.h"
#include "web/remoteweb.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{

// The fake, as a script. It answers the tutor's pings and, by its mode:
// files: at each Load and Back of the backdrop (view 1) asks for ASK, and writes what
//   came of each request to LOG, a line each: "<request> ok|refused <bytes in hex>";
// states: sends states of the backdrop with ADDRESS and TITLE (UTF-16), as fast as the
//   tutor takes them, through a pipe raised to 1 MiB, as any program may.
// Follows kvtest::kFakeHelperPython.
const char kFake[] = "MODE = '@MODE@'\n"
                     "ASK = bytes.fromhex('@ASK@')\n"
                     "ADDRESS = bytes.fromhex('@ADDRESS@')\n"
                     "TITLE = bytes.fromhex('@TITLE@')\n"
                     "LOG = '@LOG@'\n"
                     "\n"
                     "state = message(2, struct.pack('>iII', 1, 0, len(ADDRESS)) + ADDRESS +\n"
                     "                struct.pack('>I', len(TITLE)) + TITLE + struct.pack('>ii', 1, 0))\n"
                     "asked = 0\n"
                     "files = {}\n"
                     "try:\n"
                     "    if MODE == 'states':\n"
                     "        fcntl.fcntl(1, 1031, 1 << 20)\n"
                     "    while True:\n"
                     "        if MODE == 'states':\n"
                     "            send(state * 16)\n"
                     "            if not select.select([0], [], [], 0)[0]:\n"
                     "                continue\n"
                     "        for body in take():\n"
                     "            kind = body[0]\n"
                     "            if kind == 9:\n"
                     "                send(pong(body))\n"
                     "            elif kind in (4, 5) and MODE == 'files':\n"
                     "                asked += 1\n"
                     "                files[asked] = b''\n"
                     "                send(message(6, struct.pack('>iII', 1, asked, len(ASK)) + ASK))\n"
                     "            elif kind == 11:\n"
                     "                request, size = struct.unpack('>II', body[1:9])\n"
                     "                files[request] += body[9:9 + size]\n"
                     "            elif kind == 12:\n"
                     "                request, ok = struct.unpack('>I?', body[1:6])\n"
                     "                line = '%d %s %s' % (request, 'ok' if ok else 'refused', "
                     "files.pop(request).hex())\n"
                     "                with open(LOG, 'a') as log:\n"
                     "                    log.write(line.rstrip() + '\\n')\n"
                     "except (BrokenPipeError, OSError):\n"
                     "    sys.exit(0)\n";

// The fake for fetches: at the first Load of the backdrop it asks the tutor for every
// address of FETCH at once (one a line), then answers pings and, when TAKES is set, says
// it took each piece of a reply as the real helper's main thread does; without it, it
// reads what comes and never says so. Follows kvtest::kFakeHelperPython.
const char kFetcher[] =
    "FETCH = bytes.fromhex('@FETCH@').split(b'\\n')\n"
    "TAKES = @TAKES@\n"
    "asked = False\n"
    "try:\n"
    "    while True:\n"
    "        for body in take():\n"
    "            kind = body[0]\n"
    "            if kind == 9:\n"
    "                send(pong(body))\n"
    "            elif kind == 4 and not asked:\n"
    "                asked = True\n"
    "                send(b''.join(message(8, struct.pack('>iIBI', 1, i + 1, 0, len(a)) + a +\n"
    "                                      struct.pack('>II', 0, 0))\n"
    "                              for i, a in enumerate(FETCH)))\n"
    "            elif kind == 14 and TAKES:\n"
    "                send(message(10, struct.pack('>I', len(body) - 9)))\n"
    "except (BrokenPipeError, OSError):\n"
    "    sys.exit(0)\n";

// The tutor's resident memory, in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// An address of 8 KiB, the longest a state may carry, whose host is a long run of combining marks after a
// letter: marks of two classes in turn, which a parser puts in order in time that grows with the square of
// their number. escaped: as percent escapes, else as their raw bytes.
QByteArray slowAddress(bool escaped)
{
    const QByteArray marks = escaped ? QByteArray("%CC%81%CC%A3") : QByteArray("\xcc\x81\xcc\xa3");
    QByteArray address = "http://x";
    while (address.size() + marks.size() + 1 <= kv::webproto::kMaxAddress)
        address += marks;
    address += '/';
    return address + QByteArray(kv::webproto::kMaxAddress - address.size(), 'a');
}

} // namespace

class TestWebFakeHelper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyTheLearnersOwnFileIsServed_data();
    void onlyTheLearnersOwnFileIsServed();
    void slowAddressesHoldNoTurn_data();
    void slowAddressesHoldNoTurn();
    void aFloodOfStatesEndsAtItsCost();
    void aHelpersEndIsSaidInWords_data();
    void aHelpersEndIsSaidInWords();
    void aFloodOfFetchesKeepsToTheBounds();
    void aHelperThatNeverTakesItsRepliesCostsTheBound();

private:
    // Ends the running helper, if one runs, and has the next start run the fake in that
    // mode (a title of "t" unless one is given).
    void startNextAs(const QString &mode, const QByteArray &ask, const QByteArray &address,
                     const QString &title = QStringLiteral("t"));
    // Ends the running helper, if one runs, and has the next start run script.
    void startNextAs(const QByteArray &script);
    // Has the next start run the fetching fake, asking for addresses.
    void startNextFetching(const QList<QByteArray> &addresses, bool takes);
    // Hosts of the loopback, 127.0.0.1 on, each serving /big: 8 MiB. One more than the
    // fetches in all take at their bound per host.
    void serveHosts();
    QStringList logged() const;

    QTemporaryDir m_dir;
    QString m_log;
    QWidget m_parent;
    std::unique_ptr<kv::RemoteWebModule> m_module;
    QWidget *m_view = nullptr; // the backdrop, view 1
    std::vector<std::unique_ptr<kvtest::LoopbackServer>> m_hosts;
};

void TestWebFakeHelper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath("log");
    m_module = std::make_unique<kv::RemoteWebModule>(m_dir.filePath("korvelin-web"), nullptr);
    m_view = m_module->createView(&m_parent);
}

void TestWebFakeHelper::cleanupTestCase()
{
    if (const qint64 running = m_module->helperPid())
        ::kill(pid_t(running), SIGKILL);
    // An ended helper's process goes once it is reaped.
    QTRY_VERIFY_WITH_TIMEOUT(m_module->findChildren<QProcess *>().isEmpty(), kvtest::kPatienceMs);
    delete m_view;
    m_module.reset();
}

void TestWebFakeHelper::startNextAs(const QString &mode, const QByteArray &ask, const QByteArray &address,
                                    const QString &title)
{
    const QByteArray utf16(reinterpret_cast<const char *>(title.utf16()), 2 * title.size());
    QByteArray bigEndian;
    for (int i = 0; i < utf16.size(); i += 2)
        bigEndian.append(utf16[i + 1]).append(utf16[i]);
    startNextAs(kvtest::kFakeHelperPython + QByteArray(kFake)
                                                .replace("@MODE@", mode.toUtf8())
                                                .replace("@ASK@", ask.toHex())
                                                .replace("@ADDRESS@", address.toHex())
                                                .replace("@TITLE@", bigEndian.toHex())
                                                .replace("@LOG@", QFile::encodeName(m_log)));
}

void TestWebFakeHelper::startNextAs(const QByteArray &script)
{
    if (const qint64 running = m_module->helperPid()) {
        ::kill(pid_t(running), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(m_module->helperPid(), qint64(0), kvtest::kPatienceMs);
    }
    QFile::remove(m_log);
    const QString fake = m_module->program();
    QVERIFY(kvtest::writeFile(fake, script));
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
}

void TestWebFakeHelper::startNextFetching(const QList<QByteArray> &addresses, bool takes)
{
    startNextAs(QString(), {}, {});
    const QByteArray script =
        kvtest::kFakeHelperPython + QByteArray(kFetcher)
                                        .replace("@FETCH@", addresses.join('\n').toHex())
                                        .replace("@TAKES@", takes ? "True" : "False");
    QVERIFY(kvtest::writeFile(m_module->program(), script));
}

void TestWebFakeHelper::serveHosts()
{
    if (!m_hosts.empty())
        return;
    kvtest::LoopbackServer::Reply big;
    big.type = "application/octet-stream";
    big.body = QByteArray(64 * 1024, 'x');
    big.length = 8 * 1024 * 1024;
    using namespace kv::webproto;
    const int hosts = (kMaxFetches + kMaxFetchesPerHost - 1) / kMaxFetchesPerHost + 1;
    for (int host = 1; host <= hosts; ++host) {
        m_hosts.push_back(
            std::make_unique<kvtest::LoopbackServer>(QHostAddress(QStringLiteral("127.0.0.%1").arg(host))));
        QVERIFY(m_hosts.back()->isListening());
        m_hosts.back()->serve("/big", big);
    }
}

QStringList TestWebFakeHelper::logged() const
{
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestWebFakeHelper::onlyTheLearnersOwnFileIsServed_data()
{
    QTest::addColumn<QString>("before"); // what the learner loaded first; empty for nothing
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("through a link to a private folder and back") << ""
                                                                 << "site/L/../index.html" << false;
    QTest::newRow("the page, replaced since it was loaded") << ""
                                                            << "site/index.html" << true;
    QTest::newRow("the page, loaded through the link first") << "site/L/../index.html"
                                                             << "site/index.html" << false;
}

// The learner loaded site/index.html. The helper's address only says which file it
// wants: what the tutor opens is the path it stored, and only while the file there is
// the one it was when loaded. L leads into a private folder elsewhere, whose parent
// holds another index.html; the kernel would follow L before "..". A spelling the
// learner loaded before, of the same address by its letters, is another file: the
// newest load's path and file go together.
void TestWebFakeHelper::onlyTheLearnersOwnFileIsServed()
{
    QFETCH(QString, before);
    QFETCH(QString, asked);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    QVERIFY(root.mkpath("site") && root.mkpath("private/inner"));
    const QByteArray page = "<p>the learner's page</p>", other = "<p>private</p>";
    QVERIFY(kvtest::writeFile(root.filePath("site/index.html"), page));
    QVERIFY(kvtest::writeFile(root.filePath("private/index.html"), other));
    QVERIFY(kvtest::writeFile(root.filePath("other.html"), other));
    QVERIFY(QFile::setPermissions(root.filePath("private"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::link(root.filePath("private/inner"), root.filePath("site/L")));
    QVERIFY(QFile(root.filePath("site/L/../index.html")).open(QIODevice::ReadOnly)); // the kernel's way
    const QByteArray ask = "file://" + QFile::encodeName(root.filePath(asked));

    startNextAs("files", ask, {});
    QSignalSpy ended(m_module.get(), &kv::RemoteWebModule::helperEnded);
    // Each request the fake makes, answered as expected, in order.
    QStringList expected;
    const auto answered = [&](const QString &answer) {
        expected << QString("%1 %2").arg(expected.size() + 1).arg(answer).trimmed();
        return QTest::qWaitFor([&] { return logged().size() >= expected.size(); }, kvtest::kPatienceMs);
    };
    const QString served = "ok " + QString::fromLatin1(page.toHex());
    if (!before.isEmpty()) {
        m_module->load(m_view, QUrl::fromLocalFile(root.filePath(before)));
        QVERIFY(answered("ok " + QString::fromLatin1(other.toHex()))); // where the learner's path led
        QCOMPARE(logged(), expected);
    }
    m_module->load(m_view, QUrl::fromLocalFile(root.filePath("site/index.html")));
    QVERIFY(answered(served));
    QCOMPARE(logged(), expected);
    if (replaced) {
        QVERIFY(::rename(QFile::encodeName(root.filePath("other.html")).constData(),
                         QFile::encodeName(root.filePath("site/index.html")).constData()) == 0);
        m_module->back(m_view); // the helper asks again, as it does going back
        QVERIFY(answered("refused"));
        QCOMPARE(logged(), expected);
    }
    QCOMPARE(ended.count(), 0);
}

void TestWebFakeHelper::slowAddressesHoldNoTurn_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("host of escaped combining marks") << slowAddress(true);
    QTest::newRow("host of combining marks as raw bytes") << slowAddress(false);
}

// States each within their bounds whose address costs the parser milliseconds: however
// many come, no turn of the tutor's event loop takes 100 ms, and the helper that sends
// them, which no helper does, is ended.
void TestWebFakeHelper::slowAddressesHoldNoTurn()
{
    QFETCH(QByteArray, address);
    QCOMPARE(address.size(), kv::webproto::kMaxAddress);
    startNextAs("states", {}, address);
    QSignalSpy ended(m_module.get(), &kv::RemoteWebModule::helperEnded);
    kvtest::StallMeter stall(5);
    m_module->load(m_view, QUrl("about:blank"));
    const bool gone = QTest::qWaitFor([&] { return !ended.isEmpty(); }, 3000);
    const qint64 longest = stall.longestMs();
    std::fprintf(stderr, "longest turn: %lld ms of its own (%lld ms on the clock)\n",
                 static_cast<long long>(longest), static_cast<long long>(stall.longestWallMs()));
    QVERIFY2(longest < 100, qPrintable(QString("a turn took %1 ms").arg(longest)));
    QVERIFY2(gone, "the helper was kept");
    QCOMPARE(ended.count(), 1);
    QVERIFY2(ended.at(0).at(0).toString().contains("sent a malformed message (kind 2, "),
             qPrintable(ended.at(0).at(0).toString()));
}

// The flood of states that kept the tutor at a third of a core for as long as it lasted:
// each state within its bounds (an address of 8 KiB, a title of 1,024 characters), as many
// as the tutor takes. The helper is ended once they have cost the tutor a tenth of a core
// over two seconds, whatever their number: counted in the tutor's thread's processor
// time, not on the clock, so that a busy machine changes nothing but how long it takes.
void TestWebFakeHelper::aFloodOfStatesEndsAtItsCost()
{
    const QByteArray address = "http://127.0.0.1/" + QByteArray(kv::webproto::kMaxAddress - 17, 'a');
    QCOMPARE(QUrl(QString::fromLatin1(address)).toEncoded(), address);
    startNextAs("states", {}, address, QString(kv::webproto::kMaxTitle, QChar(0x0915)));
    QSignalSpy ended(m_module.get(), &kv::RemoteWebModule::helperEnded);
    const qint64 budgetNs = kv::MessageDecoder::kCostWindowNs / 100 * kv::MessageDecoder::kMaxCostPercent;
    const qint64 before = kv::MessageDecoder::threadCpuNs();
    const auto spent = [before] { return kv::MessageDecoder::threadCpuNs() - before; };
    // The tutor's own event loop, with a look at what it has spent between turns: a tutor
    // that keeps the helper stops the wait once it has spent ten times the budget.
    QEventLoop loop;
    connect(m_module.get(), &kv::RemoteWebModule::helperEnded, &loop, &QEventLoop::quit);
    QTimer look;
    connect(&look, &QTimer::timeout, &loop, [&] {
        if (spent() > 10 * budgetNs)
            loop.quit();
    });
    look.start(20);
    m_module->load(m_view, QUrl("about:blank"));
    loop.exec();
    const qint64 cost = spent();
    const quint64 states = m_module->messagesTaken(kv::webproto::ToTutor::State);
    std::fprintf(stderr, "%llu states taken, %lld ms of the tutor's processor time\n",
                 static_cast<unsigned long long>(states), static_cast<long long>(cost / 1'000'000));
    QVERIFY2(
        !ended.isEmpty(),
        qPrintable(
            QString("kept after %1 states, %2 ms of the tutor's time").arg(states).arg(cost / 1'000'000)));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toString(),
             QString("korvelin: the web backdrop's helper cost the tutor more than 10 % of a core over 2 s; "
                     "the backdrop is blank until the next GO or drop"));
    // The budget, a turn's time and the helper's start besides.
    QVERIFY2(cost < 2 * budgetNs, qPrintable(QString("%1 ms").arg(cost / 1'000'000)));
}

void TestWebFakeHelper::aHelpersEndIsSaidInWords_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("why");
    QTest::newRow("its memory cap") << QByteArray("exit 3") << "passed its memory cap";
    QTest::newRow("no thread could be started")
        << QByteArray("exit 4") << "could not start a thread (its user's tasks at their limit)";
    QTest::newRow("a status without words") << QByteArray("exit 5") << "ended (status 5)";
    QTest::newRow("a crash") << QByteArray("kill -SEGV $$") << "crashed (signal 11)";
}

// How a helper ended reaches the learner in the tutor's words, in one line.
void TestWebFakeHelper::aHelpersEndIsSaidInWords()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, why);
    startNextAs("#!/bin/sh\n" + script + "\n");
    QSignalSpy ended(m_module.get(), &kv::RemoteWebModule::helperEnded);
    m_module->load(m_view, QUrl("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kvtest::kPatienceMs);
    QCOMPARE(ended.at(0).at(0).toString(), "korvelin: the web backdrop's helper " + why +
                                               "; the backdrop is blank until the next GO or drop");
}

// A helper asks for 500 addresses at once, on more hosts than the bound in all takes: the tutor makes no more
// fetches than its bounds at any moment, in all and per host, sends no more than its
// bound of what the helper has not taken, refuses the rest, and ends the helper that
// keeps asking, without holding its own event loop 100 ms.
void TestWebFakeHelper::aFloodOfFetchesKeepsToTheBounds()
{
    using namespace kv::webproto;
    serveHosts();
    QList<QByteArray> addresses;
    for (int i = 0; i < 500; ++i)
        addresses << m_hosts[size_t(i) % m_hosts.size()]->address("/big?" + QString::number(i)).toLatin1();
    startNextFetching(addresses, true);
    QSignalSpy ended(m_module.get(), &kv::RemoteWebModule::helperEnded);
    kv::WebFetches &fetches = m_module->fetches();
    int mostInFlight = 0, mostConnections = 0;
    qint64 mostWaiting = 0, mostHeld = 0;
    QTimer sample;
    sample.setTimerType(Qt::PreciseTimer);
    connect(&sample, &QTimer::timeout, this, [&] {
        mostInFlight = qMax(mostInFlight, fetches.inFlight());
        mostWaiting = qMax(mostWaiting, fetches.unacknowledged());
        mostHeld = qMax(mostHeld, fetches.held());
        int connections = 0;
        for (const auto &host : m_hosts)
            connections += host->openConnections();
        mostConnections = qMax(mostConnections, connections);
    });
    sample.start(2);
    kvtest::StallMeter stall(5);
    m_module->load(m_view, QUrl("about:blank"));
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), kvtest::kPatienceMs);
    const qint64 longest = stall.longestMs();
    QVERIFY2(longest < 100, qPrintable(QString("a turn took %1 ms").arg(longest)));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(
        ended.at(0).at(0).toString(),
        QString("korvelin: the web backdrop's helper asked for more than %1 fetches past their bounds; the "
                "backdrop is blank until the next GO or drop")
            .arg(kMaxFetchRefusals));
    QVERIFY2(mostInFlight <= kMaxFetches, qPrintable(QString::number(mostInFlight)));
    int requests = 0;
    for (const auto &host : m_hosts) {
        QVERIFY2(host->requests().size() <= kMaxFetchesPerHost,
                 qPrintable(QString::number(host->requests().size())));
        requests += host->requests().size();
    }
    QVERIFY2(requests <= kMaxFetches, qPrintable(QString::number(requests)));
    QVERIFY2(mostConnections <= kMaxFetches, qPrintable(QString::number(mostConnections)));
    QVERIFY2(mostWaiting <= kMaxFetchWaiting, qPrintable(QString::number(mostWaiting)));
    QVERIFY2(mostHeld <= kv::WebFetcher::kMaxHeld, qPrintable(QString::number(mostHeld)));
    // The ended helper's fetches end with it.
    QCOMPARE(fetches.inFlight(), 0);
}

// A helper reads what it is sent (it answers its pings) but never takes a piece of its
// replies: the tutor sends it no more than its bound, reads no more than its own from
// the network, and its memory grows by about that while as many replies of 8 MiB as
// may be under way wait.
void TestWebFakeHelper::aHelperThatNeverTakesItsRepliesCostsTheBound()
{
    using namespace kv::webproto;
    serveHosts();
    QList<QByteArray> addresses;
    for (int i = 0; i < kMaxFetches; ++i)
        addresses << m_hosts[size_t(i) % m_hosts.size()]->address("/big?" + QString::number(i)).toLatin1();
    startNextFetching(addresses, false);
    QSignalSpy ended(m_module.get(), &kv::RemoteWebModule::helperEnded);
    kv::WebFetches &fetches = m_module->fetches();
    const qint64 before = residentBytes();
    m_module->load(m_view, QUrl("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(fetches.inFlight(), kMaxFetches, kvtest::kPatienceMs);
    // Sent up to the bound, and held up to the fetcher's.
    QTRY_VERIFY_WITH_TIMEOUT(fetches.unacknowledged() > kMaxFetchWaiting - kFetchChunkBytes,
                             kvtest::kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(fetches.held() > kv::WebFetcher::kMaxHeld / 2, kvtest::kPatienceMs);
    // Two more pings answered: the helper lives, and the tutor had time to send more.
    const quint64 pongs = m_module->messagesTaken(ToTutor::Pong);
    qint64 mostWaiting = 0, mostHeld = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            mostWaiting = qMax(mostWaiting, fetches.unacknowledged());
            mostHeld = qMax(mostHeld, fetches.held());
            return m_module->messagesTaken(ToTutor::Pong) >= pongs + 2;
        },
        kvtest::kPatienceMs));
    QVERIFY2(mostWaiting <= kMaxFetchWaiting, qPrintable(QString::number(mostWaiting)));
    QVERIFY2(mostHeld <= kv::WebFetcher::kMaxHeld, qPrintable(QString::number(mostHeld)));
    const qint64 grown = residentBytes() - before;
    // The tutor's own bounds, the pipe's, and what Qt's network layer keeps of each
    // request under way (its reply's buffer, connection and socket: some half a MiB):
    // without the bounds the 512 MiB asked for would come in.
    const qint64 bound = kv::WebFetcher::kMaxHeld + kMaxFetchWaiting + kv::FileServer::kMaxBacklog +
                         kMaxFetches * qint64(640 * 1024);
    QVERIFY2(grown < bound, qPrintable(QString("%1 MiB more").arg(grown >> 20)));
    QCOMPARE(ended.count(), 0);
}

QTEST_MAIN(TestWebFakeHelper)
#include "test_webfakehelper.moc"
