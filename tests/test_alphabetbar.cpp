// The Alphabet Bar: cell places and classes, its sections, shields and game-type buttons.
#include "core/letters.h"
#include "lettertext.h"
#include "testsupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

namespace
{

QWidget *central()
{
    return kvtest::form().centralWidget;
}

QLabel *cell(const QString &name)
{
    QLabel *l = central()->findChild<QLabel *>(name);
    Q_ASSERT_X(l, "cell", qPrintable(name));
    return l;
}

QStringList span(int a, int b)
{
    QStringList names;
    for (int n = a; n <= b; ++n)
        names << kvtest::cell(n);
    return names;
}

QSet<QString> spanSet(std::initializer_list<std::pair<int, int>> ranges, QStringList more = {})
{
    QSet<QString> set(more.begin(), more.end());
    for (const auto &r : ranges)
        for (const QString &n : span(r.first, r.second))
            set.insert(n);
    return set;
}

QStringList allCells()
{
    QStringList names = span(1, 122);
    for (int k = 1; k <= 9; ++k)
        names << kvtest::asCells(k);
    return names;
}

// The places the bar is drawn at: rows laid out left to right, then the exceptions.
QHash<QString, QPoint> expectedPlaces()
{
    QHash<QString, QPoint> at;
    auto row = [&](const QStringList &names, int x0, int y) {
        for (int k = 0; k < names.size(); ++k)
            at[names[k]] = QPoint(x0 + 26 * k, y);
    };
    // Number-row key columns: grave accent, 1..9, 0, minus, equals (25 pixels from 5 to 6).
    const int col[13] = {442, 468, 494, 520, 546, 572, 597, 623, 649, 675, 701, 727, 753};
    row(span(1, 7) + QStringList{"labelAS1"} + span(8, 15), 8, 344);
    row(span(16, 30), 34, 370);
    for (int c = 1; c <= 10; ++c)
        at[kvtest::cell(111 + c)] = QPoint(col[c], 318);
    at["label122"] = QPoint(col[12], 318);
    for (int c = 0; c <= 12; ++c) {
        at[kvtest::cell(99 + c)] = QPoint(col[c], 344);
        at[kvtest::cell(86 + c)] = QPoint(col[c], 370);
    }
    at["label99"] = QPoint(443, 344);
    at["label100"] = QPoint(469, 344);
    at["labelAS9_3"] = QPoint(754, 292);
    QStringList shiftAlt;
    for (int k = 2; k <= 9; ++k)
        shiftAlt << QString("labelAS%1").arg(k);
    row(shiftAlt, 792, 292);
    row(span(76, 85), 794, 318);
    row(span(70, 75), 795, 344);
    row(span(65, 69), 794, 370);
    const int rows[8][2] = {{31, 35}, {36, 40}, {41, 45}, {46, 50}, {51, 55}, {56, 59}, {60, 62}, {63, 64}};
    for (int r = 0; r < 8; ++r)
        row(span(rows[r][0], rows[r][1]), 1070, 304 + 26 * r);
    for (auto [n, x] : {std::pair{47, 1095}, {48, 1121}, {49, 1147}, {50, 1173}, {58, 1120}, {59, 1146}})
        at[kvtest::cell(n)].setX(x);
    return at;
}

} // namespace

class TestAlphabetBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cellsStandAtTheirPlaces();
    void cellsShareOneLook();
    void alignmentAndMarginClasses();
    void ownSheetsAndDrops();
    void captionsComeFromTheLetterTable();
    void overlappingNeighboursFollowCreationOrder();
    void topmostWidget_data();
    void topmostWidget();
    void furnitureRectangles();
    void shieldsCoverTheGameTypeButtons();
    void sectionFurniture();
    void gameTypeCaptionsAndTooltips_data();
    void gameTypeCaptionsAndTooltips();
    void shownShieldsStopWindowClicks();
};

void TestAlphabetBar::initTestCase()
{
    // The test window is laid out without being shown: its central widget fills the client area.
    QCOMPARE(central()->geometry(), QRect(0, 0, 1211, 706));
}

void TestAlphabetBar::cellsStandAtTheirPlaces()
{
    const QHash<QString, QPoint> at = expectedPlaces();
    QCOMPARE(at.size(), 132);
    QRect all;
    for (const QString &name : allCells()) {
        QVERIFY2(at.contains(name), qPrintable(name));
        QCOMPARE(cell(name)->geometry(), QRect(at[name], QSize(26, 26)));
        all |= cell(name)->geometry();
    }
    // Nothing parked: the bar spans x 8..1199 and y 292..511 of the window.
    QCOMPARE(all, QRect(QPoint(8, 292), QPoint(1199, 511)));
    // Twins and the second Shift+Alt 9 cell.
    QCOMPARE(cell("label122")->pos(), QPoint(753, 318));
    QCOMPARE(cell("label111")->pos(), QPoint(753, 344));
    QCOMPARE(cell("label28")->pos(), QPoint(346, 370));
    QCOMPARE(cell("label86")->pos(), QPoint(442, 370));
    QCOMPARE(cell("labelAS9")->pos(), QPoint(974, 292));
}

void TestAlphabetBar::cellsShareOneLook()
{
    for (const QString &name : allCells()) {
        const QLabel *l = cell(name);
        QCOMPARE(l->parentWidget(), central());
        QCOMPARE(l->font().family(), QString("arial unicode ms"));
        QCOMPARE(l->font().pointSize(), 16);
        QVERIFY(!l->font().bold() && !l->font().italic());
        QCOMPARE(l->font().weight(), 50);
        QVERIFY(l->hasMouseTracking());
        QCOMPARE(l->frameShape(), QFrame::Box);
        QCOMPARE(l->frameShadow(), QFrame::Plain);
        QCOMPARE(l->lineWidth(), 1);
        QCOMPARE(l->textFormat(), Qt::AutoText);
        QVERIFY(l->indent() < 0);
        QVERIFY(l->isEnabled());
        QVERIFY(l->toolTip().isEmpty());
        QVERIFY(l->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TestAlphabetBar::alignmentAndMarginClasses()
{
    const QSet<QString> centred = spanSet({{66, 66}, {78, 78}, {89, 97}, {110, 110}});
    QHash<QString, int> margin;
    auto put = [&](int m, const QStringList &names) {
        for (const QString &n : names)
            margin[n] = m;
    };
    put(-2, span(1, 12) << "labelAS1");
    put(-3, span(13, 15));
    put(-1, span(16, 16));
    put(-3, span(17, 18));
    put(1, span(19, 22));
    put(-3, span(23, 29));
    put(-4, span(30, 30));
    put(0, span(31, 64));
    put(-3, span(86, 86) + span(89, 97) + span(99, 102));
    put(1, span(87, 87) + span(98, 98) + span(103, 104) + span(116, 116));
    put(0, span(88, 88) + span(105, 111) << "labelAS9_3");
    put(-1, span(112, 115) + span(117, 121));
    put(2, span(122, 122) + span(81, 81));
    put(-3, {"labelAS2", "label66"});
    put(-2, {"labelAS3", "labelAS6", "label76", "label77", "label78", "label70", "label65"});
    put(0, {"labelAS4", "labelAS5", "labelAS7", "labelAS8", "labelAS9", "label79", "label80", "label83",
            "label84", "label85", "label71", "label74", "label75", "label67"});
    put(3, {"label82", "label73", "label68", "label69"});
    put(-1, {"label72"});
    QCOMPARE(margin.size(), 132);
    for (const QString &name : allCells()) {
        const Qt::Alignment want = centred.contains(name) ? Qt::Alignment(Qt::AlignCenter)
                                                          : Qt::Alignment(Qt::AlignBottom | Qt::AlignHCenter);
        QCOMPARE(cell(name)->alignment(), want);
        QVERIFY2(cell(name)->margin() == margin[name], qPrintable(name));
    }
}

void TestAlphabetBar::ownSheetsAndDrops()
{
    // Own sheets as the form leaves them (the constructor repaints none of the cells).
    Ui_korvelin fresh;
    QMainWindow host;
    kv::setupForm(fresh, &host);
    const QSet<QString> black = spanSet({{13, 13},
                                         {23, 23},
                                         {28, 28},
                                         {54, 55},
                                         {63, 64},
                                         {66, 67},
                                         {69, 70},
                                         {72, 74},
                                         {78, 79},
                                         {81, 82},
                                         {86, 86},
                                         {90, 113},
                                         {115, 115},
                                         {117, 122}});
    QCOMPARE(black.size(), 50);
    const QSet<QString> noDrops = spanSet({{46, 49}, {58, 60}, {65, 65}, {69, 70}, {83, 85}},
                                          {"labelAS3", "labelAS4", "labelAS5", "labelAS8"});
    for (const QString &name : allCells()) {
        const QLabel *l = fresh.centralWidget->findChild<QLabel *>(name);
        QString want;
        if (name == "labelAS2")
            want = "  background-color: rgb(36, 36, 36);          ";
        else if (black.contains(name))
            want = "background-color: rgb(0, 0, 0);";
        QCOMPARE(l->styleSheet(), want);
        QVERIFY2(l->acceptDrops() == !noDrops.contains(name), qPrintable(name));
    }
}

void TestAlphabetBar::captionsComeFromTheLetterTable()
{
    for (int n = 1; n <= 122; ++n)
        QCOMPARE(cell(kvtest::cell(n))->text(), kvtest::cellText(n));
    for (const auto &sa : kv::kShiftAltLetters)
        QCOMPARE(cell(kvtest::asCell(sa.number))->text(), QString::fromUtf16(sa.cell));
    // A few cells by their code points: blanks kept, nukta letters single, conjuncts whole.
    const QList<QPair<QString, QString>> samples{
        {"label1", QString::fromUtf16(u"\u0905")},
        {"label74", QString::fromUtf16(u" \u095F ")},
        {"label80", QString::fromUtf16(u"\u0958")},
        {"label102", QString::fromUtf16(u"\u094D\u0930")},
        {"label104", QString::fromUtf16(u"\u091C\u094D\u091E")},
        {"label111", QString::fromUtf16(u"\u090B")},
        {"label7", QString::fromUtf16(u"\u090B")},
        {"labelAS1", QString::fromUtf16(u"\u090C")},
        {"labelAS9_3", QString::fromUtf16(u"\u0960")},
    };
    for (const auto &s : samples)
        QCOMPARE(cell(s.first)->text(), s.second);
}

void TestAlphabetBar::overlappingNeighboursFollowCreationOrder()
{
    const Ui_korvelin &ui = kvtest::form();
    const QList<QPair<QWidget *, QWidget *>> upperLower{
        {ui.label117, ui.label116}, {ui.label47, ui.label46},          {ui.label58, ui.label57},
        {ui.label92, ui.label91},   {ui.label104, ui.label105},        {ui.label101, ui.label100},
        {ui.label_7, ui.label22},   {ui.shift_2, ui.label23},          {ui.shift_2, ui.label24},
        {ui.label112, ui.label_6},  {ui.pbRandomAll, ui.pbReverseAll}, {ui.pbRandomAll, ui.pbForwardAll},
    };
    for (const auto &p : upperLower) {
        QVERIFY2(p.first->geometry().intersects(p.second->geometry()), qPrintable(p.first->objectName()));
        QVERIFY2(kvtest::isAbove(p.first, p.second),
                 qPrintable(p.first->objectName() + " over " + p.second->objectName()));
    }
}

void TestAlphabetBar::topmostWidget_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("top");
    QTest::newRow("shared column 91/92") << QPoint(597, 380) << "label92";
    QTest::newRow("shared column 116/117") << QPoint(597, 330) << "label117";
    QTest::newRow("shared column 104/105") << QPoint(597, 356) << "label104";
    QTest::newRow("shared column 100/101") << QPoint(494, 356) << "label101";
    QTest::newRow("shared column 46/47") << QPoint(1095, 390) << "label47";
    QTest::newRow("57/58 first column") << QPoint(1120, 440) << "label58";
    QTest::newRow("57/58 second column") << QPoint(1121, 440) << "label58";
    QTest::newRow("Everything x 48") << QPoint(48, 294) << "pbRandomAll";
    QTest::newRow("Everything x 97") << QPoint(97, 294) << "pbRandomAll";
    QTest::newRow("no cell under letter 1") << QPoint(20, 380) << "bgVowels";
    QTest::newRow("Alt marker") << QPoint(450, 330) << "label_6";
    QTest::newRow("cell 112 over the marker") << QPoint(469, 330) << "label112";
    QTest::newRow("empty minus column") << QPoint(735, 330) << "bgNumberLine";
    QTest::newRow("Shift rule past the last cell") << QPoint(955, 348) << "b4";
    QTest::newRow("marker under cell 22") << QPoint(200, 395) << "label_7";
    QTest::newRow("marker under cell 23") << QPoint(221, 395) << "shift_2";
    QTest::newRow("Vowels caption") << QPoint(30, 328) << "label_9";
    QTest::newRow("Consonants button") << QPoint(1107, 270) << "pbReverseConsonants";
    QTest::newRow("cell 12 top row, shields hidden") << QPoint(330, 344) << "label12";
}

void TestAlphabetBar::topmostWidget()
{
    QFETCH(QPoint, at);
    QFETCH(QString, top);
    QCOMPARE(kvtest::nameOnTop(central(), at), top);
}

void TestAlphabetBar::furnitureRectangles()
{
    const QList<QPair<QString, QRect>> rects{
        {"bgEverything", {4, 258, 125, 53}},
        {"bgVowels", {4, 316, 424, 85}},
        {"bgNumberLine", {432, 289, 351, 113}},
        {"bgVarious", {787, 253, 275, 149}},
        {"bgConsonants", {1066, 253, 140, 263}},
        {"shieldEverything", {13, 276, 120, 38}},
        {"shieldVowels", {309, 303, 122, 42}},
        {"shieldNumberLine", {630, 285, 123, 34}},
        {"shieldVarious", {941, 247, 123, 39}},
        {"shieldConsonants", {1086, 246, 125, 41}},
        {"label_10", {8, 262, 103, 18}},
        {"label_9", {10, 320, 57, 18}},
        {"label_13", {436, 292, 113, 18}},
        {"various", {796, 268, 67, 18}},
        {"label_11", {1076, 283, 99, 18}},
        {"pbReverseAll", {19, 282, 30, 25}},
        {"pbRandomAll", {48, 282, 50, 25}},
        {"pbForwardAll", {97, 282, 30, 25}},
        {"pbReverseVowels", {316, 318, 30, 25}},
        {"pbRandomVowels", {346, 318, 50, 25}},
        {"pbForwardVowels", {396, 318, 30, 25}},
        {"pbReverseNumberLine", {638, 291, 30, 25}},
        {"pbRandomNumberLine", {668, 291, 50, 25}},
        {"pbForwardNumberLine", {718, 291, 30, 25}},
        {"pbReverseVarious", {946, 256, 30, 25}},
        {"pbRandomVarious", {976, 256, 50, 25}},
        {"pbForwardVarious", {1026, 256, 30, 25}},
        {"pbReverseConsonants", {1092, 257, 30, 25}},
        {"pbRandomConsonants", {1122, 257, 50, 25}},
        {"pbForwardConsonants", {1172, 257, 30, 25}},
        {"reverse", {196, 59, 64, 18}},
        {"reverse_2", {260, 59, 64, 18}},
        {"forward", {324, 59, 64, 18}},
        {"pbReverseVowels_2", {216, 80, 30, 25}},
        {"pbRandomVowels_2", {268, 80, 50, 25}},
        {"pbForwardVowels_2", {341, 80, 30, 25}},
        {"b7", {755, 296, 252, 3}},
        {"b3", {755, 312, 252, 3}},
        {"g3", {458, 321, 596, 3}},
        {"g4", {458, 338, 596, 3}},
        {"b4", {8, 347, 954, 3}},
        {"b5", {8, 364, 954, 3}},
        {"label_6", {440, 323, 31, 16}},
        {"shift", {960, 348, 45, 16}},
        {"shift2", {1004, 298, 33, 15}},
        {"alt2_2", {1034, 298, 9, 15}},
        {"alt3", {1042, 298, 23, 15}},
        {"label_7", {193, 395, 21, 16}},
        {"shift_2", {216, 395, 29, 16}},
    };
    for (const auto &r : rects) {
        const QWidget *w = central()->findChild<QWidget *>(r.first);
        QVERIFY2(w && w->parentWidget() == central(), qPrintable(r.first));
        QCOMPARE(w->geometry(), r.second);
    }
}

void TestAlphabetBar::shieldsCoverTheGameTypeButtons()
{
    const Ui_korvelin &ui = kvtest::form();
    const QList<QPair<QLabel *, QList<QPushButton *>>> sections{
        {ui.shieldEverything, {ui.pbReverseAll, ui.pbRandomAll, ui.pbForwardAll}},
        {ui.shieldVowels, {ui.pbReverseVowels, ui.pbRandomVowels, ui.pbForwardVowels}},
        {ui.shieldNumberLine, {ui.pbReverseNumberLine, ui.pbRandomNumberLine, ui.pbForwardNumberLine}},
        {ui.shieldVarious, {ui.pbReverseVarious, ui.pbRandomVarious, ui.pbForwardVarious}},
        {ui.shieldConsonants, {ui.pbReverseConsonants, ui.pbRandomConsonants, ui.pbForwardConsonants}},
    };
    for (const auto &s : sections) {
        QLabel *shield = s.first;
        QCOMPARE(shield->frameShape(), QFrame::NoFrame);
        QVERIFY(shield->text().isEmpty() && shield->styleSheet().isEmpty());
        QVERIFY(QRect(0, 0, 1211, 706).contains(shield->geometry()));
        for (QPushButton *b : s.second) {
            // Wholly covered, with room to spare on every side.
            QVERIFY2(shield->geometry().adjusted(2, 2, -2, -2).contains(b->geometry()),
                     qPrintable(b->objectName()));
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QCOMPARE(b->height(), 25);
            QCOMPARE(b->width(), b->objectName().startsWith("pbRandom") ? 50 : 30);
        }
    }
    QCOMPARE(ui.shieldConsonants->geometry().right(), 1210);

    // Shown, each shield is what the mouse finds over its buttons.
    const QList<QLabel *> shields = kvtest::sectionShields();
    for (QLabel *s : shields)
        s->show();
    auto expectTop = [](QPoint at, QWidget *want) {
        QWidget *got = central()->childAt(at);
        QCOMPARE(got, want);
    };
    for (const auto &s : sections)
        for (QPushButton *b : s.second)
            expectTop(b->geometry().center(), s.first);
    // The top pixel row of cells 11..15 and 118..121 belongs to the shown shields.
    expectTop(QPoint(400, 344), ui.shieldVowels);
    expectTop(QPoint(700, 318), ui.shieldNumberLine);
    for (QLabel *s : shields)
        s->hide();
}

void TestAlphabetBar::sectionFurniture()
{
    Ui_korvelin fresh;
    QMainWindow host;
    kv::setupForm(fresh, &host);
    // Backdrops: a picture file outside the resources that is normally absent, so plain grey.
    for (QLabel *bg :
         {fresh.bgVowels, fresh.bgConsonants, fresh.bgVarious, fresh.bgNumberLine, fresh.bgEverything}) {
        QVERIFY(bg->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!bg->hasScaledContents());
        QVERIFY(bg->text().isEmpty() && bg->styleSheet().isEmpty());
    }
    QVERIFY(host.styleSheet().contains("QLabel#bgVowels\n{\n\tbackground-color: rgb(170, 170, 170);\n}"));

    const QList<QPair<QLabel *, QString>> captions{
        {fresh.label_10, "Everything !!"},
        {fresh.label_9, "Vowels"},
        {fresh.label_13, "Number Line"},
        {fresh.various, "Various"},
        {fresh.label_11, "Consonants"},
        {fresh.label_6, "Alt"},
        {fresh.shift, "Shift"},
        {fresh.shift2, "Shift"},
        {fresh.alt2_2, "+"},
        {fresh.alt3, "Alt"},
        {fresh.label_7, "Alt"},
        {fresh.shift_2, "Shift"},
        {fresh.reverse, "Reverse"},
        {fresh.reverse_2, "Random"},
        {fresh.forward, "Forward"},
    };
    for (const auto &c : captions)
        QCOMPARE(c.first->text(), c.second);
    for (QLabel *l : {fresh.label_10, fresh.label_9, fresh.label_13, fresh.various, fresh.label_11})
        QCOMPARE(l->styleSheet(),
                 QString("color: blue;\nfont: 12pt \"MS Shell Dlg 2\";\nfont-weight: bold;"));

    // In the Shift+Alt marker the plus sign is of normal weight and both words are bold.
    fresh.alt2_2->ensurePolished();
    fresh.shift2->ensurePolished();
    fresh.alt3->ensurePolished();
    QVERIFY(!fresh.alt2_2->font().bold());
    QVERIFY(fresh.shift2->font().bold());
    QVERIFY(fresh.alt3->font().bold());

    // Row rules: grey for Shift+Alt, green for Alt, blue for Shift.
    const QList<QPair<QLabel *, QString>> rules{
        {fresh.b7, "rgb(36, 36, 36)"}, {fresh.b3, "rgb(36, 36, 36)"}, {fresh.g3, "rgb(0, 85, 0)"},
        {fresh.g4, "rgb(0, 85, 0)"},   {fresh.b4, "rgb(0, 0, 255)"},  {fresh.b5, "rgb(0, 0, 255)"},
    };
    for (const auto &r : rules) {
        QCOMPARE(r.first->height(), 3);
        QVERIFY(r.first->styleSheet().endsWith("background-color: " + r.second + ";"));
        QCOMPARE(r.first->frameShape(), QFrame::Box);
        QCOMPARE(r.first->alignment(), Qt::AlignRight | Qt::AlignBottom);
        QCOMPARE(r.first->font().family(), QString("Calibri"));
    }
    QCOMPARE(fresh.forward->styleSheet(),
             QString("font: 11pt \"MS Shell Dlg 2\";\nbackground-color: rgb(243, 243, 243);\ncolor: black;\n"
                     "border-radius: 8px;\nborder: 1px solid gray;"));
}

void TestAlphabetBar::gameTypeCaptionsAndTooltips_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::newRow("forward vowels") << "pbForwardVowels"
                                    << "["
                                    << "Forward order";
    QTest::newRow("reverse number line") << "pbReverseNumberLine"
                                         << "Z"
                                         << "Reverse order";
    QTest::newRow("random vowels") << "pbRandomVowels"
                                   << "sq"
                                   << "Random order.\nStops at 200 correct entries.";
    QTest::newRow("random number line") << "pbRandomNumberLine"
                                        << "sq"
                                        << "Random order\nStops when there are 200 correct entries. ";
    QTest::newRow("random all") << "pbRandomAll"
                                << "sq"
                                << "Random order. \nStops when there are 200 correct entries. ";
    QTest::newRow("forward all") << "pbForwardAll"
                                 << "["
                                 << "Vowels, consonants, various, then number line. ";
    QTest::newRow("reverse all") << "pbReverseAll"
                                 << "Z"
                                 << "Number line, various, consonants, then vowels. ";
    QTest::newRow("legend reverse") << "pbReverseVowels_2"
                                    << "Z"
                                    << "Reverse ORder";
    QTest::newRow("legend random") << "pbRandomVowels_2"
                                   << "sq"
                                   << "Random order.\nStops at 200 correct entries.";
}

void TestAlphabetBar::gameTypeCaptionsAndTooltips()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    const QPushButton *b = central()->findChild<QPushButton *>(button);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QVERIFY(Qt::mightBeRichText(b->toolTip()));
    QCOMPARE(kvtest::plainText(b->toolTip()), tip);
}

void TestAlphabetBar::shownShieldsStopWindowClicks()
{
    // Window-level input needs a shown window.
    korvelin &w = kvtest::window();
    const Ui_korvelin &ui = kvtest::form();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QList<QLabel *> shields = kvtest::sectionShields();
    const QList<QPushButton *> buttons{ui.pbReverseVowels, ui.pbRandomVowels,      ui.pbForwardConsonants,
                                       ui.pbRandomVarious, ui.pbReverseNumberLine, ui.pbRandomAll};
    for (QPushButton *b : buttons) {
        QSignalSpy clicked(b, &QPushButton::clicked);
        for (QLabel *s : shields)
            s->show();
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, b->geometry().center());
        QVERIFY2(clicked.isEmpty(), qPrintable(b->objectName()));
        for (QLabel *s : shields)
            s->hide();
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, b->geometry().center());
        QCOMPARE(clicked.count(), 1);
        // A walk the click may have started must not run into the next case.
        kv::Scheduler::instance().clear();
        for (QLabel *s : shields)
            s->hide();
    }
    w.hide();
}

KV_TEST_MAIN(TestAlphabetBar)
#include "test_alphabetbar.moc"
