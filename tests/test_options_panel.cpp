// The Advanced Keyboard Options panel and the Drag and Drop window as the form
// builds them: the colour groups' layout rule, the custom colour entries, the
// decoration radios, the panel's stacking and overlaps, and the captions.
#include "testsupport.h"
#include "web/remoteweb.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <memory>

namespace
{

// One form serves all slots here, so whatever a test changes on it has to be put back.
kvtest::BareForm &bare()
{
    return kvtest::bareForm();
}

// Looks among the direct children of the panel, then of the Drag and Drop window, and returns null
// when neither has a child of that name and type. Callers use the result unchecked, so a name in
// the tables below must match the form exactly. The type counts too: asking for a QLabel does not
// find a button of the same name.
template <typename T = QWidget> T *child(const QString &name)
{
    T *w = bare().ui.frame->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    if (!w)
        w = bare().ui.frame_2->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    return w;
}

// Plain text comes back untouched, so its leading blanks and line ends can be compared exactly.
// Rich text goes through a QTextDocument, which drops the markup and turns paragraphs and line
// breaks into '\n'. An empty string counts as plain and stays empty.
QString plain(const QString &richOrPlain)
{
    if (!Qt::mightBeRichText(richOrPlain))
        return richOrPlain;
    QTextDocument d;
    d.setHtml(richOrPlain);
    return d.toPlainText();
}

// One colour group of the panel. The column runs from 1 to 4 and indexes the position tables
// directly; upper picks the row. The strings are object names to be passed to child(), apart from
// colourProperty, which is a style sheet property.
struct Group {
    int column;
    bool upper;
    QString caption, custom, edit, go, receiver;
    QStringList swatches;   // left to right
    QString colourProperty; // what the receiver's sheet colours: the letter or the background
};

// Listed column by column, the upper group before the lower. The start colours are compared by
// index in this order, so a group moved here must be moved there too. The swatches stand in the
// order seen on the panel, which is often not that of their numbers: the first group begins with
// 2, 4, 3.
const QList<Group> &groups()
{
    static const QList<Group> g{
        {1,
         true,
         "black_2",
         "keyNormalCustom",
         "keyNormalTextBox",
         "keyNormalGo",
         "keyNormalCustomReciever",
         {"keyNormalColor2", "keyNormalColor4", "keyNormalColor3", "keyNormalColor5", "keyNormalColor1"},
         "color"},
        {1,
         false,
         "black",
         "bgCustom",
         "bgCustomTextBox",
         "bgGo",
         "bgCustomReciever",
         {"bgBlack", "bgWhite", "bgBlue", "bgGreen", "bgRed"},
         "background-color"},
        {2,
         true,
         "kpBGcolor_2",
         "engCustom",
         "engTextBox",
         "engGo",
         "engReciever",
         {"engKeyColor1", "engKeyColor2", "engKeyColor3", "engKeyColor4", "engKeyColor5"},
         "color"},
        {2,
         false,
         "kpBGcolor_3",
         "korvelinCustom",
         "korvelinTextBox",
         "korvelinGo",
         "korvelinReciever",
         {"korvelinKeyColor1", "korvelinKeyColor2", "korvelinKeyColor3", "korvelinKeyColor4",
          "korvelinKeyColor5"},
         "color"},
        {3,
         true,
         "russianColor_2",
         "kpCustom",
         "kpTextBox",
         "kpGo",
         "kpColorReciever",
         {"kpColor3", "kpColor4", "kpColor1", "kpColor5", "kpColor2"},
         "color"},
        {3,
         false,
         "kpBGcolor",
         "kpBGcustom",
         "kpBGTextBox",
         "kpBGgo",
         "kpBGreciever",
         {"kpBGcolor3", "kpBGcolor4", "kpBGcolor2", "kpBGcolor5", "kpBGcolor1"},
         "background-color"},
        {4,
         true,
         "kpBGcolor_4",
         "kboardCustom",
         "kboardTextBox",
         "kboardGo",
         "kboardReciever",
         {"kboardColor1", "kboardColor3", "kboardColor2", "kboardColor4", "kboardColor5"},
         "background-color"},
        {4,
         false,
         "kpBGcolor_5",
         "mainCustom",
         "mainTextBox",
         "mainGo",
         "mainReciever",
         {"mainColor1", "mainColor3", "mainColor2", "mainColor4", "mainColor5"},
         "background-color"},
    };
    return g;
}

// The comparison with the form is made between sets, so the order does not matter there. It
// matters for the clicks: radioNone is clicked last and is therefore the one left checked, which
// the clean-up relies on.
const QStringList decorationRadios{
    "radioCandle",        "radioKittyWalk", "radioDiscoBall", "radioGlassSwirl",
    "radioAnimatedLotus", "radioLakshmi",   "radioLotusRays", "radioMarbleTransparent",
    "radioPulsingLight",  "radioRain",      "radioSheep",     "radioSnow",
    "radioSwirl",         "radioTunnel",    "radioTwist",     "radioVortex",
    "radioNone"};

// The panel's children in creation order; they are raised in the same order but
// for dragAndDrop, which is raised last.
const QStringList panelCreationOrder =
    QString(
        "black ins3 korvelinGo imgEnglish swapBox russianColor_2 radioRain tnGlassSwirl mainReciever "
        "kboardColor1 "
        "imgIndia kpBGcustom keyNormalTextBox bgCustomReciever extremeKeyboard label_12 kpBGgo engTextBox "
        "ins4 bgRed "
        "keyNormalColor3 mainColor4 kpBGcolor3 kpBGreciever kpCustom mainCustom tnLotusRays bgWhite "
        "kpBGcolor_3 "
        "swapText kboardCustom kpColor3 bgCustom tnSwirl1 korvelinReciever korvelinTextBox korvelinKeyColor4 "
        "kpColor2 "
        "tnTunnel radioVortex kpBGcolor kboardColor2 imgEnglish_2 colorMadness kpColor5 keyNormalColor5 ins1 "
        "tnNone "
        "keyNormalCustom vl1_12 kboardReciever radioGlassSwirl label_5 tnDiscoBall kpColorReciever mouse "
        "keyNormalGo "
        "radioSwirl bgCustomTextBox kpColor1 korvelinKeyColor3 mainColor3 radioNone engGo kpTextBox "
        "korvelinKeyColor2 "
        "vl1_15 mainColor1 tnMarbleTransparent engCustom dragAndDropButton reset kpBGcolor_2 "
        "keyNormalCustomReciever "
        "resetArrow2 resetArrow1 tnVortex radioSheep engKeyColor2 kpBGcolor5 label_8 tnLakshmi bgBlue "
        "keyNormalColor1 "
        "radioLotusRays kpBGcolor1 radioCandle kboardColor5 vl1_20 kboardGo tnCandle engKeyColor3 "
        "korvelinCustom "
        "engReciever radioDiscoBall ins2 radioPulsingLight tnRain mainColor5 kpBGTextBox radioSnow "
        "korvelinKeyColor5 "
        "label_4 tnTwist kpBGcolor4 dragAndDrop keyNormalColor4 radioLakshmi tnKittyWalk imgIndia_2 vl1_16 "
        "tnAnimatedLotus kpBGcolor2 engKeyColor5 radioKittyWalk tnSnow kboardColor3 radioMarbleTransparent "
        "kpBGcolor_4 "
        "kpGo bgBlack kpColor4 korvelinKeyColor1 bgGo keyNormalColor2 tnSheep mainGo kboardColor4 black_2 "
        "tnPulsingLight vl1_21 closeX radioTwist kboardTextBox mainColor2 kpBGcolor_5 engKeyColor4 "
        "radioTunnel "
        "black_15 dottedBox engKeyColor1 mainTextBox bgGreen radioAnimatedLotus theme1 theme2 theme3 "
        "normalGif "
        "expandGif black_3")
        .split(' ');

// Qt keeps a widget's children in stacking order, from the bottom to the top, and raise() moves
// one to the end. The names therefore tell both which children there are and which covers which.
// Children that are not widgets, such as layouts, are left out.
QStringList childNames(const QWidget *parent)
{
    QStringList names;
    for (const QObject *o : parent->children())
        if (o->isWidgetType())
            names << o->objectName();
    return names;
}

} // namespace

// Most of these slots just read the form. The one that clicks the radios unchecks them again, so
// the others do not depend on running before it.
class TestOptionsPanel : public QObject
{
    Q_OBJECT
private slots:
    void colourGroupsFollowTheirColumnAndRow();
    void receiversShowTheStartColourOfTheirBox();
    void decorationRadiosAreOneExclusiveSet();
    void panelCreatedAndRaisedInItsOrder();
    void onlyTheKnownPairsOverlap();
    void swatchCaptionsAndTooltips();
    void notesThemesAndChooserTexts();
    void dragAndDropWindow();
};

// Each group is laid out from one corner, given by its column and row. For the lower group of
// column 2 the corner is (639, 212): korvelinCustom stands there, korvelinTextBox at (639, 236),
// korvelinGo at (739, 236), korvelinReciever at (775, 236), and the first swatch at (641, 184).
void TestOptionsPanel::colourGroupsFollowTheirColumnAndRow()
{
    // Columns count from 1, so the first entry of this and the next two tables is a filler that no
    // group reads.
    const int columnX[] = {0, 374, 639, 822, 1008};
    const int receiverDx[] = {0, 136, 136, 134, 135};
    const QList<QList<int>> swatchDx{
        {}, {2, 34, 68, 102, 136}, {2, 34, 68, 98, 132}, {2, 34, 68, 98, 132}, {2, 35, 67, 99, 132}};
    for (const Group &g : groups()) {
        const int x = columnX[g.column], y = g.upper ? 92 : 212;
        QCOMPARE(child(g.custom)->geometry(), QRect(x, y, 160, 20));
        QCOMPARE(child(g.edit)->geometry(), QRect(x, y + 24, 98, 20));
        QCOMPARE(child(g.go)->geometry(), QRect(x + 100, y + 24, 32, 20));
        QCOMPARE(child(g.receiver)->geometry(), QRect(x + receiverDx[g.column], y + 24, 22, 22));
        // The swatches stand above the corner, 26 pixels in the upper row and 28 in the lower, so
        // their tops are at 66 and 184. The horizontal steps are uneven and differ between
        // columns, hence a table instead of a fixed spacing.
        for (int k = 0; k < 5; ++k)
            QCOMPARE(child(g.swatches[k])->geometry(),
                     QRect(x + swatchDx[g.column][k], y + (g.upper ? -26 : -28), 22, 22));
        // The caption stands above the swatch row, beginning near the group's left edge.
        const QRect cap = child(g.caption)->geometry();
        // QRect::bottom() is y + height - 1, so in the upper row a caption may reach 65 at most,
        // one pixel above the swatches at 66. Its left edge may be up to 4 pixels to either side
        // of the group's.
        QVERIFY2(cap.bottom() < y - 26 && qAbs(cap.x() - x) <= 4, qPrintable(g.caption));
    }
}

// Ties three things together: the colour in the receiver's sheet, the text in the entry beside it
// and the fixed list of start colours. A start colour changed in one place and not in the others
// fails here.
void TestOptionsPanel::receiversShowTheStartColourOfTheirBox()
{
    for (const Group &g : groups()) {
        const auto *edit = child<QLineEdit>(g.edit);
        const QString sheet = child(g.receiver)->styleSheet();
        // The last declaration of the property wins; "color" must not match inside "background-color".
        const QRegularExpression decl("(?:^|[;\\s])" + QRegularExpression::escape(g.colourProperty) +
                                      ":\\s*([^;]+);");
        // Stays empty when the sheet has no such declaration, and the comparison with the entry's
        // text then fails.
        QString colour;
        for (auto it = decl.globalMatch(sheet); it.hasNext();)
            colour = it.next().captured(1).trimmed();
        QCOMPARE(colour, edit->text());
        // The cursor stands behind the last character, so typing in an entry once it is enabled
        // adds to the text: for "gold" the position is 4.
        QCOMPARE(edit->cursorPosition(), edit->text().size());
        QCOMPARE(edit->maxLength(), 50);
        QVERIFY(!edit->isEnabled());
    }
    // One colour for each group, in the order of groups(): "gold" is the second, the background of
    // column 1.
    const QStringList starts{"rgb(255, 0, 255)", "gold",      "green",     "green",
                             "#6e6e6e",          "orangered", "orangered", "orangered"};
    for (int k = 0; k < groups().size(); ++k)
        QCOMPARE(child<QLineEdit>(groups()[k].edit)->text(), starts[k]);
}

// Checks first that nothing is chosen and how each radio is set up, then clicks through them all.
// The two loops cannot be joined, since the first click would break the unchecked state that the
// first loop wants.
void TestOptionsPanel::decorationRadiosAreOneExclusiveSet()
{
    QStringList radios;
    // This search goes through all levels below the panel, unlike child(), so a radio added
    // anywhere in it must be entered in the list as well.
    for (const QRadioButton *r : bare().ui.frame->findChildren<QRadioButton *>())
        radios << r->objectName();
    QCOMPARE(QSet<QString>(radios.begin(), radios.end()),
             QSet<QString>(decorationRadios.begin(), decorationRadios.end()));
    for (const QString &name : decorationRadios) {
        const auto *r = child<QRadioButton>(name);
        // Without a button group, auto-exclusive radios exclude one another when they have the
        // same parent. child() finds direct children only, so a radio that was moved into a box of
        // its own would not be found here.
        QVERIFY2(!r->isChecked() && r->autoExclusive() && !r->group(), qPrintable(name));
        QCOMPARE(r->focusPolicy(), Qt::NoFocus);
        QCOMPARE(r->height(), 17);
    }
    for (const QString &name : decorationRadios) {
        child<QRadioButton>(name)->click();
        QStringList checked;
        for (const QString &other : decorationRadios)
            if (child<QRadioButton>(other)->isChecked())
                checked << other;
        // Exactly one may be checked after each click, so this proves both that the new radio took
        // the choice and that the one before lost it.
        QCOMPARE(checked, QStringList{name});
    }
    // Qt does not let the checked button of an exclusive set be unchecked. The exclusion is
    // therefore lifted for a moment, and restored so that the form is as it was built.
    child<QRadioButton>("radioNone")->setAutoExclusive(false); // leave the shared form unchecked
    child<QRadioButton>("radioNone")->setChecked(false);
    child<QRadioButton>("radioNone")->setAutoExclusive(true);
}

// Compares the names in stacking order, so a missing, added or renamed child fails as well as one
// raised at another time.
void TestOptionsPanel::panelCreatedAndRaisedInItsOrder()
{
    QStringList raised = panelCreationOrder;
    // Removes the exact name, so dragAndDropButton keeps its place; dragAndDrop then goes to the
    // end, as the one raised last.
    raised.removeOne("dragAndDrop");
    raised << "dragAndDrop";
    QCOMPARE(childNames(bare().ui.frame), raised);
    QCOMPARE(bare().ui.frame->geometry(), QRect(18, 1, 1179, 292));
    // Every child lies inside the panel.
    const QRect inside(0, 0, 1179, 292);
    // The extents use x + width and y + height, not QRect's right() and bottom(), which are one
    // less. They come to 1175 and 289 in a panel of 1179 by 292, so 4 pixels stay free at the
    // right and 3 at the bottom.
    int right = 0, bottom = 0;
    for (const QString &name : panelCreationOrder) {
        const QRect r = child(name)->geometry();
        QVERIFY2(inside.contains(r), qPrintable(name));
        right = qMax(right, r.x() + r.width());
        bottom = qMax(bottom, r.y() + r.height());
    }
    QCOMPARE(right, child("closeX")->x() + child("closeX")->width());
    QCOMPARE(right, 1175);
    QCOMPARE(bottom, 289);
}

// The stacking matters just where children overlap, so these pairs are the ones that depend on the
// order in which the panel raises its children. A new overlap, one that has gone and one turned
// over all fail.
void TestOptionsPanel::onlyTheKnownPairsOverlap()
{
    // Upper one first, as the stacking leaves them.
    const QSet<QPair<QString, QString>> expected{
        {"dottedBox", "swapBox"},          {"dottedBox", "swapText"}, {"dottedBox", "tnNone"},
        {"dottedBox", "radioNone"},        {"vl1_16", "vl1_12"},      {"dragAndDrop", "vl1_16"},
        {"normalGif", "vl1_16"},           {"expandGif", "vl1_16"},   {"radioLotusRays", "tnSwirl1"},
        {"radioKittyWalk", "tnKittyWalk"}, {"ins2", "ins1"},          {"expandGif", "normalGif"},
        {"resetArrow1", "reset"},          {"kpBGcolor_5", "vl1_15"}};
    const QStringList stack = childNames(bare().ui.frame);
    QSet<QPair<QString, QString>> found;
    for (int a = 0; a < stack.size(); ++a)
        for (int b = 0; b < a; ++b)
            if (child(stack[a])->geometry().intersects(child(stack[b])->geometry()))
                found.insert({stack[a], stack[b]});
    QCOMPARE(found, expected);

    // No two children of the Drag and Drop window overlap.
    const QStringList window = childNames(bare().ui.frame_2);
    for (int a = 0; a < window.size(); ++a)
        for (int b = 0; b < a; ++b)
            QVERIFY2(!child(window[a])->geometry().intersects(child(window[b])->geometry()),
                     qPrintable(window[a] + " " + window[b]));
}

// The groups for letters show a sample letter in their swatches and receiver, those for
// backgrounds show an empty box. The property that a group colours decides which is expected.
void TestOptionsPanel::swatchCaptionsAndTooltips()
{
    // Four blanks, the vowel sign U+094B and one blank. The sign is a combining mark, so it is
    // drawn with the blank before it.
    const QString letter = QString::fromUtf16(u"    \u094B ");
    for (const Group &g : groups()) {
        const bool letters = g.colourProperty == "color";
        for (const QString &name : g.swatches + QStringList{g.receiver}) {
            const auto *l = child<QLabel>(name);
            QCOMPARE(l->text(), letters ? letter : QString());
            QCOMPARE(l->textFormat(), Qt::PlainText);
            QCOMPARE(l->frameShape(), QFrame::Box);
            QCOMPARE(l->alignment(), Qt::AlignRight | Qt::AlignBottom);
            QCOMPARE(l->font().family(), letters ? QString("arial unicode ms") : QString("Calibri"));
        }
    }
    // Compared after plain() has removed any markup, with blanks and line ends as they stand. The
    // entries are a sample from several groups; the last is a receiver without a tooltip.
    const QList<QPair<QString, QString>> tips{
        {"bgBlack", "background-color:  black"},
        {"bgRed", "background-color:    red"},
        {"keyNormalColor5", "color: orangered"},
        {"kpColor3", "color:   black"},
        {"engKeyColor3", "background-color: red\n"},
        {"kboardColor1", "none"},
        {"kboardColor2", "background-color: rgb(37, 0, 56)\n\"purple\""},
        {"kpColorReciever", "color:   #6e6e6e\n\nRecieves new color"},
        {"bgCustomReciever", " background-color:  gold\n\nRecieves new color"},
        {"mainReciever", "Background-color: green\n\nRecieves new color"},
        {"keyNormalCustomReciever", ""},
    };
    for (const auto &[name, text] : tips)
        QCOMPARE(plain(child(name)->toolTip()), text);
    QCOMPARE(plain(child("mainColor3")->whatsThis()), QString("background-color: red"));
    QCOMPARE(child("bgWhite")->styleSheet(), QString("background-color:  white;\n \n  "));
    QCOMPARE(
        child("kpColorReciever")->styleSheet(),
        QString("color:   #6e6e6e;\n font: 11pt \"arial unicode ms\"; \n\nbackground-color:   black;\n\n\n"));
}

// Apart from the one note compared with its markup, the texts are compared as a reader sees them.
// Blanks at the ends are part of the expected text, as in "Reset " and " Key Color Korvelin".
void TestOptionsPanel::notesThemesAndChooserTexts()
{
    // One note in full: the document form every rich text of the panel shares.
    QCOMPARE(
        child<QLabel>("ins1")->text(),
        QString("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
                "p, li { white-space: pre-wrap; }\n"
                "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:9pt; font-weight:400; "
                "font-style:normal;\">\n"
                "<p align=\"center\" style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">Keep in mind</p></body></html>"));
    const QList<QPair<QString, QString>> captions{
        {"ins4", "There are more \nKorvelin\nthan English\ncharacters"},
        {"swapText", "Swaps gifs\n    position"},
        {"mouse", "8"},
        {"label_5", "Z"},
        {"label_4", "["},
        {"black_15", "or"},
        {"black_3", "Themes:"},
        {"kpBGcolor_2", "Key Color English "},
        {"kpBGcolor_3", " Key Color Korvelin"},
    };
    for (const auto &[name, text] : captions)
        QCOMPARE(plain(child<QLabel>(name)->text()), text);
    // Push buttons and radios are both QAbstractButton, so one table serves for the two. Their
    // texts are compared directly, without plain().
    const QList<QPair<QString, QString>> buttons{
        {"theme1", "Sprites at Night "},
        {"reset", "Reset "},
        {"closeX", "Close Window"},
        {"radioSwirl", "Swirl "},
        {"radioKittyWalk", "Cat Walk"},
        {"dragAndDropButton", "More >>>"},
        {"normalGif", "Normal gif"},
        {"keyNormalCustom", "Custom Color On"},
        {"kpGo", "Go"},
    };
    for (const auto &[name, text] : buttons)
        QCOMPARE(child<QAbstractButton>(name)->text(), text);
    // The seventh line of this tooltip is a single blank. at() needs the line to exist, so the
    // tooltip must not shrink below seven lines.
    QCOMPARE(plain(child("theme2")->toolTip()).split('\n').at(6), QString(" "));
    QCOMPARE(plain(child("theme1")->toolTip()).split('\n').size(), 9);
    QCOMPARE(plain(child("radioNone")->toolTip()),
             QString("Clears  keyboad of all of those nasty little gifs"));
    QCOMPARE(plain(child("radioKittyWalk")->toolTip()), QString("Centipede cat \nor \"Centicat\""));
    QCOMPARE(child("radioSheep")->toolTip(), QString("Sheep !!!"));
    QCOMPARE(child("tnNone")->styleSheet(), QString("border: 1px dotted black;"));
}

// Checks the window as the form builds it, before anything is clicked, and then the web views
// behind it.
void TestOptionsPanel::dragAndDropWindow()
{
    const Ui_korvelin &ui = bare().ui;
    QCOMPARE(ui.frame_2->geometry(), QRect(416, 294, 473, 363));
    QCOMPARE(childNames(ui.frame_2),
             QStringList({"dragAndDrop_2", "black_4", "black_7", "black_8", "black_6", "label_2", "black_9",
                          "closeDragAndDrop", "forwardWebView", "backWebView", "lineEdit", "label", "urlGo",
                          "enableURL", "label_3", "label_14"}));
    // With Qt::NoFocus neither a click nor the Tab key gives a button the keyboard focus, so it
    // stays where it was.
    for (const QPushButton *b : ui.frame_2->findChildren<QPushButton *>())
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    QVERIFY(!ui.lineEdit->isEnabled());
    // An empty QUrl is not valid, so the line must hold some address from the start.
    QVERIFY(QUrl(ui.lineEdit->text()).isValid());
    QCOMPARE(ui.black_6->text(), QString("Picturea area is Width: 926  height: 300"));
    QCOMPARE(plain(ui.urlGo->toolTip()), QString(" "));
    // Nothing is fetched at start, and the backdrop and its mirrors start empty.
    QVERIFY(kvtest::loadWebModule(bare().ui));
    for (QWidget *view : {ui.webView, ui.webView_2, ui.webView_3})
        QCOMPARE(kvtest::webView(view)->url(), QUrl("about:blank"));
    QCOMPARE(ui.webView->geometry(), QRect(138, 410, 928, 298));
    QCOMPARE(ui.main1->geometry(), QRect(-12, -8, 1244, 734));
    // A disabled widget gets no mouse input of its own.
    QVERIFY(!ui.imgBack->isEnabled());
}

KV_TEST_MAIN(TestOptionsPanel)
#include "test_options_panel.moc"
