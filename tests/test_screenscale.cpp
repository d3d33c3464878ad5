// Scaling with the screen: the factor a screen's DPI gives, the factor at which the
// windows fit the screen, where they are put, the DPI the desktop sets, and what is said
// where there is no screen.
#include "platform/centering.h"
#include "platform/screenscale.h"
#include "platform/scrollfit.h"

#include <QtTest>

// Checks the scaling and start-up helpers of kv as plain functions: numbers, sizes and byte
// strings go in, and the result is compared with a row worked out beforehand. The screens are rows
// of the tables, so no display or window is needed. The tables share one main form of 1211 x 706,
// and their limits are set a single pixel or DPI apart around it. Only the platform test touches
// state outside itself, the process environment, and it puts that back. QMargins is registered
// here so that it can be a column of a table.
Q_DECLARE_METATYPE(QMargins)

class TestScreenScale : public QObject
{
    Q_OBJECT
private slots:
    // QTest pairs the slots by name: the one ending in _data fills the table, and its partner then
    // runs once for each row. Renaming one without the other breaks the pair, and QFETCH then
    // finds no data.
    void factors_data();
    void factors();
    void fitting_data();
    void fitting();
    void keptOnArea_data();
    void keptOnArea();
    void desktopDpi_data();
    void desktopDpi();
    void platform_data();
    void platform();
    void noDisplay();
    void refused();
    void scrolled_data();
    void scrolled();
};

// The expected factor is DPI / 96 taken to the nearest quarter, and not below 1. So 143.9 / 96 =
// 1.499 gives 1.5, and 93 / 96 = 0.97 gives 1.
void TestScreenScale::factors_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("factor");
    // About 96: the window as laid out, whatever the millimetres of the screen make of it.
    QTest::newRow("no display") << 0.0 << 1.0;
    QTest::newRow("93, a screen's own size") << 93.0 << 1.0;
    QTest::newRow("96") << 96.0 << 1.0;
    QTest::newRow("96.1, Xvfb -dpi 96") << 96.108 << 1.0;
    QTest::newRow("100, Xvfb's default") << 100.0 << 1.0;
    // The two sides of the first step: 107 / 96 = 1.115 is nearer to 1, while 108 / 96 = 1.125
    // lies exactly halfway and goes up to 1.25.
    QTest::newRow("107") << 107.0 << 1.0;
    QTest::newRow("108") << 108.0 << 1.25;
    QTest::newRow("120, text at 125 %") << 120.0 << 1.25;
    QTest::newRow("144") << 144.0 << 1.5;
    QTest::newRow("143.9") << 143.9 << 1.5;
    QTest::newRow("168") << 168.0 << 1.75;
    QTest::newRow("191.9, Xvfb -dpi 192") << 191.9 << 2.0;
    QTest::newRow("192") << 192.0 << 2.0;
    QTest::newRow("288") << 288.0 << 3.0;
}

void TestScreenScale::factors()
{
    QFETCH(double, dpi);
    QFETCH(double, factor);
    QCOMPARE(kv::screenFactorForDpi(dpi), factor);
}

// The DPI factor is the ceiling; the result is the largest quarter step up to it at which the
// window, scaled and then framed, lies within the area. Where even 1 does not fit, the answer is
// still 1.
void TestScreenScale::fitting_data()
{
    QTest::addColumn<double>("dpiFactor");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("factor");
    // The main window, the largest of the tutor's, in a title bar of 24 and borders of 1.
    const QMargins titled(1, 24, 1, 1);
    QTest::newRow("1920 x 1080 at 96") << 1.0 << QSize(1920, 1080) << titled << 1.0;
    QTest::newRow("1366 x 768 at 96") << 1.0 << QSize(1366, 768) << titled << 1.0;
    QTest::newRow("1366 x 768 at 112: 1.25 would be 1514 x 883") << 1.25 << QSize(1366, 768) << titled << 1.0;
    QTest::newRow("1280 x 800, text at 125 %") << 1.25 << QSize(1280, 800) << titled << 1.0;
    // 706 high and a title bar: 731 in 720 or 728 rows. Qt 5 paints no smaller than 1.
    QTest::newRow("1280 x 720 at 96") << 1.0 << QSize(1280, 720) << titled << 1.0;
    QTest::newRow("1366 x 768 above a 40-pixel panel") << 1.0 << QSize(1366, 728) << titled << 1.0;
    QTest::newRow("1366 x 768 at 112 above a 40-pixel panel") << 1.25 << QSize(1366, 728) << titled << 1.0;
    QTest::newRow("1920 x 1080 at 192: 1.5 is 1059 high, 1084 with the title bar")
        << 2.0 << QSize(1920, 1080) << titled << 1.25;
    // With no frame, 1.5 gives 1817 x 1059, which fits in 1080 rows; the title bar alone makes the
    // difference from the row before.
    QTest::newRow("1920 x 1080 at 192 without a window manager")
        << 2.0 << QSize(1920, 1080) << QMargins() << 1.5;
    QTest::newRow("2600 x 1600 at 192") << 2.0 << QSize(2600, 1600) << titled << 2.0;
    // 1211 x 706 at 1.75 rounds to 2119 x 1236, and the frame adds 2 and 25: exactly 2121 x 1261.
    // An exact fit counts as fitting, and one row less drops a whole quarter.
    QTest::newRow("1.75 just fits") << 2.0 << QSize(2121, 1261) << titled << 1.75;
    QTest::newRow("1.75 one row short") << 2.0 << QSize(2121, 1260) << titled << 1.5;
    QTest::newRow("1366 x 768 at 120, a large title bar")
        << 1.25 << QSize(1366, 768) << QMargins(4, 80, 4, 4) << 1.0;
    QTest::newRow("1680 x 1050 at 144: 1.25 fits, 1.5 does not")
        << 1.5 << QSize(1680, 1050) << titled << 1.25;
    // A default QSize is empty: there is nothing to fit into, so the DPI factor comes back
    // unchanged.
    QTest::newRow("screen not known") << 1.5 << QSize() << titled << 1.5;
}

void TestScreenScale::fitting()
{
    QFETCH(double, dpiFactor);
    QFETCH(QSize, area);
    QFETCH(QMargins, frame);
    QFETCH(double, factor);
    const QSize window(1211, 706);
    const double got = kv::fittingFactor(dpiFactor, window, frame, area);
    QCOMPARE(got, factor);
    // Above 1 the window with its frame fits, and the next quarter up would not.
    if (got > 1.0 && !area.isEmpty()) {
        // Works the fit out again, apart from the table. The frame is added after scaling and
        // rounding, since its pixels do not grow with the factor.
        const auto fits = [&](double f) {
            const QSize outer = (QSizeF(window) * f).toSize().grownBy(frame);
            return outer.width() <= area.width() && outer.height() <= area.height();
        };
        QVERIFY(fits(got));
        // A result equal to the DPI factor may leave room for more, because the factor must not
        // exceed what the DPI asks for.
        QVERIFY(got == dpiFactor || !fits(got + 0.25));
    }
}

// The position is that of the frame, title bar included. It moves only as far as needed: a frame
// 731 high at y 50 would end at 781, so it goes up to 768 - 731 = 37.
void TestScreenScale::keptOnArea_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("kept");
    const QRect screen(0, 0, 1366, 768);
    QTest::newRow("on the screen") << QPoint(77, 7) << QSize(1213, 731) << screen << QPoint(77, 7);
    QTest::newRow("frame below the screen") << QPoint(77, 50) << QSize(1213, 731) << screen << QPoint(77, 37);
    QTest::newRow("above and left of it") << QPoint(-74, -57) << QSize(1213, 731) << screen << QPoint(0, 0);
    QTest::newRow("right of it") << QPoint(400, 10) << QSize(1213, 731) << screen << QPoint(153, 10);
    // Too large for both edges, the frame keeps to the top left. Aligning the bottom would give y
    // = 768 - 908 = -140 and put the title bar out of reach.
    QTest::newRow("larger than the screen: title bar on it")
        << QPoint(-75, -81) << QSize(1516, 908) << screen << QPoint(0, 0);
    QTest::newRow("larger, below a top panel")
        << QPoint(-75, -81) << QSize(1516, 908) << QRect(0, 28, 1366, 740) << QPoint(0, 28);
    // An area need not start at 0: x is held at the screen's left edge, -1280, and y becomes 1024
    // - 731 = 293.
    QTest::newRow("second screen on the left")
        << QPoint(-1300, 500) << QSize(1213, 731) << QRect(-1280, 0, 1280, 1024) << QPoint(-1280, 293);
}

void TestScreenScale::keptOnArea()
{
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    QFETCH(QPoint, kept);
    QCOMPARE(kv::keptOnArea(topLeft, frame, area), kept);
}

// The result is 0 unless a line starts with exactly "Xft.dpi:" and holds a whole number. A
// fraction is refused, not cut to 96, and a longer name such as Xft.dpiX does not match.
void TestScreenScale::desktopDpi_data()
{
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<double>("dpi");
    QTest::newRow("none") << QByteArray() << 0.0;
    QTest::newRow("desktop") << QByteArray(
                                    "Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n")
                             << 120.0;
    QTest::newRow("blank before the colon") << QByteArray("Xft.dpi :\t144\n") << 0.0;
    QTest::newRow("fraction") << QByteArray("Xft.dpi:\t96.5\n") << 0.0;
    QTest::newRow("other class") << QByteArray("XTerm*Xft.dpi:\t200\nXft.dpiX:\t200\n") << 0.0;
    QTest::newRow("no number") << QByteArray("Xft.dpi:\tlarge\n") << 0.0;
}

void TestScreenScale::desktopDpi()
{
    QFETCH(QByteArray, resources);
    QFETCH(double, dpi);
    QCOMPARE(kv::xftDpi(resources), dpi);
}

// The first three columns go in, the last three are expected. An option on the command line
// outranks its variable, an option at the end without a value is ignored, and an empty platform
// counts as X. The display is reported even where the platform is not X, as in the wayland row.
void TestScreenScale::platform_data()
{
    QTest::addColumn<QByteArray>("platformVariable");
    QTest::addColumn<QByteArray>("displayVariable");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("x");
    QTest::newRow("desktop") << QByteArray() << QByteArray(":0") << QStringList() << QByteArray()
                             << QByteArray(":0") << true;
    QTest::newRow("no display named")
        << QByteArray() << QByteArray() << QStringList() << QByteArray() << QByteArray() << true;
    QTest::newRow("xcb asked for") << QByteArray("xcb") << QByteArray(":1") << QStringList()
                                   << QByteArray("xcb") << QByteArray(":1") << true;
    QTest::newRow("offscreen") << QByteArray("offscreen") << QByteArray() << QStringList()
                               << QByteArray("offscreen") << QByteArray() << false;
    QTest::newRow("command line wins")
        << QByteArray("offscreen") << QByteArray(":0") << QStringList{"-platform", "xcb", "-display", ":5"}
        << QByteArray("xcb") << QByteArray(":5") << true;
    QTest::newRow("option without its value") << QByteArray() << QByteArray(":0") << QStringList{"-display"}
                                              << QByteArray() << QByteArray(":0") << true;
    QTest::newRow("wayland") << QByteArray("wayland") << QByteArray(":0") << QStringList()
                             << QByteArray("wayland") << QByteArray(":0") << false;
}

void TestScreenScale::platform()
{
    QFETCH(QByteArray, platformVariable);
    QFETCH(QByteArray, displayVariable);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(bool, x);
    // An empty value removes the variable, so the rows with an empty column test one that is not
    // set, not one set to nothing.
    const auto set = [](const char *name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    const QByteArray oldPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    set("QT_QPA_PLATFORM", platformVariable);
    set("DISPLAY", displayVariable);
    // Owns the bytes that argv points into, so it must live until the call returns. The first
    // entry takes the place of the program's name, which is not an option.
    QList<QByteArray> storage{"korvelin"};
    for (const QString &a : arguments)
        storage << a.toLocal8Bit();
    QVector<const char *> argv;
    for (const QByteArray &a : storage)
        argv << a.constData();
    // The array has no closing null pointer; the count alone bounds it. The old environment is
    // restored before the comparisons because a failing QCOMPARE returns at once and would leave
    // the row's values to later tests.
    const kv::PlatformChoice choice = kv::platformChoice(argv.size(), argv.constData());
    set("QT_QPA_PLATFORM", oldPlatform);
    set("DISPLAY", oldDisplay);
    QCOMPARE(choice.platform, platform);
    QCOMPARE(choice.display, display);
    QCOMPARE(choice.isX(), x);
}

// The messages are compared whole, without a line end: the start tests add it when they match them
// against the program's error output. An empty display name changes the reason given, not just the
// name in it.
void TestScreenScale::noDisplay()
{
    QCOMPARE(
        kv::noDisplayMessage(":99"),
        QByteArray("korvelin: cannot show its windows: no X server answers at the display \":99\". Start it "
                   "from a desktop session, or set DISPLAY to a running X server."));
    QCOMPARE(
        kv::noDisplayMessage(""),
        QByteArray("korvelin: cannot show its windows: no display is named (DISPLAY is not set). Start it "
                   "from a desktop session, or set DISPLAY to a running X server."));
}

// Covers a refusal, which quotes the server's own words, and the optional last argument, a
// platform that is not installed, which is named ahead of the reason in both kinds of message.
void TestScreenScale::refused()
{
    QCOMPARE(
        kv::refusedMessage(":5", "No protocol specified"),
        QByteArray("korvelin: cannot show its windows: the X server at the display \":5\" refused the "
                   "connection (No protocol specified). Start it as the user of the desktop session, or give "
                   "it that session's XAUTHORITY."));
    QCOMPARE(
        kv::refusedMessage("", "No protocol specified", "wayland"),
        QByteArray("korvelin: cannot show its windows: the platform \"wayland\" is not installed and the X "
                   "server refused the connection (No protocol specified). Start it as the user of the "
                   "desktop session, or give it that session's XAUTHORITY."));
    QCOMPARE(
        kv::noDisplayMessage(":99", "wayland"),
        QByteArray("korvelin: cannot show its windows: the platform \"wayland\" is not installed and no X "
                   "server answers at the display \":99\". Start it from a desktop session, or set DISPLAY "
                   "to a running X server."));
}

// The frame takes 2 columns and 23 rows of the area. A side that is short is cut to what remains,
// and its scroll bar widens the other side by 16 if there is room.
void TestScreenScale::scrolled_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("window");
    // The main form, 1211 x 706, in openbox's frame (1, 22, 1, 1), with bars 16 thick.
    QTest::newRow("1366 x 768: as it is") << QSize(1366, 768) << QSize(1211, 706);
    QTest::newRow("just fits") << QSize(1213, 729) << QSize(1211, 706);
    // 720 - 23 leaves 697 of 706 rows, so a vertical bar is needed: 1211 + 16 = 1227 columns,
    // within the 1278 free.
    QTest::newRow("1280 x 720: rows short") << QSize(1280, 720) << QSize(1227, 697);
    QTest::newRow("1280 x 690, a panel") << QSize(1280, 690) << QSize(1227, 667);
    // 705 rows call for a vertical bar, but only 1211 columns are free, not 1227. The bar covers
    // part of the form's width, so a horizontal one is needed too, and the window fills the area.
    QTest::newRow("one row short: bars both ways") << QSize(1213, 728) << QSize(1211, 705);
    // The other way round: 1098 columns are free, so a horizontal bar adds its height, 706 + 16 =
    // 722, within the 777 rows free.
    QTest::newRow("columns short") << QSize(1100, 800) << QSize(1098, 722);
    QTest::newRow("1024 x 600: both") << QSize(1024, 600) << QSize(1022, 577);
}

void TestScreenScale::scrolled()
{
    QFETCH(QSize, area);
    QFETCH(QSize, window);
    QCOMPARE(kv::scrolledSize(QSize(1211, 706), QMargins(1, 22, 1, 1), area, 16), window);
}

// Runs on a QCoreApplication, so the tests need no display; a test here must not create widgets or
// ask for a screen.
QTEST_GUILESS_MAIN(TestScreenScale)
#include "test_screenscale.moc"
