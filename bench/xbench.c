/* Out-of-process figures of the tutor through a real X server: start-up to
 * the opening window, Start to the main window, key press to the flash on the
 * screen, resident memory and idle CPU. Drives the tutor with XTest and reads
 * the screen with XGetImage; prints one line of figures per run.
 *
 * usage: xbench TUTOR CELL_X CELL_Y [KEYS]
 *   CELL_X, CELL_Y: a point inside the Alphabet Bar cell of the letter typed
 *   with Shift+D (letter 1), in main-window coordinates.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Display *dpy;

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

/* A viewable top-level window with this exact title, or 0. */
static Window find_window(const char *title)
{
    Window root = DefaultRootWindow(dpy), r, p, *kids = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(dpy, root, &r, &p, &kids, &n))
        return 0;
    for (unsigned int k = 0; k < n && !found; ++k) {
        XWindowAttributes a;
        char *name = NULL;
        if (!XGetWindowAttributes(dpy, kids[k], &a) || a.map_state != IsViewable)
            continue;
        if (XFetchName(dpy, kids[k], &name) && name) {
            if (strcmp(name, title) == 0)
                found = kids[k];
            XFree(name);
        }
    }
    if (kids)
        XFree(kids);
    return found;
}

/* Checksum of a window region's pixels; -1 if it cannot be read. */
static long long region_sum(Window w, int x, int y, int width, int height, int *uniform)
{
    XImage *img = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
    if (!img)
        return -1;
    long long sum = 0;
    unsigned long first = XGetPixel(img, 0, 0);
    int same = 1;
    for (int j = 0; j < height; j += 2)
        for (int i = 0; i < width; i += 2) {
            unsigned long px = XGetPixel(img, i, j);
            sum = sum * 31 + (long long)px;
            if (px != first)
                same = 0;
        }
    XDestroyImage(img);
    if (uniform)
        *uniform = same;
    return sum;
}

static void geometry(Window w, int *x, int *y, int *width, int *height)
{
    XWindowAttributes a;
    Window child;
    XGetWindowAttributes(dpy, w, &a);
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, x, y, &child);
    *width = a.width;
    *height = a.height;
}

/* Waits until the window shows something other than one flat colour, then until it
 * stops changing for settle_ms; returns the time of the last change. */
static double settled(Window w, double start, double settle_ms, double *first_paint)
{
    int x, y, width, height, uniform = 1;
    geometry(w, &x, &y, &width, &height);
    long long last = region_sum(w, 0, 0, width, height, &uniform);
    double changed = now_ms();
    *first_paint = uniform ? -1 : changed - start;
    while (now_ms() - changed < settle_ms) {
        long long s = region_sum(w, 0, 0, width, height, &uniform);
        if (*first_paint < 0 && !uniform)
            *first_paint = now_ms() - start;
        if (s != last) {
            last = s;
            changed = now_ms();
        }
        usleep(500);
    }
    return changed - start;
}

static long status_kib(pid_t pid, const char *field)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    long v = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, field, strlen(field)) == 0)
            v = atol(line + strlen(field) + 1);
    fclose(f);
    return v;
}

static double cpu_seconds(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    char buf[1024];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char *p = strrchr(buf, ')');
    unsigned long ut = 0, st = 0;
    /* fields after the command: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime */
    sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st);
    return (double)(ut + st) / sysconf(_SC_CLK_TCK);
}

static void click(int x, int y)
{
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s TUTOR CELL_X CELL_Y [KEYS]\n", argv[0]);
        return 2;
    }
    const int cell_x = atoi(argv[2]), cell_y = atoi(argv[3]);
    const int keys = argc > 4 ? atoi(argv[4]) : 20;
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "xbench: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);

    double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execl(argv[1], argv[1], (char *)NULL);
        _exit(127);
    }
    Window ow = 0;
    while (!(ow = find_window("Korvelin | Welcome"))) {
        if (now_ms() - t0 > 20000) {
            fprintf(stderr, "xbench: the opening window never appeared\n");
            kill(pid, SIGKILL);
            return 1;
        }
        usleep(200);
    }
    double ow_mapped = now_ms() - t0, ow_painted;
    double ow_settled = settled(ow, t0, 1000, &ow_painted);
    long rss_ow = status_kib(pid, "VmRSS:");

    /* Start is the first wide button of the opening window. */
    int x, y, w, h;
    geometry(ow, &x, &y, &w, &h);
    double t1 = now_ms();
    click(x + 84 + 260, y + 82 + 25);
    Window mw = 0;
    while (!(mw = find_window("Korvelin"))) {
        if (now_ms() - t1 > 20000) {
            fprintf(stderr, "xbench: the main window never appeared\n");
            kill(pid, SIGKILL);
            return 1;
        }
        usleep(200);
    }
    double main_mapped = now_ms() - t1, main_first;
    double main_painted = settled(mw, t1, 300, &main_first);
    long rss_main = status_kib(pid, "VmRSS:");

    /* Key press -> first changed pixel of the letter's cell. */
    geometry(mw, &x, &y, &w, &h);
    XTestFakeMotionEvent(dpy, -1, x + w / 2, y + 40, CurrentTime); /* pointer in the window: focus follows it */
    XFlush(dpy);
    usleep(300000);
    KeyCode shift = XKeysymToKeycode(dpy, XK_Shift_L), d = XKeysymToKeycode(dpy, XK_d);
    printf("keys:");
    for (int k = 0; k < keys; ++k) {
        long long before = region_sum(mw, cell_x - 6, cell_y - 6, 12, 12, NULL);
        XTestFakeKeyEvent(dpy, shift, True, CurrentTime);
        XTestFakeKeyEvent(dpy, d, True, CurrentTime);
        XTestFakeKeyEvent(dpy, d, False, CurrentTime);
        XTestFakeKeyEvent(dpy, shift, False, CurrentTime);
        XFlush(dpy);
        double tk = now_ms(), seen = -1;
        while (now_ms() - tk < 1000) {
            if (region_sum(mw, cell_x - 6, cell_y - 6, 12, 12, NULL) != before) {
                seen = now_ms() - tk;
                break;
            }
        }
        printf(" %.3f", seen);
        usleep(600000); /* past the 300 ms restore */
    }
    printf("\n");

    /* Idle CPU over 10 s on the main window, then peak memory. */
    double c0 = cpu_seconds(pid), w0 = now_ms();
    sleep(10);
    double idle = (cpu_seconds(pid) - c0) / ((now_ms() - w0) / 1e3) * 100.0;
    long hwm = status_kib(pid, "VmHWM:");
    long rss_idle = status_kib(pid, "VmRSS:");

    printf("ow_mapped %.1f\now_painted %.1f\now_settled %.1f\nrss_ow_kib %ld\n", ow_mapped, ow_painted,
           ow_settled, rss_ow);
    printf("main_mapped %.1f\nmain_painted %.1f\nrss_main_kib %ld\nrss_idle_kib %ld\nhwm_kib %ld\nidle_cpu_pct %.2f\n",
           main_mapped, main_painted, rss_main, rss_idle, hwm, idle);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(dpy);
    return 0;
}
