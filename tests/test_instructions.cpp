// The Instructions window's form: its objects, tabs, stacking, pictures and its five
// rich texts.
#include "instructions_fixture.h"

#include "platform/scrollfit.h"
#include "windows/mappictures.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using namespace mgtest;

namespace
{

// In the order of their tabs: textEdit_2 is on the second tab, textEdit on the third. The picture
// rows are gathered from these names, so a text left out here would have its pictures go
// unchecked.
const char *const kRichTexts[] = {"textEdit_2", "textEdit", "textEdit_3", "textEdit_4", "textEdit_5"};

// The pictures of one paragraph, in order.
QVector<QTextImageFormat> picturesOf(const QTextBlock &block)
{
    QVector<QTextImageFormat> pictures;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            pictures << it.fragment().charFormat().toImageFormat();
    return pictures;
}

// The paragraph of a rich text that shows the picture, invalid when none does.
QTextBlock paragraphWith(const char *edit, const QString &picture)
{
    // The first paragraph that shows the picture is returned, so a picture used twice in one text
    // is found at its first place. The documents name pictures by full resource path: start1.png
    // is sought as :/new/prefix1/start1.png.
    QTextDocument *doc = part<QTextEdit>(edit)->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (const QTextImageFormat &f : picturesOf(b))
            if (f.name() == ":/new/prefix1/" + picture)
                return b;
    return {};
}

// Left, right, centred or justified; right comes as absolute right from the HTML.
int horizontal(const QTextBlock &block)
{
    // The mask drops the vertical bits and AlignAbsolute, so the result compares directly with a
    // plain flag. Absolute right is 0x10 + 0x2 = 0x12; masked with 0xf it becomes 0x2, the value
    // of Qt::AlignRight.
    return int(block.blockFormat().alignment() &
               (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify));
}

} // namespace

// QtTest runs the slots in the order of their declaration, and the tests work on one window.
// firstShowSelectsMapWithEmptyDisplays needs that window still unshown and its details boxes still
// empty, so it has to stay first. smallScreens writes into both boxes and closes the window, and
// therefore clears the boxes and shows the Map tab again at its end.
class TestInstructions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstShowSelectsMapWithEmptyDisplays();
    void objectsOfTheForm();
    void frameInventory_data();
    void frameInventory();
    void tabWidgetProperties();
    void tabsInOrder();
    void stacking();
    void picturesAreTheTutors();
    void richTexts_data();
    void richTexts();
    void richTextFormatting();
    void richTextsAreReadOnly();
    void richTextPicturesAtTheirSizes_data();
    void richTextPicturesAtTheirSizes();
    void picturesStandWithTheirCaptions_data();
    void picturesStandWithTheirCaptions();
    void smallScreens_data();
    void smallScreens();
};

void TestInstructions::initTestCase()
{
    kvtest::window();
}

void TestInstructions::firstShowSelectsMapWithEmptyDisplays()
{
    QVERIFY(!mg()->isVisible());
    // The page that is already current is passed in, so this call asks for no other tab, and index
    // 0 is the one the form itself starts with.
    QVERIFY(showOn(tabs()->currentWidget()));
    QCOMPARE(tabs()->currentIndex(), 0);
    QCOMPARE(tabs()->currentWidget(), page(Tab::Map));
    QCOMPARE(display(Tab::Map)->text(), QString());
    QCOMPARE(display(Tab::Advanced)->text(), QString());
}

void TestInstructions::objectsOfTheForm()
{
    struct Object {
        const char *name;
        const char *cls;
        const char *parent;
        QRect geometry; // null: laid out by the tab widget
    };
    // The pages hang under qt_tabwidget_stackedwidget, the stack that QTabWidget makes inside
    // itself, and not directly under tabWidget. Their geometry is left null, which skips the
    // geometry check.
    const Object objects[] = {
        {"centralwidget", "QWidget", "matchGame", {}},
        {"tabWidget", "QTabWidget", "centralwidget", {20, 2, 957, 629}},
        {"tab_5", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"tab", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"tab_2", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"tab_3", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"tab_7", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"tab_4", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"tab_6", "QWidget", "qt_tabwidget_stackedwidget", {}},
        {"textEdit_2", "QTextEdit", "tab", {52, 2, 858, 581}},
        {"textEdit", "QTextEdit", "tab_2", {52, 2, 858, 565}},
        {"textEdit_3", "QTextEdit", "tab_3", {52, 2, 858, 565}},
        {"textEdit_4", "QTextEdit", "tab_4", {52, 2, 858, 565}},
        {"textEdit_5", "QTextEdit", "tab_6", {52, 2, 858, 565}},
        {"map", "QLabel", "tab_5", {82, 0, 783, 473}},
        {"label_3", "QLabel", "tab_7", {54, 0, 803, 477}},
        {"label", "QLabel", "tab_5", {4, 154, 75, 109}},
        {"label_2", "QLabel", "tab_5", {870, 154, 81, 109}},
        {"mgDisplay", "QLabel", "tab_5", {106, 480, 730, 109}},
        {"displayQ", "QLabel", "tab_7", {92, 486, 730, 111}},
        {"mgExitButton", "QPushButton", "centralwidget", {414, 638, 120, 31}},
    };
    QSet<QString> expected;
    for (const Object &o : objects) {
        QWidget *w = part(o.name);
        expected << o.name;
        QCOMPARE(w->metaObject()->className(), o.cls);
        QCOMPARE(w->parentWidget()->objectName(), QString(o.parent));
        if (!o.geometry.isNull())
            QCOMPARE(w->geometry(), o.geometry);
    }
    for (const Frame &f : kFrames)
        expected << f.name;
    // Nothing else of the form: Qt's own parts of the tab widget and text boxes aside.
    QSet<QString> found;
    // Three kinds of widget are left out: those without a name, those whose name starts with qt_,
    // and the direct children of a tab bar. Anything else that is not listed above makes the two
    // sets differ.
    for (const QWidget *w : mg()->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
            !qobject_cast<QTabBar *>(w->parentWidget()))
            found << w->objectName();
    QVERIFY2(found == expected, qPrintable(QStringList((found - expected).values()).join(", ") + " / " +
                                           QStringList((expected - found).values()).join(", ")));
    // The table above has 21 entries, so 88 means that the frames supply the other 67 names. Sets
    // drop duplicates: a frame listed twice, or under a name from the table, would add nothing to
    // the count.
    QCOMPARE(found.size(), 88); // the form's objects, the window aside
    QCOMPARE(mg()->objectName(), QString("matchGame"));

    QCOMPARE(part<QLabel>("label")->text(), QString("Click\n\n  Black\n\n    Frame"));
    QCOMPARE(part<QLabel>("label")->styleSheet(), QString("font-weight: bold;"));
    QCOMPARE(part<QLabel>("label_2")->text(), QString("   Details\n\n  Given  \n\nBelow"));
    QCOMPARE(part<QPushButton>("mgExitButton")->text(), QString("Close Window"));
    QCOMPARE(part<QPushButton>("mgExitButton")->styleSheet(), QString("font: 10pt \"MS Shell Dlg 2\";"));
    QCOMPARE(mg()->styleSheet(), QString());
}

void TestInstructions::frameInventory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QRect>("geometry");
    for (const Frame &f : kFrames)
        QTest::newRow(f.name) << QString(f.name) << int(f.tab) << f.geometry;
}

void TestInstructions::frameInventory()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QRect, geometry);
    auto *frame = part<QLabel>(name);
    QCOMPARE(frame->metaObject()->className(), "QLabel");
    QCOMPARE(frame->parentWidget(), page(Tab(tab)));
    QCOMPARE(frame->geometry(), geometry);
    QCOMPARE(frame->styleSheet(), kFrameSheet);
    QCOMPARE(frame->text(), QString());
}

void TestInstructions::tabWidgetProperties()
{
    QTabWidget *t = tabs();
    QCOMPARE(t->tabPosition(), QTabWidget::North);
    QCOMPARE(t->tabShape(), QTabWidget::Rounded);
    QVERIFY(t->usesScrollButtons());
    QVERIFY(t->documentMode());
    QVERIFY(!t->tabsClosable());
    QVERIFY(t->isMovable());
    QCOMPARE(t->focusPolicy(), Qt::NoFocus);
    QVERIFY(!t->hasMouseTracking());
    // With this policy Qt builds the context menu from the widget's own actions. The next line
    // checks that there are none, so a right click on the tab widget has no entries to show.
    QCOMPARE(t->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(t->actions().isEmpty());
    QVERIFY(!t->autoFillBackground());
    QCOMPARE(t->styleSheet(), QString("font: 12pt \"MS Shell Dlg 2\";\ncolor: rgb(0, 0, 0);"));
}

void TestInstructions::tabsInOrder()
{
    const QList<QPair<QString, QString>> expected{
        {"tab_5", "Map"},
        {"tab", "Starting the Game"},
        {"tab_2", "Buttons"},
        {"tab_3", "Color Matching"},
        {"tab_7", "Advanced Keyboard Options"},
        {"tab_4", "Virtual Instructor"},
        {"tab_6", "After the Game"},
    };
    QCOMPARE(tabs()->count(), expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        QCOMPARE(tabs()->widget(k)->objectName(), expected[k].first);
        QCOMPARE(tabs()->tabText(k), expected[k].second);
    }
}

void TestInstructions::stacking()
{
    // Qt stacks sibling widgets in the order of their parent's child list, later ones on top. A
    // changed order could put a frame beneath the picture or beneath another frame, where clicks
    // meant for it no longer arrive.
    QCOMPARE(childNames(page(Tab::Map)), kMapStack);
    QCOMPARE(childNames(page(Tab::Advanced)), kAdvancedStack);
}

void TestInstructions::picturesAreTheTutors()
{
    const QPixmap map = part<QLabel>("map")->pixmap(Qt::ReturnByValue);
    const QPixmap advanced = part<QLabel>("label_3")->pixmap(Qt::ReturnByValue);
    // The map is 784 pixels wide and its label 783. As the contents are not scaled, the picture is
    // cut by one column instead of being squeezed, and the frames laid over it keep matching what
    // it shows.
    QCOMPARE(map.size(), QSize(784, 473));
    QCOMPARE(advanced.size(), QSize(800, 483));
    // Comparing two QImages takes their pixel format into account, so the picture read from the
    // resources is first converted to the format that the label's pixmap yields.
    QCOMPARE(map.toImage(), QImage(":/new/prefix1/mainSmall.png").convertToFormat(map.toImage().format()));
    QVERIFY(!part<QLabel>("map")->hasScaledContents());
    QVERIFY(!part<QLabel>("label_3")->hasScaledContents());
    // Centred in a label 6 rows shorter: 3 rows are cut at the top and at the bottom.
    QCOMPARE(part<QLabel>("label_3")->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    // The picture has 483 rows and the label 477, so 6 are too many, 3 at each end, and drawing
    // starts at y = 0 - 3 = -3. Left alignment puts x at the label's own 54. Both numbers follow
    // from the label's geometry in objectsOfTheForm, so moving or resizing the label means
    // changing drawnAt too.
    QCOMPARE(kv::kDragAndDropPicture.drawnAt, QPointF(54, -3));
}

void TestInstructions::richTexts_data()
{
    // The anchors are sought as exact parts of the text, with spelling, capitals and blanks
    // included, so a change in the wording of a text has to be repeated here.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("anchors");
    const QChar nbsp(0x00a0);
    QTest::newRow("Starting the Game")
        << "textEdit_2"
        << QStringList{"How to start: ",
                       "2. Push the Start button. ",
                       "There is no changing the mind with Strict, se be careful. " + QString(nbsp) +
                           "Soft is recommended for beginners. The default is Soft. ",
                       "Shift and Alt notets",
                       "Tutoiral / Game Play",
                       QString(71, ' ') + "Computer enter this" + QString(6, ' ') + "Learner enters this",
                       "The Vowels and Constantans are in traditional order,"};
    QTest::newRow("Buttons") << "textEdit"
                             << QStringList{
                                    "Revese / Random / Forward",
                                    "The dimensions are width: 926" + QString(2, nbsp) + " height: 300 ",
                                    "Note: mousover is always in red and black. Choose a color theme with "
                                    "this in mind.",
                                    "Can\u2019t Find It?",
                                    "   Soft and strict difficulty.",
                                    "There is no changing the mind. ",
                                    "an ornage key background"};
    QTest::newRow("Color Matching")
        << "textEdit_3"
        << QStringList{"Some keys have 2,  3, 4, or 5 characters.",
                       "Shift + \"7\"",
                       "Presing the \"7\" key makes that character gold.",
                       "the Englisn and Korvelin keys are changed in the Advanced Keyboard Options",
                       "Notice the Numbr Line lights up also",
                       "easier to find for beginnners",
                       "on the user\u2019s keyboard",
                       "We are still in caveman times."};
    QTest::newRow("Virtual Instructor")
        << "textEdit_4"
        << QStringList{"many varieties of today\u2019s educational software",
                       "the messages become more\u2026 interesting.",
                       "She will also become animated from time to time as the game progresses."};
    QTest::newRow("After the Game") << "textEdit_5"
                                    << QStringList{
                                           "Both Jalebi Highlight and Hint will be turned off when the game "
                                           "ends. ",
                                           "Omvela puts her pointer up, waiting for the next class."};
}

void TestInstructions::richTexts()
{
    QFETCH(QString, name);
    QFETCH(QStringList, anchors);
    auto *edit = part<QTextEdit>(name);
    QCOMPARE(edit->styleSheet(),
             QString("border-color: transparent;\nborder-style: solid;\nborder-width:1px;"));
    // The raw text keeps no-break spaces (the plain text turns them into blanks).
    const QString raw = edit->document()->toRawText();
    // The raw text separates paragraphs with a special character, so an anchor has to lie within
    // one paragraph to be found.
    for (const QString &anchor : anchors)
        QVERIFY2(raw.contains(anchor), qPrintable(anchor));
    QCOMPARE(edit->document()->defaultFont().family(), QString("MS Shell Dlg 2"));
}

void TestInstructions::richTextFormatting()
{
    struct Look {
        const char *edit;
        const char *words;
        bool bold, underline;
        qreal size;
    };
    const Look looks[] = {
        {"textEdit_2", "Shift and Alt notets", true, false, 11},
        {"textEdit_2", "Jalebi Highlight", true, false, 11},
        {"textEdit_2", "Start and stop buttons.", false, false, 10},
        {"textEdit", "Current Game", true, true, 11},
        {"textEdit", "Animation On/Off", true, false, 11},
        {"textEdit", "Displays the number of correct entries.", false, false, 11},
        {"textEdit_3", "Multiple characters on one key", true, true, 11},
        {"textEdit_3", "The Advanced Keyboard Options will make things much more colorful.", false, false,
         10},
    };
    for (const Look &l : looks) {
        QTextDocument *doc = part<QTextEdit>(l.edit)->document();
        // Without flags find() ignores case and stops at the first occurrence, so the words must
        // be distinctive enough to hit the intended place. The cursor it returns stands at the end
        // of the match, and charFormat() describes the character before it: the look is read from
        // the last letter of the phrase, not from all of it.
        const QTextCursor found = doc->find(QString(l.words));
        QVERIFY2(!found.isNull(), l.words);
        const QTextCharFormat f = found.charFormat();
        // In whole numbers 600 / 8 is 75, a weight that counts as bold here beside QFont::Bold.
        QCOMPARE(f.fontWeight() == QFont::Bold || f.fontWeight() == 600 / 8, l.bold);
        QCOMPARE(f.fontUnderline(), l.underline);
        QCOMPARE(f.fontPointSize(), l.size);
    }
}

void TestInstructions::richTextsAreReadOnly()
{
    for (const char *name : {"textEdit_2", "textEdit", "textEdit_3", "textEdit_4", "textEdit_5"}) {
        auto *edit = part<QTextEdit>(name);
        QVERIFY(edit->isReadOnly());
        const QString before = edit->toHtml();
        QVERIFY(showOn(edit->parentWidget()));
        // In a scroll area the viewport takes the mouse, so the click goes there while the keys go
        // to the text box itself. Backspace and Delete try to remove text on both sides of the
        // cursor.
        click(edit->viewport(), QPoint(40, 10));
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->toHtml(), before);
    }
}

// Every picture a rich text names, taken from the documents themselves: it is among the
// resources and has the size the text gives it, so none is shown missing or stretched.
void TestInstructions::richTextPicturesAtTheirSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("named");
    for (const char *edit : kRichTexts) {
        // The rows come from the loaded documents, so a picture added to a text gets its row
        // without a change here. A picture for which the text gives no size reads as 0 by 0, which
        // the test rejects as empty.
        QTextDocument *doc = part<QTextEdit>(edit)->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (const QTextImageFormat &f : picturesOf(b))
                QTest::addRow("%s %s", edit, qPrintable(f.name()))
                    << f.name() << QSize(qRound(f.width()), qRound(f.height()));
    }
}

void TestInstructions::richTextPicturesAtTheirSizes()
{
    QFETCH(QString, path);
    QFETCH(QSize, named);
    QVERIFY2(path.startsWith(":/new/prefix1/"), qPrintable(path));
    QVERIFY2(!named.isEmpty(), "the text names no size");
    const QImage picture(path);
    QVERIFY2(!picture.isNull(), "not among the resources");
    QCOMPARE(picture.size(), named);
}

void TestInstructions::picturesStandWithTheirCaptions_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<int>("align");
    QTest::addColumn<QStringList>("caption");
    QTest::addColumn<int>("captionAlign");
    // A row that gives no alignment is centred, picture and caption alike. The values are filled
    // in by position, so captionAlign can be given only after align, as the row of gamePlay.png
    // does.
    struct Row {
        const char *edit;
        QStringList pictures;
        QStringList caption; // the paragraphs below; none: an empty paragraph follows
        Qt::Alignment align = Qt::AlignHCenter;
        Qt::Alignment captionAlign = Qt::AlignHCenter;
    };
    // The caption of gamePlay.png is left aligned, with 71 leading blanks moving its words to the
    // right. The last row has three pictures in one right-aligned paragraph; its caption list is
    // empty, so its captionAlign is not used.
    const Row rows[] = {
        {"textEdit_2", {"start1.png"}, {"Tutorial / game selection buttons."}},
        {"textEdit_2", {"start2.png"}, {"Start and stop buttons."}},
        {"textEdit_2", {"start3.png"}, {"Difficulity buttons."}},
        {"textEdit_2", {"start4.png"}, {"Highlight buttons."}},
        {"textEdit_2",
         {"gamePlay.png"},
         {QString(71, ' ') + "Computer enter this" + QString(6, ' ') + "Learner enters this"},
         Qt::AlignHCenter,
         Qt::AlignLeft},
        {"textEdit_2", {"grayedOut.png"}, {"Correct response shades out that letter."}},
        {"textEdit_2", {"scoreboard.png"}, {"Scoreboard with game in play."}},
        {"textEdit_2", {"shiftAlt11.png"}, {"Mouse over to find all the Shift+Alts"}},
        {"textEdit", {"currentGame.png"}, {"Range of characters to be played."}},
        {"textEdit", {"animation.png"}, {"Animation buttons."}},
        {"textEdit", {"scoreboard.png"}, {"Timer, Correct, and Incorrect."}},
        {"textEdit", {"start1.png"}, {"Make tutorial / game selection here."}},
        {"textEdit", {"sof.png", "strick.png"}, {"   Soft and strict difficulty."}},
        {"textEdit", {"options.png"}, {"Changes the display."}},
        {"textEdit", {"insRight.png"}, {"        Mouseover instructions on the right."}},
        {"textEdit", {"insLeft.png"}, {"    Keyboard instructions on the left."}},
        {"textEdit", {"quit.png"}, {}},
        {"textEdit", {"help.png"}, {}},
        {"textEdit", {"cantFindIt.png"}, {"Help is on the way."}},
        {"textEdit_3",
         {"colorMatching1.png"},
         {"Mouse over the Key, and all the characters will light up in red."}},
        {"textEdit_3",
         {"colorMatching2.png"},
         {"Mouse over one character on the Korvelin Alphabet Bar, ",
          "and only that one character will light up in red."}},
        {"textEdit_3", {"colorMatching3.png"}, {"Shift + \"7\""}},
        {"textEdit_3", {"colorMatching4.png"}, {"Right Alt or AltGr + \"7\""}},
        {"textEdit_3", {"colorMatching5.png"}, {"Presing the \"7\" key makes that character gold."}},
        {"textEdit_3",
         {"multiCharacters.png"},
         {"Playing Vowels. Notice the Numbr Line lights up also, as it is the same character."}},
        {"textEdit_3", {"cantFindIt.png"}, {"Press the button \"Jalebi Highlight.\""}},
        {"textEdit_3",
         {"jalebiHighlight800.png"},
         {"  ...and the current key will become the color of delicious Jalebi. "}},
        {"textEdit_3", {"alt.png"}, {"Right Alt for those keys requiring its usage."}},
        {"textEdit_3", {"shift.png"}, {"Either shift can be used for those keys requiring its usage."}},
        {"textEdit_3",
         {"shiftAlt.png"},
         {"Shift + Alt keys. Not part of game play, as it was found out not all systems can access the "
          "Shift+Alt+Character usage. ",
          "We are still in caveman times."}},
        {"textEdit_4", {"viDown.png", "viMiddle.png", "viUp.png"}, {}, Qt::AlignRight},
    };
    // The tag joins the text's name with its pictures, as in "textEdit sof.png strick.png". This
    // keeps the rows apart for pictures such as scoreboard.png, start1.png and cantFindIt.png,
    // which occur in two texts.
    for (const Row &r : rows)
        QTest::addRow("%s %s", r.edit, qPrintable(r.pictures.join(' ')))
            << QString(r.edit) << r.pictures << int(r.align) << r.caption << int(r.captionAlign);
}

// Each picture stands in a paragraph of its own (only pictures and the blanks between
// them), aligned as the tab shows it, with its 10 pt caption below.
void TestInstructions::picturesStandWithTheirCaptions()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, pictures);
    QFETCH(int, align);
    QFETCH(QStringList, caption);
    QFETCH(int, captionAlign);
    const QTextBlock block = paragraphWith(qPrintable(edit), pictures.first());
    QVERIFY2(block.isValid(), "the text does not show the picture");
    QStringList shown;
    for (const QTextImageFormat &f : picturesOf(block))
        shown << f.name().mid(QString(":/new/prefix1/").size());
    QCOMPARE(shown, pictures);
    // A picture takes up one object replacement character in the paragraph's text. Once these and
    // the outer blanks are gone nothing may remain, so a word standing beside the picture fails
    // here.
    QCOMPARE(block.text().remove(QChar::ObjectReplacementCharacter).trimmed(), QString());
    QCOMPARE(horizontal(block), align);

    QTextBlock below = block.next();
    // The caption lines must be the paragraphs directly below the picture, one after another.
    // Whole texts are compared, so the leading blanks of some captions count too. The size is read
    // from the first fragment of the line.
    for (const QString &line : caption) {
        QVERIFY(below.isValid());
        QCOMPARE(below.text(), line);
        QCOMPARE(horizontal(below), captionAlign);
        QCOMPARE(below.begin().fragment().charFormat().fontPointSize(), 10.0);
        below = below.next();
    }
    // Where no caption is expected, the picture may end the text or be followed by an empty
    // paragraph.
    if (caption.isEmpty())
        QVERIFY(!below.isValid() || below.text().isEmpty());
}

void TestInstructions::smallScreens_data()
{
    // With its frame the window needs 993 + 1 + 1 = 995 by 687 + 22 + 1 = 710 pixels. All three
    // areas are wide enough, but 600 and 690 rows (720 less the 30 of the panel) are too few, so
    // those two scroll; 768 rows are enough.
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << true;
    QTest::newRow("1280 x 720, 30 px panel") << QRect(0, 0, 1280, 690) << true;
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << false;
}

// On a screen too small for the window its content scrolls inside the usable area:
// every tab with its scroll bar and details box, and Close Window, comes wholly into
// view and takes the learner's clicks. Where the window fits, it is the window it was.
void TestInstructions::smallScreens()
{
    QFETCH(QRect, area);
    QFETCH(bool, scrolls);
    const QSize form(993, 687);
    const QMargins frame(1, 22, 1, 1);
    const int longTexts = 3; // the texts longer than their box, which have a scroll bar
    QVERIFY(showOn(page(Tab::Map)));
    // Kept from before the call, because centralWidget() may return the scroll area afterwards,
    // with this widget inside it.
    QWidget *central = mg()->centralWidget();
    const QImage before = mg()->grab().toImage();

    kv::scrollWhereTooLarge(mg(), form, frame, area);
    QCoreApplication::processEvents(); // the new size reaches the scroll area's layout
    auto *scroll = qobject_cast<QScrollArea *>(mg()->centralWidget());
    // The cast gives null where the central widget is not a scroll area. From here on scroll
    // serves both as the pointer and as the sign of which of the two cases is being tested.
    QCOMPARE(scroll != nullptr, scrolls);
    // Both rectangles start at the origin, so this compares sizes, not the window's position on
    // the screen. Equal minimum and maximum sizes then mean that the learner cannot resize the
    // window.
    QVERIFY(QRect(QPoint(), area.size()).contains(QRect(QPoint(), mg()->size().grownBy(frame))));
    QCOMPARE(mg()->minimumSize(), mg()->maximumSize());
    if (scroll) {
        QCOMPARE(scroll->widget(), central);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0); // narrow enough: one bar only
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    } else {
        QCOMPARE(mg()->size(), form);
    }
    // A part of a widget (all of it by default) lies wholly in the window's visible part
    // once scrolled to, as the learner does with the bar.
    const auto inView = [&](QWidget *w, QRect part = QRect()) {
        if (part.isNull())
            part = w->rect();
        QWidget *shown = scroll ? scroll->viewport() : mg()->centralWidget();
        if (scroll) {
            // ensureVisible() takes a point and the margins to keep around it. For a strip 40 rows
            // high the margin is 40 / 2 + 1 = 21 rows above and below the centre, enough to bring
            // in the whole strip.
            const QPoint centre = w->mapTo(central, part.center());
            scroll->ensureVisible(centre.x(), centre.y(), part.width() / 2 + 1, part.height() / 2 + 1);
        }
        return QRect(QPoint(), shown->size()).contains(QRect(w->mapTo(shown, part.topLeft()), part.size()));
    };
    // The ends of a widget that may be taller than the visible part.
    const auto top = [](QWidget *w) { return QRect(0, 0, w->width(), 40); };
    const auto foot = [](QWidget *w) { return QRect(0, w->height() - 40, w->width(), 40); };
    QTabBar *bar = tabs()->tabBar();
    int textBars = 0;
    for (int i = 0; i < tabs()->count(); ++i) {
        // The previous pass may have scrolled down to the foot of a text, so the tab bar is
        // brought back before it is clicked.
        QVERIFY(inView(bar));
        click(bar, bar->tabRect(i).center());
        QCOMPARE(tabs()->currentIndex(), i);
        for (auto *text : tabs()->currentWidget()->findChildren<QTextEdit *>()) {
            QVERIFY2(inView(text, top(text)) && inView(text, foot(text)), qPrintable(text->objectName()));
            QScrollBar *textBar = text->verticalScrollBar();
            if (!textBar->isVisible()) // a short text has none
                continue;
            ++textBars;
            // The foot of its bar comes into view, takes a click and scrolls the text.
            QVERIFY(inView(textBar, foot(textBar)));
            // The click lands 4 pixels above the lower end of the bar, below the handle while the
            // text is at its start. It scrolls the text down, so a value above 0 shows that the
            // click arrived.
            click(textBar, QPoint(textBar->width() / 2, textBar->height() - 4));
            QVERIFY2(textBar->value() > 0, qPrintable(text->objectName()));
            textBar->setValue(0);
        }
    }
    // Without this count the loop would also pass if no text showed a scroll bar and every one of
    // them were skipped.
    QCOMPARE(textBars, longTexts);
    // A frame at the foot of the Map tab writes into the details box below it.
    QVERIFY(inView(bar));
    click(bar, bar->tabRect(tabs()->indexOf(page(Tab::Map))).center());
    QLabel *help = part<QLabel>("labelHelp");
    QVERIFY(inView(help));
    click(page(Tab::Map), freePoint(help));
    QVERIFY(inView(display(Tab::Map)));
    QCOMPARE(display(Tab::Map)->text(), textOf("labelHelp"));
    QLabel *web = part<QLabel>("web");
    QVERIFY(inView(bar));
    click(bar, bar->tabRect(tabs()->indexOf(page(Tab::Advanced))).center());
    QVERIFY(inView(web));
    click(page(Tab::Advanced), freePoint(web));
    QVERIFY(inView(display(Tab::Advanced)));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("web"));
    auto *close = part<QPushButton>("mgExitButton");
    QVERIFY(inView(close));
    click(close, close->rect().center());
    QVERIFY(!mg()->isVisible());

    // On a screen where the window fits again, it is the window it was.
    kv::scrollWhereTooLarge(mg(), form, frame, QRect(0, 0, 1366, 768));
    QCOMPARE(mg()->centralWidget(), central);
    QCOMPARE(mg()->size(), form);
    QVERIFY(!mg()->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly));
    // The help texts written by the clicks above would show in the new picture, and the window has
    // been closed. So the boxes are emptied and the Map tab is shown again before the window is
    // compared, pixel for pixel, with the picture taken at the start.
    display(Tab::Map)->clear();
    display(Tab::Advanced)->clear();
    QVERIFY(showOn(page(Tab::Map)));
    QCOMPARE(mg()->grab().toImage(), before);
}

KV_TEST_MAIN(TestInstructions)
#include "test_instructions.moc"
