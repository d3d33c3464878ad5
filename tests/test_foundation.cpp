// The main window class: its members after construction, the form's frame.
#include "testsupport.h"

class TestFoundation : public QObject
{
    Q_OBJECT
private slots:
    void memberStartValues_data();
    void memberStartValues();
    void flagsAndFragments();
    void windowIsFixedSize();
    void setupUiNamesOnlyAnUnnamedWindow();
    void mainWindowSheetIsOnTheWindow();
};

void TestFoundation::memberStartValues_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    korvelin &w = kvtest::window();
    QTest::newRow("num") << w.num << 0;
    QTest::newRow("correctForward") << w.correctForward << 0;
    QTest::newRow("incorrectForward") << w.incorrectForward << 0;
    QTest::newRow("iscorrect3") << w.iscorrect3 << 0;
    QTest::newRow("i") << w.i << 0;
    QTest::newRow("iRev") << w.iRev << 121;
    QTest::newRow("iRan") << w.iRan << 0;
    QTest::newRow("stopAt") << w.stopAt << 122;
    QTest::newRow("stopRan") << w.stopRan << 200;
    QTest::newRow("speedtimer") << w.speedtimer << 100;
    QTest::newRow("coun") << w.coun << 0;
    QTest::newRow("timerid") << int(w.timerid) << 0;
    QTest::newRow("timerInstructorPictures") << w.timerInstructorPictures << 0;
    QTest::newRow("counterInstructorPictures") << w.counterInstructorPictures << 0;
    QTest::newRow("timer") << w.timer << 50;
    QTest::newRow("timerRandom") << w.timerRandom << 100;
}

void TestFoundation::memberStartValues()
{
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestFoundation::flagsAndFragments()
{
    korvelin &w = kvtest::window();
    const QList<QPair<const char *, bool>> flags{
        {"spaceFlag", w.spaceFlag == false},
        {"flag2", w.flag2 == true},
        {"insFlag", w.insFlag == true},
        {"animationFlag", w.animationFlag == true},
        {"swapFlag", w.swapFlag == false},
        {"dragAndDropFlag", w.dragAndDropFlag == false},
        {"insFlagLeft", w.insFlagLeft == true},
        {"insFlagRight", w.insFlagRight == true},
        {"languageFlag", w.languageFlag == true},
        {"aKeysMapFlag", w.aKeysMapFlag == true},
        {"stopDemoMaddness", !w.stopDemoMaddness},
    };
    for (const auto &f : flags)
        QVERIFY2(f.second, f.first);
    for (int n = 1; n <= 131; ++n)
        QVERIFY2(!w.isKeyPressed[size_t(n)], qPrintable(QString::number(n)));

    // Fragments are concatenated into style sheets as they stand: every blank counts.
    const QList<QPair<QString, QString>> fragments{
        {w.kpColor, " color: gold;"},
        {w.kpBackgroundColor, "color: black;"},
        {w.keyColorNormalKorvelin, " color: white; "},
        {w.keyColorNormalEnglish, ""},
        {w.bgColorNormal, " background-color: black;"},
        {w.ghBackGroundOn, "orange;"},
        {w.ghColorOn, "green;"},
        {w.bgGoldHighStyleSheet, "background-color: orange;"},
        {w.ghKeyPressColor, " color: black;"},
        {w.gh_qLabKeyPressColor, "background-color: orange; color: black;"},
        {w.qLabFontSizeOver, " font: 16pt 'arial unicode ms'; "},
        {w.qLab_2FontSizeOver, " font: 17pt 'arial unicode ms'; "},
        {w.qLab_2Font15SizeOver, " font: 15pt 'arial unicode ms'; "},
        {w.qLab_2Font16SizeOver, " font: 16pt 'arial unicode ms'; "},
        {w.qLab_2ASFontSizeOver, " font: 15pt 'arial unicode ms'; "},
        {w.qLabASFontSizeOverSpecial, " font: 16pt 'arial unicode ms'; "},
        {w.whatIsMovie, ""},
    };
    for (const auto &f : fragments)
        QCOMPARE(f.first, f.second);
    QVERIFY(w.keyColorNormalEnglish.isNull() || w.keyColorNormalEnglish.isEmpty());
}

void TestFoundation::windowIsFixedSize()
{
    korvelin &w = kvtest::window();
    QCOMPARE(w.size(), QSize(1211, 706));
    QCOMPARE(w.minimumSize(), QSize(1211, 706));
    QCOMPARE(w.maximumSize(), QSize(1211, 706));
}

void TestFoundation::setupUiNamesOnlyAnUnnamedWindow()
{
    QMainWindow unnamed;
    Ui_korvelin a;
    kv::setupForm(a, &unnamed);
    QCOMPARE(unnamed.objectName(), QString("korvelin"));
    QCOMPARE(a.centralWidget->objectName(), QString("centralWidget"));
    QCOMPARE(unnamed.centralWidget(), a.centralWidget);

    QMainWindow named;
    named.setObjectName("already");
    Ui_korvelin b;
    kv::setupForm(b, &named);
    QCOMPARE(named.objectName(), QString("already"));
}

void TestFoundation::mainWindowSheetIsOnTheWindow()
{
    korvelin &w = kvtest::window();
    const QString sheet = w.styleSheet();
    QVERIFY(sheet.startsWith("QLabel\n{\n\tfont-size: 20px;"));
    QCOMPARE(sheet.count(QLatin1Char('{')), 394);
    // The random buttons' family keeps its trailing blank.
    QVERIFY(sheet.contains("QPushButton#pbRandomAll\n{\n\tfont: 16pt \"Webdings \";\n}"));
    QVERIFY(qApp->styleSheet().isEmpty());
}

KV_TEST_MAIN(TestFoundation)
#include "test_foundation.moc"
