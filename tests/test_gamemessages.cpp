// The instructor's praise by letter group and streak, its clearing, and the
// closing lines of a finished game.
#include "game_fixture.h"
#include "scenes.h"

using namespace gametest;

namespace
{
// Marks display2 before messages1() runs. Finding it afterwards proves that no text was set, which
// an empty string could not, since clearing also leaves the label empty.
const QString kUnchanged = QStringLiteral("(what was there)");
} // namespace

// The tests set a streak or an entry, call the window's message methods directly, and then read
// the labels and the pending shots. Delays pass only through S().advance(), so a praise of 5000 ms
// is checked without waiting.
class TestGameMessages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void praise_data();
    void praise();
    void clearGoodJobCentresAndHidesTheJalebi();
    void consonantWelcomeGivesWayToTheFirstPraise();
    void closingLines_data();
    void closingLines();
};

// There is no cleanup slot, so each test starts by dropping the shots of the one before. English
// is set again because the translation row of closingLines() turns it off.
void TestGameMessages::init()
{
    S().clear();
    kvtest::Scene::englishTexts(W(), true);
}

// Each row names a letter group, a direction and a streak, with the text and the clearing delays
// they must give. The rows cover the praise steps of each group, its perfect score, and streaks
// that bring no message, such as 31 for vowels, one past the perfect 30.
void TestGameMessages::praise_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("random");
    QTest::addColumn<int>("streak");
    QTest::addColumn<QString>("text");      // kUnchanged: no message
    // A list, because one call can lay out several shots, as the random vowels row with 5000 twice
    // shows. An empty list means that none may be pending.
    QTest::addColumn<QList<int>>("clears"); // delays of the clearGoodJob shots laid out
    // The column holds plain ints, so the enumerators are cast here and praise() casts them back
    // to Grp.
    const int V = int(Grp::Vowels), C = int(Grp::Consonants), R = int(Grp::Various), N = int(Grp::NumberLine),
              A = int(Grp::All);
    // The one text expected on every entry of the All group, even at streak 0, and of random
    // games, where it also replaces the group's own praise at 5.
    const QString all = "\"I will sit back and\nwatch perfection\nin action.\"";
    const struct {
        const char *name;
        int group;
        bool random;
        int streak;
        QString text;
        QList<int> clears;
    } rows[] = {
        {"vowels 5", V, false, 5, "\"5 in a row.\nGood job!\"", {5000}},
        {"vowels 10", V, false, 10, "\"10 in a row.\n'Focus, Young\nGrasshopper!' \"", {5000}},
        {"vowels 15", V, false, 15, "\"zzzz\n     zzzz\nzzzz\"", {5000}},
        {"vowels 20", V, false, 20, "\"20 in a row.\nHoly cow!\nWe have a future\n diplomat.\"", {5000}},
        {"vowels 25",
         V,
         false,
         25,
         "\"25 in a row.\nRemember.\nSit upright and \ncurl the fingers.\"",
         {5000}},
        {"vowels 30",
         V,
         false,
         30,
         "\"Perfect score.\nYour code name is:\nZimrela\nThe Vowel Mistress\"",
         {7000}},
        {"consonants 5", C, false, 5, "\"5 in a row.\nExcellent!\"", {5000}},
        {"consonants 10",
         C,
         false,
         10,
         "\"10 in a row.\n'You are surpassing\nmy wildest\nexpectations\"",
         {5000}},
        {"consonants 15", C, false, 15, "\"  zzzz\nzzzz     zzzzz\n  zzzzzzz\"", {5000}},
        {"consonants 20",
         C,
         false,
         20,
         "\"20 in a row.\nHave you\nconsidered a job\nin politics? \"",
         {6000}},
        {"consonants 25",
         C,
         false,
         25,
         "\"25 in a row.\nTry to not look at\nyour fingers. They \nmay start blushing.\n*giggle*\"",
         {6000}},
        {"consonants 30, no quotes", C, false, 30, "30 in a row.\nI like your technique", {5000}},
        {"consonants 34",
         C,
         false,
         34,
         "\"34 in a row.\nPerfect Score.\nTyping is next\nto cleanliness.\"",
         {5000}},
        {"various 5",
         R,
         false,
         5,
         "\"5 in a row.\nYou are currently\n myfavorite student.\n        *giggle*\"",
         {5000}},
        {"various 10", R, false, 10, "\"10 in a row.\nVery good.\n\nGot any peanuts?\"", {5000}},
        {"various 15", R, false, 15, "\"zzzz\n  zzz\n   zzz  \n    zzz  \"", {5000}},
        {"various 20",
         R,
         false,
         20,
         "\"20 in a row.\nI hear the embassy\nis hiring for\ntranslators of\nsecret documents\"",
         {7000}},
        {"various 21", R, false, 21, "\"21 in a row.\nPerfect Score.\n\nLets   eat   Jalebi !!\"", {5000}},
        {"number line 5", N, false, 5, "\"5 in a row.\nNot bad.\"", {5000}},
        {"number line 10", N, false, 10, "\"10 in a row.\nWell done.\"", {5000}},
        {"number line 15", N, false, 15, "\"zzz zzz\n   zzz  zzz\nzzz zzz\"", {5000}},
        {"number line 20",
         N,
         false,
         20,
         "\"20 in a row.\nThe EU needs\nqualified people with\nthese skills.\"",
         {5000}},
        {"number line 25",
         N,
         false,
         25,
         "\"25 in a row.\nA clean keyboard is \na sign of a good\ncleaning product.\n        *giggle*\"",
         {7000}},
        {"number line 30",
         N,
         false,
         30,
         "\"30 in a row.\nIn the beginning,\nevery good\nkeystroke looks\nimpossible.\"",
         {5000}},
        {"number line 35",
         N,
         false,
         35,
         "\"35 in a row.\nDon't get distracted.\n\nYour shoes untied.\n        *giggle*\"",
         {5000}},
        {"number line 37",
         N,
         false,
         37,
         "\"37 in a row.\nPerfect Score.\nMmmm.   \n*munch munch*\nThis jalebi is good.\"",
         {5000}},
        {"all 1", A, false, 1, all, {5000}},
        {"all 7", A, false, 7, all, {5000}},
        {"all 0", A, false, 0, all, {5000}},
        {"random vowels 5: both clears, the every-entry text", V, true, 5, all, {5000, 5000}},
        {"random consonants 3", C, true, 3, all, {5000}},
        {"vowels 4", V, false, 4, kUnchanged, {}},
        {"vowels 31", V, false, 31, kUnchanged, {}},
        {"consonants 6", C, false, 6, kUnchanged, {}},
        {"various 22", R, false, 22, kUnchanged, {}},
        {"number line 36", N, false, 36, kUnchanged, {}},
    };
    // Values are matched to columns by position, so this order must follow the addColumn() calls
    // above.
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.group << r.random << r.streak << r.text << r.clears;
}

// Puts known values into the labels first, then calls messages1() once, so that both what it
// changes and what it leaves alone can be seen.
void TestGameMessages::praise()
{
    QFETCH(int, group);
    QFETCH(bool, random);
    QFETCH(int, streak);
    QFETCH(QString, text);
    QFETCH(QList<int>, clears);
    // A random game keeps its letter group; only the direction differs. That is how the vowels row
    // at streak 5 can meet both rules and lay out two clears.
    chooseGame(random ? Dir::Random : Dir::Forward, Grp(group));
    // Sets the streak directly instead of playing that many right entries.
    kvtest::Scene::streak(W(), streak);
    F().display2->setText(kUnchanged);
    // A start value that differs from the one expected at the perfect score of Various, so a
    // change of alignment is visible.
    F().display2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    F().display2->hide();
    F().letterOfAlphabet2->setText("Letter-number: 3");

    W().messages1();
    // The label was hidden above and must be shown again even in the rows that expect no message.
    QVERIFY(!F().display2->isHidden());
    QCOMPARE(F().display2->text(), text);
    // Collects the delays in the order the shots are pending. Comparing the whole list also
    // catches a missing or an extra clear.
    QList<int> laid;
    for (const auto &shot : S().pending()) {
        QCOMPARE(shot.name, QString("clearGoodJob"));
        laid << int(shot.due);
    }
    QCOMPARE(laid, clears);
    // The 21 row of Various alone loses the left flag and keeps only AlignTop; the other rows keep
    // the alignment set before the call.
    const bool variousPerfect = group == int(Grp::Various) && streak == 21;
    QCOMPARE(int(F().display2->alignment()),
             int(variousPerfect ? Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop));
    // The perfect vowel score also empties the letter line. A random game is excepted, since it
    // gets the every-entry text instead.
    const bool vowelsPerfect = group == int(Grp::Vowels) && streak == 30 && !random;
    QCOMPARE(F().letterOfAlphabet2->text(), QString(vowelsPerfect ? "" : "Letter-number: 3"));
}

void TestGameMessages::clearGoodJobCentresAndHidesTheJalebi()
{
    chooseGame(Dir::Forward, Grp::Various);
    kvtest::Scene::streak(W(), 21);
    // Shown by hand, so that the hidden state at the end must come from the clearing.
    F().cake2->show();
    W().messages1();
    QCOMPARE(int(F().display2->alignment()), int(Qt::AlignTop));
    // The clear is due at 5000 ms: at 4999 the text must still stand, and 1 ms later it must be
    // gone.
    S().advance(4999);
    QVERIFY(!F().display2->text().isEmpty());
    S().advance(1);
    QCOMPARE(F().display2->text(), QString());
    // The value of Qt::AlignVCenter alone, with no horizontal flag.
    QCOMPARE(int(F().display2->alignment()), 0x80);
    QVERIFY(F().cake2->isHidden());
}

void TestGameMessages::consonantWelcomeGivesWayToTheFirstPraise()
{
    chooseGame(Dir::Forward, Grp::Consonants);
    pressStart();
    QVERIFY(F().display2->isHidden());
    // The entry is written into the box because forwardMG() is called directly, without a key
    // press. It has to be the right one for the first consonant, or the streak would not reach 1.
    F().leUser->setText(kvtest::Access::lists(W()).sl[30]);
    W().forwardMG(); // streak 1: no message, but the message label comes back
    QVERIFY(!F().display2->isHidden());
    QCOMPARE(F().display2->text(), QString());
    // Ends the game here, as no cleanup slot does it.
    pressStop();
}

void TestGameMessages::closingLines_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("english") << true << "Class Over."
                             << "Another lesson?";
    // The expected text is written with escapes, so it does not depend on the encoding of the
    // source file.
    QTest::newRow("translation") << false
                                 << QString::fromUtf16(u"\u041a\u043b\u0430\u0441\u0441 \u041d\u0430\u0434.")
                                 << QString::fromUtf16(
                                        u"\u0414\u0440\u0443\u0433\u043e\u0439 \u0443\u0440\u043e\u043a?");
}

// The lines come in two steps: the first at once, the second from a shot 2500 ms later.
void TestGameMessages::closingLines()
{
    QFETCH(bool, english);
    QFETCH(QString, first);
    QFETCH(QString, second);
    kvtest::Scene::englishTexts(W(), english);
    // Old text and an old sheet are put in place to show that the first line replaces both.
    F().textEdit->setText("left over");
    F().textEdit->setStyleSheet("background-image: url(); background-color: white; ");
    F().display2->setText("praise");

    W().wouldYouLikeToPlayAgain();
    QCOMPARE(F().textEdit->toPlainText(), first);
    QCOMPARE(F().textEdit->styleSheet(), QString(" color: blue; "));
    QCOMPARE(S().pendingNames(), QStringList{"wouldYouLikeToPlayAgain2"});
    QCOMPARE(S().pending().first().due, qint64(2500));
    S().advance(2500);
    // The second step adds to the first instead of replacing it: "Class Over." becomes "Class
    // Over.", a line break and "Another lesson?".
    QCOMPARE(F().textEdit->toPlainText(), first + "\n" + second);
    QCOMPARE(F().textEdit->styleSheet(), QString(" color: blue; "));
    // The closing lines go to textEdit only; the last praise stays on its own label.
    QCOMPARE(F().display2->text(), QString("praise"));
}

KV_TEST_MAIN(TestGameMessages)
#include "test_gamemessages.moc"
