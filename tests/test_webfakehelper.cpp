// A helper that is not what it should be, as a compromised one would be: a script in the
// helper's place, driven by the tutor's web module as the real one is, that asks for
// files the learner never opened and sends messages, each within its bounds, that cost
// the tutor time to read. The tutor hands it nothing but what it stored itself and
// never stops for it.
#include "stallmeter.h"
#include "testbase.h"
#include "web/remoteweb.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <memory>

namespace
{

// The fake, as a script. It answers the tutor's pings and, by its mode:
// files: at each Load and Back of the backdrop (view 1) asks for ASK, and writes what
//   came of each request to LOG, a line each: "<request> ok|refused <bytes in hex>";
// states: sends states of the backdrop with ADDRESS, as fast as the tutor takes them,
//   through a pipe raised to 1 MiB, as any program may.
// Follows kvtest::kFakeHelperPython.
const char kFake[] =
    "MODE = '@MODE@'\n"
    "ASK = bytes.fromhex('@ASK@')\n"
    "ADDRESS = bytes.fromhex('@ADDRESS@')\n"
    "LOG = '@LOG@'\n"
    "\n"
    "state = message(2, struct.pack('>iII', 1, 0, len(ADDRESS)) + ADDRESS +\n"
    "                struct.pack('>I', 2) + 't'.encode('utf-16-be') + struct.pack('>ii', 1, 0))\n"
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

private:
    // Ends the running helper, if one runs, and has the next start run the fake in that
    // mode.
    void startNextAs(const QString &mode, const QByteArray &ask, const QByteArray &address);
    QStringList logged() const;

    QTemporaryDir m_dir;
    QString m_log;
    QWidget m_parent;
    std::unique_ptr<kv::RemoteWebModule> m_module;
    QWidget *m_view = nullptr; // the backdrop, view 1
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

void TestWebFakeHelper::startNextAs(const QString &mode, const QByteArray &ask, const QByteArray &address)
{
    if (const qint64 running = m_module->helperPid()) {
        ::kill(pid_t(running), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(m_module->helperPid(), qint64(0), kvtest::kPatienceMs);
    }
    const QByteArray script = kvtest::kFakeHelperPython + QByteArray(kFake)
                                                              .replace("@MODE@", mode.toUtf8())
                                                              .replace("@ASK@", ask.toHex())
                                                              .replace("@ADDRESS@", address.toHex())
                                                              .replace("@LOG@", QFile::encodeName(m_log));
    QFile::remove(m_log);
    const QString fake = m_module->program();
    QVERIFY(kvtest::writeFile(fake, script));
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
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

QTEST_MAIN(TestWebFakeHelper)
#include "test_webfakehelper.moc"
