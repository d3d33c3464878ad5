// The Keyboard Options column, the instruction side panels and the A key's map.
#include "testsupport.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace
{

// The square root sign U+221A stands in as the tick mark. samples() expects it, alone and without
// blanks, in all six check labels. Written as an escape, it does not depend on the encoding of
// this source file.
const QString kTick = QString::fromUtf16(u"\u221A");
// Four blanks, the vowel sign U+094B and one more blank. QLabel::text() returns its string
// untrimmed, so the blanks are part of what samples() compares; rcFontNormal and rcFontBig carry
// the same sign without them.
const QString kSampleLetter = QString::fromUtf16(u"    \u094B ");

// One row of expectations for samples(). The name is the object name used for the lookup, so a
// label whose pointer is right but whose object name has changed still fails.
struct Sample {
    const char *name;
    QRect rect;
    const char *family;
    // In points. QFont::pointSize() gives -1 for a font sized in pixels, so a change of unit fails
    // the comparison too.
    int size;
    Qt::Alignment align;
    // May be negative: the two labels with the vowel sign use -2, the other three 0.
    int margin;
    QString caption;
};

} // namespace

// All slots share one form built by initTestCase(), and they only read it, so their order does not
// matter. A slot that wrote to the form would change what the later ones see.
class TestOptionsColumn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rectangles();
    void samples();
    void captions_data();
    void captions();
    void stackingOfOverlaps();
    void sampleUnderTheMouse_data();
    void sampleUnderTheMouse();
    void aKeysMap();
    void sidePanels();

private:
    QMainWindow host;
    Ui_korvelin fresh;
    // Searches all descendants and returns null when no widget has the name. Being found therefore
    // does not prove that a widget sits directly on the central widget; rectangles() checks the
    // parent separately.
    QWidget *widget(const QString &name) const { return fresh.centralWidget->findChild<QWidget *>(name); }
};

// Qt Test calls this once, before the first test function, so fresh is filled by the time any slot
// reads it.
void TestOptionsColumn::initTestCase()
{
    kv::setupForm(fresh, &host);
}

// Pins position and size of the column, the side panels and the A key's map. Several rectangles
// overlap on purpose; which widget wins there is left to stackingOfOverlaps().
void TestOptionsColumn::rectangles()
{
    // Each rectangle is x, y, width, height in the coordinates of the central widget.
    const QList<QPair<QString, QRect>> rects{
        {"labelKeyboardOptions", {1012, 6, 179, 21}},
        {"options", {1006, 44, 93, 51}},
        {"vl1_13", {1098, 28, 14, 81}},
        {"russianColor_3", {1126, 28, 71, 29}},
        {"checkNormal", {1134, 55, 14, 16}},
        {"checkBig", {1182, 55, 14, 16}},
        {"rcFontNormal", {1126, 70, 26, 26}},
        {"rcFontBig", {1174, 70, 26, 26}},
        {"normal", {1114, 96, 39, 15}},
        {"big", {1170, 96, 28, 15}},
        {"lettersDisplayed", {1000, 128, 185, 16}},
        {"rcNone", {1004, 158, 26, 26}},
        {"rcRussian", {1060, 158, 26, 26}},
        {"rcEnglish", {1126, 158, 26, 26}},
        {"rcBoth", {1174, 158, 26, 26}},
        {"rc11", {1174, 159, 26, 26}},
        {"checkNone", {1012, 144, 14, 16}},
        {"checkRussian", {1068, 144, 14, 16}},
        {"checkEnglish", {1134, 144, 14, 16}},
        {"checkBoth", {1182, 144, 14, 16}},
        {"none", {996, 186, 42, 15}},
        {"russian2", {1042, 186, 66, 15}},
        {"english", {1116, 186, 48, 15}},
        {"both", {1170, 186, 37, 15}},
        {"buttonInstructionsLeft", {10, 524, 41, 16}},
        {"labelInstructionsLeft", {6, 559, 111, 101}},
        {"labelInstructionsLeft_r", {192, 1126, 101, 191}},
        {"buttonInstructionsRight", {1164, 524, 41, 16}},
        {"labelInstructionsRight", {1094, 540, 111, 117}},
        {"aKeysMap", {10, 406, 41, 16}},
        {"aKeysMap5", {27, 430, 54, 54}},
        {"aKeysMap4", {27, 430, 54, 54}},
        {"aKeysMap3", {27, 430, 54, 54}},
        {"aKeysMap2", {27, 430, 54, 54}},
        {"aKeysMap1", {27, 430, 54, 54}},
        {"aKeysMapShift", {86, 434, 35, 13}},
        {"aKeysMapNormal", {86, 465, 35, 13}},
        {"aKeysMapAlt", {7, 465, 19, 16}},
        {"aKeysMapText", {24, 486, 61, 16}},
    };
    // Guards the table itself: a row lost in an edit fails here, and a row added needs this number
    // raised.
    QCOMPARE(rects.size(), 39);
    for (const auto &r : rects) {
        const QWidget *w = widget(r.first);
        // A failed check leaves the function, so w is not used below when the lookup gave null.
        // The message names the widget, which the loop would otherwise hide.
        QVERIFY2(w && w->parentWidget() == fresh.centralWidget, qPrintable(r.first));
        // geometry() is relative to the parent, which is the central widget by now, so the same
        // numbers can be held against the 1211 by 706 area below. labelInstructionsLeft_r starts
        // at y 1126 and falls outside; buttonInstructionsRight ends at x 1204 and stays inside.
        QCOMPARE(w->geometry(), r.second);
        // Only the second-language panel is parked, below the window.
        QCOMPARE(QRect(0, 0, 1211, 706).contains(r.second), r.first != "labelInstructionsLeft_r");
    }
}

void TestOptionsColumn::samples()
{
    const Qt::Alignment bottomRight = Qt::AlignRight | Qt::AlignBottom;
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    // rcBoth and rc11 work as a pair, one pixel apart at y 158 and 159: the first puts its "A" at
    // the top left, the second puts the vowel sign at the bottom right.
    const QList<Sample> samples{
        {"rcNone", {1004, 158, 26, 26}, "MS Shell Dlg 2", 12, bottomRight, 0, ""},
        {"rcRussian", {1060, 158, 26, 26}, "arial unicode ms", 12, bottomRight, -2, kSampleLetter},
        {"rcEnglish", {1126, 158, 26, 26}, "arial unicode ms", 10, topLeft, 0, "A"},
        {"rcBoth", {1174, 158, 26, 26}, "arial unicode ms", 10, topLeft, 0, "A"},
        {"rc11", {1174, 159, 26, 26}, "arial unicode ms", 12, bottomRight, -2, kSampleLetter},
    };
    for (const Sample &s : samples) {
        // The cast gives null both for a missing widget and for one that is not a label, so the
        // single check after it covers both cases.
        const auto *l = qobject_cast<QLabel *>(widget(s.name));
        QVERIFY(l);
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->frameShape(), QFrame::Box);
        // Without mouse tracking a widget gets move events only while a button is held down, so
        // plain hovering would go unnoticed.
        QVERIFY(l->hasMouseTracking());
        // family() returns the family that was asked for, not the one the system found, so this
        // holds on machines without the font.
        QCOMPARE(l->font().family(), QString(s.family));
        QCOMPARE(l->font().pointSize(), s.size);
        QVERIFY(!l->font().bold() && !l->font().italic());
        QCOMPARE(l->alignment(), s.align);
        QCOMPARE(l->margin(), s.margin);
        QCOMPARE(l->text(), s.caption);
    }
    // Style sheets are compared as exact strings here and below: a changed blank, line break or
    // order of declarations fails even if the label looks the same.
    QCOMPARE(fresh.rcNone->styleSheet(), QString("background-color: black;\nfont: 12pt \"MS Shell Dlg 2\";"));
    for (QLabel *l : {fresh.rcFontNormal, fresh.rcFontBig}) {
        QCOMPARE(l->text(), QString::fromUtf16(u"\u094B"));
        QCOMPARE(l->alignment(), Qt::AlignCenter);
        QVERIFY(l->acceptDrops() && l->hasMouseTracking());
        QCOMPARE(l->styleSheet(), QString("background-color: rgb(0, 0, 0);"));
        // Unlike the samples above, which are fixed to plain text, these two leave the choice of
        // format to the label.
        QCOMPARE(l->textFormat(), Qt::AutoText);
    }
    QCOMPARE(fresh.rcFontNormal->font().pointSize(), 11);
    QCOMPARE(fresh.rcFontBig->font().pointSize(), 16);
    for (QLabel *caption : {fresh.none, fresh.russian2, fresh.english, fresh.both, fresh.normal, fresh.big}) {
        QVERIFY(caption->hasMouseTracking());
        QCOMPARE(caption->styleSheet(), QString("color: rgb(0, 0, 0);\nfont: 9pt \"MS Shell Dlg 2\";"));
    }
    for (QLabel *tick : {fresh.checkNone, fresh.checkRussian, fresh.checkEnglish, fresh.checkBoth,
                         fresh.checkNormal, fresh.checkBig}) {
        QCOMPARE(tick->text(), kTick);
        QCOMPARE(tick->styleSheet(), QString("color: rgb(0, 0, 255);\nfont: 9pt \"MS Shell Dlg 2\";"));
    }
    // With this policy neither a click nor the Tab key moves the keyboard focus to the button.
    QCOMPARE(fresh.options->focusPolicy(), Qt::NoFocus);
}

// One row for each label or button. Captions are matched character by character, so line breaks
// and leading blanks count, as in " Letters Displayed".
void TestOptionsColumn::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    // The only row that expects a tool tip; the others expect an empty one.
    QTest::newRow("options") << "options"
                             << "Advanced\n Keybaord\nOptions"
                             << "Madness";
    QTest::newRow("title") << "labelKeyboardOptions"
                           << "Keyboard Options"
                           << "";
    QTest::newRow("hover size") << "russianColor_3"
                                << "Mouseover\nSize"
                                << "";
    QTest::newRow("letters displayed") << "lettersDisplayed"
                                       << " Letters Displayed"
                                       << "";
    QTest::newRow("none") << "none"
                          << "None"
                          << "";
    QTest::newRow("korvelin") << "russian2"
                              << "Korvelin"
                              << "";
    QTest::newRow("english") << "english"
                             << "English"
                             << "";
    QTest::newRow("both") << "both"
                          << "Both"
                          << "";
    QTest::newRow("normal") << "normal"
                            << "Normal"
                            << "";
    QTest::newRow("big") << "big"
                         << "Big"
                         << "";
    QTest::newRow("left toggle") << "buttonInstructionsLeft"
                                 << "<"
                                 << "";
    QTest::newRow("right toggle") << "buttonInstructionsRight"
                                  << "<"
                                  << "";
    QTest::newRow("map toggle") << "aKeysMap"
                                << "<"
                                << "";
}

void TestOptionsColumn::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    const QWidget *w = widget(name);
    // QWidget has no text() of its own, so the class decides which one is read. A name that is not
    // a label is taken for a push button, so a row for another kind of widget needs a further
    // branch here.
    const QString text = qobject_cast<const QLabel *>(w) ? qobject_cast<const QLabel *>(w)->text()
                                                         : qobject_cast<const QPushButton *>(w)->text();
    QCOMPARE(text, caption);
    QCOMPARE(kvtest::plainText(w->toolTip()), tip);
}

// The first of each pair must lie over the second. The order is not uniform: the None and Korvelin
// samples cover their ticks, while the English and Both ticks cover their samples.
void TestOptionsColumn::stackingOfOverlaps()
{
    const QList<QPair<QWidget *, QWidget *>> upperLower{
        {fresh.rcNone, fresh.checkNone},
        {fresh.rcRussian, fresh.checkRussian},
        {fresh.checkEnglish, fresh.rcEnglish},
        {fresh.checkBoth, fresh.rcBoth},
        {fresh.checkNormal, fresh.rcFontNormal},
        {fresh.checkBig, fresh.rcFontBig},
        {fresh.checkNormal, fresh.russianColor_3},
        {fresh.checkBig, fresh.russianColor_3},
        {fresh.rcBoth, fresh.rc11},
    };
    for (const auto &p : upperLower) {
        // Stacking order matters only where two widgets share pixels. checkNone spans y 144 to 159
        // and rcNone begins at 158, so two rows overlap; moving either apart would make its pair
        // pointless, and this fails.
        QVERIFY(p.first->geometry().intersects(p.second->geometry()));
        QVERIFY2(kvtest::isAbove(p.first, p.second),
                 qPrintable(p.first->objectName() + " over " + p.second->objectName()));
    }
    // Listed from the bottom layer to the top one. All five share the rectangle 27, 430, 54, 54.
    const QList<QWidget *> map{fresh.aKeysMap5, fresh.aKeysMap4, fresh.aKeysMap3, fresh.aKeysMap2,
                               fresh.aKeysMap1};
    // Starts at 1 because each layer is compared with the one before it; four neighbouring pairs
    // settle the order of all five.
    for (int k = 1; k < map.size(); ++k)
        QVERIFY(kvtest::isAbove(map[k], map[k - 1]));
}

void TestOptionsColumn::sampleUnderTheMouse_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("top");
    // rcBoth covers y 158 to 183 and rc11 159 to 184, so at 170 both are present and the upper one
    // must win. The tick above them ends at 159, out of the way.
    QTest::newRow("Both sample") << QPoint(1186, 170) << "rcBoth";
    // Row 184 is the only one where rc11 reaches past rcBoth.
    QTest::newRow("bottom row of Both") << QPoint(1186, 184) << "rc11";
    QTest::newRow("None sample") << QPoint(1017, 170) << "rcNone";
    QTest::newRow("Korvelin sample") << QPoint(1073, 170) << "rcRussian";
    QTest::newRow("None caption") << QPoint(1017, 193) << "none";
    QTest::newRow("Big sample") << QPoint(1187, 85) << "rcFontBig";
    QTest::newRow("options button") << QPoint(1050, 70) << "options";
}

// Probes the form from kvtest::form() and not fresh, because the answer depends on restacking done
// after setup.
void TestOptionsColumn::sampleUnderTheMouse()
{
    QFETCH(QPoint, at);
    QFETCH(QString, top);
    const Ui_korvelin &ui = kvtest::form();
    // setupUi leaves the column's backdrop over its first widgets; the constructor lowers it.
    QCOMPARE(kvtest::nameOnTop(ui.centralWidget, at), top);
}

void TestOptionsColumn::aKeysMap()
{
    // Each blank lies on the side the text is aligned to, before the sign for the left corners and
    // after it for the right ones, and so keeps the sign off the frame.
    const QList<QPair<QLabel *, QString>> layers{
        {fresh.aKeysMap5, ""},
        {fresh.aKeysMap4, " Z"},
        {fresh.aKeysMap3, QString::fromUtf16(u"\u0946 ")},
        {fresh.aKeysMap2, QString::fromUtf16(u"\u090E ")},
        {fresh.aKeysMap1, QString::fromUtf16(u" \u0953")},
    };
    for (const auto &l : layers) {
        QCOMPARE(l.first->text(), l.second);
        QCOMPARE(l.first->margin(), 0);
        // -1 is the label's automatic indent, worked out from the font when there is a frame; 0
        // would set the text closer to the edge.
        QCOMPARE(l.first->indent(), -1);
        QCOMPARE(l.first->frameShape(), QFrame::Box);
        QVERIFY(l.first->hasMouseTracking());
    }
    // Each of the four lettered layers takes its own corner, so their signs can share one square
    // without covering each other.
    QCOMPARE(fresh.aKeysMap4->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(fresh.aKeysMap3->alignment(), Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(fresh.aKeysMap2->alignment(), Qt::AlignRight | Qt::AlignTop);
    QCOMPARE(fresh.aKeysMap1->alignment(), Qt::AlignLeft | Qt::AlignBottom);
    // As the topmost layer it needs the transparent background, or it would hide the four below.
    QCOMPARE(fresh.aKeysMap1->styleSheet(),
             QString("font: 16pt \"arial unicode ms\";\nbackground-color: transparent;\ncolor: white;"));
    const QList<QPair<QLabel *, QString>> legend{{fresh.aKeysMapText, "A key's map"},
                                                 {fresh.aKeysMapShift, "Shift"},
                                                 {fresh.aKeysMapNormal, "Normal"},
                                                 {fresh.aKeysMapAlt, "Alt"}};
    for (const auto &l : legend) {
        QCOMPARE(l.first->text(), l.second);
        QCOMPARE(l.first->styleSheet(), QString("color: rgb(0, 0, 0);\nfont: 8pt \"MS Shell Dlg 2\";"));
    }
}

// Compares the panels as parsed documents, so the markup may be rewritten as long as text,
// alignment and margins stay the same.
void TestOptionsColumn::sidePanels()
{
    struct Panel {
        QLabel *label;
        QString text;
        // Paragraph margins, kept as qreal because QCOMPARE wants both sides to have the same
        // type.
        qreal top, bottom;
    };
    const QList<Panel> panels{
        {fresh.labelInstructionsLeft, "Keyboard entry \nlights up \nkeyboard & \nAlphabet Bar. ", 12, 0},
        {fresh.labelInstructionsRight,
         "Mouse over \nKorvelin \nAlphabet Bar \nor keyboard to\n find its match", 12, 0},
        {fresh.labelInstructionsLeft_r,
         QString::fromUtf16(
             u" \u041A\u043B\u0430\u0432\u0438\u0448\u043D\u044B\u0439 \u0432\u0445\u043E\u0434 \n"
             u"\u043E\u0441\u0432\u0435\u0449\u0430\u0435\u0442 \n"
             u"\u043D\u0430 \u044D\u043A\u0440\u0430\u043D\u0435 \n"
             u"\u043A\u043B\u0430\u0432\u0438\u0430\u0442\u0443\u0440\u0430 \n+ \n"
             u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u044F\u0437\u044B\u043A \n"
             u"\u0411\u0430\u0440 \u0430\u043B\u0444\u0430\u0432\u0438\u0442\u0430 "),
         0, 12},
    };
    for (const Panel &p : panels) {
        // A label with automatic format uses this same test; if it failed, the tags would show as
        // text.
        QVERIFY(Qt::mightBeRichText(p.label->text()));
        // Lines break only where the markup says so.
        QVERIFY(!p.label->wordWrap());
        QTextDocument doc;
        doc.setHtml(p.label->text());
        QCOMPARE(doc.toPlainText(), p.text);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // The mask drops any vertical flags, so only the horizontal part has to match.
            QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(b.blockFormat().topMargin(), p.top);
            QCOMPARE(b.blockFormat().bottomMargin(), p.bottom);
        }
    }
    // The words are set in KaiTi, the blanks between them in the body font.
    QTextDocument left;
    left.setHtml(fresh.labelInstructionsLeft->text());
    QTextCursor c(left.begin());
    // charFormat() describes the character before the cursor, so one step to the right puts the
    // "K" of "Keyboard" there.
    c.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(c.charFormat().fontFamily(), QString("KaiTi"));
    QCOMPARE(c.charFormat().fontPointSize(), 9.0);
    QCOMPARE(fresh.labelInstructionsLeft->styleSheet(),
             QString("color: rgb(0, 0, 0);\nfont: 8pt \"MS Shell Dlg 2\";"));
}

KV_TEST_MAIN(TestOptionsColumn)
#include "test_optionscolumn.moc"
