// The main form as a whole: its objects by class and parent, member names, the
// stacking that setupUi leaves, and which widgets can take the keyboard focus.
#include "korvelin/formbyname.h"
#include "korvelin_form_index.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMainWindow>
#include <QWindow>
#include <memory>

namespace
{

struct Member {
    QString name;
    QObject *object;
};

QVector<Member> members(const Ui_korvelin &ui)
{
    QVector<Member> out;
#define KV_MEMBER(n) out.append({QStringLiteral(#n), ui.n});
    KV_FORM_MEMBERS(KV_MEMBER)
#undef KV_MEMBER
    return out;
}

kvtest::BareForm &bare()
{
    return kvtest::bareForm();
}

QStringList childWidgetNames(const QObject *parent)
{
    QStringList names;
    for (const QObject *o : parent->children())
        if (o->isWidgetType())
            names << o->objectName();
    return names;
}

QStringList raiseList()
{
    QStringList names;
    for (const char *n : kvCentralRaiseList)
        names << QString::fromLatin1(n);
    return names;
}

// The whole-form counts hold only once every widget family is built. Until then
// those checks are skipped with the names still missing. Remove this guard (and
// switch genform to --strict) when the last family has landed.
QString missingWidgets()
{
    const QStringList built = childWidgetNames(bare().ui.centralWidget);
    QStringList missing;
    for (const QString &n : raiseList())
        if (!built.contains(n))
            missing << n;
    if (missing.isEmpty())
        return {};
    return QStringLiteral("form incomplete: %1 of 750 central widgets missing, e.g. %2")
        .arg(missing.size())
        .arg(missing.mid(0, 8).join(", "));
}

#define KV_REQUIRE_COMPLETE_FORM()                                                                           \
    do {                                                                                                     \
        const QString missing = missingWidgets();                                                            \
        QVERIFY2(missing.isEmpty(), qPrintable(missing));                                                    \
    } while (false)

QMap<QString, int> countByClass(const QVector<Member> &all, const QObject *parent)
{
    QMap<QString, int> counts;
    for (const Member &m : all)
        if (!parent || m.object->parent() == parent)
            ++counts[QString::fromLatin1(m.object->metaObject()->className())];
    return counts;
}

using Counts = QMap<QString, int>;

} // namespace

class TestFormInventory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyMemberIsNamedLikeItsObject();
    void formFoundByName();
    void objectsByClass();
    void childrenPerContainer_data();
    void childrenPerContainer();
    void centralChildrenByClass();
    void stackingEqualsRaiseList();
    void onlyTextBoxesTakeTheFocus();
    void spaceReachesTheWindowWhenNoTextBoxHoldsTheFocus();
};

// The inventory is that of the complete form, its web views real.
void TestFormInventory::initTestCase()
{
    QVERIFY(kvtest::loadWebModule(bare().ui));
}

void TestFormInventory::everyMemberIsNamedLikeItsObject()
{
    const Ui_korvelin &ui = bare().ui;
    const QVector<Member> all = members(ui);
    // The list covers every member: the form class is nothing but its object pointers.
    QCOMPARE(size_t(all.size()) * sizeof(void *), sizeof(Ui_korvelin));
    QSet<QObject *> distinct;
    for (const Member &m : all) {
        QVERIFY2(m.object, qPrintable(m.name));
        QCOMPARE(m.object->objectName(), m.name);
        distinct.insert(m.object);
    }
    QCOMPARE(distinct.size(), all.size());
    QCOMPARE(all.first().name, QString("action_Swap"));
    QCOMPARE(all.at(1).name, QString("actionBackground_image_1"));
    QCOMPARE(all.at(2).name, QString("centralWidget"));
}

// The form found by the objects' names is the one setupUi made, member for member. In a
// tutor window, whose help windows reuse names of the main form, each member found is
// the window's own.
void TestFormInventory::formFoundByName()
{
    Ui_korvelin found{};
    kv::findForm(bare().window, found);
    const QVector<Member> made = members(bare().ui);
    const QVector<Member> byName = members(found);
    for (int i = 0; i < made.size(); ++i)
        QVERIFY2(byName[i].object == made[i].object, qPrintable(made[i].name));

    korvelin w;
    w.finishConstruction();
    w.buildHelpWindows();
    QVERIFY(w.findChildren<QLabel *>(QStringLiteral("label_3")).size() > 1);
    kv::findForm(w, found);
    for (const Member &m : members(found)) {
        QCOMPARE(m.object->objectName(), m.name);
        QCOMPARE(kv::windowOf(m.object), &w);
    }
}

void TestFormInventory::objectsByClass()
{
    KV_REQUIRE_COMPLETE_FORM();
    const QVector<Member> all = members(bare().ui);
    QCOMPARE(all.size(), 951);
    const Counts expected{{"QLabel", 795},          {"QPushButton", 64}, {"QRadioButton", 48},
                          {"QFrame", 13},           {"QLineEdit", 11},   {"QGroupBox", 7},
                          {"kv::RemoteWebView", 3}, {"QWidget", 2},      {"QSlider", 2},
                          {"QAction", 2},           {"QTextEdit", 1},    {"QTableWidget", 1},
                          {"QLCDNumber", 1},        {"QHBoxLayout", 1}};
    QCOMPARE(countByClass(all, nullptr), expected);
}

void TestFormInventory::childrenPerContainer_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<Counts>("expected");
    QTest::newRow("frame")
        << "frame"
        << Counts{{"QLabel", 95}, {"QPushButton", 24}, {"QRadioButton", 17}, {"QLineEdit", 8}, {"QFrame", 6}};
    QTest::newRow("frame_2") << "frame_2" << Counts{{"QLabel", 10}, {"QPushButton", 5}, {"QLineEdit", 1}};
    QTest::newRow("gbPushButtons") << "gbPushButtons" << Counts{{"QRadioButton", 16}};
    QTest::newRow("letCharBoth") << "letCharBoth" << Counts{{"QRadioButton", 5}};
    QTest::newRow("groupBox") << "groupBox" << Counts{{"QRadioButton", 3}};
    QTest::newRow("gbGoldHigh") << "gbGoldHigh" << Counts{{"QRadioButton", 2}};
    QTest::newRow("wordList") << "wordList" << Counts{{"QTableWidget", 1}, {"QGroupBox", 1}};
    QTest::newRow("ghFillBox") << "ghFillBox" << Counts{{"QRadioButton", 2}};
    QTest::newRow("groupBoxCompanionLabels") << "groupBoxCompanionLabels" << Counts{{"QPushButton", 1}};
    QTest::newRow("layoutWidget") << "layoutWidget" << Counts{{"QHBoxLayout", 1}};
    QTest::newRow("window") << "korvelin" << Counts{{"QAction", 2}, {"QWidget", 1}};
}

void TestFormInventory::childrenPerContainer()
{
    QFETCH(QString, container);
    QFETCH(Counts, expected);
    kvtest::BareForm &f = bare();
    const QVector<Member> all = members(f.ui);
    const QObject *parent = container == "korvelin" ? static_cast<QObject *>(&f.window) : nullptr;
    for (const Member &m : all)
        if (m.name == container)
            parent = m.object;
    QVERIFY(parent);
    QCOMPARE(countByClass(all, parent), expected);
    if (container == "wordList") // created in this order, and never raised: the fill box lies above the table
        QCOMPARE(childWidgetNames(parent), QStringList({"table", "ghFillBox"}));
    if (container == "layoutWidget") {
        QCOMPARE(f.ui.horizontalLayout->count(), 0);
        QCOMPARE(f.ui.horizontalLayout->spacing(), 6);
        QCOMPARE(f.ui.horizontalLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    }
}

void TestFormInventory::centralChildrenByClass()
{
    KV_REQUIRE_COMPLETE_FORM();
    kvtest::BareForm &f = bare();
    const Counts expected{{"QLabel", 690},     {"QPushButton", 34},      {"QFrame", 7},    {"QGroupBox", 6},
                          {"QRadioButton", 3}, {"kv::RemoteWebView", 3}, {"QLineEdit", 2}, {"QSlider", 2},
                          {"QWidget", 1},      {"QTextEdit", 1},         {"QLCDNumber", 1}};
    QCOMPARE(countByClass(members(f.ui), f.ui.centralWidget), expected);
    QCOMPARE(childWidgetNames(f.ui.centralWidget).size(), 750);
}

void TestFormInventory::stackingEqualsRaiseList()
{
    // raise() moves a widget to the end of its parent's child list, so that list
    // is the stacking, lowest first.
    const QStringList stacked = childWidgetNames(bare().ui.centralWidget);
    QStringList expected;
    for (const QString &n : raiseList())
        if (stacked.contains(n))
            expected << n;
    QCOMPARE(stacked, expected);

    KV_REQUIRE_COMPLETE_FORM();
    QCOMPARE(stacked, raiseList());
    QCOMPARE(stacked.mid(0, 6),
             QStringList({"tab1", "imgBack", "imgTab", "bgtab1", "webView", "displayNone1_28"}));
    QCOMPARE(stacked.last(), QString("piclabel1_2"));
}

void TestFormInventory::onlyTextBoxesTakeTheFocus()
{
    QMap<QString, Qt::FocusPolicy> focusable;
    for (const Member &m : members(bare().ui)) {
        auto *w = qobject_cast<QWidget *>(m.object);
        if (w && w->focusPolicy() != Qt::NoFocus)
            focusable.insert(m.name, w->focusPolicy());
    }
    // The custom-colour boxes by click, the address line as Qt makes it; every
    // other widget leaves the keyboard to the tutor's key handler.
    const QMap<QString, Qt::FocusPolicy> expected{
        {"keyNormalTextBox", Qt::ClickFocus}, {"bgCustomTextBox", Qt::ClickFocus},
        {"engTextBox", Qt::ClickFocus},       {"korvelinTextBox", Qt::ClickFocus},
        {"kpTextBox", Qt::ClickFocus},        {"kpBGTextBox", Qt::ClickFocus},
        {"kboardTextBox", Qt::ClickFocus},    {"mainTextBox", Qt::ClickFocus},
        {"lineEdit", Qt::StrongFocus}};
    QCOMPARE(focusable, expected);
    for (const QString &name : expected.keys())
        QVERIFY2(!bare().window.findChild<QLineEdit *>(name)->isEnabled(), qPrintable(name));
}

void TestFormInventory::spaceReachesTheWindowWhenNoTextBoxHoldsTheFocus()
{
    korvelin &w = kvtest::window();
    Ui_korvelin &ui = kvtest::form();
    QList<QAbstractButton *> buttons = w.findChildren<QAbstractButton *>();
    QList<bool> checkedBefore;
    for (QAbstractButton *b : buttons)
        checkedBefore << b->isChecked();
    auto spaceReachesWindow = [&] {
        int seen = 0;
        struct Spy : QObject {
            int *seen;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space)
                    ++*seen;
                return true; // the tutor's own handler is not under test here
            }
        } spy;
        spy.seen = &seen;
        w.installEventFilter(&spy);
        QTest::keyClick(w.windowHandle(), Qt::Key_Space);
        w.removeEventFilter(&spy);
        return seen == 1;
    };

    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(spaceReachesWindow());

    // A custom colour box holds the focus while the learner types into it; once it
    // is disabled again, nothing else in the panel takes the keys.
    const bool panelWasVisible = ui.frame->isVisible();
    ui.frame->show();
    ui.frame->raise();
    ui.keyNormalTextBox->setEnabled(true);
    QTest::mouseClick(ui.keyNormalTextBox, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui.keyNormalTextBox);
    ui.keyNormalTextBox->setEnabled(false);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(spaceReachesWindow());

    for (int k = 0; k < buttons.size(); ++k)
        QVERIFY2(buttons[k]->isChecked() == checkedBefore[k], qPrintable(buttons[k]->objectName()));
    ui.frame->setVisible(panelWasVisible);
    w.hide();
}

KV_TEST_MAIN(TestFormInventory)
#include "test_form_inventory.moc"
