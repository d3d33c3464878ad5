// The hint: three flashes of the target's key at 400, 1000 and 1600 ms and the
// re-arm at 2200 ms; presses while it runs or outside a game lay out nothing.
#include "game_fixture.h"

using namespace gametest;

namespace
{
const QString kGreyGold = QStringLiteral("background-color: orange; color: #6e6e6e; ");
const QString kBlackGold = QStringLiteral("background-color: orange; color: black;");

void pressHint()
{
    F().hint->click();
}

QList<QPair<QString, qint64>> shots()
{
    QList<QPair<QString, qint64>> out;
    for (const auto &s : S().pending())
        out << qMakePair(s.name, s.due);
    return out;
}
} // namespace

class TestHint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onePressLaysOutThreeFlashesAndTheReArm();
    void targetSlot_data();
    void targetSlot();
    void pressWhileNoGameRuns();
    void hintFlashesTheTargetsCells();
};

void TestHint::init()
{
    S().clear();
    chooseGame(Dir::Forward, Grp::Vowels);
    pressStart();
    QVERIFY(kvtest::Access::game(W()).flag2);
}

// A hint still running is waited out: its re-arm leaves the button ready for the next test.
void TestHint::cleanup()
{
    S().runAll();
    pressStop();
    S().clear();
}

void TestHint::onePressLaysOutThreeFlashesAndTheReArm()
{
    // The key handler's last letter: 42, typed between two games.
    pressStop();
    typeLetter(42);
    S().runAll();
    pressStart();
    const int num = kvtest::Access::input(W()).num;
    QCOMPARE(num, 41);
    pressHint();
    QVERIFY(F().hint->isChecked());
    QVERIFY(!F().goldenHighlight->isEnabled());
    QCOMPARE(F().goldenHighlight->styleSheet(), kGreyGold);
    QVERIFY(!kvtest::Access::game(W()).flag2);
    const QList<QPair<QString, qint64>> expected{
        {"key1", 400}, {"key1", 1000}, {"key1", 1600}, {"boolFlag2", 2200}};
    QCOMPARE(shots(), expected);

    // A second press inside the window lays out nothing and releases the button.
    S().advance(500);
    pressHint();
    QVERIFY(!F().hint->isChecked());
    QCOMPARE(S().pendingNames(), (QStringList{"changeColorBack1", "key1", "key1", "boolFlag2"}));
    // Hints cost nothing.
    QCOMPARE(kvtest::Access::game(W()).correctForward, 0);
    QCOMPARE(kvtest::Access::game(W()).incorrectForward, 0);
    QCOMPARE(kvtest::Access::input(W()).num, num);
    QCOMPARE(F().leMatch->text(), kvtest::Access::lists(W()).sl[0]);
    QCOMPARE(F().leUser->text(), QString());

    S().advance(1699);
    QVERIFY(!kvtest::Access::game(W()).flag2);
    S().advance(1);
    QVERIFY(kvtest::Access::game(W()).flag2);
    QVERIFY(F().goldenHighlight->isEnabled());
    QCOMPARE(F().goldenHighlight->styleSheet(), kBlackGold);
    QVERIFY(!F().hint->isChecked());

    // Re-armed: the next press starts a new hint.
    pressHint();
    QCOMPARE(S().pending().size(), 4);
}

void TestHint::targetSlot_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("slot");
    QTest::newRow("letter 30") << 30 << "key30";
    QTest::newRow("letter 74, blanks kept") << 74 << "key74";
    QTest::newRow("letter 122") << 122 << "key122";
    // An upper twin flashes through its lower twin.
    QTest::newRow("upper twin 86") << 86 << "key28";
    QTest::newRow("upper twin 98") << 98 << "key21";
    QTest::newRow("upper twin 99") << 99 << "key13";
    QTest::newRow("upper twin 100") << 100 << "key8";
    QTest::newRow("upper twin 101") << 101 << "key23";
    QTest::newRow("upper twin 111") << 111 << "key7";
}

void TestHint::targetSlot()
{
    QFETCH(int, target);
    QFETCH(QString, slot);
    F().leMatch->setText(kvtest::Access::lists(W()).sl[target - 1]);
    pressHint();
    QCOMPARE(S().pendingNames(), (QStringList{slot, slot, slot, "boolFlag2"}));
}

void TestHint::pressWhileNoGameRuns()
{
    pressStop();
    // Reachable when a late re-arm and the golden highlight switch enabled both buttons.
    F().goldenHighlight->setEnabled(true);
    F().hint->setEnabled(true);
    pressHint();
    QVERIFY(S().pendingNames().isEmpty());
    QVERIFY(kvtest::Access::game(W()).flag2);
    QVERIFY(!F().goldenHighlight->isEnabled());
    QCOMPARE(F().goldenHighlight->styleSheet(), kGreyGold);
    QVERIFY(F().hint->isChecked());
}

void TestHint::hintFlashesTheTargetsCells()
{
    // Target letter 111: the lower twin's flash paints both cells of the pair.
    F().leMatch->setText(kvtest::Access::lists(W()).sl[110]);
    pressHint();
    S().advance(400);
    QVERIFY(F().label7->styleSheet().endsWith(kvtest::Access::look(W()).kpColor));
    QVERIFY(F().label111->styleSheet().endsWith(kvtest::Access::look(W()).kpColor));
    S().advance(300);
    QVERIFY(!F().label7->styleSheet().endsWith(kvtest::Access::look(W()).kpColor));
    S().advance(300);
    QVERIFY(F().label111->styleSheet().endsWith(kvtest::Access::look(W()).kpColor));
}

KV_TEST_MAIN(TestHint)
#include "test_hint.moc"
