// Game-type selection: the parked letter-group and direction radios, stopAt and the
// game panel's captions; the section shields.
#include "testsupport.h"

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
};

using Slot = void (korvelin::*)();
Q_DECLARE_METATYPE(Slot)

namespace {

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
        QCOMPARE(w.stopAt, stopAt);
        QCOMPARE(checkedNames(groupRadios()), QStringList{radio});
        QCOMPARE(w.ui->type->text(), caption);
    }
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
    for (Slot before : {&korvelin::makeForward, &korvelin::makeReverse, &korvelin::makeRandom}) {
        (w.*before)();
        (w.*select)();
        QCOMPARE(checkedNames(directionRadios()), QStringList{radio});
        QCOMPARE(w.ui->direction->text(), caption);
    }
    w.makeForward();
}

// The parked radios are out of reach, but their clicked() signals are wired.
void TestGameType::parkedRadiosRunTheirSelection()
{
    korvelin &w = kvtest::window();
    w.ui->rbReverse_2->click();
    QCOMPARE(w.ui->direction->text(), QString("Reverse"));
    w.ui->rbForward_2->click();
    QCOMPARE(w.ui->direction->text(), QString("Forward"));
    w.ui->rbVowels->click();
    QCOMPARE(w.stopAt, 30);
    w.ui->rbConsonants->click();
    QCOMPARE(w.ui->type->text(), QString("Consonants"));
    w.ui->rbAll->click();
    QCOMPARE(w.stopAt, 122);
    QCOMPARE(checkedNames(groupRadios()), QStringList{"rbAll"});
}

void TestGameType::shields()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &f = kvtest::form();
    const QList<QLabel *> shields{f.shieldVowels, f.shieldConsonants, f.shieldVarious, f.shieldNumberLine,
                                  f.shieldEverything};
    w.showShields();
    for (QLabel *s : shields)
        QVERIFY(!s->isHidden());
    w.hideShields();
    for (QLabel *s : shields)
        QVERIFY(s->isHidden());
}

KV_TEST_MAIN(TestGameType)
#include "test_gametype.moc"
