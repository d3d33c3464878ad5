/* Out-of-process figures of the tutor through a real X server (run it on an Xvfb
 * without a window manager): start-up to the opening window, Start to the main
 * window, key press to the flash on the screen, resident memory, idle CPU and,
 * with -g, memory after one full forward game typed through XTest.
 *
 * usage: xbench [-k KEYS] [-i IDLE_S] [-g GAMEFILE] [-q] [-t] PROGRAM [ARGS...]
 *        xbench -p SCENE [-s SECONDS] [-u ADDRESS] PROGRAM [ARGS...]
 *   -k KEYS     Shift+D presses timed (default 20)
 *   -i IDLE_S   seconds of idle CPU measured on the main window (default 10)
 *   -g GAMEFILE play one game from it after the idle measurement: one entry per line,
 *               "MOD KEYSYM" with MOD one of - S A (none, Shift, Alt), e.g. "S d"
 *   -q          only start the program until its first window is painted (a warm-up)
 *   -t          PROGRAM is Tipp10, measured the same way for comparison: its first
 *               window (the introduction), then Launch TIPP10 opens its main window, where
 *               the idle CPU is measured; Start Training and Space begin lesson 1, and
 *               each timed key press is a D, right or wrong: with typing errors not
 *               blocked (bench/run.sh sets that up) the lesson's text moves on by one
 *               character either way (its text line is polled).
 *   -p SCENE    instead of all that, the tutor's CPU time during a game, measured over
 *               SECONDS (default 20) while the learner types Shift+D and Space four times a
 *               second, with SCENE set up first through the options panel: "plain" (no
 *               decoration), "keys" (Disco Ball on every key), "page" (the page at ADDRESS,
 *               typed into the address line, behind the keys), "keyspage" (both) or
 *               "behind" (Tunnel behind the keys, stretched over them)
 *
 * Prints "name value" lines (times in ms, memory in KiB); "key_ms" lists every
 * press, -1 for a press whose flash never showed. With -t the names are the same
 * (opening window = Tipp10's first window, main window = its main window, game = the
 * lesson after the key presses).
 *
 * How things are seen:
 * - mapped: the MapNotify of the top-level window with the expected title
 *   (SubstructureNotify on the root window; no polling);
 * - painted: the first moment the tutor has drawn every pixel of the window since it
 *   was mapped, from the DAMAGE extension's raw rectangles (a window of this program
 *   has no background, so mapping alone draws nothing);
 * - settled: the window's pixels then stay unchanged for 1 s (polled);
 * - key press -> flash: the cell's pixels are polled with XGetImage right after the
 *   XTest key events are flushed, until one pixel differs.
 */
#define _GNU_SOURCE
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <math.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Geometry of the tutor's forms, in window coordinates; kept as a table. */
/* clang-format off */
enum {
    START_X = 84, START_Y = 82, START_W = 521, START_H = 51,    /* opening window: Start */
    CELL_X = 8, CELL_Y = 344, CELL_W = 26, CELL_H = 26,         /* main window: cell of letter 1 */
    GAME_X = 444, GAME_Y = 66, GAME_W = 71, GAME_H = 35,        /* main window: game Start */
};
/* clang-format on */
/* Centres of the controls -p works, in main window coordinates. */
/* clang-format off */
enum {
    OPTIONS_X = 1052, OPTIONS_Y = 69,           /* Advanced Keyboard Options */
    CLOSE_OPTIONS_X = 1143, CLOSE_OPTIONS_Y = 18,
    DISCO_BALL_X = 108, DISCO_BALL_Y = 117,     /* decoration radio buttons */
    TUNNEL_X = 332, TUNNEL_Y = 86,
    SWAP_X = 279, SWAP_Y = 208,                 /* the swap picture: behind the keys */
    DRAG_AND_DROP_X = 327, DRAG_AND_DROP_Y = 273,
    ENABLE_URL_X = 477, ENABLE_URL_Y = 581,
    ADDRESS_X = 633, ADDRESS_Y = 606,
    GO_X = 829, GO_Y = 609,
    CLOSE_DRAG_AND_DROP_X = 657, CLOSE_DRAG_AND_DROP_Y = 637,
};
/* clang-format on */
static const char *OPENING_TITLE = "Korvelin | Welcome";
static const char *MAIN_TITLE = "Korvelin";

/* Tipp10 (-t): window titles and places in its main window and lesson. */
/* clang-format off */
enum {
    TIPP_LAUNCH_X = 512, TIPP_LAUNCH_Y = 376,                             /* Launch TIPP10 */
    TIPP_TRAINING_X = 698, TIPP_TRAINING_Y = 498,                         /* Start Training */
    TIPP_TEXT_X = 80, TIPP_TEXT_Y = 68, TIPP_TEXT_W = 590, TIPP_TEXT_H = 35,         /* the lesson's text */
};
/* clang-format on */
static int tipp;

static Display *dpy;
static int damage_event;
static pid_t tutor;

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

static void die(const char *why)
{
    fprintf(stderr, "xbench: %s\n", why);
    if (tutor > 0) {
        kill(tutor, SIGKILL);
        waitpid(tutor, NULL, 0);
    }
    exit(1);
}

/* --- Top-level windows of the tutor ------------------------------------------- */

struct top {
    Window win;
    Damage damage;
    int mapped;
    double map_t, paint_t; /* ms since the clock of the phase that waits for them */
    double drawn_t;        /* the latest drawing into the window */
    int width, height;
    unsigned char *covered; /* one byte per pixel drawn since the map */
    long left;              /* pixels not drawn yet */
    char title[128];
};
static struct top tops[64];
static int ntops;

static struct top *top_of(Window w)
{
    for (int k = 0; k < ntops; ++k)
        if (tops[k].win == w)
            return &tops[k];
    return NULL;
}

static void cover(struct top *t, int x, int y, int w, int h)
{
    if (!t->covered)
        return;
    int x1 = x < 0 ? 0 : x, y1 = y < 0 ? 0 : y;
    int x2 = x + w > t->width ? t->width : x + w, y2 = y + h > t->height ? t->height : y + h;
    for (int j = y1; j < y2; ++j) {
        unsigned char *row = t->covered + (long)j * t->width;
        for (int i = x1; i < x2; ++i)
            if (!row[i]) {
                row[i] = 1;
                --t->left;
            }
    }
}

static double clock_origin;
static Atom net_wm_name, utf8_string;

/* The window's title: _NET_WM_NAME, or WM_NAME (Qt 6 may leave WM_NAME empty). */
static void fetch_title(struct top *t)
{
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = NULL;
    char *name = NULL;
    t->title[0] = 0;
    if (XGetWindowProperty(dpy, t->win, net_wm_name, 0, 64, False, utf8_string, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
        snprintf(t->title, sizeof t->title, "%s", (char *)data);
        XFree(data);
    }
    if (!t->title[0] && XFetchName(dpy, t->win, &name) && name) {
        snprintf(t->title, sizeof t->title, "%s", name);
        XFree(name);
    }
}

static void handle(XEvent *ev)
{
    if (ev->type == CreateNotify && ev->xcreatewindow.parent == DefaultRootWindow(dpy) && ntops < 64) {
        /* Watch drawing from creation on, so no paint can slip in before the watch. */
        struct top *t = &tops[ntops++];
        memset(t, 0, sizeof *t);
        t->win = ev->xcreatewindow.window;
        t->damage = XDamageCreate(dpy, t->win, XDamageReportRawRectangles);
        /* Some programs name their window only after mapping it. */
        XSelectInput(dpy, t->win, PropertyChangeMask);
    } else if (ev->type == PropertyNotify) {
        struct top *t = top_of(ev->xproperty.window);
        if (t && (ev->xproperty.atom == XA_WM_NAME || ev->xproperty.atom == net_wm_name))
            fetch_title(t);
    } else if (ev->type == MapNotify) {
        struct top *t = top_of(ev->xmap.window);
        if (!t)
            return;
        XWindowAttributes a;
        t->mapped = 1;
        t->map_t = now_ms() - clock_origin;
        t->paint_t = -1;
        if (XGetWindowAttributes(dpy, t->win, &a)) {
            t->width = a.width;
            t->height = a.height;
        }
        free(t->covered);
        t->covered = calloc((size_t)t->width * t->height, 1);
        t->left = (long)t->width * t->height;
        fetch_title(t);
    } else if (ev->type == UnmapNotify) {
        struct top *t = top_of(ev->xunmap.window);
        if (t)
            t->mapped = 0;
    } else if (ev->type == damage_event + XDamageNotify) {
        XDamageNotifyEvent *d = (XDamageNotifyEvent *)ev;
        struct top *t = top_of(d->drawable);
        if (t && t->mapped)
            t->drawn_t = now_ms() - clock_origin;
        if (t && t->mapped && t->paint_t < 0) {
            cover(t, d->area.x, d->area.y, d->area.width, d->area.height);
            if (t->left == 0)
                t->paint_t = t->drawn_t;
        }
    }
}

/* Handles X events for up to ms milliseconds, or until done() holds. */
static int pump(double ms, int (*done)(void *), void *arg)
{
    double end = now_ms() + ms;
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            handle(&ev);
        }
        if (done && done(arg))
            return 1;
        double left = end - now_ms();
        if (left <= 0)
            return 0;
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, left < 1 ? 1 : (int)left);
    }
}

static struct top *mapped_titled(const char *title)
{
    for (int k = 0; k < ntops; ++k)
        if (tops[k].mapped && strcmp(tops[k].title, title) == 0)
            return &tops[k];
    return NULL;
}

static int is_mapped(void *title)
{
    return mapped_titled(title) != NULL;
}
static int is_painted(void *t)
{
    return ((struct top *)t)->paint_t >= 0;
}

/* --- Pixels -------------------------------------------------------------------- */

/* A checksum of a window region's pixels; -1 if it cannot be read. */
static long long region_sum(Window w, int x, int y, int width, int height)
{
    XImage *img = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
    if (!img)
        return -1;
    unsigned long long sum = 1469598103934665603ULL;
    for (int j = 0; j < height; ++j) {
        const unsigned char *row = (const unsigned char *)img->data + (long)j * img->bytes_per_line;
        for (int i = 0; i < width * img->bits_per_pixel / 8; ++i)
            sum = (sum ^ row[i]) * 1099511628211ULL;
    }
    XDestroyImage(img);
    return (long long)(sum >> 1);
}

/* Time (ms after origin) from which the window's pixels stayed unchanged for quiet_ms,
 * polled until cap_ms after origin; -1 if they never did. Changes before the first poll
 * are known from the drawing the server reported. */
static double settled(struct top *t, double quiet_ms, double cap_ms)
{
    pump(0, NULL, NULL);
    long long last = region_sum(t->win, 0, 0, t->width, t->height);
    double changed = t->drawn_t;
    for (;;) {
        pump(2, NULL, NULL);
        double at = now_ms() - clock_origin;
        long long s = region_sum(t->win, 0, 0, t->width, t->height);
        if (s != last) {
            last = s;
            changed = t->drawn_t > changed ? t->drawn_t : at;
        } else if (at - changed >= quiet_ms)
            return changed;
        if (at > cap_ms)
            return -1;
    }
}

/* --- The tutor process ---------------------------------------------------------- */

static long status_kib(const char *field)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)tutor);
    FILE *f = fopen(path, "r");
    long v = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, strlen(field)) == 0 && line[strlen(field)] == ':')
            v = atol(line + strlen(field) + 1);
    fclose(f);
    return v;
}

/* CPU time of all the tutor's threads, in ms (scheduler statistics, ns resolution). */
static double cpu_ms(void)
{
    char path[96];
    snprintf(path, sizeof path, "/proc/%d/task", (int)tutor);
    DIR *dir = opendir(path);
    double total = 0;
    struct dirent *e;
    if (!dir)
        return -1;
    while ((e = readdir(dir))) {
        if (e->d_name[0] == '.')
            continue;
        char stat[320];
        unsigned long long run = 0;
        snprintf(stat, sizeof stat, "/proc/%d/task/%s/schedstat", (int)tutor, e->d_name);
        FILE *f = fopen(stat, "r");
        if (f && fscanf(f, "%llu", &run) == 1)
            total += run / 1e6;
        if (f)
            fclose(f);
    }
    closedir(dir);
    return total;
}

static void memory(const char *when)
{
    printf("rss_%s_kib %ld\nhwm_%s_kib %ld\n", when, status_kib("VmRSS"), when, status_kib("VmHWM"));
}

/* --- Input ---------------------------------------------------------------------- */

static void window_origin(Window w, int *x, int *y)
{
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, x, y, &child);
}

static void click(Window w, int x, int y)
{
    int ox, oy;
    window_origin(w, &ox, &oy);
    XTestFakeMotionEvent(dpy, -1, ox + x, oy + y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
}

static void key(KeySym modifier, KeySym sym)
{
    KeyCode m = modifier ? XKeysymToKeycode(dpy, modifier) : 0, k = XKeysymToKeycode(dpy, sym);
    if (m)
        XTestFakeKeyEvent(dpy, m, True, CurrentTime);
    XTestFakeKeyEvent(dpy, k, True, CurrentTime);
    XTestFakeKeyEvent(dpy, k, False, CurrentTime);
    if (m)
        XTestFakeKeyEvent(dpy, m, False, CurrentTime);
    XFlush(dpy);
}

/* Types text as a US keyboard would (Shift where its keys need it). */
static void type_text(const char *text)
{
    for (const char *c = text; *c; ++c) {
        static const char punctuation[] = "/:.-_";
        static const KeySym punctuation_syms[] = {XK_slash, XK_colon, XK_period, XK_minus, XK_underscore};
        char name[2] = {*c, 0};
        const char *p = strchr(punctuation, *c);
        KeySym sym = p ? punctuation_syms[p - punctuation] : XStringToKeysym(name);
        KeyCode code = XKeysymToKeycode(dpy, sym);
        if (sym == NoSymbol || !code)
            die("a character of the address has no key");
        key(XkbKeycodeToKeysym(dpy, code, 0, 0) == sym ? 0 : XK_Shift_L, sym);
        pump(15, NULL, NULL);
    }
}

/* Key presses: time from the flushed key events to the first changed pixel of the
 * watched region: Shift+D and the cell of letter 1, or with -t a D and Tipp10's text
 * line. */
static void key_presses(Window w, int presses)
{
    const int x = tipp ? TIPP_TEXT_X : CELL_X, y = tipp ? TIPP_TEXT_Y : CELL_Y;
    const int width = tipp ? TIPP_TEXT_W : CELL_W, height = tipp ? TIPP_TEXT_H : CELL_H;
    printf("key_ms");
    for (int k = 0; k < presses; ++k) {
        long long rest = region_sum(w, x, y, width, height);
        key(tipp ? 0 : XK_Shift_L, XK_d);
        double t = now_ms(), seen = -1;
        while (now_ms() - t < 1000)
            if (region_sum(w, x, y, width, height) != rest) {
                seen = now_ms() - t;
                break;
            }
        printf(" %.3f", seen);
        /* Past the 300 ms restore, then until the cell is back at rest (Tipp10's text
         * stays where the press moved it). */
        pump(450, NULL, NULL);
        for (int wait = 0; !tipp && wait < 100 && region_sum(w, x, y, width, height) != rest; ++wait)
            pump(10, NULL, NULL);
    }
    printf("\n");
}

static void idle(double seconds)
{
    double c0 = cpu_ms(), w0 = now_ms();
    pump(seconds * 1000, NULL, NULL);
    printf("idle_cpu_pct %.2f\n", (cpu_ms() - c0) / (now_ms() - w0) * 100.0);
    memory("idle");
}

static int play_game(Window w, const char *path)
{
    FILE *f = fopen(path, "r");
    char mod[8], name[64];
    int entries = 0;
    if (!f)
        die("cannot read the game file");
    click(w, GAME_X + GAME_W / 2, GAME_Y + GAME_H / 2);
    pump(300, NULL, NULL);
    while (fscanf(f, "%7s %63s", mod, name) == 2) {
        KeySym sym = XStringToKeysym(name);
        if (sym == NoSymbol)
            die("unknown key name in the game file");
        key(mod[0] == 'S' ? XK_Shift_L : mod[0] == 'A' ? XK_Alt_L : 0, sym);
        pump(30, NULL, NULL);
        key(0, XK_space);      /* Soft mode judges the entry on Space */
        pump(150, NULL, NULL); /* the entry box is cleared 100 ms after judging */
        ++entries;
    }
    fclose(f);
    return entries;
}

static void click_pause(Window w, int x, int y)
{
    click(w, x, y);
    pump(400, NULL, NULL);
}

/* -p: the scene set up as a learner does it, a game started, then the CPU time. */
static void play(Window w, const char *scene, double seconds, const char *address)
{
    const int page = !strcmp(scene, "page") || !strcmp(scene, "keyspage");
    const int keys = !strcmp(scene, "keys") || !strcmp(scene, "keyspage");
    const int behind = !strcmp(scene, "behind");
    if (!page && !keys && !behind && strcmp(scene, "plain"))
        die("unknown scene");
    if (page && !address)
        die("a page scene needs -u ADDRESS");
    if (page || keys || behind)
        click_pause(w, OPTIONS_X, OPTIONS_Y);
    if (page) {
        click_pause(w, DRAG_AND_DROP_X, DRAG_AND_DROP_Y);
        click_pause(w, ENABLE_URL_X, ENABLE_URL_Y);
        click_pause(w, ADDRESS_X, ADDRESS_Y);
        key(XK_Control_L, XK_a);
        type_text(address);
        click_pause(w, GO_X, GO_Y);
        pump(5000, NULL, NULL); /* the helper starts and renders the page */
        click_pause(w, CLOSE_DRAG_AND_DROP_X, CLOSE_DRAG_AND_DROP_Y);
    }
    if (keys)
        click_pause(w, DISCO_BALL_X, DISCO_BALL_Y);
    if (behind) {
        click_pause(w, TUNNEL_X, TUNNEL_Y);
        click_pause(w, SWAP_X, SWAP_Y);
    }
    if (page || keys || behind)
        click_pause(w, CLOSE_OPTIONS_X, CLOSE_OPTIONS_Y);
    click_pause(w, GAME_X + GAME_W / 2, GAME_Y + GAME_H / 2);
    pump(2000, NULL, NULL);

    double c0 = cpu_ms(), w0 = now_ms();
    for (int k = 0; now_ms() - w0 < seconds * 1000; ++k) {
        if (k % 2)
            key(0, XK_space);
        else
            key(XK_Shift_L, XK_d);
        pump(250 - fmod(now_ms() - w0, 250), NULL, NULL);
    }
    printf("play_cpu_pct %.2f\n", (cpu_ms() - c0) / (now_ms() - w0) * 100.0);
}

int main(int argc, char **argv)
{
    int presses = 20, opt;
    double idle_s = 10;
    const char *game = NULL;
    int quick = 0;
    const char *scene = NULL, *address = NULL;
    double play_s = 20;
    while ((opt = getopt(argc, argv, "+k:i:g:qtp:s:u:")) != -1) {
        if (opt == 'q')
            quick = 1;
        else if (opt == 'p')
            scene = optarg;
        else if (opt == 's')
            play_s = atof(optarg);
        else if (opt == 'u')
            address = optarg;
        else if (opt == 't')
            tipp = 1;
        else if (opt == 'k')
            presses = atoi(optarg);
        else if (opt == 'i')
            idle_s = atof(optarg);
        else if (opt == 'g')
            game = optarg;
        else
            return 2;
    }
    if (optind >= argc) {
        fprintf(stderr,
                "usage: %s [-k KEYS] [-i IDLE_S] [-g GAMEFILE] [-q] [-t] PROGRAM [ARGS...]\n"
                "       %s -p SCENE [-s SECONDS] [-u ADDRESS] PROGRAM [ARGS...]\n",
                argv[0], argv[0]);
        return 2;
    }
    if (tipp) {
        OPENING_TITLE = "Introduction";
        MAIN_TITLE = "TIPP10";
    }
    dpy = XOpenDisplay(NULL);
    int error_base, major, minor;
    if (!dpy)
        die("no X display");
    if (!XDamageQueryExtension(dpy, &damage_event, &error_base) ||
        !XTestQueryExtension(dpy, &error_base, &error_base, &major, &minor))
        die("the X server lacks DAMAGE or XTEST");
    XSetErrorHandler(ignore_errors);
    net_wm_name = XInternAtom(dpy, "_NET_WM_NAME", False);
    utf8_string = XInternAtom(dpy, "UTF8_STRING", False);
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    /* Park the pointer in a corner, away from where the windows appear. */
    XTestFakeMotionEvent(dpy, -1, 0, 0, CurrentTime);
    XSync(dpy, False);

    /* 1. Process start -> opening window mapped, painted, settled. */
    clock_origin = now_ms();
    tutor = fork();
    if (tutor == 0) {
        execv(argv[optind], argv + optind);
        _exit(127);
    }
    if (!pump(20000, is_mapped, (void *)OPENING_TITLE))
        die("the opening window never appeared");
    struct top *ow = mapped_titled(OPENING_TITLE);
    if (!pump(5000, is_painted, ow))
        die("the opening window was never painted");
    printf("ow_mapped_ms %.1f\now_painted_ms %.1f\n", ow->map_t, ow->paint_t);
    if (quick) {
        kill(tutor, SIGTERM);
        waitpid(tutor, NULL, 0);
        XCloseDisplay(dpy);
        return 0;
    }
    printf("ow_settled_ms %.1f\n", settled(ow, 1000, 10000));
    memory("ow");

    /* 2. Start (Tipp10: Launch TIPP10 on the introduction) -> main window mapped and
     * painted. */
    clock_origin = now_ms();
    if (tipp)
        click(ow->win, TIPP_LAUNCH_X, TIPP_LAUNCH_Y);
    else
        click(ow->win, START_X + START_W / 2, START_Y + START_H / 2);
    if (!pump(20000, is_mapped, (void *)MAIN_TITLE))
        die("the main window never appeared");
    struct top *mw = mapped_titled(MAIN_TITLE);
    if (!pump(5000, is_painted, mw))
        die("the main window was never painted");
    printf("main_mapped_ms %.1f\nmain_painted_ms %.1f\n", mw->map_t, mw->paint_t);
    pump(1000, NULL, NULL);
    memory("start");
    if (scene) {
        play(mw->win, scene, play_s, address);
        kill(tutor, SIGTERM);
        waitpid(tutor, NULL, 0);
        XCloseDisplay(dpy);
        return 0;
    }

    /* 3. Key press -> flash. The pointer rests over the window: with no window manager
     * the keyboard focus follows it. */
    int ox, oy;
    window_origin(mw->win, &ox, &oy);
    XTestFakeMotionEvent(dpy, -1, ox + mw->width / 2, oy + 20, CurrentTime);
    XFlush(dpy);
    pump(300, NULL, NULL);
    if (tipp) {
        /* Tipp10 idles on its main window; the key presses need a running lesson. */
        idle(idle_s);
        click(mw->win, TIPP_TRAINING_X, TIPP_TRAINING_Y);
        pump(1500, NULL, NULL);
        XTestFakeMotionEvent(dpy, -1, ox + mw->width / 2, oy + 20, CurrentTime);
        key(0, XK_space);
        pump(500, NULL, NULL);
    }
    key_presses(mw->win, presses);

    /* 4. Idle CPU on the main window, its start-up movies running. */
    if (!tipp)
        idle(idle_s);

    /* 5. One full game (Tipp10: the lesson so far). */
    if (tipp) {
        pump(1000, NULL, NULL);
        memory("game");
    } else if (game) {
        printf("game_entries %d\n", play_game(mw->win, game));
        pump(1000, NULL, NULL);
        memory("game");
    }

    kill(tutor, SIGTERM);
    waitpid(tutor, NULL, 0);
    XCloseDisplay(dpy);
    return 0;
}
