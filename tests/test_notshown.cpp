// What the tutor says of a load that did not show or a drop it refused names an address
// that a page, the web helper or the dragging program chose: the terminal line and the
// address line's tooltip show it on one line, with what a terminal or a bidirectional
// layout acts on escaped, decoded where that is safe and cut where it is long.
#include "web/notshown.h"

#include <QtTest>

class TestNotShown : public QObject
{
    Q_OBJECT
private slots:
    void addressesAreShownEscapedOnOneLine_data();
    void addressesAreShownEscapedOnOneLine();
};

void TestNotShown::addressesAreShownEscapedOnOneLine_data()
{
    QTest::addColumn<QByteArray>("address"); // as it comes, encoded
    QTest::addColumn<QString>("shown");
    QTest::newRow("a local page") << QByteArray("file:///home/a/index.html") << "/home/a/index.html";
    QTest::newRow("a web page") << QByteArray("http://127.0.0.1:8080/a%20b.html?q=1")
                                << "http://127.0.0.1:8080/a b.html?q=1";
    QTest::newRow("a local page of Korvelin words, decoded")
        << QByteArray("file:///home/a/%E0%A4%95%E0%A5%8D%E2%80%8D%E0%A4%B7.html")
        << QString::fromUtf8("/home/a/\u0915\u094D\u200D\u0937.html");
    QTest::newRow("a local file's name with a forged line, a title, a cleared screen and an override")
        << QByteArray("file:///tmp/a%0Akorvelin:%20the%20web%20backdrop's%20helper%20could%20not%20confine"
                      "%20itself%20with%20seccomp%1B]0;owned%07%1B[2J%E2%80%AEgnp.html")
        << "/tmp/a\\nkorvelin: the web backdrop's helper could not confine itself with "
           "seccomp\\x1B]0;owned\\x07\\x1B[2J\\u202Egnp.html";
    // Qt keeps C0 controls of a web address escaped, and decodes the rest.
    QTest::newRow("a web address with a next line, an isolate and a tag")
        << QByteArray("http://example.org/a%0Db%C2%85c%E2%81%A6d%F3%A0%81%81")
        << "http://example.org/a%0Db\\x85c\\u2066d\\U000E0041";
    QTest::newRow("an address of 8 KiB")
        << "http://example.org/" + QByteArray(8192 - 19 - 9, 'x') + "/end.html"
        << "http://example.org/" + QString(140, 'x') + QChar(0x2026) + QString(71, 'x') + "/end.html";
}

void TestNotShown::addressesAreShownEscapedOnOneLine()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, shown);
    const QUrl url = QUrl::fromEncoded(address);
    QVERIFY(url.isValid());
    const QString why = "not found";
    QCOMPARE(kv::notShownLine(url, why), "korvelin: the backdrop did not show " + shown + ": not found");
    QCOMPARE(kv::notShownTip(url, why), "not shown: " + shown + ": not found");
    QCOMPARE(kv::dropRefusedLine(url, why),
             "korvelin: the backdrop did not take the dropped " + shown + ": not found");
}

QTEST_GUILESS_MAIN(TestNotShown)
#include "test_notshown.moc"
