// The upper band of the window: top bar, game play area, scoreboard, instructor's corner,
// demo frames, Help and Quit, with their captions and tool tips.
#include "testsupport.h"

#include <QLCDNumber>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <memory>

namespace
{

// The sheets in these constants are compared as whole strings, so blanks and line breaks count. A
// change to a sheet in the form has to be repeated here character for character, even when it
// makes no visible difference.
const QString kPanel =
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\nstop: 0 #E0E0E0, stop: 1 "
    "#FFFFFF);\nborder: 1px solid gray;\nborder-radius: 1px;\n \n\nborder-width:1px;\n \n"
    "border-radius: 10px; ";
const QString kTitleBar = "background-color: rgb(0, 0, 127);\nfont: 14pt \"MS Shell Dlg 2\";";
// A radius of 25 on a widget of 51 by 51 rounds the square into a circle; the discs below use the
// same measure.
const QString kStepCircle = "\nbackground-color: rgb(0, 85, 255);\nfont-size: 20px;\n\ncolor: black;\n\n\n"
                            "border-radius: 25px; \n\n\n \n\n \n\n ";
const QString kDisc = "background-color: rgb(0, 0, 127);\n  \nfont: 10pt \"MS Shell Dlg 2\";\n\n\n\n"
                      "border-radius: 25px; ";
// The background colour is given twice. The later declaration wins, so the gradient is drawn and
// the red is not.
const QString kMessagePanel =
    "font: 11pt \"MS Shell Dlg 2\";\nbackground-color: red; \ncolor: blue;\n\n\n"
    "border-width:1px;\nborder-color:black; \nborder-radius: 10px;  \n\n\n"
    "background-color:  qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\nstop: 0 #E0E0E0,"
    "                    stop: 1 #FFFFFF);";

} // namespace

// Two forms are examined. Most tests read a form built by kv::setupForm() alone, which shows the
// texts, sheets and geometry as designed. The last test reads the form of the running window,
// because its constructor changes the stacking.
class TestGamePanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rectangles_data();
    void rectangles();
    void sharedLooks();
    void controls();
    void scoreboardInstruments();
    void captions_data();
    void captions();
    void tooltips_data();
    void tooltips();
    void richTextDocumentForm();
    void tooltipFontsAndColours();
    void greeting();
    void topmostAfterConstruction_data();
    void topmostAfterConstruction();

private:
    // The form as setupUi leaves it, before the window's constructor changes any text or sheet.
    QMainWindow host;
    // Holds pointers to the widgets built into host, so it is usable only after initTestCase() has
    // run.
    Ui_korvelin fresh;
    // Looks a widget up by its object name, which lets the tables name widgets as text. Gives null
    // when the name is unknown, so a renamed widget has to be renamed in the tables too.
    QWidget *widget(const QString &name) const { return fresh.centralWidget->findChild<QWidget *>(name); }
};

// The form is built once and shared. This works because no later test sets a text, a sheet or a
// geometry in it; a test that did would affect those after it.
void TestGamePanel::initTestCase()
{
    kv::setupForm(fresh, &host);
}

// Each rectangle is x, y, width and height within the central widget. Many overlap on purpose:
// circleOne covers x 200 to 250 while Games starts at 238. What the user sees there depends on the
// stacking order, which topmostAfterConstruction() checks.
void TestGamePanel::rectangles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    const QList<QPair<const char *, QRect>> rects{
        {"circleOne", {200, 5, 51, 51}},
        {"Games", {238, 5, 51, 51}},
        {"Games_2", {282, 5, 51, 51}},
        {"Games_3", {324, 5, 51, 51}},
        {"vl1_8", {408, 3, 21, 95}},
        {"circleTwo", {474, 5, 51, 51}},
        {"startGame", {510, 5, 51, 51}},
        {"vl1_9", {612, 3, 21, 95}},
        {"circleThree", {662, 5, 51, 51}},
        {"startGame_2", {698, 5, 51, 51}},
        {"vl1_10", {844, 3, 21, 95}},
        {"circleFour", {888, 5, 51, 51}},
        {"startGame_3", {924, 5, 51, 51}},
        {"start", {444, 66, 71, 35}},
        {"stop", {520, 66, 71, 35}},
        {"soft", {760, 9, 60, 21}},
        {"strict", {760, 33, 60, 19}},
        {"displaySoft", {653, 60, 175, 43}},
        {"displayStrict", {653, 60, 175, 43}},
        {"hint", {910, 60, 43, 20}},
        {"goldenHighlight", {884, 82, 94, 20}},
        {"gamePlay", {472, 134, 228, 114}},
        {"GamePlay", {522, 124, 121, 21}},
        {"matchThis", {489, 150, 81, 20}},
        {"yourEntry", {612, 150, 81, 21}},
        {"leMatch", {496, 174, 61, 61}},
        {"leUser", {620, 174, 61, 61}},
        {"labelScoreboard", {4, 16, 179, 192}},
        {"scoreboard", {22, 6, 141, 21}},
        {"lcd", {52, 40, 71, 41}},
        {"lcdSlider", {52, 90, 71, 19}},
        {"off", {24, 82, 49, 31}},
        {"on", {110, 84, 45, 29}},
        {"correct", {18, 126, 59, 16}},
        {"incorrect", {100, 124, 71, 16}},
        {"labelCorrect", {16, 146, 60, 51}},
        {"labelIncorrect", {110, 146, 60, 51}},
        {"currentGame", {202, 140, 147, 21}},
        {"type", {202, 168, 123, 18}},
        {"direction", {202, 192, 107, 18}},
        {"typeOfGame", {202, 216, 85, 37}},
        {"circleFour_2", {342, 174, 51, 51}},
        {"startGame_4", {378, 174, 51, 51}},
        {"animationOn", {352, 230, 30, 20}},
        {"animationOff", {390, 230, 30, 20}},
        {"piclabel1", {850, 134, 144, 99}},
        {"piclabel1_2", {850, 134, 144, 99}},
        {"instructorTitle", {852, 228, 117, 19}},
        {"display2", {712, 136, 134, 92}},
        {"display3", {712, 142, 134, 86}},
        {"cake2", {772, 162, 75, 49}},
        {"labelOptions", {998, 12, 209, 192}},
        {"vl1_11", {1016, 112, 168, 20}},
        {"demo1", {192, 2, 215, 108}},
        {"demo2", {430, 2, 179, 108}},
        {"demo3", {636, 2, 204, 108}},
        {"demo4", {868, 2, 127, 108}},
        {"arrow1", {10, 200, 55, 63}},
        {"arrow2", {346, 258, 55, 63}},
        {"arrow3", {704, 230, 55, 63}},
        {"arrow4", {934, 194, 55, 63}},
        {"arrow5", {1118, 196, 55, 63}},
        {"arrow6", {938, 42, 69, 59}},
        {"helpButton", {4, 662, 111, 41}},
        {"pbQuit", {1096, 662, 111, 41}},
    };
    // The object name serves both as the row's tag and as its data, so a failure names the widget
    // directly.
    for (const auto &r : rects)
        QTest::newRow(r.first) << QString(r.first) << r.second;
}

void TestGamePanel::rectangles()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    const QWidget *w = widget(name);
    // Stops the test on an unknown name before the pointer is used.
    QVERIFY(w);
    // Geometry is relative to the parent. Only for direct children of the central widget can the
    // rectangle be held against the window's size below.
    QCOMPARE(w->parentWidget(), fresh.centralWidget);
    QCOMPARE(w->geometry(), rect);
    // The whole widget must lie within 1211 by 706. The Quit button comes close: it ends at 1096 +
    // 111 = 1207 across and 662 + 41 = 703 down.
    QVERIFY(QRect(0, 0, 1211, 706).contains(rect));
}

// Widgets meant to look alike are listed together with the one sheet they share, so giving one of
// them a new look means moving it to an entry of its own.
void TestGamePanel::sharedLooks()
{
    // The Games discs need an entry apart from the startGame ones because their sheet ends in two
    // more line breaks, which the exact comparison sees.
    const QList<QPair<QStringList, QString>> looks{
        {{"labelScoreboard", "gamePlay", "labelOptions"}, kPanel},
        {{"scoreboard", "GamePlay", "currentGame"}, kTitleBar},
        {{"circleOne", "circleTwo", "circleThree", "circleFour"}, kStepCircle},
        {{"startGame", "startGame_2", "startGame_3", "startGame_4"}, kDisc},
        {{"Games", "Games_2", "Games_3"}, kDisc + "\n\n"},
        {{"display2", "display3"}, kMessagePanel},
        {{"hint", "soft", "strict", "piclabel1", "piclabel1_2", "arrow1", "arrow2", "arrow3", "arrow4",
          "arrow5", "vl1_8", "vl1_9", "vl1_10", "vl1_11"},
         QString()},
        {{"start"}, "font: 16pt \"MS Shell Dlg 2\";\n \n\ncolor: rgb(0, 94, 0);\n"},
        {{"stop"}, "font: 16pt \"MS Shell Dlg 2\";\ncolor: maroon;\n\n"},
        {{"goldenHighlight"}, "background-color: rgb(255, 85, 0);"},
        {{"displaySoft", "displayStrict"},
         "color: rgb(0, 0, 255);\nbackground-color: rgb(255, 255, 255);\nfont: 9pt \"MS Shell Dlg 2\";"},
        {{"incorrect"}, " \ncolor: rgb(0, 0, 0);\nfont: 12pt \"MS Shell Dlg 2\";\n"},
        {{"correct"}, " \ncolor: rgb(0, 0, 0);\nfont: 12pt \"MS Shell Dlg 2\";"},
        {{"leUser"}, " \n font: 24pt \"arial unicode ms\";"},
        {{"demo1"}, "border: 1px solid black;\n\n "},
        {{"demo2", "demo3", "demo4"}, "border: 1px solid black;"},
        {{"arrow6"}, "font: 58pt \"Wingdings 3\";\ncolor: red;"},
        {{"helpButton", "pbQuit"}, "font: 12pt \"MS Shell Dlg 2\";"},
        {{"typeOfGame"},
         "font: 18pt \"arial unicode ms\"; \n \nbackground-color: blue;\n \ncolor: rgb(255, 255, "
         "255);\nborder-width:  1px;\n\nborder-color: black; \n\nborder-radius: 8px; \n\n \n\n"},
    };
    // The name is passed as the message, because a failure inside the loop would otherwise not
    // tell which widget differs.
    for (const auto &look : looks)
        for (const QString &name : look.first)
            QVERIFY2(widget(name)->styleSheet() == look.second, qPrintable(name));
    // Empty sheets are set, not merely absent: the rules are frames, the rest labels and buttons.
    for (const char *name : {"vl1_8", "vl1_9", "vl1_10", "vl1_11"}) {
        const auto *rule = qobject_cast<QFrame *>(widget(name));
        // QLabel is itself a QFrame, so the first cast alone would accept a label too. The second
        // cast rules that out.
        QVERIFY(rule && !qobject_cast<QLabel *>(widget(name)));
        QCOMPARE(rule->frameShadow(), QFrame::Sunken);
    }
    // The shape follows the geometry: vl1_11 is 168 wide and 20 high, vl1_8 is 21 wide and 95
    // high.
    QCOMPARE(fresh.vl1_11->frameShape(), QFrame::HLine);
    QCOMPARE(fresh.vl1_8->frameShape(), QFrame::VLine);
}

// Checks how the buttons and entry boxes behave towards mouse and keyboard, along with fonts and
// alignments that the sheet comparison does not cover.
void TestGamePanel::controls()
{
    const QList<QPushButton *> buttons{
        fresh.start,           fresh.stop,        fresh.soft,         fresh.strict,     fresh.hint,
        fresh.goldenHighlight, fresh.animationOn, fresh.animationOff, fresh.helpButton, fresh.pbQuit};
    for (QPushButton *b : buttons) {
        // A push button with focus is pressed by the space bar, the key that makes an entry in the
        // soft difficulty. Without focus the buttons cannot take it.
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        // These four hold an on or off state and also track the mouse; the other six must do
        // neither. A new checkable button belongs in this condition as well as in the list above.
        const bool toggle =
            b == fresh.soft || b == fresh.strict || b == fresh.hint || b == fresh.goldenHighlight;
        QCOMPARE(b->isCheckable(), toggle);
        QCOMPARE(b->hasMouseTracking(), toggle);
        // None starts out checked, and none answers the Enter key as a default button.
        QVERIFY(!b->isChecked() && !b->isDefault() && !b->autoDefault());
    }
    // A font given in a style sheet reaches font() only when the widget is polished. That normally
    // happens on showing, so it is asked for here.
    fresh.start->ensurePolished();
    QCOMPARE(fresh.start->font().family(), QString("MS Shell Dlg 2"));
    QCOMPARE(fresh.start->font().pointSize(), 16);
    // Both boxes are for display: disabled and without focus, they take no typing of their own.
    // Code can still fill them with setText(), which works on a disabled box.
    for (QLineEdit *e : {fresh.leMatch, fresh.leUser}) {
        QVERIFY(!e->isEnabled());
        QCOMPARE(e->focusPolicy(), Qt::NoFocus);
        QCOMPARE(e->alignment(), Qt::AlignCenter);
        QVERIFY(e->text().isEmpty());
    }
    QVERIFY(!fresh.yourEntry->openExternalLinks());
    QVERIFY(fresh.instructorTitle->font().italic());
    QCOMPARE(fresh.instructorTitle->font().pointSize(), 10);
    QCOMPARE(fresh.display2->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(fresh.cake2->alignment(), Qt::AlignLeft | Qt::AlignBottom);
    QCOMPARE(fresh.startGame_4->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // The pictures are drawn at their own size, so an image has to be made to fit its label.
    for (QLabel *l : {fresh.piclabel1, fresh.piclabel1_2, fresh.cake2})
        QVERIFY(!l->hasScaledContents());
    // Of each pair on one rectangle, the later one lies above.
    QVERIFY(kvtest::isAbove(fresh.displayStrict, fresh.displaySoft));
    // Both labels occupy 850, 134, 144 by 99, so when both are visible the upper one hides the
    // other.
    QVERIFY(kvtest::isAbove(fresh.piclabel1_2, fresh.piclabel1));
}

// Covers the LCD, the slider with its two captions, and the two count labels, whose settings are
// mostly widget properties and so are not seen by the sheet comparison.
void TestGamePanel::scoreboardInstruments()
{
    QLCDNumber *lcd = fresh.lcd;
    // Three digits have room for counts up to 999.
    QCOMPARE(lcd->digitCount(), 3);
    QCOMPARE(lcd->segmentStyle(), QLCDNumber::Filled);
    QVERIFY(!lcd->smallDecimalPoint());
    QCOMPARE(lcd->frameShape(), QFrame::Box);
    QCOMPARE(lcd->frameShadow(), QFrame::Sunken);
    // The minimum and the maximum both equal the designed size of 71 by 41, so the LCD can neither
    // grow nor shrink.
    QCOMPARE(lcd->minimumSize(), QSize(71, 41));
    QCOMPARE(lcd->maximumSize(), QSize(71, 41));
    QCOMPARE(lcd->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // A palette keeps separate colours for each state, so blue has to be set nine times, three
    // roles in three groups, to stay the same when the window is inactive or the LCD disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            QCOMPARE(lcd->palette().color(group, role), QColor(0, 0, 255));
    QCOMPARE(lcd->styleSheet(), QString(" \n \nborder-color: rgb(0, 0, 255);"));

    QSlider *s = fresh.lcdSlider;
    // With only the values 1 and 2 the slider works as a switch. It starts at 1, the off side,
    // where the clock is not running.
    QCOMPARE(s->minimum(), 1);
    QCOMPARE(s->maximum(), 2);
    QCOMPARE(s->value(), 1);
    QCOMPARE(s->orientation(), Qt::Horizontal);
    QCOMPARE(s->tickPosition(), QSlider::NoTicks);
    QCOMPARE(s->focusPolicy(), Qt::NoFocus);
    QVERIFY(s->hasMouseTracking());
    QCOMPARE(s->maximumSize(), QSize(71, 19));

    // Alpha 0 makes the caption's background fully transparent, so only its letters are drawn.
    QCOMPARE(fresh.off->palette().color(QPalette::Active, QPalette::Window).alpha(), 0);
    QCOMPARE(fresh.off->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
    QVERIFY(fresh.off->hasMouseTracking() && fresh.on->hasMouseTracking());
    QCOMPARE(fresh.labelCorrect->frameShape(), QFrame::Box);
    QCOMPARE(fresh.labelCorrect->frameShadow(), QFrame::Sunken);
    // The two counts are not framed alike: the correct one has a sunken box 5 pixels wide, the
    // incorrect one has no frame at all.
    QCOMPARE(fresh.labelCorrect->lineWidth(), 5);
    QVERIFY(!fresh.labelCorrect->hasMouseTracking());
    QCOMPARE(fresh.labelIncorrect->frameShape(), QFrame::NoFrame);
    // The clock's captions lie under the slider.
    QVERIFY(kvtest::isAbove(fresh.lcdSlider, fresh.on));
    // This caption covers x 24 to 72 and the slider starts at 52, so they share a strip in which
    // the stacking decides what is seen and clicked.
    QVERIFY(kvtest::isAbove(fresh.lcdSlider, fresh.off));
}

// These are the texts before the window's constructor touches them. Leading blanks, trailing
// blanks and line breaks belong to the expected value, since the comparison is exact.
void TestGamePanel::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Only labels and push buttons may be listed, because captions() can read the text of no other
    // kind of widget. Rows with an empty caption state that the label starts out blank.
    const QList<QPair<const char *, QString>> rows{
        {"circleOne", "1"},
        {"Games", "Select\nGame"},
        {"Games_2", "from\nbelow"},
        {"Games_3", "above\neach\nbox"},
        {"startGame", "Start\nGame"},
        {"startGame_2", "Difficulty"},
        {"circleFour", "4"},
        {"startGame_3", "Can't\nfind\nit?"},
        {"circleFour_2", "     Animation"},
        {"startGame_4", "ation"},
        {"arrow6", "_"},
        {"start", "Start"},
        {"goldenHighlight", "Jalebi Highlight"},
        {"animationOff", "Off"},
        {"displaySoft", "  Soft difficulty:\n     Use your computer's\n     spacebar for entry."},
        {"displayStrict",
         "  Strict difficulty:\n     Entry made afer any \n     key is pressed. Be careful."},
        {"scoreboard", "Scoreboard"},
        {"off", "Off "},
        {"on", "On"},
        {"labelCorrect", "0"},
        {"labelIncorrect", "0"},
        {"GamePlay", "Game Play"},
        {"yourEntry", "Your Entry"},
        {"currentGame", "Current Game"},
        {"type", "Number Line"},
        {"direction", "Direction"},
        {"typeOfGame", QString::fromUtf16(u"A - \u042F")},
        {"instructorTitle", "Instructor Omvela"},
        {"display2", ""},
        {"cake2", ""},
        {"helpButton", "Help"},
        {"pbQuit", "Quit"},
    };
    for (const auto &r : rows)
        QTest::newRow(r.first) << QString(r.first) << r.second;
}

void TestGamePanel::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const QWidget *w = widget(name);
    // Tries the widget as a label first and otherwise takes it for a button. That second cast is
    // not checked, so a row naming a missing widget or another kind would dereference null.
    const QString text = qobject_cast<const QLabel *>(w) ? qobject_cast<const QLabel *>(w)->text()
                                                         : qobject_cast<const QPushButton *>(w)->text();
    QCOMPARE(text, caption);
}

// The tips are listed as plain text, without their markup. An empty string means that the widget
// must have no tip.
void TestGamePanel::tooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    const QList<QPair<const char *, QString>> rows{
        {"start", "Starts game\nDisables animation"},
        {"stop", "Stops game\nEnables animation"},
        {"soft",
         "Changes difficulty to Soft.\nEntry is made after space bar is pressed.\nBest for beginners."},
        {"strict",
         "Strict difficulty.\nEntry is made after any key is pressed.\nBest for more advanced users."},
        {"hint", "Letter to be matched flashes 3 times."},
        {"goldenHighlight", "Highlights the key containing the character to be matched in the colors of "
                            "everybody's favorite food, Jalebi."},
        {"animationOn", "Enables animation"},
        {"off", "Stops timer"},
        {"on", "Starts timer"},
        {"leMatch", "Character to find on your computer's keyboard"},
        {"leUser", "Character you entered from your computer's keyboard"},
        {"helpButton",
         QString::fromUtf16(u"Opens  first window. \nUser encouraged to visit \u201CInstructions.\u201D ")},
        {"pbQuit", "Closes all windows"},
        {"scoreboard", ""},
        {"typeOfGame", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r.first) << QString(r.first) << r.second;
}

void TestGamePanel::tooltips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    const QString raw = widget(name)->toolTip();
    // A tip that exists must be recognised as rich text, or Qt would show its tags as letters. An
    // empty string is not rich text, so the rows without a tip expect false.
    QCOMPARE(Qt::mightBeRichText(raw), !tip.isEmpty());
    // Compares only the words; richTextDocumentForm() and tooltipFontsAndColours() look at the
    // markup.
    QCOMPARE(kvtest::plainText(raw), tip);
}

// Compares the complete markup of two tips, one for each paragraph style in use here, so a change
// in the document frame is noticed even when the visible words stay the same.
void TestGamePanel::richTextDocumentForm()
{
    const QString head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                         "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                         "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
                         "p, li { white-space: pre-wrap; }\n"
                         "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:9pt; "
                         "font-weight:400; font-style:normal;\">\n";
    // The two paragraph styles differ only in their top and bottom margins, 0 pixels here and 12
    // in the next one.
    const QString p0 = "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                       "-qt-block-indent:0; text-indent:0px;\">";
    const QString p12 = "<p style=\" margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; "
                        "-qt-block-indent:0; text-indent:0px;\">";
    // Each line of the tip is a paragraph of its own. The line break between the paragraphs is
    // part of the stored string, and the closing tags follow the last one directly.
    QCOMPARE(fresh.stop->toolTip(),
             head + p0 + "Stops game</p>\n" + p0 + "Enables animation</p></body></html>");
    QCOMPARE(
        fresh.helpButton->toolTip(),
        head + p12 + "Opens  first window. </p>\n" + p12 +
            QString::fromUtf16(u"User encouraged to visit \u201CInstructions.\u201D </p></body></html>"));
}

// Lets QTextDocument parse the tips and reads the resulting formats, so the result counts and not
// the way the markup is written.
void TestGamePanel::tooltipFontsAndColours()
{
    QTextDocument quit;
    quit.setHtml(fresh.pbQuit->toolTip());
    QTextCursor c(quit.begin());
    // charFormat() describes the character before the cursor, so stepping over the first character
    // makes the answer that of the first letter.
    c.movePosition(QTextCursor::NextCharacter);
    // The body says 12pt, the text itself 9pt.
    QCOMPARE(c.charFormat().fontPointSize(), 9.0);

    QTextDocument hint;
    hint.setHtml(fresh.hint->toolTip());
    QTextCursor h(hint.begin());
    h.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(h.charFormat().foreground().color(), QColor("gold"));

    QTextDocument gold;
    gold.setHtml(fresh.goldenHighlight->toolTip());
    QTextCursor g(gold.begin());
    g.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(g.charFormat().foreground().color(), QColor("green"));
    // The background belongs to the whole document and so sits on the root frame. The character
    // format, read for the green above, would not show it.
    QCOMPARE(gold.rootFrame()->frameFormat().background().color(), QColor("orange"));
}

void TestGamePanel::greeting()
{
    const QString html = fresh.display3->text();
    QVERIFY(Qt::mightBeRichText(html));
    // With AutoText the label itself decides whether its text is markup, by the same test as the
    // line above. The two checks together show that the greeting is rendered and not shown as
    // tags.
    QCOMPARE(fresh.display3->textFormat(), Qt::AutoText);
    QTextDocument doc;
    doc.setHtml(html);
    // Line breaks in the plain text stand for paragraph ends, and the trailing blanks are part of
    // the stored greeting.
    QCOMPARE(doc.toPlainText(), QString::fromUtf16(u"\u201C\u0928\u092E\u0938\u094D\u0924\u0947. Namaste. \n"
                                                   u"Hello. I am your \ninstructor.\u201D "));
    // Goes through the paragraphs one by one, so a single paragraph with another alignment or
    // margin fails the test.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        QCOMPARE(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(b.blockFormat().topMargin(), 12.0);
        QCOMPARE(b.blockFormat().bottomMargin(), 12.0);
    }
}

// The points are in the coordinates of the central widget and lie where rectangles overlap.
// Whoever moves a widget in rectangles_data() should check that its point here still falls inside
// it.
void TestGamePanel::topmostAfterConstruction_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("top");
    // The point lies in start, which covers x 444 to 514 and y 66 to 100, and also in demo2, which
    // covers x 430 to 608 and y 2 to 109.
    QTest::newRow("start, not the demo frame") << QPoint(479, 83) << "start";
    QTest::newRow("stop") << QPoint(555, 83) << "stop";
    QTest::newRow("soft") << QPoint(790, 20) << "soft";
    QTest::newRow("strict") << QPoint(790, 42) << "strict";
    // The demo4 frame spans this point too, so the button can be clicked only if it is raised
    // above the frame.
    QTest::newRow("hint") << QPoint(930, 70) << "hint";
    QTest::newRow("golden highlight") << QPoint(930, 92) << "goldenHighlight";
    // circleTwo ends at x 524 and startGame begins at 510, so 515 falls in both and the disc has
    // to win.
    QTest::newRow("disc over its circle") << QPoint(515, 30) << "startGame";
    // The picture reaches down to y 232 and the name line begins at 228, which leaves a strip of
    // five rows where they meet.
    QTest::newRow("name line over the picture") << QPoint(900, 230) << "instructorTitle";
    // Three labels meet at this point: display2, display3 and cake2.
    QTest::newRow("greeting") << QPoint(780, 200) << "display3";
    // The point lies in both the slider and the Off caption.
    QTest::newRow("slider over the clock captions") << QPoint(60, 100) << "lcdSlider";
    QTest::newRow("entry box over the panel") << QPoint(650, 200) << "leUser";
    QTest::newRow("count over the scoreboard") << QPoint(40, 170) << "labelCorrect";
}

// Asks which widget lies uppermost at the point, which covers the stacking of all widgets there at
// once and not just of one pair.
void TestGamePanel::topmostAfterConstruction()
{
    QFETCH(QPoint, at);
    QFETCH(QString, top);
    // Takes the form of the running window. The bare form used by the other tests still has the
    // stacking of setupUi and would give other names.
    const Ui_korvelin &ui = kvtest::form();
    // setupUi leaves the demo frames, step circles and backdrops over the controls; the
    // window's constructor re-stacks them.
    QCOMPARE(kvtest::nameOnTop(ui.centralWidget, at), top);
}

KV_TEST_MAIN(TestGamePanel)
#include "test_gamepanel.moc"
