// Makes every picture of the Instructions window from the tutor itself. Each row of the
// table below builds a fresh main window offscreen, puts it into the row's state through
// the tutor's own slots and events (button clicks, key presses, mouse Enter), grabs it,
// cuts out the row's region and scales that to the row's size.
//
// Run from the source tree after a change to the main window's look (any build directory
// will do; ./build.sh test builds the tool in build/test as well):
//   cmake -S . -B build/dev -DCMAKE_BUILD_TYPE=RelWithDebInfo
//   cmake --build build/dev -j"$(nproc)" --target grab_pictures
//   QT_QPA_PLATFORM=offscreen build/dev/grab_pictures resources/images [FILE...]
// (all pictures, or only the files named) and commit the PNG files it writes. The rich
// texts name every picture with its size (src/windows/instructions/texts.py).
#include "core/keymap.h"
#include "core/letters.h"
#include "core/scheduler.h"
#include "korvelin/formbyname.h"
#include "korvelin/korvelin.h"
#include "korvelin_form.h"
#include "korvelin_shell.h"
#include "platform/launch.h"
#include "windows/mappictures.h"
#include "windows/openingwindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimerEvent>
#include <cmath>
#include <cstdio>
#include <memory>

namespace
{

kv::Scheduler &deferred()
{
    return kv::Scheduler::instance();
}

// The main form of the window being set up, found by its objects' names.
Ui_korvelin form;

// --- Input the way the learner gives it -------------------------------------------

void press(korvelin &w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&w, &e);
}

void mouseEnters(QWidget *widget)
{
    QEvent e(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &e);
}

// The key and modifier that type letter n, found through the tutor's own key map.
bool typeLetter(korvelin &w, int n)
{
    for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier})
        for (int code = 0x20; code < 0x7f; ++code)
            if (kv::letterForKey(code, mods) == n) {
                press(w, code, mods);
                return true;
            }
    return false;
}

// The letter number of the target shown in Match This, 0 when none is.
int target()
{
    const QString shown = form.leMatch->text();
    for (int n = 1; n <= 122; ++n)
        if (shown == QString::fromUtf16(kv::letter(n).cell))
            return n;
    return 0;
}

// Types the target and judges it with Space (Soft), then lets the flash and the entry
// box clear; a wrong entry types the first vowel, or the second when that is the target.
void enter(korvelin &w, bool right = true)
{
    const int n = target();
    if (n == 0 || !typeLetter(w, right ? n : n == 1 ? 2 : 1))
        qFatal("no target to type");
    press(w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    deferred().advance(1000);
}

// A game of game-type button `button`, started with Start, the walk of the button
// played through first.
void startGame(QPushButton *button)
{
    button->click();
    deferred().runAll();
    form.start->click();
}

// Seconds of play: a tick of each of the window's timers (the game clock and the
// instructor's pictures) per second, as they deliver them. The instructor's frames wait
// on the scheduler.
void clockTicks(korvelin &w, int ticks)
{
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&w);
    for (int k = 0; k < ticks; ++k) {
        for (const auto &timer : timers) {
            QTimerEvent tick(timer.timerId);
            QCoreApplication::sendEvent(&w, &tick);
        }
    }
}

// --- The states -------------------------------------------------------------------

void atStart(korvelin &) {}

void optionsAndDragAndDropOpen(korvelin &w)
{
    w.showFrame();
    w.showDragAndDrop();
}

// The guided demo at its first step, which shows the arrows over the game-type buttons.
void demoArrowsShown(korvelin &w)
{
    w.demo();
    deferred().advance(3500);
}

void gameStarted(korvelin &)
{
    startGame(form.pbForwardAll);
}

void vowelsFound(korvelin &w)
{
    startGame(form.pbForwardVowels);
    for (int k = 0; k < 9; ++k)
        enter(w);
}

void gameInPlay(korvelin &w)
{
    startGame(form.pbForwardAll);
    for (bool right : {true, true, false, true, true, true, false, true})
        enter(w, right);
    clockTicks(w, 47);
}

void softChecked(korvelin &)
{
    form.soft->click();
}

void strictChecked(korvelin &)
{
    form.strict->click();
}

void key7Hovered(korvelin &)
{
    mouseEnters(form.shield34);
}

// The Shift letter of the 7 key, hovered on the Alphabet Bar.
void cellOfKey7Hovered(korvelin &)
{
    mouseEnters(form.label106);
}

void shift7Pressed(korvelin &w)
{
    press(w, Qt::Key_Ampersand, Qt::ShiftModifier, QStringLiteral("&"));
}

void alt7Pressed(korvelin &w)
{
    press(w, Qt::Key_7, Qt::AltModifier);
}

void key7Pressed(korvelin &w)
{
    press(w, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
}

// A Vowels game whose target, the seventh vowel, stands on the Number Line too.
void vowelsWithGoldenHighlight(korvelin &w)
{
    startGame(form.pbForwardVowels);
    form.goldenHighlight->click();
    for (int k = 0; k < 6; ++k)
        enter(w);
}

void goldenHighlightOn(korvelin &w)
{
    startGame(form.pbForwardVowels);
    form.goldenHighlight->click();
    for (int k = 0; k < 3; ++k)
        enter(w);
}

void altLayerHovered(korvelin &)
{
    mouseEnters(form.alt);
}

void shiftLayerHovered(korvelin &)
{
    mouseEnters(form.labelShift_left);
}

void shiftAltLayerHovered(korvelin &)
{
    mouseEnters(form.Shift_Alt_Sign);
}

// --- The table ----------------------------------------------------------------------

// What a row cuts out of the window: the whole window under a title bar, the named
// widgets of the main form with a margin of 4 pixels, or a rectangle of the window.
struct Region {
    enum Kind { WholeWindow, Widgets, Rect } kind;
    const char *widgets; // blank-separated object names
    QRect rect;
};

Region wholeWindow()
{
    return {Region::WholeWindow, nullptr, {}};
}
Region around(const char *widgets)
{
    return {Region::Widgets, widgets, {}};
}
Region rect(int x, int y, int w, int h)
{
    return {Region::Rect, nullptr, QRect(x, y, w, h)};
}

struct Picture {
    const char *file;
    void (*setUp)(korvelin &);
    Region region;
    QSize size; // of the picture: a rectangle or the window is scaled to it, widgets must take it
};

// clang-format off
const Picture kPictures[] = {
    // The clickable maps: their frames are placed by kv::kMainSmallPicture and
    // kv::kDragAndDropPicture.
    {"mainSmall.png", atStart, wholeWindow(), kv::kMainSmallPicture.size},
    {"dragAndDrop800.png", optionsAndDragAndDropOpen, wholeWindow(), kv::kDragAndDropPicture.size},
    // Starting the Game
    // the All and Vowels sections with their game-type buttons
    {"start1.png", demoArrowsShown, rect(0, 254, 430, 155), {430, 155}},
    {"start2.png", atStart, around("demo2"), {187, 116}},
    {"start3.png", atStart, around("demo3"), {212, 116}},
    {"start4.png", atStart, around("demo4"), {135, 116}},
    {"gamePlay.png", atStart, around("gamePlay GamePlay"), {236, 132}},
    {"grayedOut.png", vowelsFound, around("bgVowels"), {432, 93}},
    {"scoreboard.png", gameInPlay, around("labelScoreboard scoreboard"), {187, 210}},
    {"shiftAlt11.png", atStart, around("Shift_Alt_Sign"), {170, 49}},
    // Buttons
    {"currentGame.png", atStart, around("currentGame type direction typeOfGame"), {155, 121}},
    {"animation.png", atStart, around("circleFour_2 startGame_4 animationOn animationOff"), {95, 84}},
    {"sof.png", softChecked, around("demo3"), {212, 116}},
    {"strick.png", strictChecked, around("demo3"), {212, 116}},
    {"options.png", atStart, around("labelOptions labelKeyboardOptions"), {217, 206}},
    {"insRight.png", atStart, around("labelInstructionsRight buttonInstructionsRight"), {119, 141}},
    {"insLeft.png", atStart, around("labelInstructionsLeft buttonInstructionsLeft"), {119, 144}},
    {"quit.png", atStart, around("pbQuit"), {119, 49}},
    {"help.png", atStart, around("helpButton"), {119, 49}},
    {"cantFindIt.png", gameStarted, around("demo4"), {135, 116}},
    // Color Matching: the Number Line over the 7 key, which carries four letters
    {"colorMatching1.png", key7Hovered, rect(428, 285, 360, 246), {360, 246}},
    {"colorMatching2.png", cellOfKey7Hovered, rect(428, 285, 360, 246), {360, 246}},
    {"colorMatching3.png", shift7Pressed, rect(428, 285, 360, 246), {360, 246}},
    {"colorMatching4.png", alt7Pressed, rect(428, 285, 360, 246), {360, 246}},
    {"colorMatching5.png", key7Pressed, rect(428, 285, 360, 246), {360, 246}},
    // the Vowels and Number Line sections over the keyboard's upper rows
    {"multiCharacters.png", vowelsWithGoldenHighlight, rect(0, 254, 784, 400), {784, 400}},
    // the window below the top bar
    {"jalebiHighlight800.png", goldenHighlightOn, rect(0, 120, 1211, 586), {800, 387}},
    // the keyboard
    {"alt.png", altLayerHovered, rect(134, 352, 940, 354), {800, 301}},
    {"shift.png", shiftLayerHovered, rect(134, 352, 940, 354), {800, 301}},
    {"shiftAlt.png", shiftAltLayerHovered, rect(134, 352, 940, 354), {800, 301}},
};
// clang-format on

// --- Grabbing -----------------------------------------------------------------------

// A plain title bar: grey, the window icon and title on the left, a darker edge below.
QImage withTitleBar(const QWidget &window, const QImage &grab)
{
    const int bar = kv::kMapTitleBarHeight;
    QImage out(grab.width(), grab.height() + bar, QImage::Format_RGB32);
    out.fill(QColor(0xdc, 0xdc, 0xdc));
    QPainter p(&out);
    p.setPen(QColor(0xa0, 0xa0, 0xa0));
    p.drawLine(0, bar - 1, out.width() - 1, bar - 1);
    p.drawPixmap(5, (bar - 16) / 2, window.windowIcon().pixmap(16, 16));
    QFont font(QStringLiteral("MS Shell Dlg 2"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(27, 0, out.width() - 32, bar - 1), Qt::AlignLeft | Qt::AlignVCenter,
               window.windowTitle());
    p.drawImage(0, bar, grab);
    return out;
}

// The region of the main form's widgets in window coordinates, with the margin.
QRect widgetsRect(korvelin &w, const char *names)
{
    QRect united;
    for (const QString &name : QString::fromLatin1(names).split(' ', Qt::SkipEmptyParts)) {
        auto *widget = w.centralWidget()->findChild<QWidget *>(name);
        if (!widget)
            qFatal("no widget %s in the main form", qPrintable(name));
        united |= QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
    }
    return united.adjusted(-4, -4, 4, 4);
}

QImage cut(korvelin &w, const Region &region)
{
    const QImage grab = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    switch (region.kind) {
    case Region::WholeWindow:
        return withTitleBar(w, grab);
    case Region::Widgets:
        return grab.copy(widgetsRect(w, region.widgets));
    case Region::Rect:
        return grab.copy(region.rect);
    }
    return {};
}

bool make(const Picture &picture, const QDir &dir)
{
    auto w = std::make_unique<korvelin>();
    w->finishConstruction();
    kv::findForm(*w, form);
    w->findChild<openingWindow *>()->hide();
    w->show();
    QApplication::processEvents();
    picture.setUp(*w);
    QApplication::processEvents();
    QImage image = cut(*w, picture.region);
    deferred().clear();
    w.reset();

    if (image.size() != picture.size && picture.region.kind == Region::Widgets) {
        // The widgets are shown as they are; the rich texts name the size.
        std::fprintf(stderr, "%s: the widgets now take %d x %d; give that size here and in texts.py\n",
                     picture.file, image.width(), image.height());
        return false;
    }
    if (image.size() != picture.size) {
        // Scaling may shrink a region but not distort it.
        const double stretch =
            (double(picture.size.width()) / image.width()) / (double(picture.size.height()) / image.height());
        if (std::abs(stretch - 1) > 0.02) {
            std::fprintf(stderr, "%s: the region is %d x %d, the picture %d x %d\n", picture.file,
                         image.width(), image.height(), picture.size.width(), picture.size.height());
            return false;
        }
        image = image.scaled(picture.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QString path = dir.filePath(QString::fromLatin1(picture.file));
    if (!image.save(path, "PNG", 0)) { // 0: the strongest compression
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    kv::LaunchOptions options;
    options.largestWindow = {kMainWindowWidth, kMainWindowHeight};
    options.defaultPlatform = "offscreen";
    // Nothing happens by itself between a state and its grab: the flash of a key press
    // stays until the clock is moved on.
    options.recordScheduler = true;
    return kv::runTutorApp(argc, argv, options, [&](QApplication &) {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s OUTPUT_DIR [FILE...]\n", argv[0]);
            return 2;
        }
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        QStringList only;
        for (int k = 2; k < argc; ++k)
            only << QString::fromLocal8Bit(argv[k]);
        bool ok = true;
        for (const Picture &picture : kPictures)
            if (only.isEmpty() || only.contains(QString::fromLatin1(picture.file)))
                ok = make(picture, dir) && ok;
        return ok ? 0 : 1;
    });
}
