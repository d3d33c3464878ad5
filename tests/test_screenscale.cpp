// Scaling with the screen: the factor a screen's DPI gives, and the DPI the desktop sets.
#include "korvelin/screenscale.h"

#include <QtTest>

class TestScreenScale : public QObject
{
    Q_OBJECT
private slots:
    void factors_data();
    void factors();
    void desktopDpi_data();
    void desktopDpi();
};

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

QTEST_GUILESS_MAIN(TestScreenScale)
#include "test_screenscale.moc"
