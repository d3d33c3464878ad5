// Parked state widgets below the window: their exclusive radio sets, the text
// stores and the controls nothing reaches, as the form builds them.
#include "forms/formsetup.h"
#include "korvelin_form.h"
#include "testbase.h"

#include <QGroupBox>
#include <QMainWindow>
#include <QRadioButton>
#include <QSlider>
#include <QTextEdit>
#include <memory>

namespace
{

// Builds a form with setupForm() alone, new for each test, so a radio button checked in one test
// cannot leak into the next.
struct BareForm {
    QMainWindow window;
    Ui_korvelin ui;
    BareForm() { kv::setupForm(ui, &window); }
};

// Searches the whole window and returns null for an unknown name.
QRadioButton *radio(BareForm &f, const QString &name)
{
    return f.window.findChild<QRadioButton *>(name);
}

// Keeps the order of names, so comparing the result with a one-element list proves that this
// member and no other is checked. Each name must exist, since the lookup is used without a null
// test.
QStringList checkedAmong(BareForm &f, const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        if (radio(f, n)->isChecked())
            out << n;
    return out;
}

} // namespace

class TestParkedWidgets : public QObject
{
    Q_OBJECT
private slots:
    void radioSetsFollowTheirParent_data();
    void radioSetsFollowTheirParent();
    void gameTypeFlagsDoNotTouchForAll();
    void parkedBelowTheWindow();
    void textStores();
    void matchGameBoxPalette();
};

// Radio buttons are exclusive among those with the same parent, so each row names a parent and the
// full set of its direct radio children.
void TestParkedWidgets::radioSetsFollowTheirParent_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("members");
    QTest::newRow("letter group") << "letCharBoth"
                                  << QStringList{"rbVowels", "rbConsonants", "rbAll", "rbVarious",
                                                 "rbNumberLine"};
    QTest::newRow("direction") << "groupBox" << QStringList{"rbReverse_2", "rbRandom_2", "rbForward_2"};
    QTest::newRow("highlight mirror")
        << "gbGoldHigh" << QStringList{"rbGoldenHighlight", "rbGoldenHighlight2"};
    QTest::newRow("fill mode") << "ghFillBox"
                               << QStringList{"rbGoldenHighlightFillOn", "rbGoldenHighlightFillOff"};
    QTest::newRow("game types") << "gbPushButtons"
                                << QStringList{"forVow", "forCon", "revVow", "revCon", "revAll", "ranVow",
                                               "ranCon", "ranAll", "fvRo",   "fvCo",   "forVar", "forNum",
                                               "revVar", "revNum", "ranVar", "ranNum"};
    // forAll belongs to this set and not to the game types above, although its name matches
    // theirs. Checking it therefore clears wvBack or wvForward, but no game type.
    QTest::newRow("central widget") << "centralWidget" << QStringList{"forAll", "wvBack", "wvForward"};
}

void TestParkedWidgets::radioSetsFollowTheirParent()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, members);
    BareForm f;
    QStringList children;
    // Direct children only: the group boxes with sets of their own lie on the central widget, and
    // a deep search from there would mix their buttons into its row.
    for (const QRadioButton *r : f.window.findChild<QWidget *>(parent)->findChildren<QRadioButton *>(
             QString(), Qt::FindDirectChildrenOnly))
        children << r->objectName();
    // This also proves that every member exists, which the lookups below rely on.
    QCOMPARE(children, members); // in creation order
    // An exclusive set may start with nothing checked; it cannot return to that state through
    // setChecked(false), as the loop shows.
    QVERIFY(checkedAmong(f, members).isEmpty());
    for (const QString &m : members) {
        QCOMPARE(radio(f, m)->focusPolicy(), Qt::NoFocus);
        radio(f, m)->setChecked(true);
        // From the second member on, this shows the previous one being released: after rbVowels,
        // checking rbConsonants must leave only rbConsonants.
        QCOMPARE(checkedAmong(f, members), QStringList{m});
        radio(f, m)->setChecked(false); // unchecking the checked member leaves it checked
        QVERIFY(radio(f, m)->isChecked());
    }
}

// The two buttons have different parents and so belong to different exclusive sets; both can be on
// at once. Moving one beside the other would break this.
void TestParkedWidgets::gameTypeFlagsDoNotTouchForAll()
{
    BareForm f;
    radio(f, "forAll")->setChecked(true);
    radio(f, "forVow")->setChecked(true);
    QVERIFY(radio(f, "forAll")->isChecked());
    QVERIFY(radio(f, "forVow")->isChecked());
}

// Widgets placed directly on the central widget with y of 800 or more. The parent matters as much
// as the number, because y() is relative to it.
void TestParkedWidgets::parkedBelowTheWindow()
{
    BareForm f;
    for (const char *name : {"letCharBoth",
                             "groupBox",
                             "gbPushButtons",
                             "gbGoldHigh",
                             "wordList",
                             "groupBoxCompanionLabels",
                             "forAll",
                             "letterOfAlphabet2",
                             "textEdit",
                             "demoSlider",
                             "insOnOff",
                             "clearScores",
                             "instructorTitleOnOff",
                             "labelGoldenHighlight_Eng",
                             "labelGoldenHighlight_Rus",
                             "labelInstructionsLeft_r",
                             "wvBack",
                             "wvForward",
                             "webView_2",
                             "webView_3"}) {
        const QWidget *w = f.window.findChild<QWidget *>(name);
        QVERIFY2(w && w->parent() == f.ui.centralWidget && w->y() >= 800, qPrintable(name));
    }
    // These two are held to exact rectangles, as their own y values, 6 and 136, are far below the
    // limit used above.
    QCOMPARE(f.ui.layoutWidget->geometry(), QRect(38, 6, 2, 2));
    QCOMPARE(f.ui.ghFillBox->geometry(), QRect(276, 136, 55, 119));
}

void TestParkedWidgets::textStores()
{
    BareForm f;
    QTextEdit *t = f.ui.textEdit;
    QVERIFY(t->isReadOnly());
    QCOMPARE(t->focusPolicy(), Qt::NoFocus);
    QCOMPARE(t->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The store starts with a single blank and not empty, so code that tests it for emptiness
    // would find text.
    QCOMPARE(t->toPlainText(), QString(" "));
    t->append("Class Over."); // the program's own text is accepted
    // append() opens a new paragraph after the blank, giving a blank, a line break and the words;
    // hence the check of the ending only.
    QVERIFY(t->toPlainText().endsWith("Class Over."));
    QCOMPARE(f.ui.letterOfAlphabet2->text(), QString("letterOfAlphabet2"));
    QCOMPARE(f.ui.labelGoldenHighlight_Eng->text(), QString("Golden\nHighlight"));
    QCOMPARE(f.ui.rbRandom_2->text(), QString("Random  Stops at 99 Correct"));
    QCOMPARE(f.ui.rbForward_2->text(), QString("Forward "));
    QCOMPARE(f.ui.rbVowels->text(), QString("Vowles"));
    QCOMPARE(f.ui.fvCo->text(), QString("fin vol column"));
    // QString() equals any empty string, so a title set to "" passes as well.
    QCOMPARE(f.ui.groupBoxCompanionLabels->title(), QString());
    QCOMPARE(f.ui.wordList->title(), QString("Word List"));
    const QSlider *s = f.ui.demoSlider;
    // The range 0 to 1 leaves the slider two positions, like a switch.
    QCOMPARE(s->minimum(), 0);
    QCOMPARE(s->maximum(), 1);
    QVERIFY(f.ui.insOnOff->isCheckable() && f.ui.pbGoldenHighlight_Fill->isCheckable());
    // A plain push button holds no checked state, unlike the two above.
    QVERIFY(!f.ui.clearScores->isCheckable());
}

// Text roles must be solid blue and the background roles a grey to white gradient, in all three
// colour groups.
void TestParkedWidgets::matchGameBoxPalette()
{
    BareForm f;
    const QPalette pal = f.ui.groupBox->palette();
    // A palette keeps separate brushes for each group, so a colour set for the active one alone
    // would be missed without this loop.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            QCOMPARE(pal.brush(g, r), QBrush(QColor(0, 0, 255)));
        for (QPalette::ColorRole r : {QPalette::Button, QPalette::Base, QPalette::Window}) {
            // gradient() is null for a solid brush, so it is tested before use. The pointer refers
            // to data held by the brush, which the local palette keeps alive.
            const QGradient *grad = pal.brush(g, r).gradient();
            QVERIFY(grad && grad->type() == QGradient::LinearGradient);
            // In this mode the gradient's coordinates run from 0 to 1 across the painted object,
            // so it stretches with the box.
            QCOMPARE(grad->coordinateMode(), QGradient::ObjectBoundingMode);
            QCOMPARE(grad->stops(), QGradientStops({{0, QColor(224, 224, 224)}, {1, QColor(255, 255, 255)}}));
        }
    }
}

KV_TEST_MAIN(TestParkedWidgets)
#include "test_parked_widgets.moc"
