// The main window class: its members after construction, the form's frame.
#include "testsupport.h"

// Checks the state the main window has after construction: start values of its members, style
// fragments, fixed size, object names and style sheet. All slots but
// setupUiNamesOnlyAnUnnamedWindow read the one window that kvtest::window() hands out, reaching
// its parts through kvtest::Access, and none of them changes it. The start values hold only while
// nothing has driven that window beforehand, so a slot that plays or clicks on it would disturb
// the others. The naming check builds bare windows of its own instead.
class TestFoundation : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with memberStartValues by the _data suffix; renaming one without the
    // other leaves the test without its rows.
    void memberStartValues_data();
    void memberStartValues();
    void flagsAndFragments();
    void windowIsFixedSize();
    void setupUiNamesOnlyAnUnnamedWindow();
    void mainWindowSheetIsOnTheWindow();
};

// The rows copy the members' values while the table is built, before the first comparison runs, so
// they are one snapshot of the window. A row's name is what identifies the member when a
// comparison fails.
void TestFoundation::memberStartValues_data()
{
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");
    korvelin &w = kvtest::window();
    QTest::newRow("num") << kvtest::Access::input(w).num << 0;
    QTest::newRow("correctForward") << kvtest::Access::game(w).correctForward << 0;
    QTest::newRow("incorrectForward") << kvtest::Access::game(w).incorrectForward << 0;
    QTest::newRow("iscorrect3") << kvtest::Access::game(w).iscorrect3 << 0;
    QTest::newRow("i") << kvtest::Access::game(w).i << 0;
    // iRev starts one below stopAt: 121 against 122.
    QTest::newRow("iRev") << kvtest::Access::game(w).iRev << 121;
    QTest::newRow("iRan") << kvtest::Access::game(w).iRan << 0;
    QTest::newRow("stopAt") << kvtest::Access::game(w).stopAt << 122;
    QTest::newRow("stopRan") << kvtest::Access::game(w).stopRan << 200;
    QTest::newRow("speedtimer") << kvtest::Access::game(w).speedtimer << 100;
    QTest::newRow("coun") << kvtest::Access::game(w).coun << 0;
    // A row accepts only values of its column's exact type, here int, hence the cast.
    QTest::newRow("timerid") << int(kvtest::Access::game(w).timerid) << 0;
    QTest::newRow("timerInstructorPictures") << kvtest::Access::game(w).timerInstructorPictures << 0;
    QTest::newRow("counterInstructorPictures") << kvtest::Access::game(w).counterInstructorPictures << 0;
    QTest::newRow("timer") << kvtest::Access::walk(w).timer << 50;
    QTest::newRow("timerRandom") << kvtest::Access::walk(w).timerRandom << 100;
}

void TestFoundation::memberStartValues()
{
    // The fetched names and types must match the columns added in memberStartValues_data.
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void TestFoundation::flagsAndFragments()
{
    korvelin &w = kvtest::window();
    // Each pair holds the outcome of a comparison, not the flag itself: spaceFlag has to be false,
    // so its entry is true when the member is as expected. A new entry must be written the same
    // way.
    const QList<QPair<const char *, bool>> flags{
        {"spaceFlag", kvtest::Access::game(w).spaceFlag == false},
        {"flag2", kvtest::Access::game(w).flag2 == true},
        {"insFlag", kvtest::Access::game(w).insFlag == true},
        {"animationFlag", kvtest::Access::walk(w).animationFlag == true},
        {"swapFlag", kvtest::Access::decor(w).swapFlag == false},
        {"dragAndDropFlag", kvtest::Access::look(w).dragAndDropFlag == false},
        {"insFlagLeft", kvtest::Access::guide(w).insFlagLeft == true},
        {"insFlagRight", kvtest::Access::guide(w).insFlagRight == true},
        {"languageFlag", kvtest::Access::guide(w).languageFlag == true},
        {"aKeysMapFlag", kvtest::Access::guide(w).aKeysMapFlag == true},
        {"stopDemoMaddness", !kvtest::Access::guide(w).stopDemoMaddness},
    };
    for (const auto &f : flags)
        QVERIFY2(f.second, f.first);
    // Slots 1 to 131 are checked, so the container needs at least 132 elements; slot 0 is left
    // out. The message is the index of the first slot found set.
    for (int n = 1; n <= 131; ++n)
        QVERIFY2(!kvtest::Access::game(w).isKeyPressed[size_t(n)], qPrintable(QString::number(n)));

    // Fragments are concatenated into style sheets as they stand: every blank counts.
    const QList<QPair<QString, QString>> fragments{
        {kvtest::Access::look(w).kpColor, " color: gold;"},
        {kvtest::Access::look(w).kpBackgroundColor, "color: black;"},
        {kvtest::Access::look(w).keyColorNormalKorvelin, " color: white; "},
        {kvtest::Access::look(w).keyColorNormalEnglish, ""},
        {kvtest::Access::look(w).bgColorNormal, " background-color: black;"},
        {kvtest::Access::look(w).ghBackGroundOn, "orange;"},
        {kvtest::Access::look(w).ghColorOn, "green;"},
        {kvtest::Access::look(w).bgGoldHighStyleSheet, "background-color: orange;"},
        {kvtest::Access::look(w).ghKeyPressColor, " color: black;"},
        {kvtest::Access::look(w).gh_qLabKeyPressColor, "background-color: orange; color: black;"},
        {kvtest::Access::look(w).qLabFontSizeOver, " font: 16pt 'arial unicode ms'; "},
        {kvtest::Access::look(w).qLab_2FontSizeOver, " font: 17pt 'arial unicode ms'; "},
        {kvtest::Access::look(w).qLab_2Font15SizeOver, " font: 15pt 'arial unicode ms'; "},
        {kvtest::Access::look(w).qLab_2Font16SizeOver, " font: 16pt 'arial unicode ms'; "},
        {kvtest::Access::look(w).qLab_2ASFontSizeOver, " font: 15pt 'arial unicode ms'; "},
        {kvtest::Access::look(w).qLabASFontSizeOverSpecial, " font: 16pt 'arial unicode ms'; "},
        {kvtest::Access::decor(w).whatIsMovie, ""},
    };
    // Whole strings are compared, so " color: gold;" without its leading blank fails. The first
    // mismatch ends the test and later fragments go unchecked.
    for (const auto &f : fragments)
        QCOMPARE(f.first, f.second);
}

void TestFoundation::windowIsFixedSize()
{
    korvelin &w = kvtest::window();
    // Equal minimum and maximum are what stop the window from being resized; the current size
    // alone would not show that.
    QCOMPARE(w.size(), QSize(1211, 706));
    QCOMPARE(w.minimumSize(), QSize(1211, 706));
    QCOMPARE(w.maximumSize(), QSize(1211, 706));
}

void TestFoundation::setupUiNamesOnlyAnUnnamedWindow()
{
    QMainWindow unnamed;
    Ui_korvelin a;
    // The window owns the widgets made here and deletes them when it goes out of scope; the form
    // object holds just pointers to them.
    kv::setupForm(a, &unnamed);
    QCOMPARE(unnamed.objectName(), QString("korvelin"));
    QCOMPARE(a.centralWidget->objectName(), QString("centralWidget"));
    QCOMPARE(unnamed.centralWidget(), a.centralWidget);

    QMainWindow named;
    // The name has to be set before setupForm runs, since that call looks at whether the window
    // already has one.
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
    // One opening brace per rule makes this a count of rules: a rule lost or added shows up here,
    // a changed property does not.
    QCOMPARE(sheet.count(QLatin1Char('{')), 394);
    // The random buttons' family keeps its trailing blank.
    QVERIFY(sheet.contains("QPushButton#pbRandomAll\n{\n\tfont: 16pt \"Webdings \";\n}"));
    // A sheet on the application would reach every window and dialog, not just this one and its
    // children.
    QVERIFY(qApp->styleSheet().isEmpty());
}

KV_TEST_MAIN(TestFoundation)
#include "test_foundation.moc"
