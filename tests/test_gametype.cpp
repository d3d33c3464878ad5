// Game-type selection: the parked letter-group and direction radios, stopAt and the
// game panel's captions; the section shields.
#include "testsupport.h"

// Checks that a selection gives the same result by three routes: calling the slot directly,
// clicking a parked radio, and a real mouse click on a game-type button. Each test then reads back
// stopAt, the checked radios and the captions. They work on the window from kvtest::window(), so a
// selection outlives the test that made it. Qt Test runs the slots in declaration order, which is
// why several tests end by putting back a known selection.
class TestGameType : public QObject
{
    Q_OBJECT
private slots:
    void groupSelection_data();
    void groupSelection();
    void directionSelection_data();
    void directionSelection();
    void parkedRadiosRunTheirSelection();
    void shields();
    void buttons_data();
    void buttons();
};

using Slot = void (korvelin::*)();
// Lets a pointer to a korvelin member function travel through a QVariant, which the data columns
// need. The macro has to stand at global scope, and the alias gives it a plain type name.
Q_DECLARE_METATYPE(Slot)

namespace
{

// Returning a list instead of one name lets a comparison with a single-entry list fail in both
// wrong cases: when no radio is checked and when two are. The names come in the order of the set.
QStringList checkedNames(const QList<QRadioButton *> &set)
{
    QStringList out;
    for (QRadioButton *rb : set)
        if (rb->isChecked())
            out << rb->objectName();
    return out;
}

QList<QRadioButton *> groupRadios()
{
    Ui_korvelin &f = kvtest::form();
    return {f.rbVowels, f.rbConsonants, f.rbVarious, f.rbNumberLine, f.rbAll};
}

QList<QRadioButton *> directionRadios()
{
    Ui_korvelin &f = kvtest::form();
    return {f.rbForward_2, f.rbReverse_2, f.rbRandom_2};
}

} // namespace

// The slot itself is a column, so one test body can run every group. The Consonants row, for
// example, calls gameisConsonants and expects stopAt 34, rbConsonants as the one checked radio and
// the caption Consonants.
void TestGameType::groupSelection_data()
{
    QTest::addColumn<Slot>("select");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Vowels") << &korvelin::gameisVowels << 30 << "rbVowels"
                            << "Vowels";
    QTest::newRow("Consonants") << &korvelin::gameisConsonants << 34 << "rbConsonants"
                                << "Consonants";
    QTest::newRow("Various") << &korvelin::gameisVarious << 21 << "rbVarious"
                             << "Various";
    QTest::newRow("Number Line") << &korvelin::gameisNumberLine << 37 << "rbNumberLine"
                                 << "Number Line";
    QTest::newRow("All") << &korvelin::gameisAll << 122 << "rbAll"
                         << "Everything !!";
}

void TestGameType::groupSelection()
{
    QFETCH(Slot, select);
    QFETCH(int, stopAt);
    QFETCH(QString, radio);
    QFETCH(QString, caption);
    korvelin &w = kvtest::window();
    // From every other group, so that the previous radio must be unchecked.
    for (Slot before : {&korvelin::gameisVowels, &korvelin::gameisVarious, &korvelin::gameisAll}) {
        (w.*before)();
        (w.*select)();
        // In the Vowels row the first pass selects Vowels twice, so choosing the current group
        // again must leave the same result. The other two passes arrive from Various and All.
        QCOMPARE(kvtest::Access::game(w).stopAt, stopAt);
        QCOMPARE(checkedNames(groupRadios()), QStringList{radio});
        QCOMPARE(kvtest::formOf(w).type->text(), caption);
    }
    // Leaves the window on the All group for the tests that follow. A failed comparison returns
    // from the function earlier and skips this line.
    w.gameisAll();
}

void TestGameType::directionSelection_data()
{
    QTest::addColumn<Slot>("select");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Forward") << &korvelin::makeForward << "rbForward_2"
                             << "Forward";
    QTest::newRow("Reverse") << &korvelin::makeReverse << "rbReverse_2"
                             << "Reverse";
    QTest::newRow("Random") << &korvelin::makeRandom << "rbRandom_2"
                            << "Random";
}

void TestGameType::directionSelection()
{
    QFETCH(Slot, select);
    QFETCH(QString, radio);
    QFETCH(QString, caption);
    korvelin &w = kvtest::window();
    // The three rows times these three starting points give nine transitions, including each
    // direction chosen again while it is already current.
    for (Slot before : {&korvelin::makeForward, &korvelin::makeReverse, &korvelin::makeRandom}) {
        (w.*before)();
        (w.*select)();
        QCOMPARE(checkedNames(directionRadios()), QStringList{radio});
        QCOMPARE(kvtest::formOf(w).direction->text(), caption);
    }
    w.makeForward();
}

// The parked radios are out of reach, but their clicked() signals are wired.
void TestGameType::parkedRadiosRunTheirSelection()
{
    korvelin &w = kvtest::window();
    // Reverse comes first because the direction test ends on Forward, so this click has to change
    // the caption. The click() call needs no visible widget, only an enabled one, and so it
    // reaches parked radios.
    kvtest::formOf(w).rbReverse_2->click();
    QCOMPARE(kvtest::formOf(w).direction->text(), QString("Reverse"));
    kvtest::formOf(w).rbForward_2->click();
    QCOMPARE(kvtest::formOf(w).direction->text(), QString("Forward"));
    kvtest::formOf(w).rbVowels->click();
    QCOMPARE(kvtest::Access::game(w).stopAt, 30);
    kvtest::formOf(w).rbConsonants->click();
    QCOMPARE(kvtest::formOf(w).type->text(), QString("Consonants"));
    kvtest::formOf(w).rbAll->click();
    QCOMPARE(kvtest::Access::game(w).stopAt, 122);
    QCOMPARE(checkedNames(groupRadios()), QStringList{"rbAll"});
}

// The test asks isHidden() because it reports the label's own hidden state, while isVisible()
// would also depend on the parents being shown. It ends with the shields hidden, the state that
// the button test expects to find unchanged.
void TestGameType::shields()
{
    korvelin &w = kvtest::window();
    const QList<QLabel *> shields = kvtest::sectionShields();
    w.showShields();
    for (QLabel *s : shields)
        QVERIFY(!s->isHidden());
    w.hideShields();
    for (QLabel *s : shields)
        QVERIFY(s->isHidden());
}

void TestGameType::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("directionCaption");
    // The text is compared as code points because equivalent spellings must not pass for each
    // other. 0x095F has to stay one code point, although normalising it would give 0x092F followed
    // by 0x093C.
    QTest::addColumn<QVector<uint>>("typeOfGame"); // code points, never normalised
    // Holds one row as plain C strings, which Qt Test turns into QString when they are streamed
    // into a QString column. The Forward and Reverse rows of a group carry the same two end points
    // swapped: 0x0905, hyphen, 0x094C for Vowels becomes 0x094C, hyphen, 0x0905.
    struct Row {
        const char *button;
        int stopAt;
        const char *group, *direction, *type, *directionCaption;
        QVector<uint> typeOfGame;
    };
    // clang-format off
    const Row rows[] = {
        {"pbForwardVowels", 30, "rbVowels", "rbForward_2", "Vowels", "Forward", {0x0905, 0x2D, 0x094C}},
        {"pbForwardConsonants", 34, "rbConsonants", "rbForward_2", "Consonants", "Forward", {0x0915, 0x2D, 0x0933}},
        {"pbForwardVarious", 21, "rbVarious", "rbForward_2", "Various", "Forward", {0x0902, 0x2D, 0x095C}},
        {"pbForwardNumberLine", 37, "rbNumberLine", "rbForward_2", "Number Line", "Forward", {0x094A, 0x2D, 0x0944}},
        {"pbForwardAll", 122, "rbAll", "rbForward_2", "Everything !!", "Forward", {0x0905, 0x2D, 0x0944}},
        {"pbReverseVowels", 30, "rbVowels", "rbReverse_2", "Vowels", "Reverse", {0x094C, 0x2D, 0x0905}},
        {"pbReverseConsonants", 34, "rbConsonants", "rbReverse_2", "Consonants", "Reverse", {0x0933, 0x2D, 0x0915}},
        {"pbReverseVarious", 21, "rbVarious", "rbReverse_2", "Various", "Reverse", {0x095C, 0x2D, 0x0902}},
        {"pbReverseNumberLine", 37, "rbNumberLine", "rbReverse_2", "Number Line", "Reverse", {0x0944, 0x2D, 0x094A}},
        {"pbReverseAll", 122, "rbAll", "rbReverse_2", "Everything !!", "Reverse", {0x0944, 0x2D, 0x0905}},
        {"pbRandomVowels", 30, "rbVowels", "rbRandom_2", "Vowels", "Random", {0x090F, 0x20, 0x0908, 0x20, 0x0962}},
        {"pbRandomConsonants", 34, "rbConsonants", "rbRandom_2", "Consonants", "Random", {0x091B, 0x20, 0x092D, 0x20, 0x0920}},
        {"pbRandomVarious", 21, "rbVarious", "rbRandom_2", "Various", "Random", {0x095F, 0x20, 0x095A, 0x20, 0x0970}},
        {"pbRandomNumberLine", 37, "rbNumberLine", "rbRandom_2", "Number Line", "Random", {0x096B, 0x20, 0x36, 0x20, 0x090B}},
        {"pbRandomAll", 122, "rbAll", "rbRandom_2", "Everything !!", "Random", {0x0965, 0x20, 0x0916, 0x20, 0x0967}},
    };
    // clang-format on
    for (const Row &r : rows)
        QTest::newRow(r.button) << r.button << r.stopAt << r.group << r.direction << r.type
                                << r.directionCaption << r.typeOfGame;
}

// With the animation off a learner's click on a game-type button selects its game
// type and does nothing else: no shield, no step laid out, no sheet changed.
void TestGameType::buttons()
{
    QFETCH(QString, button);
    QFETCH(int, stopAt);
    QFETCH(QString, group);
    QFETCH(QString, direction);
    QFETCH(QString, type);
    QFETCH(QString, directionCaption);
    QFETCH(QVector<uint>, typeOfGame);
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    f.animationOff->click();
    // Drops shots queued earlier, so that the count of zero at the end speaks for the button click
    // alone.
    kv::Scheduler::instance().clear();
    // From a selection that differs in every part.
    (stopAt == 122 ? w.gameisVowels() : w.gameisAll());
    (direction == "rbRandom_2" ? w.makeForward() : w.makeRandom());
    // The start is now away from the expected result: pbForwardAll begins at Vowels and Random,
    // pbRandomVowels at All and Forward. Emptying this text as well means that whatever is
    // compared later was written by the click.
    kvtest::formOf(w).typeOfGame->clear();
    // Taken after the starting selection and before the click, so that changes made by the
    // preparation do not count.
    const auto sheets = kvtest::sheetSnapshot(w.centralWidget());

    auto *b = w.centralWidget()->findChild<QPushButton *>(button);
    QVERIFY(b);
    // The events go to the native window, so the point must be in window coordinates. Qt then
    // looks up the child under it, and a widget lying over the button would receive the click
    // instead.
    const QPoint pos = b->mapTo(&w, b->rect().center());
    QTest::mouseMove(w.windowHandle(), pos);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);

    QCOMPARE(kvtest::Access::game(w).stopAt, stopAt);
    QCOMPARE(checkedNames(groupRadios()), QStringList{group});
    QCOMPARE(checkedNames(directionRadios()), QStringList{direction});
    QCOMPARE(f.type->text(), type);
    QCOMPARE(f.direction->text(), directionCaption);
    QCOMPARE(f.typeOfGame->text().toUcs4(), typeOfGame);
    for (QLabel *s : kvtest::sectionShields())
        QVERIFY(s->isHidden());
    QCOMPARE(kv::Scheduler::instance().pendingCount(), 0);
    QCOMPARE(kvtest::changedSheets(sheets, kvtest::sheetSnapshot(w.centralWidget())), QStringList{});
    // Turns the animation back on for whatever runs next, since this test switched it off in the
    // shared window.
    f.animationOn->click();
}

KV_TEST_MAIN(TestGameType)
#include "test_gametype.moc"
