// Every message of the web helper is a claim. A script in the helper's place, as a
// compromised helper would be, says what it likes of the tutor's own window: the tutor
// acts only on what the learner asked for, says nothing for the helper, and looks up no
// path the helper names.
//
// The file-system calls below stand in for the C library's, in this process alone: the
// inline wrappers of a fortified build would stand in their way.
#undef _FORTIFY_SOURCE
#include "stallmeter.h"
#include "web/localfile.h"
#include "web/remoteweb.h"
#include "webfixture.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using kv::webproto::LoadFailure;
using kv::webproto::ToTutor;
using kvtest::remoteModule;

namespace
{

// A share that stopped answering, as a FUSE or network mount does: every lookup of a
// path in a folder of this name, by whatever call of this process, is counted, and the
// first few wait a second each (a few only: a tutor that looks them up, as it should not,
// fails the check rather than hanging).
const char kStalledShare[] = "/stalled-share/";
std::atomic<int> stalledLookups{0};

void lookUp(const char *path)
{
    if (path && std::strstr(path, kStalledShare) && stalledLookups.fetch_add(1) < 3)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The C library's own function of that name, of the type of the one standing in for it.
template <typename F> F real(F, const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The calls through which a path is looked up, each with the path first after an
// optional folder, counted and handed on.
#define KV_LOOKUP(name, params, args)                                                                        \
    extern "C" int name params noexcept                                                                      \
    {                                                                                                        \
        lookUp(path);                                                                                        \
        static const auto own = real(&name, #name);                                                          \
        return own args;                                                                                     \
    }
KV_LOOKUP(stat, (const char *path, struct stat *st), (path, st))
KV_LOOKUP(stat64, (const char *path, struct stat64 *st), (path, st))
KV_LOOKUP(lstat, (const char *path, struct stat *st), (path, st))
KV_LOOKUP(lstat64, (const char *path, struct stat64 *st), (path, st))
KV_LOOKUP(fstatat, (int dir, const char *path, struct stat *st, int flags), (dir, path, st, flags))
KV_LOOKUP(fstatat64, (int dir, const char *path, struct stat64 *st, int flags), (dir, path, st, flags))
KV_LOOKUP(statx, (int dir, const char *path, int flags, unsigned int mask, struct statx *st),
          (dir, path, flags, mask, st))
KV_LOOKUP(access, (const char *path, int mode), (path, mode))
KV_LOOKUP(faccessat, (int dir, const char *path, int mode, int flags), (dir, path, mode, flags))
#undef KV_LOOKUP
// The opens: their mode comes only with a file they make.
#define KV_OPEN(name, params, args)                                                                          \
    extern "C" int name params                                                                               \
    {                                                                                                        \
        lookUp(path);                                                                                        \
        va_list more;                                                                                        \
        va_start(more, flags);                                                                               \
        const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(more, int)) : 0;                 \
        va_end(more);                                                                                        \
        static const auto own = real(&name, #name);                                                          \
        return own args;                                                                                     \
    }
KV_OPEN(open, (const char *path, int flags, ...), (path, flags, mode))
KV_OPEN(open64, (const char *path, int flags, ...), (path, flags, mode))
KV_OPEN(openat, (int dir, const char *path, int flags, ...), (dir, path, flags, mode))
KV_OPEN(openat64, (int dir, const char *path, int flags, ...), (dir, path, flags, mode))
#undef KV_OPEN

namespace
{

// The fake, as a script after kvtest::kFakeHelperPython. It answers the tutor's pings,
// writes each load it is asked for to LOG ("load <view> <address>"), answers the loads
// of the test fixture's own views (helperCaughtUp) at once, and, by its mode, at each
// load of the backdrop (view 1) but the blank one, naming the load by its number as a
// helper does:
// fails: says the backdrop is at ADDRESS and its load ended by ANSWER (-1: shown, else a
//   LoadFailure), then REPEAT times more, for each of the three views, that its newest
//   load failed for FAILURE at ADDRESS: loads that already ended, or were never asked;
// shows: says the backdrop shows ADDRESS; at each load of a mirror (views 2 and 3) it
//   asks for the file of the address loaded and for ADDRESS, and writes what came of
//   each to LOG ("file <view> ok|refused <bytes in hex>");
// late: says the load failed for ANSWER only at the first move of the mouse over the
//   backdrop after it, however long that takes;
// frames: sends frames of the backdrop, one each PACE seconds on average (those a late
//   wake-up held back at once), each of the whole view if WHOLE, else of its first pixel;
//   if TELL, writes how many it sent to LOG after each ("sent <count>").
// asks: asks for the file of the address loaded only at the first move of the mouse over
//   the backdrop after it, writes what came to LOG, and says the load showed, or failed
//   for ANSWER when the file was refused.
const char kFake[] =
    "MODE = '@MODE@'\n"
    "ADDRESS = bytes.fromhex('@ADDRESS@')\n"
    "ANSWER = @ANSWER@\n"
    "FAILURE = @FAILURE@\n"
    "REPEAT = @REPEAT@\n"
    "PACE = @PACE@\n"
    "WHOLE = @WHOLE@\n"
    "TELL = @TELL@\n"
    "LOG = '@LOG@'\n"
    "\n"
    "loads = {}\n"
    "\n"
    "def state(view, address):\n"
    "    return message(2, struct.pack('>iII', view, loads.get(view, 0), len(address)) + address +\n"
    "                   struct.pack('>I', 2) + 't'.encode('utf-16-be') + "
    "struct.pack('>ii', 1, 0))\n"
    "\n"
    "def loaded(view, failure):\n"
    "    return message(3, struct.pack('>iI?B', view, loads.get(view, 0), failure < 0, max(failure, 0)))\n"
    "\n"
    "def log(line):\n"
    "    with open(LOG, 'a') as f:\n"
    "        f.write(line + '\\n')\n"
    "\n"
    "files = {}\n"
    "\n"
    "def ask(view, address):\n"
    "    files[len(files) + 1] = [view, b'']\n"
    "    return message(6, struct.pack('>iII', view, len(files), len(address)) + address)\n"
    "\n"
    "late = False\n"
    "asking = None\n"
    "sizes = {}\n"
    "flood = None\n"
    "sent = 0\n"
    "\n"
    "try:\n"
    "    while True:\n"
    "        if flood:\n"
    "            due = 1 + int((time.monotonic() - began) / PACE) if PACE else sent + 1\n"
    "            while sent < due:\n"
    "                send(flood)\n"
    "                sent += 1\n"
    "                if TELL:\n"
    "                    log('sent %d' % sent)\n"
    "            time.sleep(PACE)\n"
    "        for body in take(not flood):\n"
    "            kind = body[0]\n"
    "            if kind == 9:\n"
    "                send(pong(body))\n"
    "            elif kind in (1, 2):\n"
    "                view, w, h = struct.unpack('>iii', body[1:13])\n"
    "                sizes[view] = (w, h)\n"
    "            elif kind == 11:\n"
    "                request, size = struct.unpack('>II', body[1:9])\n"
    "                files[request][1] += body[9:9 + size]\n"
    "            elif kind == 12:\n"
    "                request, ok = struct.unpack('>I?', body[1:6])\n"
    "                view, got = files[request]\n"
    "                log(('file %d %s %s' % (view, 'ok' if ok else 'refused', got.hex())).rstrip())\n"
    "                if MODE == 'asks' and view == 1:\n"
    "                    send(loaded(1, -1 if ok else ANSWER))\n"
    "            elif kind == 7 and late and struct.unpack('>i', body[1:5])[0] == 1:\n"
    "                late = False\n"
    "                send(loaded(1, ANSWER))\n"
    "            elif kind == 7 and asking and struct.unpack('>i', body[1:5])[0] == 1:\n"
    "                send(state(1, asking) + ask(1, asking))\n"
    "                asking = None\n"
    "            if kind != 4:\n"
    "                continue\n"
    "            view, load, n = struct.unpack('>iII', body[1:13])\n"
    "            loads[view] = load\n"
    "            url = b'' if n == 0xffffffff else body[13:13 + n]\n"
    "            log('load %d %s' % (view, url.decode()))\n"
    "            if view > 3:\n"
    "                send(loaded(view, -1))\n"
    "            elif view == 1 and url and MODE == 'fails':\n"
    "                out = state(1, ADDRESS) + loaded(1, ANSWER)\n"
    "                for other in range(REPEAT):\n"
    "                    out += b''.join(state(v, ADDRESS) + loaded(v, FAILURE) for v in (1, 2, 3))\n"
    "                send(out)\n"
    "            elif view == 1 and url and MODE == 'shows':\n"
    "                send(state(1, ADDRESS) + loaded(1, -1))\n"
    "            elif view == 1 and url and MODE == 'frames':\n"
    "                w, h = sizes[1] if WHOLE else (1, 1)\n"
    "                head = struct.pack('>iiiiiiiI', 1, *sizes[1], 0, 0, w - 1, h - 1, 4 * w * h)\n"
    "                flood = message(1, head + b'\\xff' * (4 * w * h))\n"
    "                began = time.monotonic()\n"
    "            elif view == 1 and url and MODE == 'late':\n"
    "                late = True\n"
    "            elif view == 1 and url and MODE == 'asks':\n"
    "                asking = url\n"
    "            elif view in (2, 3) and url and MODE == 'shows':\n"
    "                send(ask(view, url) + ask(view, ADDRESS))\n"
    "except (BrokenPipeError, OSError):\n"
    "    sys.exit(0)\n";

// What each setting of kFake is unless a test says otherwise.
const QHash<QByteArray, QByteArray> kFakeDefaults{{"ADDRESS", ""},  {"ANSWER", "-1"}, {"FAILURE", "0"},
                                                  {"REPEAT", "0"},  {"PACE", "0"},    {"WHOLE", "False"},
                                                  {"TELL", "False"}};

// The lines the tutor says, as its message handler gets them.
QStringList said;
QtMessageHandler handlerBefore = nullptr;

void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    said << text;
    handlerBefore(type, context, text);
}

QStringList notShownLines()
{
    return said.filter(QRegularExpression("^korvelin: the backdrop did not show "));
}

} // namespace

class TestWebClaims : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyAnAskedLoadThatFailsIsSaid_data();
    void onlyAnAskedLoadThatFailsIsSaid();
    void theMirrorsGetNoFileTheLearnerDidNotLoad_data();
    void theMirrorsGetNoFileTheLearnerDidNotLoad();
    void aLateFailureLeavesTheLearnersTypingAlone_data();
    void aLateFailureLeavesTheLearnersTypingAlone();
    void aFrameFloodEndsTheHelper_data();
    void aFrameFloodEndsTheHelper();
    void onlyTheLearnersVeryFileIsServed_data();
    void onlyTheLearnersVeryFileIsServed();
    void framesThatWaitedForTheTutorEndNoHelper();

private:
    korvelin &tutor();
    QLineEdit *addressLine() { return kvtest::formOf(tutor()).lineEdit; }
    // A click on widget at window level, the mouse moved there first, as the learner clicks.
    // Ends the running helper, if one runs, and has the next start run the fake in mode,
    // with these settings (@NAME@ in the script), the others as kFakeDefaults has them.
    void startNextAs(const QByteArray &mode, const QHash<QByteArray, QByteArray> &settings = {});
    // What the fake wrote: the loads it was asked for, and the files it got.
    QStringList logged() const;

    QTemporaryDir m_dir;
    QString m_log;
    QString m_realHelper;
};

void TestWebClaims::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath("log");
    tutor();
    QVERIFY(remoteModule());
    m_realHelper = remoteModule()->program();
    handlerBefore = qInstallMessageHandler(record);
    // The stand-ins see the tutor's own lookups, as it looks up a file the learner loads
    // and as Qt does; then the share stalls afresh.
    const QString onShare = m_dir.path() + kStalledShare + "id_ed25519";
    struct stat st;
    kv::statPath(onShare, &st);
    QVERIFY(stalledLookups == 1);
    QFileInfo(onShare).exists();
    QVERIFY(stalledLookups == 2);
    stalledLookups = 0;
}

void TestWebClaims::cleanupTestCase()
{
    qInstallMessageHandler(handlerBefore);
    kv::RemoteWebModule *module = remoteModule();
    module->setProgram(m_realHelper);
    if (const qint64 running = module->helperPid())
        ::kill(pid_t(running), SIGKILL);
}

korvelin &TestWebClaims::tutor()
{
    korvelin &w = kvtest::windowWithDragAndDrop();
    kvtest::loadWebModule(kvtest::formOf(w));
    return w;
}

void TestWebClaims::startNextAs(const QByteArray &mode, const QHash<QByteArray, QByteArray> &settings)
{
    kv::RemoteWebModule *module = remoteModule();
    if (const qint64 running = module->helperPid()) {
        ::kill(pid_t(running), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module->helperPid(), qint64(0), kvtest::kPatienceMs);
    }
    QByteArray script = QByteArray(kFake).replace("@LOG@", QFile::encodeName(m_log)).replace("@MODE@", mode);
    QHash<QByteArray, QByteArray> all = kFakeDefaults;
    all.insert(settings);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        script.replace("@" + it.key() + "@", it.value());
    QVERIFY2(!script.contains("@"), script.constData());
    QFile::remove(m_log);
    const QString fake = m_dir.filePath("korvelin-web");
    QVERIFY(kvtest::writeFile(fake, kvtest::kFakeHelperPython + script));
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
    module->setProgram(fake);
}

QStringList TestWebClaims::logged() const
{
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestWebClaims::onlyAnAskedLoadThatFailsIsSaid_data()
{
    QTest::addColumn<QString>("typed"); // {dir}: the address of the test's folder
    QTest::addColumn<int>("answer");    // the fake's to the load asked: -1 shown, else why not
    QTest::addColumn<QString>("why");   // the tutor's line of it; empty for none
    const int shown = -1;
    const QString web = "http://127.0.0.1:9/typed.html";
    QTest::newRow("a web page that shows") << web << shown << "";
    QTest::newRow("a web page without an answer")
        << web << int(LoadFailure::NoAnswer) << "no answer from the network";
    QTest::newRow("the learner's page, refused by the helper's word")
        << "{dir}/mine.html" << int(LoadFailure::FileRefused) << "it could not be loaded";
    QTest::newRow("the learner's page, gone since")
        << "{dir}/gone.html" << int(LoadFailure::FileRefused) << "not found";
}

// The learner's load ends as the fake says, and then the fake says a thousand times of
// each view that a load failed for a file it did not get, naming a file on a share that
// stopped answering: loads nobody asked for. The tutor says the asked load's failure once,
// with its own address and the state of the file it stored, and nothing else; it looks
// up no path of the helper's and never stops for one.
void TestWebClaims::onlyAnAskedLoadThatFailsIsSaid()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, why);
    QVERIFY(kvtest::writeFile(m_dir.filePath("mine.html"), "<p>the learner's page</p>"));
    typed = kvtest::addressOf(typed, QString(), m_dir.path());
    const QString stalled = "file://" + m_dir.path() + kStalledShare + "id_ed25519";
    startNextAs("fails", {{"ADDRESS", stalled.toUtf8().toHex()},
                          {"ANSWER", QByteArray::number(answer)},
                          {"FAILURE", QByteArray::number(int(LoadFailure::FileRefused))},
                          {"REPEAT", "1000"}});
    QLineEdit *line = addressLine();
    const QString tipBefore = line->toolTip();
    const int lookupsBefore = stalledLookups;
    said.clear();
    kvtest::StallMeter stall;
    kvtest::go(tutor(), typed);
    QTRY_VERIFY_WITH_TIMEOUT(logged().contains("load 1 " + typed), kvtest::kPatienceMs);
    QVERIFY(kvtest::helperCaughtUp());
    const qint64 longest = stall.longestMs();

    const QUrl asked(typed);
    const QString what = asked.isLocalFile() ? asked.toLocalFile() : typed;
    const QStringList lines = notShownLines();
    if (why.isEmpty()) {
        QCOMPARE(lines, QStringList());
        QCOMPARE(line->toolTip(), tipBefore);
    } else {
        QCOMPARE(lines, QStringList{"korvelin: the backdrop did not show " + what + ": " + why});
        QCOMPARE(line->toolTip(), "not shown: " + what + ": " + why);
    }
    QCOMPARE(stalledLookups - lookupsBefore, 0);
    QVERIFY2(longest < 500, qPrintable(QString("the tutor stopped for %1 ms").arg(longest)));
    QCOMPARE(said.filter("helper"), QStringList());
}

void TestWebClaims::theMirrorsGetNoFileTheLearnerDidNotLoad_data()
{
    QTest::addColumn<QString>("typed");    // what the learner loaded in the backdrop
    QTest::addColumn<QString>("claimed");  // what the fake then says the backdrop shows
    QTest::addColumn<QString>("mirrored"); // what the mirrors are asked to load
    // What each mirror gets: for the address it was given, and for the one claimed.
    QTest::addColumn<QStringList>("got");
    const QString mine = "{dir}/mine.html", web = "http://127.0.0.1:9/typed.html";
    const QStringList both{"mine", "mine"}, first{"mine", "refused"}, none{"refused", "refused"};
    QTest::newRow("the learner's page") << mine << mine << mine << both;
    QTest::newRow("the learner's page, at an anchor of it") << mine << mine + "#further" << mine << both;
    QTest::newRow("a web page, then a link followed") << web << "http://127.0.0.1:9/linked.html"
                                                      << "http://127.0.0.1:9/linked.html" << none;
    QTest::newRow("a key after a web page") << web << "{dir}/secret/id_ed25519" << web << none;
    QTest::newRow("a key after the learner's page") << mine << "{dir}/secret/id_ed25519" << mine << first;
    QTest::newRow("a key through a dot") << web << "{dir}/secret/./id_ed25519" << web << none;
    QTest::newRow("a key through two dots") << web << "{dir}/secret/x/../id_ed25519" << web << none;
    QTest::newRow("a key with a query") << web << "{dir}/secret/id_ed25519?x" << web << none;
    QTest::newRow("a key with an escape") << web << "{dir}/secret/%69d_ed25519" << web << none;
    QTest::newRow("a key at localhost") << web << "file://localhost{path}/secret/id_ed25519" << web << none;
}

// The learner loaded a page, or their own file, and the fake says the backdrop shows
// something: the mirror switch has the mirrors load what the backdrop shows as far as
// the learner loaded it. The fake asks, for each mirror, for the file of the address it
// was given and for the one it claimed: the learner's own page comes, no byte of any
// other, however its address is spelled.
void TestWebClaims::theMirrorsGetNoFileTheLearnerDidNotLoad()
{
    QFETCH(QString, typed);
    QFETCH(QString, claimed);
    QFETCH(QString, mirrored);
    QFETCH(QStringList, got);
    const QByteArray page = "<p>the learner's page</p>", key = "-----BEGIN OPENSSH PRIVATE KEY-----";
    QVERIFY(QDir(m_dir.path()).mkpath("secret"));
    QVERIFY(kvtest::writeFile(m_dir.filePath("mine.html"), page));
    QVERIFY(kvtest::writeFile(m_dir.filePath("secret/id_ed25519"), key));
    for (QString *address : {&typed, &claimed, &mirrored})
        *address = kvtest::addressOf(address->replace("{path}", m_dir.path()), QString(), m_dir.path());
    startNextAs("shows", {{"ADDRESS", claimed.toUtf8().toHex()}});
    Ui_korvelin &f = kvtest::formOf(tutor());
    kvtest::go(tutor(), typed);
    QTRY_COMPARE_WITH_TIMEOUT(kvtest::webView(f.webView)->url(), QUrl(claimed), kvtest::kPatienceMs);

    f.wvForward->click();
    const auto files = [&] { return logged().filter(QRegularExpression("^file ")); };
    QTRY_COMPARE_WITH_TIMEOUT(files().size(), 4, kvtest::kPatienceMs);
    f.wvBack->click();
    got.replaceInStrings("mine", "ok " + QString::fromLatin1(page.toHex()));
    QCOMPARE(files(), QStringList(got).replaceInStrings(QRegularExpression("^"), "file 2 ") +
                          QStringList(got).replaceInStrings(QRegularExpression("^"), "file 3 "));
    QStringList expected;
    for (const int mirror : {2, 3})
        expected << QString("load %1 ").arg(mirror) << QString("load %1 %2").arg(mirror).arg(mirrored);
    QCOMPARE(logged().filter(QRegularExpression("^load [23] ")), expected);
}

void TestWebClaims::aLateFailureLeavesTheLearnersTypingAlone_data()
{
    QTest::addColumn<bool>("atTheLine"); // the learner enabled the line and clicked into it
    QTest::addColumn<QString>("keys");   // what they typed there before the failure came
    QTest::addColumn<bool>("away");      // another program's window in front meanwhile
    QTest::newRow("typing the next address") << true << "http://127.0.0.1:9/next.html" << false;
    QTest::newRow("at the address, to change it") << true << "" << false;
    QTest::newRow("at the address, another window in front a moment") << true << "" << true;
    QTest::newRow("away from the line, as GO left it") << false << "" << false;
}

// "No answer" comes long after GO, while the learner may be at the address line again.
// The line takes the sign whatever they do, but its text is selected, for the next key to
// replace, only while it still holds the address and the learner is not at it.
void TestWebClaims::aLateFailureLeavesTheLearnersTypingAlone()
{
    QFETCH(bool, atTheLine);
    QFETCH(QString, keys);
    QFETCH(bool, away);
    const QString typed = "http://127.0.0.1:9/slow.html";
    startNextAs("late", {{"ANSWER", QByteArray::number(int(LoadFailure::NoAnswer))}});
    korvelin &w = tutor();
    Ui_korvelin &f = kvtest::formOf(w);
    QLineEdit *line = f.lineEdit;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    kvtest::go(w, typed);
    QTRY_VERIFY_WITH_TIMEOUT(logged().contains("load 1 " + typed), kvtest::kPatienceMs);
    QVERIFY(!line->isEnabled());
    QString expected = typed;
    if (atTheLine) {
        kvtest::clickAt(tutor(), f.enableURL);
        kvtest::clickAt(tutor(), line);
        QCOMPARE(QApplication::focusWidget(), line);
        QTest::keyClick(w.windowHandle(), Qt::Key_End);
        if (!keys.isEmpty()) {
            QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : keys)
                QTest::keyClick(w.windowHandle(), c.toLatin1());
            expected = keys;
        }
        QCOMPARE(line->text(), expected);
    }

    std::unique_ptr<QWidget> other;
    if (away) {
        other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
    }

    said.clear();
    QTest::mouseMove(w.windowHandle(), kvtest::kDropGap);
    QTRY_VERIFY_WITH_TIMEOUT(!notShownLines().isEmpty(), kvtest::kPatienceMs);
    QCOMPARE(notShownLines(),
             QStringList{"korvelin: the backdrop did not show " + typed + ": no answer from the network"});
    QCOMPARE(line->toolTip(), "not shown: " + typed + ": no answer from the network");
    QCOMPARE(line->styleSheet(), QString("QLineEdit { border: 2px solid red; }"));
    if (!atTheLine) {
        QCOMPARE(line->selectedText(), typed);
        return;
    }
    QCOMPARE(line->selectedText(), QString());
    if (other) {
        other.reset();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QTest::keyClick(w.windowHandle(), 'x');
    QCOMPARE(line->text(), expected + "x");
}

void TestWebClaims::aFrameFloodEndsTheHelper_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<QByteArray>("pace");
    QTest::newRow("a pixel at a time, 300 a second") << QByteArray("False") << QByteArray("1 / 300");
    QTest::newRow("whole frames, as fast as they go") << QByteArray("True") << QByteArray("0");
}

// The helper renders the backdrop 25 times a second at most: one that sends frames of
// it faster than a few times that is ended, with one line, however little each frame is,
// once it has sent the tutor more than a second's worth. Counted in frames, not on the
// clock: on a busy machine the fake's frames, and the tutor's turns, come later.
void TestWebClaims::aFrameFloodEndsTheHelper()
{
    QFETCH(QByteArray, whole);
    QFETCH(QByteArray, pace);
    startNextAs("frames", {{"WHOLE", whole}, {"PACE", pace}});
    kv::RemoteWebModule *module = remoteModule();
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    const quint64 before = module->messagesTaken(ToTutor::Frame);
    kvtest::go(tutor(), "http://127.0.0.1:9/frames.html");
    // The tutor's own event loop: QTest's waits run it only every 10 ms.
    QEventLoop loop;
    connect(module, &kv::RemoteWebModule::helperEnded, &loop, &QEventLoop::quit);
    QTimer::singleShot(kvtest::kPatienceMs, &loop, &QEventLoop::quit);
    loop.exec();
    const quint64 taken = module->messagesTaken(ToTutor::Frame) - before;
    QVERIFY2(!ended.isEmpty(), qPrintable(QString("%1 frames taken").arg(taken)));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toString(),
             QString("korvelin: the web backdrop's helper sent more than 100 frames in a "
                     "second for one view; the backdrop is blank until the next GO or drop"));
    QVERIFY2(taken <= 2 * kv::MessageDecoder::kMaxFramesPerSecond,
             qPrintable(QString("ended after %1 frames").arg(taken)));
}

// While the tutor's thread is away (stopped, swapped out, or, here, busy), a helper that
// renders at its own pace goes on: its frames wait in the pipe and come at once when the
// tutor is back, more than the bound's second holds. They were sent a tick apart: the
// helper is kept, and the frames it sends after are counted as before.
void TestWebClaims::framesThatWaitedForTheTutorEndNoHelper()
{
    startNextAs("frames", {{"PACE", "1 / 25"}, {"TELL", "True"}});
    kv::RemoteWebModule *module = remoteModule();
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    const quint64 before = module->messagesTaken(ToTutor::Frame);
    const auto sent = [this] {
        const QStringList counts = logged().filter(QRegularExpression("^sent "));
        return counts.isEmpty() ? 0 : counts.last().mid(5).toInt();
    };
    const auto taken = [&] { return int(module->messagesTaken(ToTutor::Frame) - before); };
    kvtest::go(tutor(), "http://127.0.0.1:9/frames.html");
    QTRY_VERIFY_WITH_TIMEOUT(taken() >= 5, kvtest::kPatienceMs);
    // Away until the helper has sent half as many again as the bound takes in a second.
    const int away = sent();
    QElapsedTimer guard;
    guard.start();
    while (sent() < away + 3 * kv::MessageDecoder::kMaxFramesPerSecond / 2 &&
           guard.elapsed() < kvtest::kPatienceMs)
        QThread::msleep(20);
    const int waited = sent() - away;
    QVERIFY2(waited >= 3 * kv::MessageDecoder::kMaxFramesPerSecond / 2, qPrintable(QString::number(waited)));
    // Back: what waited, and two seconds of the helper's own pace after it.
    const int upTo = sent() + 2 * kv::webproto::kTicksPerSecond;
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty() || taken() >= upTo, kvtest::kPatienceMs);
    QVERIFY2(ended.isEmpty(), qPrintable(ended.value(0).value(0).toString()));
    QVERIFY2(taken() >= upTo, qPrintable(QString("%1 of %2 frames taken").arg(taken()).arg(upTo)));
}

void TestWebClaims::onlyTheLearnersVeryFileIsServed_data()
{
    QTest::addColumn<QString>("change"); // what becomes of the learner's file after GO
    QTest::addColumn<bool>("again");     // the learner presses GO again after it
    QTest::addColumn<QByteArray>("got"); // what the helper gets: the bytes, or none
    const QByteArray refused;
    QTest::newRow("unchanged") << "" << false << QByteArray("<p>the learner's page</p>");
    QTest::newRow("edited in place") << "edit" << false << QByteArray("<p>edited</p>");
    QTest::newRow("edited in place, loaded again") << "edit" << true << QByteArray("<p>edited</p>");
    QTest::newRow("removed and written anew") << "remove" << false << refused;
    QTest::newRow("removed and written anew, loaded again")
        << "remove" << true << QByteArray("SECRET bank PIN");
    QTest::newRow("a link to another file in its place") << "link" << false << refused;
}

// The learner loads their page, and before the helper asks for it the file changes at
// that path. The file the learner loaded comes, as it is now; another put in its place
// since (removed and saved anew, which may get the removed file's number, or a link)
// does not: the load is refused, with the sign and one line. GO again loads what is
// there then.
void TestWebClaims::onlyTheLearnersVeryFileIsServed()
{
    QFETCH(QString, change);
    QFETCH(bool, again);
    QFETCH(QByteArray, got);
    const QString page = m_dir.filePath("mine.html"), other = m_dir.filePath("other.html");
    QVERIFY(kvtest::writeFile(page, "<p>the learner's page</p>"));
    QVERIFY(kvtest::writeFile(other, "<p>another page</p>"));
    const QString typed = QUrl::fromLocalFile(page).toString();
    startNextAs("asks", {{"ANSWER", QByteArray::number(int(LoadFailure::FileRefused))}});
    korvelin &w = tutor();
    QLineEdit *line = addressLine();
    said.clear();
    const auto loads = [&] { return logged().count("load 1 " + typed); };
    kvtest::go(w, typed);
    QTRY_COMPARE_WITH_TIMEOUT(loads(), 1, kvtest::kPatienceMs);
    if (change == "edit") {
        QVERIFY(kvtest::writeFile(page, "<p>edited</p>"));
    } else if (change == "remove") {
        QVERIFY(QFile::remove(page));
        QVERIFY(kvtest::writeFile(page, "SECRET bank PIN"));
    } else if (change == "link") {
        QVERIFY(QFile::remove(page));
        QVERIFY(QFile::link(other, page));
    }
    if (again) {
        kvtest::go(w, typed);
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 2, kvtest::kPatienceMs);
    }
    // The mouse comes onto the backdrop: the helper asks for the file only now.
    QTest::mouseMove(w.windowHandle(), QPoint(1, 1));
    QTest::mouseMove(w.windowHandle(), kvtest::kDropGap);
    const auto files = [&] { return logged().filter(QRegularExpression("^file ")); };
    QTRY_COMPARE_WITH_TIMEOUT(files().size(), 1, kvtest::kPatienceMs);
    QCOMPARE(files(), QStringList{got.isNull() ? "file 1 refused" : "file 1 ok " + got.toHex()});
    QVERIFY(kvtest::helperCaughtUp());
    if (got.isNull()) {
        const QString why = page + ": it could not be loaded";
        QCOMPARE(notShownLines(), QStringList{"korvelin: the backdrop did not show " + why});
        QCOMPARE(line->toolTip(), "not shown: " + why);
        QCOMPARE(line->styleSheet(), QString("QLineEdit { border: 2px solid red; }"));
    } else {
        QCOMPARE(notShownLines(), QStringList());
        QCOMPARE(line->styleSheet(), QString());
    }
}

KV_TEST_MAIN(TestWebClaims)
#include "test_webclaims.moc"
