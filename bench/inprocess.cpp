// In-process figures of the tutor (Google Benchmark): a key press through its flash
// and the restore 300 ms later, over every letter the keyboard types; hover Enter and
// Leave on three kinds of widget; game Start; one forward game of 122 entries; a frame
// of a decoration on every key.
//
// The window is built and shown as the program does (offscreen platform unless
// QT_QPA_PLATFORM says otherwise), Start is clicked, and the deferred steps run on the
// recording scheduler, so a restore fires when the benchmark moves the clock rather
// than 300 ms later. Every timed step ends by delivering the posted events, which
// repaints what the step changed into the window's backing store, as the event loop
// would right after it.
//
// Besides Google Benchmark's own figures, each benchmark reports the median and the
// 99th percentile of its single steps (counters median_us and p99_us).
#include "core/letters.h"
#include "core/scheduler.h"
#include "korvelin/korvelin.h"
#include "korvelin_form.h"
#include "korvelin_shell.h"
#include "mainwindow.h"
#include "platform/launch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMovie>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace
{

korvelin *tutor = nullptr;
// Its main form, found by its objects' names.
Ui_korvelin form;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Delivers what the last step posted: the update request of the window repaints the
// changed widgets into its backing store and flushes it.
void settle()
{
    QCoreApplication::sendPostedEvents();
}

kv::Scheduler &scheduler()
{
    return kv::Scheduler::instance();
}

// What a US keyboard reports for key tile P (1..47): the key code without and with
// Shift. Letters keep their upper-case code under Shift.
struct KeyCodes {
    int plain, shifted;
};
KeyCodes keyCodes(int p)
{
    if (p >= 1 && p <= 26)
        return {Qt::Key_A + p - 1, Qt::Key_A + p - 1};
    static const KeyCodes rest[] = {
        {'`', '~'}, {'1', '!'},  {'2', '@'}, {'3', '#'},  {'4', '$'}, {'5', '%'}, {'6', '^'},
        {'7', '&'}, {'8', '*'},  {'9', '('}, {'0', ')'},  {'-', '_'}, {'=', '+'}, {'[', '{'},
        {']', '}'}, {'\\', '|'}, {';', ':'}, {'\'', '"'}, {',', '<'}, {'.', '>'}, {'/', '?'},
    };
    return rest[p - 27];
}

struct Press {
    int letter;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
};

// The key press that types letter N, from its key tile and layer.
Press pressFor(int n)
{
    const kv::Letter &l = kv::letter(n);
    const KeyCodes codes = keyCodes(l.key);
    Press p{n, codes.plain, Qt::NoModifier, {}};
    if (l.layer == kv::Layer::Shift) {
        p.key = codes.shifted;
        p.mods = Qt::ShiftModifier;
    } else if (l.layer == kv::Layer::Alt) {
        p.mods = Qt::AltModifier;
    }
    p.text = QString(
        QChar(p.key >= Qt::Key_A && p.key <= Qt::Key_Z && p.mods != Qt::ShiftModifier ? p.key + 32 : p.key));
    return p;
}

// Every letter the keyboard types: the upper twins share their lower twin's key.
const std::vector<Press> &typeable()
{
    static std::vector<Press> presses = [] {
        std::vector<Press> v;
        for (int n = 1; n <= 122; ++n)
            if (kv::glyphOwner(n) == n)
                v.push_back(pressFor(n));
        return v;
    }();
    return presses;
}

void press(const Press &p)
{
    QKeyEvent ev(QEvent::KeyPress, p.key, p.mods, p.text);
    QCoreApplication::sendEvent(tutor, &ev);
}

void pressSpace()
{
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(tutor, &ev);
}

// Median and 99th percentile of the steps, as counters, in microseconds.
void report(benchmark::State &state, std::vector<double> &steps, const std::string &prefix = {})
{
    if (steps.empty())
        return;
    std::sort(steps.begin(), steps.end());
    auto at = [&](double q) {
        return steps[std::min(steps.size() - 1, size_t(q * double(steps.size())))] * 1e6;
    };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
}

// --- Key press and restore ------------------------------------------------------------

// Timed: the key press through its flash (keyPressEvent and the flash slot), then the
// repaint; counters handler_* cover the first part alone.
void BM_KeyPressFlash(benchmark::State &state)
{
    const auto &keys = typeable();
    std::vector<double> steps, handler;
    size_t k = 0;
    for (auto _ : state) {
        const Press &p = keys[k++ % keys.size()];
        const auto t0 = Clock::now();
        press(p);
        const auto t1 = Clock::now();
        settle();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t2));
        steps.push_back(seconds(t0, t2));
        handler.push_back(seconds(t0, t1));
        scheduler().advance(300); // the restore, untimed here
        settle();
    }
    report(state, steps);
    report(state, handler, "handler_");
    state.SetLabel(std::to_string(keys.size()) + " letters");
}

// Timed: the restore slot 300 ms after each key press, then the repaint.
void BM_Restore(benchmark::State &state)
{
    const auto &keys = typeable();
    std::vector<double> steps, handler;
    size_t k = 0;
    for (auto _ : state) {
        press(keys[k++ % keys.size()]);
        settle();
        const auto t0 = Clock::now();
        scheduler().advance(300);
        const auto t1 = Clock::now();
        settle();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t2));
        steps.push_back(seconds(t0, t2));
        handler.push_back(seconds(t0, t1));
    }
    report(state, steps);
    report(state, handler, "handler_");
    state.SetLabel(std::to_string(keys.size()) + " letters");
}

// --- Hover ------------------------------------------------------------------------------

// Timed: Enter and its repaint, then Leave and its repaint; counters handler_* cover
// the Enter and Leave handlers alone, which set the sheets the repaints then draw.
void hover(benchmark::State &state, QWidget *w)
{
    std::vector<double> steps, handler;
    const QPointF centre(w->width() / 2.0, w->height() / 2.0);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        QEnterEvent enter(centre, w->mapTo(tutor, centre.toPoint()), w->mapToGlobal(centre.toPoint()));
        QCoreApplication::sendEvent(w, &enter);
        const auto t1 = Clock::now();
        settle();
        const auto t2 = Clock::now();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
        const auto t3 = Clock::now();
        settle();
        const auto t4 = Clock::now();
        state.SetIterationTime(seconds(t0, t4));
        steps.push_back(seconds(t0, t4));
        handler.push_back(seconds(t0, t1) + seconds(t2, t3));
        scheduler().advance(300); // whatever a Leave laid out
        settle();
    }
    report(state, steps);
    report(state, handler, "handler_");
}

void BM_HoverCell(benchmark::State &state)
{
    hover(state, form.label1);
}
void BM_HoverKey39(benchmark::State &state)
{
    hover(state, form.shield39);
}
void BM_HoverShiftLayer(benchmark::State &state)
{
    hover(state, form.labelShift_left);
}

// --- Match game -------------------------------------------------------------------------

void stopGame()
{
    form.stop->click();
    scheduler().advance(5000);
    settle();
}

// Types the next n targets of the running forward game, each judged with Space.
void typeEntries(int from, int n)
{
    for (int k = from; k < from + n && k <= 122; ++k) {
        press(pressFor(kv::glyphOwner(k)));
        settle();
        pressSpace();
        settle();
        scheduler().advance(300);
        settle();
    }
}

// Timed: Start after a stopped game that found 30 letters, as a learner starts the
// next game: the bulk reset has shading and highlights to clear. Then the repaint;
// counters handler_* cover the slots of the click alone.
void BM_GameStart(benchmark::State &state)
{
    std::vector<double> steps, handler;
    for (auto _ : state) {
        state.PauseTiming();
        form.start->click();
        settle();
        typeEntries(1, 30);
        stopGame();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        form.start->click();
        const auto t1 = Clock::now();
        settle();
        const auto t2 = Clock::now();
        state.SetIterationTime(seconds(t0, t2));
        steps.push_back(seconds(t0, t2));
        handler.push_back(seconds(t0, t1));
        stopGame();
    }
    report(state, steps);
    report(state, handler, "handler_");
}

// Start, then each of the 122 targets of the forward game typed and judged with Space,
// the clock moved past each entry's restore and clearing.
void BM_ForwardGame(benchmark::State &state)
{
    std::vector<double> steps;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        form.start->click();
        settle();
        typeEntries(1, 122);
        const auto t1 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        steps.push_back(seconds(t0, t1));
        stopGame();
    }
    report(state, steps);
}

// Repaints over sheets that mostly stand: the Korvelin display mode chosen again, and a
// swatch of the letter colour clicked again.
template <class Step> void repaint(benchmark::State &state, Step step)
{
    std::vector<double> steps;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        step();
        settle();
        const auto t1 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        steps.push_back(seconds(t0, t1));
    }
    report(state, steps);
}

void BM_DisplayKorvelin(benchmark::State &state)
{
    repaint(state, [] { tutor->displayKorvelin(); });
}
void BM_LetterColourSwatch(benchmark::State &state)
{
    repaint(state, [] { tutor->korvelinKeyColor1_function(); });
}

// A frame of Disco Ball on every key, as its movie moves on by itself: the next frame read
// and its repaint, 55 key tiles with every label on them.
void BM_DecorationFrame(benchmark::State &state)
{
    tutor->movie7();
    QMovie *movie = form.img1->movie();
    movie->setPaused(true);
    settle();
    std::vector<double> steps;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!movie->jumpToFrame(movie->currentFrameNumber() + 1))
            movie->jumpToFrame(0);
        settle();
        const auto t1 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        steps.push_back(seconds(t0, t1));
    }
    report(state, steps);
    tutor->movieOff();
    settle();
}

} // namespace

BENCHMARK(BM_DisplayKorvelin)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LetterColourSwatch)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPressFlash)->UseManualTime()->Iterations(116 * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Restore)->UseManualTime()->Iterations(116 * 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverCell)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverKey39)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverShiftLayer)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStart)->UseManualTime()->Iterations(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForwardGame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecorationFrame)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    kv::LaunchOptions options;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    options.defaultPlatform = "offscreen";
    options.recordScheduler = true;
    return kv::runTutorApp(argc, argv, options, [&](QApplication &) {
        korvelin w;
        tutor = &w;
        kvbench::openMainWindow(w, form);

        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        tutor = nullptr;
        return 0;
    });
}
