// When bytes that name no encoding read as UTF-8: well formed, and past ASCII.
#include "core/utf8check.h"

#include <QRandomGenerator>
#include <QTextCodec>
#include <QtTest>
#include <algorithm>

class TestUtf8Check : public QObject
{
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void cutWhereTheBytesEnd_data();
    void cutWhereTheBytesEnd();
    void agreesWithQtsDecoder();
};

void TestUtf8Check::sequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    const struct {
        const char *name;
        const char *hex;
        bool utf8;
    } rows[] = {
        {"empty", "", false},
        {"pure ASCII", "3c703e68693c2f703e0a", false},
        {"NUL and DEL", "007f", false},
        {"the learner's script", "3c703ee0a495e0a4bfe0a4a820e0a58d3c2f703e", true},
        {"Latin-1 in UTF-8", "636166c3a9", true},
        {"U+0080, first of two bytes", "c280", true},
        {"U+0800, first of three", "e0a080", true},
        {"U+D7FF, below the surrogates", "ed9fbf", true},
        {"U+E000, above them", "ee8080", true},
        {"noncharacter U+FFFF", "efbfbf", true},
        {"U+10000, first of four", "f0908080", true},
        {"U+10FFFF, the last", "f48fbfbf", true},
        {"emoji then ASCII", "f09f9880414243", true},
        // Overlong forms: a code point in more bytes than it needs.
        {"overlong slash in two", "c0af", false},
        {"overlong in two, C1", "c1bf", false},
        {"overlong in three", "e080af", false},
        {"overlong U+07FF in three", "e09fbf", false},
        {"overlong in four", "f08080af", false},
        {"overlong U+FFFF in four", "f08fbfbf", false},
        {"surrogate U+D800", "eda080", false},
        {"surrogate U+DFFF", "edbfbf", false},
        {"surrogate pair in six", "eda0bdedb880", false},
        {"U+110000", "f4908080", false},
        {"lead F5", "f5808080", false},
        {"lead FF", "ff", false},
        {"five-byte form", "f888808080", false},
        {"lone continuation", "41804142", false},
        {"continuation after ASCII", "e0a495bf", false},
        {"two-byte cut at the end", "4142c3", false},
        {"three-byte cut at the end", "e0a495e0a4", false},
        {"four-byte cut at the end", "f09f98", false},
        {"three-byte cut before ASCII", "e0a441", false},
        {"four-byte cut before a lead", "f09f98e0a495", false},
        {"Latin-1 bytes", "636166e9", false},
        {"bad after good, far on", "e0a495e0a495e0a495e0a495e0a495c0", false},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QByteArray::fromHex(r.hex) << r.utf8;
}

void TestUtf8Check::sequences()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QCOMPARE(kv::isUtf8PastAscii(bytes), utf8);
}

void TestUtf8Check::cutWhereTheBytesEnd_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("lastLength"); // of its last sequence
    QTest::newRow("two bytes") << QByteArray::fromHex("4142c3a9") << 2;
    QTest::newRow("three bytes") << QByteArray::fromHex("e0a495e0a495") << 3;
    QTest::newRow("four bytes") << QByteArray::fromHex("41f09f9880") << 4;
}

// A sequence cut by the end of what is read is cut, whatever byte lies beyond it: the
// bytes come as the first part of a buffer that goes on with the rest of the sequence.
void TestUtf8Check::cutWhereTheBytesEnd()
{
    QFETCH(QByteArray, whole);
    QFETCH(int, lastLength);
    QVERIFY(kv::isUtf8PastAscii(whole));
    for (int cut = 1; cut < lastLength; ++cut)
        QVERIFY2(!kv::isUtf8PastAscii(QByteArray::fromRawData(whole.constData(), whole.size() - cut)),
                 qPrintable(QString::number(cut)));
}

// Qt's own decoder, which read the documents before, as the reference on short strings
// of the bytes where the rules lie: ASCII, the edges of the continuation range, every
// lead and the bytes that lead nothing.
void TestUtf8Check::agreesWithQtsDecoder()
{
    const uchar edges[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2,
                           0xdf, 0xe0, 0xe1, 0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf4, 0xf5, 0xff};
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    QRandomGenerator random(49);
    for (int n = 0; n < 50000; ++n) {
        QByteArray bytes;
        const int length = 1 + int(random.bounded(7));
        for (int i = 0; i < length; ++i)
            bytes += char(edges[random.bounded(int(sizeof edges))]);
        QTextCodec::ConverterState state;
        codec->toUnicode(bytes.constData(), bytes.size(), &state);
        const bool pastAscii =
            std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
        const bool expected = pastAscii && state.invalidChars == 0 && state.remainingChars == 0;
        QVERIFY2(kv::isUtf8PastAscii(bytes) == expected, bytes.toHex().constData());
    }
}

QTEST_GUILESS_MAIN(TestUtf8Check)
#include "test_utf8check.moc"
