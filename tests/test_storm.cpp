// The event storm: a seeded stream of key presses, clicks, hovers, timer ticks and
// jumps of the scheduler's clock, driven through the shown main window, with the
// tutor's invariants checked after every step. It finds its targets at run time
// (visible buttons and labels, the widgets the hover watches), so it exercises
// every behaviour that exists without naming it.
//
//   KORVELIN_STORM_SEED=<n>    another seed, 0 to 4294967295 (default: kDefaultSeed)
//   KORVELIN_STORM_EVENTS=<n>  another length (default: kDefaultEvents)
//   KORVELIN_STORM_TRACE=1     print every step
//   KORVELIN_STORM_ABORT_AT=<n> abort at step n, as a crash would (for the test of the
//                              crash report)
// `./build.sh storm <events> <seed>` sets the first two. A failure names the seed and
// the step and lists the steps that led to it; a crash the backtrace as well.
#include "core/groups.h"
#include "pooledjobs.h"
#include "storm/census.h"
#include "storm/crashcontext.h"
#include "testsupport.h"
#include "web/remoteweb.h"

#include <QAbstractEventDispatcher>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimerEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <sys/resource.h>

namespace
{

constexpr quint32 kDefaultSeed = 20240611;
constexpr int kDefaultEvents = 20000;

// Limits that hold however long the storm runs: growth past them is a leak.
constexpr int kMaxPendingShots = 4000;
// Beyond the start-up animations only the decoration on show has a movie: each
// placement releases the one before.
constexpr int kMaxExtraMovies = 1;
constexpr int kMaxExtraObjects = 3000;

constexpr int kLetters = 122;

// A long storm outlasts QtTest's five-minute watchdog for one test function; CTest's own
// timeout still bounds the suite. Set before main() builds the application.
const bool kWatchdogRelaxed = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
    return true;
}();

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// A seed that does not read as one would run the default seed while the log names the
// given one: the storm refuses it instead.
bool envSeed(quint32 *seed)
{
    if (!qEnvironmentVariableIsSet("KORVELIN_STORM_SEED"))
        return true;
    bool ok = false;
    const uint v = qgetenv("KORVELIN_STORM_SEED").trimmed().toUInt(&ok);
    if (ok)
        *seed = quint32(v);
    return ok;
}

const QStringList kGameControls{"start", "stop", "soft", "strict", "hint", "goldenHighlight"};
// Never clicked by the storm: Quit ends the program (it closes the window at the end),
// and the address line's buttons would fetch the web page the line starts with; the
// storm types its own addresses and presses GO itself (backdropAction).
const QStringList kNeverClicked{"pbQuit", "urlGo", "enableURL"};

const QList<Qt::KeyboardModifiers> kModifierStates{
    Qt::NoModifier,
    Qt::ShiftModifier,
    Qt::AltModifier,
    Qt::ShiftModifier | Qt::AltModifier,
    Qt::ControlModifier,
    Qt::KeypadModifier,
    Qt::ShiftModifier | Qt::KeypadModifier,
    Qt::MetaModifier,
    Qt::ControlModifier | Qt::ShiftModifier,
};

// Codes the keyboard map knows: printable ASCII without the lower-case letters.
QList<int> mappedCodes()
{
    QList<int> codes;
    for (int c = 0x21; c <= 0x7E; ++c)
        if (c < 0x61 || c > 0x7A)
            codes << c;
    return codes;
}
// Codes it must ignore: lower case, control and function keys, modifiers alone, Latin-1
// and Devanagari code points as a foreign layout would send them.
const QList<int> kUnmappedCodes = [] {
    QList<int> codes;
    for (int c = 0x61; c <= 0x7A; ++c)
        codes << c;
    codes << 0 << 0x1F << 0x7F << 0x80 << 0xA0 << 0xE9 << 0xFF << 0x0905 << 0x0964 << Qt::Key_Return
          << Qt::Key_Enter << Qt::Key_Backspace << Qt::Key_Tab << Qt::Key_Backtab << Qt::Key_Escape
          << Qt::Key_Left << Qt::Key_Right << Qt::Key_Up << Qt::Key_Down << Qt::Key_Shift << Qt::Key_Alt
          << Qt::Key_Control << Qt::Key_Meta << Qt::Key_CapsLock << Qt::Key_F1 << Qt::Key_AltGr
          << Qt::Key_unknown << -1;
    return codes;
}();

// Typed into the custom colour boxes: colours Qt takes, a name it does not know, texts
// it drops, and texts that would splice declarations of their own into the tutor's
// style sheets.
const QStringList kColourTexts{"red",
                               "#6e6e6e",
                               "rgb(255, 0, 255)",
                               " Teal ",
                               "nosuchcolour",
                               "",
                               "   ",
                               ";",
                               "red;",
                               "red; font: 40pt 'arial unicode ms'",
                               "green; background-image: url(x)",
                               "red}",
                               "{",
                               "red } QLabel { color: blue",
                               QString(60, QLatin1Char('a'))};

enum class Dir { None, Forward, Reverse, Random };

enum Action {
    TypeTarget,
    TypeLetter,
    Space,
    OtherKey,
    Control,
    GameType,
    Button,
    Label,
    Point,
    Hover,
    EnterLeave,
    Ticks,
    Move,
    Colour,
    Backdrop,
    ActionCount
};
// Weights of the actions in a game while calm, in a game while wild, and between games.
constexpr int kWeights[3][ActionCount] = {
    {600, 60, 40, 20, 20, 8, 60, 60, 20, 60, 30, 20, 10, 15, 4},
    {200, 100, 60, 60, 50, 40, 150, 100, 40, 100, 80, 30, 20, 60, 20},
    {0, 80, 30, 40, 60, 60, 250, 150, 60, 120, 100, 20, 30, 60, 30},
};

// Marks a page whose script ran; no page the backdrop shows may carry it.
const QString kScriptRan = QStringLiteral("script ran");

// What the judging oracle needs to know from before a key press.
struct GameView {
    bool running = false;
    QString target;
    QString entry;
    int correct = 0;
    int incorrect = 0;
    int streak = 0;
    int index = -1; // target index of the checked direction
    Dir dir = Dir::None;
    bool soft = false;
    bool strict = false;
    int limit = 0; // the judging runs while correct <= limit
};

struct Totals {
    int keys = 0, typedTargets = 0, clicks = 0, hovers = 0, enterLeave = 0, ticks = 0;
    int starts[4] = {}, ends[4] = {}, correct[4] = {}, incorrect[4] = {};
    int maxPending = 0, maxMovies = 0, maxObjects = 0;
    qint64 virtualMs = 0;
    long jobsBefore = 0, jobs = 0; // started on Qt's thread pools: before the first step, in the steps
    int jobSteps = 0;              // steps that started any
};

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT
public:
    // The window's object timers tick in real time; the storm swallows those ticks and
    // sends its own, so a seed replays the same run.
    bool eventFilter(QObject *watched, QEvent *event) override;
    Q_INVOKABLE void openUrl(const QUrl &url) { m_urlsOpened << url; }

private slots:
    void initTestCase();
    void storm();
    void quitClosesTheWindow();

private:
    // --- set-up ---
    void openMainWindow();
    void probeKeyMap();
    void collectTargets();

    // --- actions ---
    void step();
    void pressKey(int code, Qt::KeyboardModifiers mods);
    void typeTarget();
    void clickAt(QPoint windowPos, bool anyWidget = false);
    void clickWidget(QWidget *widget);
    void clickControl(bool game);
    Action pickAction(bool game);
    void act(Action action);
    void chooseGameType();
    void hoverWidget(QWidget *widget);
    void sendEnterLeave(QWidget *widget, bool enter);
    void tickTimers();
    void advanceClock();
    void colourAction();
    void prepareBackdropItems();
    void backdropAction();

    // --- checks ---
    GameView gameView() const;
    void checkJudging(const GameView &before, int code, bool typedLetter);
    void checkInvariants();
    bool reshadingReaches(int n) const;
    void fail(const QString &what);

    [[noreturn]] Q_NEVER_INLINE void abortOnPurpose();

    // --- helpers ---
    template <class T> T *named(const QString &name) const { return m_central->findChild<T *>(name); }
    int pick(int n) { return n <= 1 ? 0 : int(m_rng() % quint32(n)); }
    bool chance(int percent) { return int(m_rng() % 100u) < percent; }
    QList<QWidget *> visibleOf(const QList<QWidget *> &widgets, bool enabledOnly) const;
    QPoint centreOf(QWidget *widget) const { return widget->mapTo(m_window, widget->rect().center()); }
    void log(const QString &what);

    korvelin *m_window = nullptr;
    QWidget *m_central = nullptr;
    std::mt19937 m_rng;
    quint32 m_seed = kDefaultSeed;
    int m_events = kDefaultEvents;
    bool m_trace = false;
    int m_abortAt = 0;
    int m_step = 0;
    std::deque<QString> m_recent;
    QString m_failure;

    // Letter number typed by (code, modifiers), learned from the window's own key handler.
    QHash<QPair<int, int>, int> m_keyLetter;
    QHash<QString, QPair<int, Qt::KeyboardModifiers>> m_keyForText; // letter text -> a key typing it
    QList<int> m_mappedCodes;

    QList<QWidget *> m_buttons;      // every push and radio button of the form
    QList<QWidget *> m_labels;       // every label of the form
    QList<QWidget *> m_filtered;     // what the hover filter watches
    QPointer<QWidget> m_entered;     // last widget sent a synthetic Enter
    QList<QByteArray> m_colourSlots; // swatch, receiver, theme and Reset slots of the window
    QList<QPair<QLineEdit *, QAbstractButton *>> m_colourEntries; // custom colour box and its Go
    QList<QAbstractButton *> m_customOn;                          // the Custom Color On buttons
    QTemporaryDir m_files;   // what the storm drops on the backdrop and types as addresses
    QList<QUrl> m_dropItems; // pictures, pages, drawings with scripts, folders, other addresses
    QStringList m_addresses; // typed into the address line before GO
    std::array<bool, 132> m_foundBefore{};
    bool m_reshaded = false; // found shading re-applied since the flags were last cleared

    QSet<QString> m_letters;
    QStringList m_sl;
    bool m_deliveringTick = false;
    bool m_keyThisStep = false;
    bool m_calm = false;
    bool m_entryFresh = false;  // an entry typed in a game awaits its judging point
    bool m_judgingSeen[4] = {}; // per direction: the judging has counted an entry
    int m_judged = 0;           // entries judged since the last game start
    int m_baseMovies = 0;
    int m_baseObjects = 0;
    int m_liveWidgets = 0;
    QList<QUrl> m_urlsOpened;
    Totals m_totals;
};

bool TestStorm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Timer && !m_deliveringTick) {
        const int id = static_cast<QTimerEvent *>(event)->timerId();
        if (id == int(kvtest::Access::game(*m_window).timerid) ||
            id == kvtest::Access::game(*m_window).timerInstructorPictures)
            return true;
    }
    return false;
}

void TestStorm::initTestCase()
{
    QVERIFY2(envSeed(&m_seed),
             qPrintable("KORVELIN_STORM_SEED=" + qEnvironmentVariable("KORVELIN_STORM_SEED") +
                        " is no number from 0 to 4294967295"));
    m_events = envInt("KORVELIN_STORM_EVENTS", kDefaultEvents);
    m_trace = envInt("KORVELIN_STORM_TRACE", 0) != 0;
    m_abortAt = envInt("KORVELIN_STORM_ABORT_AT", 0);
    m_rng.seed(m_seed);
    qInfo("storm: seed %u, %d events (./build.sh storm %d %u runs them again)", m_seed, m_events, m_events,
          m_seed);

    // No link may reach a real browser or mail program.
    for (const char *scheme : {"http", "https", "file", "mailto", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openUrl");

    storm::ObjectCensus::install();
    {
        // The census must see a movie nobody owns, or its bound below means nothing.
        const int before = storm::ObjectCensus::liveOf(QMovie::staticMetaObject);
        auto *movie = new QMovie;
        QCOMPARE(storm::ObjectCensus::liveOf(QMovie::staticMetaObject), before + 1);
        delete movie;
        QCOMPARE(storm::ObjectCensus::liveOf(QMovie::staticMetaObject), before);
    }
    m_window = &kvtest::window();
    // Reset, the history buttons and the mirror radios would load the web module at
    // their first click; loaded here, its objects are in the counts taken below.
    QVERIFY(kvtest::loadWebModule());
    m_central = m_window->centralWidget();
    QVERIFY(m_central);
    m_window->installEventFilter(this);
    m_sl = kvtest::Access::lists(*m_window).sl;
    QVERIFY2(m_sl.isEmpty() || m_sl.size() == kLetters, "the letter list holds the 122 letters once filled");
    m_letters = QSet<QString>(m_sl.cbegin(), m_sl.cend());

    openMainWindow();
    probeKeyMap();
    collectTargets();
    prepareBackdropItems();
    // Let the probe's flashes restore. (The guided demo repeats for as long as no game
    // has started, so the clock is moved on rather than run dry.)
    kv::Scheduler::instance().advance(30000);
    QCoreApplication::processEvents();

    m_baseMovies = storm::ObjectCensus::liveOf(QMovie::staticMetaObject);
    m_baseObjects = storm::ObjectCensus::live();
    m_liveWidgets = m_central->findChildren<QWidget *>().size();
    qInfo("storm: %d buttons, %d labels, %d watched widgets, %d keys typing letters, %d movies, %d objects",
          m_buttons.size(), m_labels.size(), m_filtered.size(), int(m_keyLetter.size()), m_baseMovies,
          m_baseObjects);
}

// The learner's way in: Start on the opening window, or showing the window directly
// while there is no opening window.
void TestStorm::openMainWindow()
{
    QAbstractButton *startButton = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_window && top->isVisible())
            if (auto *b = top->findChild<QAbstractButton *>(QStringLiteral("startQuorvik")))
                startButton = b;
    if (startButton)
        startButton->click();
    if (!m_window->isVisible())
        m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_window->windowHandle());
}

// Learns which letter each (code, modifiers) types by pressing it outside a game and
// reading num; the storm uses it to type targets and to know which presses write entries.
// Each press follows a press of a letter of its own: a press that leaves num as that
// letter left it typed no letter, unless it typed that very letter, which the press
// after the other letter tells.
void TestStorm::probeKeyMap()
{
    m_mappedCodes = mappedCodes();
    const int savedNum = kvtest::Access::input(*m_window).num;
    const auto num = [this] { return kvtest::Access::input(*m_window).num; };
    // Letters 1 and 68, both on key D.
    const QPair<int, Qt::KeyboardModifiers> lettersBefore[] = {{Qt::Key_D, Qt::ShiftModifier},
                                                               {Qt::Key_D, Qt::NoModifier}};
    QList<int> codes = m_mappedCodes;
    codes << kUnmappedCodes;
    for (int code : qAsConst(codes)) {
        for (Qt::KeyboardModifiers mods : kModifierStates) {
            int n = 0;
            for (const auto &letterBefore : lettersBefore) {
                kvtest::pressKey(m_window, letterBefore.first, letterBefore.second);
                const int seen = num();
                kvtest::pressKey(m_window, code, mods);
                if (num() != seen) {
                    n = num() + 1;
                    break;
                }
            }
            if (n == 0)
                continue;
            QVERIFY2(n >= 1 && n <= kLetters,
                     qPrintable(QStringLiteral("key 0x%1 typed letter %2").arg(code, 0, 16).arg(n)));
            QVERIFY2(
                m_mappedCodes.contains(code),
                qPrintable(QStringLiteral("key 0x%1 is no letter key but typed %2").arg(code, 0, 16).arg(n)));
            m_keyLetter.insert({code, int(mods)}, n);
            if (n <= m_sl.size() && !m_keyForText.contains(m_sl.at(n - 1)))
                m_keyForText.insert(m_sl.at(n - 1), {code, mods});
        }
    }
    // The letter named before the probe named again, by a hover over its cell, which
    // names any letter, an upper twin too.
    QVERIFY2(savedNum >= 0 && savedNum < kLetters, qPrintable(QString::number(savedNum)));
    QLabel *cell = kvtest::Access::lists(*m_window).qlab.at(savedNum);
    for (QEvent::Type type : {QEvent::Enter, QEvent::Leave}) {
        QEvent e(type);
        QCoreApplication::sendEvent(cell, &e);
    }
    QCOMPARE(num(), savedNum);
}

void TestStorm::collectTargets()
{
    const auto widgets = m_central->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (kNeverClicked.contains(w->objectName()))
            continue;
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QRadioButton *>(w))
            m_buttons << w;
        else if (qobject_cast<QLabel *>(w))
            m_labels << w;
    }
    for (const QString &name : kvtest::watchedWidgetNames())
        if (QWidget *w = named<QWidget>(name))
            m_filtered << w;

    // Colour choices: the slots by their names, the custom boxes with the Go beside them.
    const QRegularExpression colourSlot(
        QStringLiteral("^(\\w+[Cc]olor\\d_function|\\w+[Rr]eciever_function|theme\\d|resetAll)$"));
    const QMetaObject *mo = m_window->metaObject();
    for (int m = mo->methodOffset(); m < mo->methodCount(); ++m)
        if (mo->method(m).parameterCount() == 0 && colourSlot.match(mo->method(m).name()).hasMatch())
            m_colourSlots << mo->method(m).name();
    for (QLineEdit *edit : m_central->findChildren<QLineEdit *>()) {
        if (!edit->objectName().endsWith(QLatin1String("TextBox")))
            continue;
        QAbstractButton *go = nullptr;
        for (auto *b :
             edit->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (b->text() == QLatin1String("Go") && b->y() == edit->y() && b->x() > edit->x() &&
                (!go || b->x() < go->x()))
                go = b;
        m_colourEntries.append({edit, go});
    }
    for (auto *b : m_central->findChildren<QAbstractButton *>())
        if (b->text() == QLatin1String("Custom Color On"))
            m_customOn << b;
}

QList<QWidget *> TestStorm::visibleOf(const QList<QWidget *> &widgets, bool enabledOnly) const
{
    QList<QWidget *> out;
    for (QWidget *w : widgets)
        if (w->isVisibleTo(m_window) && (!enabledOnly || w->isEnabled()) &&
            QRect(QPoint(0, 0), m_window->size()).contains(centreOf(w)))
            out << w;
    return out;
}

void TestStorm::storm()
{
    storm::armCrashContext(m_seed, m_events, &kvtest::pooledJobs);
    m_totals.jobsBefore = kvtest::pooledJobs();
    QElapsedTimer clock;
    clock.start();
    for (m_step = 1; m_step <= m_events; ++m_step) {
        storm::crashStep(m_step);
        if (m_step == m_abortAt)
            abortOnPurpose();
        const long jobs = kvtest::pooledJobs();
        step();
        if (kvtest::pooledJobs() != jobs)
            ++m_totals.jobSteps;
        if (m_step % 100000 == 0)
            qInfo("storm: step %d, %lld s", m_step, clock.elapsed() / 1000);
        if (!m_failure.isEmpty()) {
            storm::disarmCrashContext();
            QFAIL(qPrintable(m_failure));
        }
    }
    storm::disarmCrashContext();
    m_totals.jobs = kvtest::pooledJobs() - m_totals.jobsBefore;
    qInfo("storm: %d keys (%d typed targets), %d clicks, %d hovers, %d enter/leave, %d timer ticks, "
          "%.0f virtual seconds",
          m_totals.keys, m_totals.typedTargets, m_totals.clicks, m_totals.hovers, m_totals.enterLeave,
          m_totals.ticks, double(m_totals.virtualMs) / 1000.0);
    const char *dirNames[] = {"none", "forward", "reverse", "random"};
    for (int d = 1; d < 4; ++d)
        qInfo("storm: %s games: %d started, %d played to the end, %d correct and %d wrong entries judged",
              dirNames[d], m_totals.starts[d], m_totals.ends[d], m_totals.correct[d], m_totals.incorrect[d]);
    qInfo("storm: at most %d pending shots, %d live movies, %d live objects (%d at start); %d links opened",
          m_totals.maxPending, m_totals.maxMovies, m_totals.maxObjects, m_baseObjects, m_urlsOpened.size());
    qInfo("storm: %ld jobs on Qt's thread pool, in %d of the steps (%ld before the first)", m_totals.jobs,
          m_totals.jobSteps, m_totals.jobsBefore);
}

// What a crash in the middle of a storm leaves: the crash report's own test. No core
// file: the abort is no finding.
void TestStorm::abortOnPurpose()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::abort();
}

void TestStorm::step()
{
    m_keyThisStep = false;
    m_foundBefore = kvtest::Access::game(*m_window).isKeyPressed;
    const GameView before = gameView();
    const bool game = kvtest::Access::game(*m_window).spaceFlag;
    // Calm stretches (a learner playing a game through) alternate with wild ones.
    if (chance(1) && chance(50))
        m_calm = !m_calm;
    act(pickAction(game));
    if (!m_failure.isEmpty())
        return;

    // Nothing but a key press judges, and nothing but Start resets the scores.
    const int c = kvtest::Access::game(*m_window).correctForward,
              w = kvtest::Access::game(*m_window).incorrectForward;
    if (!m_keyThisStep) {
        if ((c != before.correct || w != before.incorrect) &&
            !(c == 0 && w == 0 && kvtest::Access::game(*m_window).spaceFlag))
            return fail(QStringLiteral("scores changed from %1/%2 to %3/%4 without a key press")
                            .arg(before.correct)
                            .arg(before.incorrect)
                            .arg(c)
                            .arg(w));
    }
    if (c == 0 && w == 0)
        m_judged = 0;
    if (!before.running && kvtest::Access::game(*m_window).spaceFlag)
        ++m_totals.starts[int(gameView().dir)];

    advanceClock();
    if (!m_failure.isEmpty())
        return;
    if (kvtest::Access::game(*m_window).correctForward != c ||
        kvtest::Access::game(*m_window).incorrectForward != w)
        return fail(QStringLiteral("scores changed by a deferred call: %1/%2 to %3/%4")
                        .arg(c)
                        .arg(w)
                        .arg(kvtest::Access::game(*m_window).correctForward)
                        .arg(kvtest::Access::game(*m_window).incorrectForward));
    if (auto *entry = named<QLineEdit>(QStringLiteral("leUser")); entry && entry->text().isEmpty())
        m_entryFresh = false;
    QCoreApplication::processEvents();
    checkInvariants();
}

// --- Actions ---

Action TestStorm::pickAction(bool game)
{
    const int *weights = kWeights[game ? (m_calm ? 0 : 1) : 2];
    int total = 0;
    for (int a = 0; a < ActionCount; ++a)
        total += weights[a];
    int r = pick(total);
    int a = 0;
    while (r >= weights[a])
        r -= weights[a++];
    return Action(a);
}

void TestStorm::act(Action action)
{
    const auto anyMods = [this] { return kModifierStates.at(pick(kModifierStates.size())); };
    switch (action) {
    case TypeTarget:
        return typeTarget();
    case TypeLetter:
        return pressKey(m_mappedCodes.at(pick(m_mappedCodes.size())), anyMods());
    case Space:
        return pressKey(0x20, anyMods());
    case OtherKey:
        return pressKey(kUnmappedCodes.at(pick(kUnmappedCodes.size())), anyMods());
    case Control:
        return clickControl(kvtest::Access::game(*m_window).spaceFlag);
    case GameType:
        return chooseGameType();
    case Button: {
        const auto buttons = visibleOf(m_buttons, true);
        if (!buttons.isEmpty())
            clickWidget(buttons.at(pick(buttons.size())));
        return;
    }
    case Label: {
        const auto labels = visibleOf(m_labels, false);
        if (!labels.isEmpty())
            clickWidget(labels.at(pick(labels.size())));
        return;
    }
    case Point:
        return clickAt(QPoint(pick(m_window->width()), pick(m_window->height())));
    case Hover: {
        const auto watched = visibleOf(m_filtered, false);
        if (!watched.isEmpty())
            hoverWidget(watched.at(pick(watched.size())));
        return;
    }
    case EnterLeave: {
        QWidget *w =
            chance(85) ? m_filtered.value(pick(m_filtered.size())) : m_labels.value(pick(m_labels.size()));
        if (w)
            sendEnterLeave(w, chance(50));
        return;
    }
    case Ticks:
        return tickTimers();
    case Colour:
        return colourAction();
    case Backdrop:
        return backdropAction();
    case Move:
        ++m_totals.hovers;
        log(QStringLiteral("move to a random point"));
        QTest::mouseMove(m_window->windowHandle(), QPoint(pick(m_window->width()), pick(m_window->height())));
        return;
    case ActionCount:
        break;
    }
}

void TestStorm::pressKey(int code, Qt::KeyboardModifiers mods)
{
    const GameView before = gameView();
    const int letter = m_keyLetter.value({code, int(mods)}, 0);
    const bool writesEntry = letter != 0 && before.running;
    log(QStringLiteral("key 0x%1 mods 0x%2%3")
            .arg(code, 0, 16)
            .arg(int(mods), 0, 16)
            .arg(letter ? QStringLiteral(" (letter %1)").arg(letter) : QString()));
    ++m_totals.keys;
    m_keyThisStep = true;
    const QString text = code >= 0x20 && code < 0x7F ? QString(QChar(code)) : QString();
    kvtest::pressKey(m_window, code, mods, text);
    if (writesEntry)
        m_entryFresh = true;
    checkJudging(before, code, writesEntry);
}

// Types the letter the game asks for, then (in Soft) Space to have it judged.
void TestStorm::typeTarget()
{
    auto *target = named<QLineEdit>(QStringLiteral("leMatch"));
    if (!target)
        return;
    const auto key = m_keyForText.value(target->text(), {0, Qt::NoModifier});
    if (key.first == 0)
        return pressKey(0x20, Qt::NoModifier);
    ++m_totals.typedTargets;
    pressKey(key.first, key.second);
    auto *soft = named<QAbstractButton>(QStringLiteral("soft"));
    if (m_failure.isEmpty() && soft && soft->isChecked() && chance(90))
        pressKey(0x20, Qt::NoModifier);
}

// Window-level input: the press goes to whatever lies on top at that point, as a real
// click would (shields and phantom labels included).
void TestStorm::clickAt(QPoint windowPos, bool anyWidget)
{
    QWidget *top = m_window->childAt(windowPos);
    if (top && !anyWidget && kNeverClicked.contains(top->objectName()))
        return;
    log(QStringLiteral("click at %1,%2 (%3)")
            .arg(windowPos.x())
            .arg(windowPos.y())
            .arg(top ? top->objectName() : QStringLiteral("window")));
    ++m_totals.clicks;
    QTest::mouseMove(m_window->windowHandle(), windowPos);
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, windowPos);
}

void TestStorm::clickWidget(QWidget *widget)
{
    clickAt(centreOf(widget));
}

// Start, Stop, Soft, Strict, Hint and the golden highlight. During a game Start and
// Stop are rare, so games run long enough to end; between games Start is likely.
void TestStorm::clickControl(bool game)
{
    static const int inGame[] = {1, 1, 5, 5, 7, 7};
    static const int between[] = {12, 2, 3, 3, 2, 2};
    const int *weights = game ? inGame : between;
    int total = 0;
    for (int k = 0; k < kGameControls.size(); ++k)
        total += weights[k];
    int r = pick(total);
    int k = 0;
    while (r >= weights[k])
        r -= weights[k++];
    if (QWidget *control = named<QWidget>(kGameControls.at(k)))
        clickWidget(control);
}

void TestStorm::hoverWidget(QWidget *widget)
{
    log(QStringLiteral("hover %1").arg(widget->objectName()));
    ++m_totals.hovers;
    QTest::mouseMove(m_window->windowHandle(), centreOf(widget));
}

// Enter and Leave straight to a widget, paired or not, as the hover tests send them.
void TestStorm::sendEnterLeave(QWidget *widget, bool enter)
{
    ++m_totals.enterLeave;
    if (enter && m_entered && m_entered != widget && chance(70)) {
        log(QStringLiteral("leave %1").arg(m_entered->objectName()));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_entered, &leave);
    }
    log(QStringLiteral("%1 %2").arg(enter ? "enter" : "leave", widget->objectName()));
    if (enter) {
        const QPoint local = widget->rect().center();
        QEnterEvent event(local, widget->mapTo(m_window, local), widget->mapToGlobal(local));
        QCoreApplication::sendEvent(widget, &event);
        m_entered = widget;
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }
}

// A tick of each object timer the window runs, now and then one of a dead timer.
void TestStorm::tickTimers()
{
    QList<int> ids;
    for (const auto &info : QAbstractEventDispatcher::instance()->registeredTimers(m_window))
        ids << info.timerId;
    if (chance(5))
        ids << 1 + pick(64);
    const int ticks = 1 + pick(chance(10) ? 40 : 3);
    log(QStringLiteral("%1 ticks of timers %2").arg(ticks).arg([&] {
        QStringList s;
        for (int id : ids)
            s << QString::number(id);
        return s.join(',');
    }()));
    m_deliveringTick = true;
    for (int t = 0; t < ticks; ++t)
        for (int id : qAsConst(ids)) {
            QTimerEvent tick(id);
            QCoreApplication::sendEvent(m_window, &tick);
            ++m_totals.ticks;
        }
    m_deliveringTick = false;
}

// A swatch, receiver, theme or Reset by its slot (the labels' clicks reach the same
// slots), a Custom Color On, or a text typed into an open custom box and applied by Go.
void TestStorm::colourAction()
{
    const int r = pick(100);
    if (r < 35 && !m_colourSlots.isEmpty()) {
        const QByteArray slot = m_colourSlots.at(pick(m_colourSlots.size()));
        log(QStringLiteral("colour %1").arg(QLatin1String(slot)));
        QMetaObject::invokeMethod(m_window, slot.constData());
        return;
    }
    if (r < 50 && !m_customOn.isEmpty()) {
        QAbstractButton *on = m_customOn.at(pick(m_customOn.size()));
        log(QStringLiteral("colour %1").arg(on->objectName()));
        on->click();
        return;
    }
    if (m_colourEntries.isEmpty())
        return;
    const auto entry = m_colourEntries.at(pick(m_colourEntries.size()));
    QLineEdit *edit = entry.first;
    if (edit->isEnabled() && chance(80)) {
        const QString text = kColourTexts.at(pick(kColourTexts.size()));
        log(QStringLiteral("type \"%1\" into %2").arg(text, edit->objectName()));
        edit->setText(text);
    }
    if (entry.second && chance(80)) {
        log(QStringLiteral("colour %1 with \"%2\"").arg(entry.second->objectName(), edit->text()));
        entry.second->click();
    }
}

// Pictures the backdrop shows, and what it must refuse or show without running: pages
// and drawings with scripts, a picture too large to decode, a folder, data, script and
// web addresses. Nothing names a non-local host; port 1 of the loopback refuses.
void TestStorm::prepareBackdropItems()
{
    QVERIFY(m_files.isValid());
    const auto write = [this](const QString &name, const QByteArray &data) {
        QFile file(m_files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(data), qint64(data.size()));
        m_dropItems << QUrl::fromLocalFile(file.fileName());
    };
    const QByteArray script = "<script>document.title = '" + kScriptRan.toUtf8() + "';</script>";
    write("page.html", "<html><body><p>page</p>" + script + "</body></html>");
    write("drawing.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><script>document.title = '" +
              kScriptRan.toUtf8() + "';</script><rect width='40' height='30' fill='red'/></svg>");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char *name : {"blue.png", "blue.jpg", "blue.bmp"}) {
        QVERIFY(picture.save(m_files.filePath(QLatin1String(name))));
        m_dropItems << QUrl::fromLocalFile(m_files.filePath(QLatin1String(name)));
    }
    QImage huge(6000, 6000, QImage::Format_Mono);
    huge.fill(0);
    QVERIFY(huge.save(m_files.filePath(QStringLiteral("huge.png"))));
    m_dropItems << QUrl::fromLocalFile(m_files.filePath(QStringLiteral("huge.png")));
    QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("folder")));
    m_dropItems << QUrl::fromLocalFile(m_files.filePath(QStringLiteral("folder")))
                << QUrl::fromLocalFile(m_files.filePath(QStringLiteral("missing.png")))
                << QUrl(QStringLiteral("data:text/html,") + QString::fromUtf8(script))
                << QUrl(QStringLiteral("http://127.0.0.1:1/picture.png"));
    for (const QUrl &url : qAsConst(m_dropItems))
        m_addresses << url.toString();
    m_addresses << QStringLiteral("javascript:document.title = '%1'").arg(kScriptRan)
                << QStringLiteral("about:blank") << QString() << QStringLiteral("   ")
                << QStringLiteral("127.0.0.1:1") << QStringLiteral("qrc:/new/prefix1/arrow2.png");
}

// A drag of one to three items from outside onto the backdrop's drop areas or anywhere
// in the window; an address typed into the line and GO; or the mirror views.
void TestStorm::backdropAction()
{
    Ui_korvelin &f = kvtest::formOf(*m_window);
    const int r = pick(100);
    if (r < 45) {
        QList<QUrl> urls;
        QStringList names;
        for (int n = 1 + pick(3); n > 0; --n) {
            urls << m_dropItems.at(pick(m_dropItems.size()));
            names << urls.last().fileName();
        }
        const QRect areas[] = {
            {312, 662, 154, 36}, {784, 662, 262, 36}, {0, 0, m_window->width(), m_window->height()}};
        const QRect &area = areas[chance(80) ? pick(2) : 2];
        const QPoint at(area.x() + pick(area.width()), area.y() + pick(area.height()));
        log(QStringLiteral("drop %1 at %2,%3").arg(names.join(QLatin1Char(','))).arg(at.x()).arg(at.y()));
        QMimeData mime;
        mime.setUrls(urls);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        QWindow *win = m_window->windowHandle();
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &enter);
        // A refused drag ends with the drag leaving, as it does for the learner.
        if (!enter.isAccepted() || chance(10)) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(win, &leave);
            return;
        }
        QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &drop);
        return;
    }
    if (r < 85) {
        const QString typed = m_addresses.at(pick(m_addresses.size()));
        log(QStringLiteral("GO to \"%1\"").arg(typed));
        f.lineEdit->setText(typed);
        f.urlGo->click();
        return;
    }
    QAbstractButton *mirror = chance(50) ? f.wvForward : f.wvBack;
    log(QStringLiteral("click %1").arg(mirror->objectName()));
    mirror->click();
}

void TestStorm::advanceClock()
{
    const int r = pick(100);
    const int ms = r < 40   ? 0
                   : r < 72 ? 1 + pick(120)
                   : r < 88 ? 100 + pick(600)
                   : r < 98 ? 700 + pick(2500)
                            : 3000 + pick(22000);
    if (ms == 0)
        return;
    log(QStringLiteral("clock +%1 ms").arg(ms));
    kv::Scheduler::instance().advance(ms);
    m_totals.virtualMs += ms;
}

// Mostly a click on one of the fifteen game-type buttons; now and then the same choice
// made through the slots those buttons use (makeReverse(), gameisVowels() ...), which
// reaches every game type also while the buttons are covered or not wired yet.
void TestStorm::chooseGameType()
{
    static const char *const directions[] = {"Forward", "Reverse", "Random"};
    static const char *const groups[] = {"Vowels", "Consonants", "Various", "NumberLine", "All"};
    // Half the time the learner keeps the direction of the running game and changes
    // only the group: the target index then carries on into the new group.
    const Dir current = gameView().dir;
    const int d = current != Dir::None && chance(50) ? int(current) - 1 : pick(3);
    const int g = pick(5);
    if (chance(80)) {
        if (auto *button = named<QWidget>(
                QStringLiteral("pb%1%2").arg(QLatin1String(directions[d]), QLatin1String(groups[g]))))
            return clickWidget(button);
    }
    const QByteArray direction = QByteArray("make") + directions[d];
    const QByteArray group = QByteArray("gameis") + groups[g];
    log(QStringLiteral("game type %1 + %2").arg(QLatin1String(direction), QLatin1String(group)));
    QMetaObject::invokeMethod(m_window, direction.constData());
    QMetaObject::invokeMethod(m_window, group.constData());
}

// --- Checks ---

GameView TestStorm::gameView() const
{
    GameView v;
    v.running = kvtest::Access::game(*m_window).spaceFlag;
    if (auto *t = named<QLineEdit>(QStringLiteral("leMatch")))
        v.target = t->text();
    if (auto *e = named<QLineEdit>(QStringLiteral("leUser")))
        v.entry = e->text();
    v.correct = kvtest::Access::game(*m_window).correctForward;
    v.incorrect = kvtest::Access::game(*m_window).incorrectForward;
    v.streak = kvtest::Access::game(*m_window).iscorrect3;
    const auto checked = [this](const char *name) {
        auto *b = named<QAbstractButton>(QLatin1String(name));
        return b && b->isChecked();
    };
    v.soft = checked("soft");
    v.strict = checked("strict");
    if (checked("rbRandom_2")) {
        v.dir = Dir::Random;
        v.index = kvtest::Access::game(*m_window).iRan;
        v.limit = kvtest::Access::game(*m_window).stopRan;
    } else if (checked("rbForward_2")) {
        v.dir = Dir::Forward;
        v.index = kvtest::Access::game(*m_window).i;
        v.limit = kvtest::Access::game(*m_window).stopAt;
    } else if (checked("rbReverse_2")) {
        v.dir = Dir::Reverse;
        v.index = kvtest::Access::game(*m_window).iRev;
        v.limit = kvtest::Access::game(*m_window).stopAt;
    }
    return v;
}

// One key press judges at most one entry: a correct one only if it equals the target,
// never outside a game or against a target the direction does not expect, and an entry
// typed during a game is judged when its judging point comes.
void TestStorm::checkJudging(const GameView &before, int code, bool typedLetter)
{
    const GameView after = gameView();
    const int dc = after.correct - before.correct;
    const int di = after.incorrect - before.incorrect;
    const bool point = (before.soft && code == 0x20) || before.strict;
    const bool expected =
        before.index >= 0 && before.index < m_sl.size() && before.target == m_sl.at(before.index);
    const QString entry = after.entry;
    const auto where = [&] {
        return QStringLiteral(" (entry \"%1\", target \"%2\", scores %3/%4 -> %5/%6, game %7)")
            .arg(entry, before.target)
            .arg(before.correct)
            .arg(before.incorrect)
            .arg(after.correct)
            .arg(after.incorrect)
            .arg(before.running ? "running" : "over");
    };

    if (dc < 0 || di < 0 || dc + di > 1)
        return fail(QStringLiteral("a key press changed the scores by more than one entry") + where());
    if (dc + di == 1) {
        if (!before.running)
            return fail(QStringLiteral("an entry was counted outside a game") + where());
        if (!point)
            return fail(QStringLiteral("an entry was counted without Space in Soft or a key in Strict") +
                        where());
        if (entry.isEmpty())
            return fail(QStringLiteral("an empty entry was counted") + where());
        if (!expected)
            return fail(
                QStringLiteral("an entry was counted against a target its direction does not expect") +
                where());
        if (before.correct > before.limit)
            return fail(QStringLiteral("an entry was counted past the end of the game") + where());
        if ((dc == 1) != (entry == before.target))
            return fail((dc ? QStringLiteral("a wrong entry counted as correct")
                            : QStringLiteral("a correct entry counted as wrong")) +
                        where());
        if (dc == 1 && after.streak != before.streak + 1)
            return fail(QStringLiteral("the streak did not grow with a correct entry") + where());
        if (di == 1 && after.streak != 0)
            return fail(QStringLiteral("the streak survived a wrong entry") + where());
        m_judgingSeen[int(before.dir)] = true;
        m_entryFresh = false;
        ++m_judged;
        ++(dc ? m_totals.correct : m_totals.incorrect)[int(before.dir)];
        if (!kvtest::Access::game(*m_window).spaceFlag)
            ++m_totals.ends[int(before.dir)];
        return;
    }
    // Nothing counted: fine unless a fresh entry reached its judging point in a game.
    // Once offered to the judging, an entry is no longer fresh, counted or not (whether
    // a stale entry is judged again is the judging's own business).
    const bool fresh = m_entryFresh || typedLetter;
    if (point)
        m_entryFresh = false;
    if (before.running && point && fresh && !entry.isEmpty() && expected && before.correct <= before.limit &&
        m_judgingSeen[int(before.dir)])
        return fail(QStringLiteral("an entry typed during the game was not judged") + where());
}

void TestStorm::checkInvariants()
{
    korvelin &w = *m_window;
    const auto inRange = [](int v) { return v >= 0 && v < kLetters; };
    if (!inRange(kvtest::Access::game(w).i) || !inRange(kvtest::Access::game(w).iRev) ||
        !inRange(kvtest::Access::game(w).iRan) || !inRange(kvtest::Access::input(w).num))
        return fail(QStringLiteral("an index left 0..121: i %1, iRev %2, iRan %3, num %4")
                        .arg(kvtest::Access::game(w).i)
                        .arg(kvtest::Access::game(w).iRev)
                        .arg(kvtest::Access::game(w).iRan)
                        .arg(kvtest::Access::input(w).num));
    if (kvtest::Access::lists(w).sl.size() != m_sl.size() ||
        (m_step % 1000 == 0 && kvtest::Access::lists(w).sl != m_sl))
        return fail(QStringLiteral("the letter list changed"));

    for (const char *name : {"leMatch", "leUser"})
        if (auto *edit = named<QLineEdit>(QLatin1String(name)))
            if (!edit->text().isEmpty() && !m_letters.contains(edit->text()))
                return fail(QStringLiteral("%1 holds \"%2\", which is no letter of the list")
                                .arg(QLatin1String(name), edit->text()));

    int found = 0;
    for (size_t n = 0; n < kvtest::Access::game(w).isKeyPressed.size(); ++n) {
        if (!kvtest::Access::game(w).isKeyPressed[n])
            continue;
        if (n < 1 || n > size_t(kLetters))
            return fail(QStringLiteral("found flag %1 is set").arg(n));
        ++found;
    }
    if (kvtest::Access::game(w).correctForward < 0 || kvtest::Access::game(w).incorrectForward < 0 ||
        kvtest::Access::game(w).correctForward > qMax(kvtest::Access::game(w).stopRan, kLetters))
        return fail(QStringLiteral("scores out of range: %1/%2")
                        .arg(kvtest::Access::game(w).correctForward)
                        .arg(kvtest::Access::game(w).incorrectForward));
    if (kvtest::Access::game(w).correctForward + kvtest::Access::game(w).incorrectForward != m_judged)
        return fail(QStringLiteral("the scores %1 + %2 differ from the %3 entries judged in this game")
                        .arg(kvtest::Access::game(w).correctForward)
                        .arg(kvtest::Access::game(w).incorrectForward)
                        .arg(m_judged));
    // Judging marks the letter an entry finds. Besides, a colour choice re-applies the
    // shading of the checked direction, which marks the first (reverse: last)
    // correctForward letters of the checked group whatever was found; after a change of
    // group or direction that is more letters than entries, until Start clears them.
    if (found == 0)
        m_reshaded = false;
    if (!m_keyThisStep)
        for (int n = 1; n <= kLetters; ++n)
            if (kvtest::Access::game(w).isKeyPressed[size_t(n)] && !m_foundBefore[size_t(n)]) {
                if (!reshadingReaches(n))
                    return fail(QStringLiteral("letter %1 marked found without a key press, beyond what the "
                                               "found shading of %2 correct entries reaches")
                                    .arg(n)
                                    .arg(kvtest::Access::game(w).correctForward));
                m_reshaded = true;
            }
    if (found > kvtest::Access::game(w).correctForward && !m_reshaded)
        return fail(QStringLiteral("%1 letters marked found after %2 correct entries")
                        .arg(found)
                        .arg(kvtest::Access::game(w).correctForward));

    // Every colour fragment and backdrop sheet is one declaration: typed text never
    // splices in a second one, nor a rule of its own.
    const QList<QPair<const char *, QString>> colours{
        {"keyColorNormalKorvelin", kvtest::Access::look(w).keyColorNormalKorvelin},
        {"keyColorNormalEnglish", kvtest::Access::look(w).keyColorNormalEnglish},
        {"bgColorNormal", kvtest::Access::look(w).bgColorNormal},
        {"kpColor", kvtest::Access::look(w).kpColor},
        {"kpBackgroundColor", kvtest::Access::look(w).kpBackgroundColor},
        {"imgBack", kvtest::formOf(w).imgBack->styleSheet()},
        {"main1", kvtest::formOf(w).main1->styleSheet()},
    };
    for (const auto &c : colours)
        if (c.second.count(QLatin1Char(';')) > 1 || c.second.contains(QLatin1Char('{')) ||
            c.second.contains(QLatin1Char('}')))
            return fail(QStringLiteral("the colour %1 holds \"%2\"").arg(QLatin1String(c.first), c.second));
    // The backdrop and its mirrors show pages, but nothing in them runs, and they move to
    // no data or script address.
    for (QWidget *v : {kvtest::formOf(w).webView, kvtest::formOf(w).webView_2, kvtest::formOf(w).webView_3})
        if (kv::RemoteWebView *view = kvtest::webView(v)) {
            const QString scheme = view->url().scheme();
            if (view->title() == kScriptRan || scheme == QLatin1String("data") ||
                scheme == QLatin1String("javascript") || scheme == QLatin1String("qrc"))
                return fail(QStringLiteral("%1 shows %2, titled \"%3\"")
                                .arg(v->objectName(), view->url().toString(), view->title()));
        }
    if (kvtest::Access::game(w).iscorrect3 < 0 ||
        kvtest::Access::game(w).iscorrect3 > kvtest::Access::game(w).correctForward)
        return fail(QStringLiteral("streak %1 with %2 correct entries")
                        .arg(kvtest::Access::game(w).iscorrect3)
                        .arg(kvtest::Access::game(w).correctForward));

    // Exactly one choice of each parked set and of the difficulty.
    const auto countChecked = [this](const QStringList &names, int *present) {
        int checked = 0;
        *present = 0;
        for (const QString &name : names)
            if (auto *b = named<QAbstractButton>(name)) {
                ++*present;
                checked += b->isChecked() ? 1 : 0;
            }
        return checked;
    };
    const QStringList groups{"rbVowels", "rbConsonants", "rbVarious", "rbNumberLine", "rbAll"};
    // Soft and Strict are two checkable buttons; their slots keep exactly one checked.
    const QList<QPair<QStringList, const char *>> sets{
        {{"rbForward_2", "rbReverse_2", "rbRandom_2"}, "direction"},
        {groups, "letter group"},
        {{"soft", "strict"}, "difficulty"},
    };
    for (const auto &set : sets) {
        int present = 0;
        const int checked = countChecked(set.first, &present);
        if (present != set.first.size() || checked != 1)
            return fail(QStringLiteral("%1 of %2 choices checked for the %3")
                            .arg(checked)
                            .arg(set.first.size())
                            .arg(QLatin1String(set.second)));
    }
    const int sizes[] = {30, 34, 21, 37, 122};
    for (int g = 0; g < groups.size(); ++g)
        if (auto *b = named<QAbstractButton>(groups.at(g));
            b && b->isChecked() && kvtest::Access::game(w).stopAt != sizes[g])
            return fail(QStringLiteral("stopAt %1 with %2 checked")
                            .arg(kvtest::Access::game(w).stopAt)
                            .arg(groups.at(g)));

    if (auto *target = named<QLineEdit>(QStringLiteral("leMatch")); target && !m_sl.isEmpty())
        if (target->isEnabled() != kvtest::Access::game(w).spaceFlag)
            return fail(QStringLiteral("the target box is %1 while %2 game runs")
                            .arg(target->isEnabled() ? "enabled" : "disabled",
                                 kvtest::Access::game(w).spaceFlag ? "a" : "no"));

    // The window's own timers: at most the clock and the instructor picture.
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(m_window);
    for (const auto &t : timers)
        if (t.timerId != int(kvtest::Access::game(w).timerid) &&
            t.timerId != kvtest::Access::game(w).timerInstructorPictures)
            return fail(QStringLiteral("the window runs timer %1, which is neither the clock (%2) nor the "
                                       "instructor picture (%3)")
                            .arg(t.timerId)
                            .arg(int(kvtest::Access::game(w).timerid))
                            .arg(kvtest::Access::game(w).timerInstructorPictures));
    if (timers.size() > 2)
        return fail(QStringLiteral("the window runs %1 timers").arg(timers.size()));

    kv::Scheduler &s = kv::Scheduler::instance();
    const int pending = s.pendingCount();
    m_totals.maxPending = qMax(m_totals.maxPending, pending);
    if (pending > kMaxPendingShots)
        return fail(QStringLiteral("%1 deferred calls pending").arg(pending));
    if (!kvtest::Access::game(w).flag2 && !s.pendingNames().contains(QLatin1String("boolFlag2")))
        return fail(QStringLiteral("the hint is disarmed with no re-arm pending"));
    // Every walk hides the section shields with its last step.
    if (!s.pendingNames().contains(QLatin1String("hideShields")))
        for (const QString &name : kvtest::sectionShieldNames())
            if (auto *shield = named<QWidget>(name); shield && shield->isVisible())
                return fail(
                    QStringLiteral("%1 stays shown after the last step of every walk has run").arg(name));

    const int movies = storm::ObjectCensus::liveOf(QMovie::staticMetaObject);
    const int objects = storm::ObjectCensus::live();
    m_totals.maxMovies = qMax(m_totals.maxMovies, movies);
    m_totals.maxObjects = qMax(m_totals.maxObjects, objects);
    if (movies > m_baseMovies + kMaxExtraMovies)
        return fail(QStringLiteral("%1 live movies (%2 after start-up)").arg(movies).arg(m_baseMovies));
    if (objects > m_baseObjects + kMaxExtraObjects)
        return fail(QStringLiteral("%1 live objects (%2 after start-up)").arg(objects).arg(m_baseObjects));
    if (m_step % 500 == 0 && m_central->findChildren<QWidget *>().size() != m_liveWidgets)
        return fail(QStringLiteral("the form has %1 widgets instead of %2")
                        .arg(m_central->findChildren<QWidget *>().size())
                        .arg(m_liveWidgets));
    if (!w.isVisible())
        return fail(QStringLiteral("the main window closed"));
}

// Whether re-applying the found shading of the checked direction and group marks letter n.
bool TestStorm::reshadingReaches(int n) const
{
    const auto checked = [this](const char *name) {
        auto *b = named<QAbstractButton>(QLatin1String(name));
        return b && b->isChecked();
    };
    const bool forward = checked("rbForward_2");
    if (!forward && !checked("rbReverse_2"))
        return false;
    const QList<QPair<const char *, kv::LetterRange>> groups{
        {"rbAll", kv::allLetters()},
        {"rbVowels", kv::groupRange(kv::Group::Vowels)},
        {"rbConsonants", kv::groupRange(kv::Group::Consonants)},
        {"rbVarious", kv::groupRange(kv::Group::Various)},
        {"rbNumberLine", kv::groupRange(kv::Group::NumberLine)},
    };
    const int count = kvtest::Access::game(*m_window).correctForward;
    for (const auto &g : groups)
        if (checked(g.first) && g.second.contains(n) &&
            (forward ? n - g.second.first < count : g.second.last - n < count))
            return true;
    return false;
}

void TestStorm::log(const QString &what)
{
    const QString line = QStringLiteral("%1: %2").arg(m_step).arg(what);
    if (m_trace)
        std::fprintf(stderr, "%s\n", qPrintable(line)); // not through the test log, which caps its lines
    m_recent.push_back(line);
    if (m_recent.size() > 60)
        m_recent.pop_front();
}

void TestStorm::fail(const QString &what)
{
    if (!m_failure.isEmpty())
        return;
    QStringList recent;
    for (const QString &line : m_recent)
        recent << QStringLiteral("  step %1").arg(line);
    m_failure =
        QStringLiteral("storm seed %1, step %2 of %3: %4\nlast actions (newest last):\n%5\n"
                       "replay: KORVELIN_STORM_SEED=%1 KORVELIN_STORM_EVENTS=%2 KORVELIN_STORM_TRACE=1, "
                       "or ./build.sh storm %2 %1")
            .arg(m_seed)
            .arg(m_step)
            .arg(m_events)
            .arg(what, recent.join('\n'));
}

// The clean end: Quit closes the window; the test main then deletes it while the
// application still exists, and a sanitizer build checks for leaks at exit.
void TestStorm::quitClosesTheWindow()
{
    kv::Scheduler::instance().advance(60000);
    QCoreApplication::processEvents();
    auto *quit = named<QWidget>(QStringLiteral("pbQuit"));
    if (quit && m_window->childAt(centreOf(quit)) == quit)
        clickAt(centreOf(quit), true);
    else
        m_window->close(); // Quit is covered (or not in the form yet): the close box
    QVERIFY(!m_window->isVisible());
    QCoreApplication::processEvents();
}

KV_TEST_MAIN(TestStorm)
#include "test_storm.moc"
