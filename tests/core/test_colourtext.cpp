// Which bare words of a typed colour the caller's name check decides, without Qt's
// names: the check here knows two colours only, so a word it was never asked about
// shows as taken.
#include "core/colourtext.h"

#include <QtTest>

namespace
{

bool knowsRedAndBlue(const QString &word)
{
    return word.compare(QLatin1String("red"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("blue"), Qt::CaseInsensitive) == 0;
}

} // namespace

class TestColourText : public QObject
{
    Q_OBJECT
private slots:
    void namesGoToTheCheck_data();
    void namesGoToTheCheck();
};

void TestColourText::namesGoToTheCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("known name") << "red" << true;
    QTest::newRow("known name, other case, blanks") << " Blue " << true;
    QTest::newRow("name the check does not know") << "orange" << false;
    QTest::newRow("typo") << "rde" << false;
    QTest::newRow("gradient of known names") << "qlineargradient(x2:1, stop:0 red, stop:1 blue)" << true;
    QTest::newRow("unknown name in the first stop")
        << "qlineargradient(x2:1, stop:0 gren, stop:1 blue)" << false;
    QTest::newRow("unknown name in the last stop")
        << "qradialgradient(radius:1, stop:0 red, stop:1 blorf)" << false;
    // Function, gradient and spread words are the reader's own, never colour names.
    QTest::newRow("rgb") << "rgb(1, 2, 3)" << true;
    QTest::newRow("hsla") << "hsla(240, 100%, 50%, 0.5)" << true;
    QTest::newRow("spread") << "qconicalgradient(angle:-90, spread:pad, stop:0 red, stop:1 #00f)" << true;
    QTest::newRow("hex") << "#fff" << true;
    QTest::newRow("gradient name alone") << "qlineargradient" << false;
}

void TestColourText::namesGoToTheCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(kv::customColourAccepted(text, knowsRedAndBlue), accepted);
}

QTEST_GUILESS_MAIN(TestColourText)
#include "test_colourtext.moc"
