// The main window right after construction: letter and widget lists, which widgets
// the hover filter watches, the start states and stacking the constructor leaves,
// and which windows are visible.
#include "keyref.h"
#include "testsupport.h"

#include "core/letters.h"
#include "lettertext.h"
#include "windows/aboutwindow.h"
#include "windows/exploreworld.h"
#include "windows/instructionswindow.h"
#include "windows/openingwindow.h"
#include "windows/selfexplore.h"

#include <QAbstractEventDispatcher>
#include <QPushButton>
#include <QSet>
#include <QStyleFactory>
#include <memory>

namespace
{

// Records the objects whose events reach the main window's event filter.
class ProbeKorvelin : public korvelin
{
public:
    QSet<QObject *> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::User)
            seen.insert(watched);
        return korvelin::eventFilter(watched, event);
    }
};

QString fromCodePoints(std::initializer_list<uint> cps)
{
    QString s;
    for (uint cp : cps)
        s += QString::fromUcs4(&cp, 1);
    return s;
}

QStringList names(const QList<QLabel *> &list)
{
    QStringList out;
    for (const QLabel *l : list)
        out << l->objectName();
    return out;
}

QStringList reversed(QStringList l)
{
    std::reverse(l.begin(), l.end());
    return l;
}

// Child widgets of parent in stacking order, lowest first.
QStringList stack(const QWidget *parent)
{
    QStringList out;
    for (QObject *o : parent->children())
        if (o->isWidgetType())
            out << o->objectName();
    return out;
}

const QStringList kSpecialBackgrounds{"bgCapsLock",   "bgSpacebar", "bgEnter",      "bgShift_right",
                                      "bgShift_left", "bgalt",      "bgBackSpace1", "bgtab1"};
const QStringList kSpecialPictures{"imgCapsLock",  "imgSpacebar", "imgEnter",     "imgShiftRight",
                                   "imgShiftLeft", "imgAlt",      "imgBackSpace", "imgTab"};

} // namespace

class TestCore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void letterListIsTheCellCaptions();
    void letterListKeepsBlanksTwinsAndNukta();
    void widgetListsInOrder();
    void instructorFrames();
    void onlyTheOpeningWindowIsVisible();
    void nothingScheduledNoObjectTimer();
    void constructionPrintsNoWarning();
    void eventFilterWatchesExactlyThe243();
    void startStates();
    void hiddenAndShownByTheConstructor();
    void ownSheetsAfterConstruction();
    void stackingAfterConstruction();
    void connectionCounts();
    void plastiqueStyles();

private:
    std::unique_ptr<ProbeKorvelin> m_w;
    QStringList m_warnings;
};

static QStringList *g_warnings = nullptr;
static void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        *g_warnings << msg;
}

void TestCore::initTestCase()
{
    g_warnings = &m_warnings;
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    m_w = std::make_unique<ProbeKorvelin>();
    m_w->finishConstruction();
    m_w->buildHelpWindows();
    qInstallMessageHandler(previous);
    g_warnings = nullptr;
}

void TestCore::letterListIsTheCellCaptions()
{
    QCOMPARE(kvtest::Access::lists(*m_w).sl.size(), 122);
    for (int n = 1; n <= 122; ++n)
        QVERIFY2(kvtest::Access::lists(*m_w).sl[n - 1] == kvtest::cellText(n),
                 qPrintable(QString("letter %1").arg(n)));
}

void TestCore::letterListKeepsBlanksTwinsAndNukta()
{
    const QStringList &sl = kvtest::Access::lists(*m_w).sl;
    QCOMPARE(sl[73], fromCodePoints({0x20, 0x95F, 0x20}));
    QVERIFY(sl[73] != fromCodePoints({0x95F}));
    for (const auto &twin : kvref::kTwins) {
        QCOMPARE(sl[twin.second - 1], sl[twin.first - 1]);
        QCOMPARE(sl.indexOf(sl[twin.second - 1]), twin.first - 1); // the lower twin is found first
    }
    // Nukta letters are single code points, never base letter + U+093C.
    const QList<QPair<int, uint>> nukta{{71, 0x929}, {72, 0x934}, {75, 0x931}, {80, 0x958},
                                        {83, 0x95A}, {84, 0x95B}, {85, 0x95C}};
    for (const auto &k : nukta)
        QCOMPARE(sl[k.first - 1], fromCodePoints({k.second}));
    QCOMPARE(sl[103], fromCodePoints({0x91C, 0x94D, 0x91E}));
}

void TestCore::widgetListsInOrder()
{
    QCOMPARE(names(kvtest::Access::lists(*m_w).qlab), kvtest::numbered(kvtest::cell, 1, 122));
    QCOMPARE(names(kvtest::Access::lists(*m_w).qlab_2), kvtest::numbered(kvtest::glyph, 1, 122));
    QCOMPARE(names(kvtest::Access::lists(*m_w).qlab_3), kvtest::numbered(kvtest::legend, 1, 47));
    QCOMPARE(names(kvtest::Access::lists(*m_w).qlab_bg),
             kvtest::numbered(kvtest::background, 1, 47) + kSpecialBackgrounds);
    QCOMPARE(names(kvtest::Access::lists(*m_w).img),
             kvtest::numbered(kvtest::picture, 1, 47) + kSpecialPictures);
    QCOMPARE(names(kvtest::Access::lists(*m_w).qlab_shield), kvtest::numbered(kvtest::shield, 1, 47));
    QCOMPARE(kvtest::Access::lists(*m_w).qlab_bg[50]->objectName(), QString("bgShift_right"));
    QCOMPARE(kvtest::Access::lists(*m_w).qlab_2[85],
             kvtest::formOf(*m_w).label86_2); // the parked glyph, not the tile's label28_2
}

void TestCore::instructorFrames()
{
    QCOMPARE(kvtest::Access::lists(*m_w).instructorFrames.size(), 3);
    QCOMPARE(kvtest::formOf(*m_w).piclabel1->pixmap(Qt::ReturnByValue).cacheKey(),
             kvtest::Access::lists(*m_w).instructorFrames[2].cacheKey());
    QCOMPARE(kvtest::Access::lists(*m_w).instructorFrames[2].toImage(),
             QPixmap(":/new/prefix1/viUp.png").toImage());
}

void TestCore::onlyTheOpeningWindowIsVisible()
{
    QList<QWidget *> visible;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visible << w;
    QCOMPARE(visible, QList<QWidget *>{kvtest::Access::windows(*m_w).ow});
    for (QWidget *w : {static_cast<QWidget *>(kvtest::Access::windows(*m_w).mg),
                       static_cast<QWidget *>(kvtest::Access::windows(*m_w).se),
                       static_cast<QWidget *>(kvtest::Access::windows(*m_w).etw),
                       static_cast<QWidget *>(kvtest::Access::windows(*m_w).aw)})
        QCOMPARE(w->parentWidget(), static_cast<QWidget *>(m_w.get()));
    QCOMPARE(kvtest::Access::windows(*m_w).ow->parentWidget(), static_cast<QWidget *>(m_w.get()));
    QVERIFY(!m_w->isVisible());
    QCOMPARE(m_w->size(), QSize(1211, 706));
}

void TestCore::nothingScheduledNoObjectTimer()
{
    QCOMPARE(kv::Scheduler::instance().pendingCount(), 0);
    QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(m_w.get()).isEmpty());
}

void TestCore::constructionPrintsNoWarning()
{
    QCOMPARE(m_warnings.join('|'), QString());
}

void TestCore::eventFilterWatchesExactlyThe243()
{
    QStringList expected = kvtest::watchedWidgetNames();
    QCOMPARE(expected.size(), 243);

    m_w->seen.clear();
    QList<QWidget *> everything = m_w->findChildren<QWidget *>();
    everything << m_w.get();
    for (QWidget *w : qAsConst(everything)) {
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(w, &probe);
    }
    QStringList watched;
    for (QObject *o : qAsConst(m_w->seen))
        watched << o->objectName();
    watched.sort();
    expected.sort();
    QCOMPARE(watched, expected);
}

void TestCore::startStates()
{
    Ui_korvelin *ui = &kvtest::formOf(*m_w);
    const QList<QPair<const char *, bool>> checked{
        {"rbAll", ui->rbAll->isChecked()},
        {"rbForward_2", ui->rbForward_2->isChecked()},
        {"soft", ui->soft->isChecked()},
        {"strict unchecked", !ui->strict->isChecked()},
        {"rbGoldenHighlight2", ui->rbGoldenHighlight2->isChecked()},
        {"rbGoldenHighlight unchecked", !ui->rbGoldenHighlight->isChecked()},
        {"goldenHighlight unchecked", !ui->goldenHighlight->isChecked()},
        {"radioNone", ui->radioNone->isChecked()},
        {"hint disabled", !ui->hint->isEnabled()},
        {"goldenHighlight disabled", !ui->goldenHighlight->isEnabled()},
        {"normalGif disabled", !ui->normalGif->isEnabled()},
        {"expandGif disabled", !ui->expandGif->isEnabled()},
    };
    for (const auto &c : checked)
        QVERIFY2(c.second, c.first);
    QCOMPARE(kvtest::Access::game(*m_w).stopAt, 122);
    QCOMPARE(ui->typeOfGame->text(), ui->table->item(4, 0)->text());
    QCOMPARE(ui->type->text(), QString("Everything !!"));
    QCOMPARE(ui->direction->text(), QString("Forward"));
    QCOMPARE(ui->labelCorrect->alignment(), Qt::AlignCenter);
    QCOMPARE(ui->labelIncorrect->alignment(), Qt::AlignCenter);
    QCOMPARE(ui->dragAndDropButton->text(), QString("More >>>"));
    QVERIFY(kvtest::Access::walk(*m_w).animationFlag);
}

void TestCore::hiddenAndShownByTheConstructor()
{
    Ui_korvelin *ui = &kvtest::formOf(*m_w);
    // clang-format off
    const QStringList hidden{
        // hidden by the constructor itself
        "clearScores", "wordList", "rbAll", "rbConsonants", "rbVowels", "groupBox", "gbPushButtons", "letCharBoth",
        "gbGoldHigh", "ghFillBox", "groupBoxCompanionLabels", "cake2", "arrow1", "arrow2", "arrow3", "arrow4",
        "arrow5", "arrow6", "frame", "piclabel1_2",
        // by the operations it calls: closed panel and window, shields, ticks, phantom labels
        "frame_2", "forwardWebView", "backWebView", "closeDragAndDrop", "area1", "area2_6", "picArrow1", "picArrow2",
        "checkNone", "checkRussian", "checkEnglish", "checkBig", "displayNone1", "displayNone1_28", "displayNone1_57"};
    // clang-format on
    for (const QString &name : hidden + kvtest::sectionShieldNames()) {
        auto *w = m_w->findChild<QWidget *>(name);
        QVERIFY2(w && w->isHidden(), qPrintable(name));
    }
    QList<QWidget *> shown{ui->display3,   ui->checkBoth, ui->checkNormal, ui->labelAS1_2,
                           ui->labelAS9_2, ui->demo1,     ui->demo4};
    shown << kvtest::Access::lists(*m_w).qlab_2.first() << kvtest::Access::lists(*m_w).qlab_2.last()
          << kvtest::Access::lists(*m_w).qlab_3.first() << kvtest::Access::lists(*m_w).qlab_3.last();
    for (QWidget *w : shown)
        QVERIFY2(!w->isHidden(), qPrintable(w->objectName()));
}

void TestCore::ownSheetsAfterConstruction()
{
    Ui_korvelin *ui = &kvtest::formOf(*m_w);
    // Both ran while the letter colour was still empty: every glyph carries an empty sheet.
    for (QLabel *glyph : qAsConst(kvtest::Access::lists(*m_w).qlab_2))
        QVERIFY2(glyph->styleSheet().isEmpty(), qPrintable(glyph->objectName()));
    for (QLabel *bg : qAsConst(kvtest::Access::lists(*m_w).qlab_bg))
        QCOMPARE(bg->styleSheet(), QString(" background-color: black;"));
    const QList<QPair<QWidget *, QString>> sheets{
        {ui->labelShift_right, " border:  2px  solid  blue; "},
        {ui->labelShift_left, " border:  2px  solid  blue; "},
        {ui->alt, "  border:  2px  solid  green;"},
        {ui->labelcapslock, ""},
        {ui->tab1, ""},
        {ui->labelCorrect, "font-style:normal"},
        {ui->labelIncorrect, "font-style:normal"},
        {ui->goldenHighlight, "background-color: orange;  color: black;"},
        {ui->normalGif, "color: #6e6e6e;"},
        {ui->expandGif, "color: #6e6e6e;"},
        {ui->demo1, "background-color: transparent; border: 0px solid transparent;"},
        {ui->demo4, "background-color: transparent; border: 0px solid transparent;"},
        {ui->imgBack, "background-repeat: repeat;"},
        {ui->animationOn, "color:  blue;"},
        {ui->animationOff, "color: black;"},
    };
    for (const auto &s : sheets)
        QCOMPARE(s.first->styleSheet(), s.second);
}

void TestCore::stackingAfterConstruction()
{
    const QStringList central = stack(kvtest::formOf(*m_w).centralWidget);
    const QStringList bottom =
        QStringList{"main1", "imgBack", "demo4", "demo3", "demo2", "demo1", "webView"} +
        reversed(kSpecialBackgrounds) + reversed(kvtest::numbered(kvtest::background, 1, 47)) +
        reversed(kSpecialPictures) + reversed(kvtest::numbered(kvtest::picture, 1, 47)) +
        QStringList{"piclabel1",
                    "circleTwo",
                    "circleThree",
                    "circleOne",
                    "circleFour",
                    "bgEverything",
                    "bgNumberLine",
                    "bgVarious",
                    "bgConsonants",
                    "bgVowels",
                    "g4",
                    "g3",
                    "b7",
                    "b5",
                    "b4",
                    "b3",
                    "labelScoreboard",
                    "labelOptions",
                    "underscore_right",
                    "underscore_left"};
    QCOMPARE(central.mid(0, bottom.size()), bottom);
    const QStringList top = QStringList{"frame_2",
                                        "frame",
                                        "shieldEverything",
                                        "shieldNumberLine",
                                        "shieldVarious",
                                        "shieldConsonants",
                                        "shieldVowels",
                                        "letterOfAlphabet2",
                                        "display3",
                                        "buttonInstructionsLeft",
                                        "buttonInstructionsRight"} +
                            reversed(kvtest::numbered(kvtest::shield, 1, 47));
    QCOMPARE(reversed(central).mid(0, top.size()), top);
    const QStringList panel = stack(kvtest::formOf(*m_w).frame);
    QCOMPARE(panel.first(), QString("vl1_16"));
    QCOMPARE(panel.last(), QString("dragAndDropButton"));
}

// The number of slots on the clicked signal of every button the main window and the
// opening window wire, and of the parked radio buttons that have none: a slot connected
// twice would run twice, one left out would leave its button dead.
void TestCore::connectionCounts()
{
    struct Peek : QObject {
        static int receiversOf(const QObject *o, const char *signal = SIGNAL(clicked(bool)))
        {
            return (o->*(&Peek::receivers))(signal);
        }
    };
    Ui_korvelin *ui = &kvtest::formOf(*m_w);
    auto *o = kvtest::Access::windows(*m_w).ow->findChild<QWidget *>("centralwidget");
    QVERIFY(o);
    const QList<QPair<QObject *, int>> counts{
        {ui->pbQuit, 1},
        {ui->start, 3},
        {ui->stop, 2},
        {ui->soft, 1},
        {ui->strict, 1},
        {ui->helpButton, 1},
        {ui->hint, 1},
        // The opening window's own: a help button lowers the window and asks for its
        // help window in one slot; Start asks for the main window, then closes.
        {o->findChild<QObject *>("instructionsForMG"), 1},
        {o->findChild<QObject *>("startQuorvik"), 2},
        {o->findChild<QObject *>("owExitPushButton"), 1},
        {o->findChild<QObject *>("owInstructionsForSE"), 1},
        {o->findChild<QObject *>("owExploreTheWorld"), 1},
        {o->findChild<QObject *>("owAboutButton"), 1},
        {kvtest::Access::windows(*m_w).mg->findChild<QObject *>("mgExitButton"), 1},
        {kvtest::Access::windows(*m_w).se->findChild<QObject *>("seExitbutton"), 1},
        {kvtest::Access::windows(*m_w).etw->findChild<QObject *>("etwExitButton"), 1},
        {kvtest::Access::windows(*m_w).aw->findChild<QObject *>("awExitButton"), 1},
        {ui->insOnOff, 1},
        {ui->buttonInstructionsRight, 1},
        {ui->buttonInstructionsLeft, 1},
        {ui->dragAndDropButton, 1},
        {ui->rbReverse_2, 1},
        {ui->rbForward_2, 1},
        {ui->rbVowels, 1},
        {ui->rbConsonants, 1},
        {ui->rbAll, 1},
        {ui->pbForwardVowels, 1},
        {ui->pbForwardConsonants, 1},
        {ui->pbForwardVarious, 1},
        {ui->pbForwardNumberLine, 1},
        {ui->pbForwardAll, 1},
        {ui->pbReverseVowels, 1},
        {ui->pbReverseConsonants, 1},
        {ui->pbReverseVarious, 1},
        {ui->pbReverseNumberLine, 1},
        {ui->pbReverseAll, 1},
        {ui->pbRandomVowels, 1},
        {ui->pbRandomConsonants, 1},
        {ui->pbRandomVarious, 1},
        {ui->pbRandomNumberLine, 1},
        {ui->pbRandomAll, 1},
        {ui->goldenHighlight, 1},
        // Each custom colour's Custom and Go buttons.
        {ui->kpGo, 1},
        {ui->kpCustom, 1},
        {ui->bgGo, 1},
        {ui->bgCustom, 1},
        {ui->keyNormalGo, 1},
        {ui->keyNormalCustom, 1},
        {ui->kpBGgo, 1},
        {ui->kpBGcustom, 1},
        {ui->engGo, 1},
        {ui->engCustom, 1},
        {ui->korvelinGo, 1},
        {ui->korvelinCustom, 1},
        {ui->kboardGo, 1},
        {ui->kboardCustom, 1},
        {ui->mainGo, 1},
        {ui->mainCustom, 1},
        {ui->reset, 1},
        {ui->theme1, 1},
        {ui->theme2, 1},
        {ui->theme3, 1},
        // The decorations' radio buttons and None.
        {ui->radioSwirl, 1},
        {ui->radioKittyWalk, 1},
        {ui->radioPulsingLight, 1},
        {ui->radioSnow, 1},
        {ui->radioRain, 1},
        {ui->radioCandle, 1},
        {ui->radioDiscoBall, 1},
        {ui->radioAnimatedLotus, 1},
        {ui->radioSheep, 1},
        {ui->radioMarbleTransparent, 1},
        {ui->radioLotusRays, 1},
        {ui->radioLakshmi, 1},
        {ui->radioGlassSwirl, 1},
        {ui->radioTunnel, 1},
        {ui->radioVortex, 1},
        {ui->radioTwist, 1},
        {ui->radioNone, 1},
        {ui->animationOff, 1},
        {ui->animationOn, 1},
        {ui->options, 1},
        {ui->closeX, 1},
        {ui->backWebView, 1},
        {ui->forwardWebView, 1},
        {ui->closeDragAndDrop, 1},
        {ui->normalGif, 1},
        {ui->expandGif, 1},
        {ui->wvBack, 1},
        {ui->wvForward, 1},
        {ui->aKeysMap, 1},
        {ui->enableURL, 1},
        {ui->urlGo, 1},
        // Parked radio buttons with no wiring of their own, and Start/Stop's neighbours.
        {ui->rbRandom_2, 0},
        {ui->rbVarious, 0},
        {ui->rbNumberLine, 0},
    };
    for (const auto &c : counts) {
        QVERIFY(c.first);
        QVERIFY2(Peek::receiversOf(c.first) == c.second, qPrintable(c.first->objectName()));
    }
    // What the opening window asks for, the main window does, each in one slot.
    for (const char *request :
         {SIGNAL(startRequested()), SIGNAL(instructionsRequested()), SIGNAL(selfExploreRequested()),
          SIGNAL(exploreWorldRequested()), SIGNAL(aboutRequested()), SIGNAL(buttonPressed())})
        QVERIFY2(Peek::receiversOf(kvtest::Access::windows(*m_w).ow, request) == 1, request);
}

// The main window and 30 push buttons are drawn in the Plastique look (when the style
// plugin is installed), every other widget in the main window's. They share one style
// object that the application owns: a second window adds none, and none is left
// without an owner when the windows go.
void TestCore::plastiqueStyles()
{
    const bool available = QStyleFactory::keys().contains("plastique", Qt::CaseInsensitive);
    const QStringList own{"enableURL",
                          "urlGo",
                          "dragAndDropButton",
                          "keyNormalCustom",
                          "keyNormalGo",
                          "bgCustom",
                          "bgGo",
                          "engCustom",
                          "engGo",
                          "korvelinCustom",
                          "korvelinGo",
                          "kpCustom",
                          "kpGo",
                          "kpBGcustom",
                          "kpBGgo",
                          "kboardCustom",
                          "kboardGo",
                          "mainCustom",
                          "mainGo",
                          "closeX",
                          "reset",
                          "backWebView",
                          "closeDragAndDrop",
                          "forwardWebView",
                          "theme1",
                          "theme2",
                          "theme3",
                          "normalGif",
                          "expandGif",
                          "goldenHighlight"};
    QCOMPARE(m_w->testAttribute(Qt::WA_SetStyle), available);
    for (const QString &name : own) {
        auto *button = m_w->findChild<QPushButton *>(name);
        QVERIFY2(button && button->testAttribute(Qt::WA_SetStyle) == available, qPrintable(name));
    }
    // Buttons outside the list inherit the window's style (behind their own style sheet).
    QVERIFY(!kvtest::formOf(*m_w).start->testAttribute(Qt::WA_SetStyle));

    const auto plastiqueStyles = [] {
        QList<QStyle *> found;
        const QObject *app = QCoreApplication::instance();
        for (QStyle *style : app->findChildren<QStyle *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (style->objectName().compare("plastique", Qt::CaseInsensitive) == 0)
                found << style;
        }
        return found;
    };
    const QList<QStyle *> styles = plastiqueStyles();
    QCOMPARE(styles.size(), available ? 1 : 0);
    {
        korvelin second;
        QCOMPARE(plastiqueStyles(), styles);
    }
    QCOMPARE(plastiqueStyles(), styles);
}

KV_TEST_MAIN(TestCore)
#include "test_core.moc"
