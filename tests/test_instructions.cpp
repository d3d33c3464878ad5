// The Instructions window: its form, its five rich texts and the clickable map of its
// two picture tabs, clicked the way a learner clicks (the mouse moves there first).
#include "testsupport.h"

#include "instructionswindow.h"
#include "mappictures.h"
#include "openingwindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace
{

enum class Tab { Map, Advanced };

struct Frame {
    const char *name;
    Tab tab;
    QRect geometry;        // in its tab page
    const char *describes; // the main window's widget the frame lies over
    const char *text;      // UTF-8
};

// clang-format off
const Frame kFrames[] = {
    {"web", Tab::Advanced, {382, 340, 213, 31}, "label_3",
     u8"<b>Web Browser Activation Functions</b><br><br>Why not ?"},
    {"catManDo", Tab::Map, {86, 274, 83, 65}, "aKeysMap5",
     u8"<b>A Key's Map </b><br>Displays how to access a characer on the keyboard;<br>which other, if any, key is required."},
    {"gifs", Tab::Advanced, {58, 8, 239, 173}, "tnGlassSwirl",
     u8"<b>Gifs  </b><br>Displays behind the characters on the keys.<br>Replaces key background color.<br>Might make your system run <font style='letter-spacing:12px;'>slower</font><i>!</i>"},
    {"none", Tab::Advanced, {226, 117, 69, 21}, "radioNone",
     u8"<b>None  </b><br>Turns off the gifs.<br>Any key background color will be returned. "},
    {"swap", Tab::Advanced, {226, 136, 69, 24}, "swapBox",
     u8"<b>Swap</b><br>Swaps the gifs from the keys to the background behind the keys."},
    {"keyColor", Tab::Advanced, {302, 34, 125, 75}, "keyNormalColor1",
     u8"<b>Key Color  </b><br>The characters of both languages will be turned this color. "},
    {"customQ", Tab::Advanced, {305, 66, 119, 39}, "keyNormalCustom",
     u8"<b>Custom Color Choich  </b><br>Enter a color of your choice in either HTML safe colors, #Hex format, or rbg(0, 0, 0).<br>Press the button, enter color, press either Go button  or circle next to it."},
    {"keyBG", Tab::Advanced, {302, 110, 125, 75}, "bgBlack",
     u8"<b>Key Background  </b><br>Changes the background color of the keys and Korvelin Alphabet Bar."},
    {"dragAndDrop", Tab::Advanced, {106, 180, 139, 24}, "dragAndDrop",
     u8"<b>Drag and Drop</b><br>User can place their own picture to appear behind the keybaord.<br>Sizing can be a bit difficult if larger than area of 926x300 px."},
    {"dragAndDrop_2", Tab::Advanced, {244, 180, 58, 24}, "dragAndDropButton",
     u8"<b> More/ Less Button  </b><br>Expands or contracts the Drag and Drop window."},
    {"keyColorE", Tab::Advanced, {476, 34, 121, 75}, "engKeyColor1",
     u8"<b>Key Color English</b><br>Changes the colors of only the English characters."},
    {"keyPress", Tab::Advanced, {600, 34, 121, 75}, "kpColor1",
     u8"<b>Key Press Color  </b><br>Changes the color of both characters when a key is pressed."},
    {"keyColorKorvelin", Tab::Advanced, {476, 108, 121, 75}, "korvelinKeyColor1",
     u8"<b>Key Color Korvelin  </b><br>Changes the colors of only the Korvelin characters."},
    {"keyPressBG", Tab::Advanced, {600, 108, 121, 75}, "kpBGcolor1",
     u8"<b>Key Press Background Color</b><br>Changes the color of the key's background when a key is pressed."},
    {"entire", Tab::Advanced, {724, 108, 121, 75}, "mainColor1",
     u8"<b>Entire Program's Background Color  </b><br>Changes the background color of the entire program."},
    {"spritesAtNight", Tab::Advanced, {534, 182, 83, 22}, "theme1",
     u8"<b>Sprites at Night Theme  </b><br>Pre-set theme. Dark purples and blues, with flashes of bright colors."},
    {"simplyRed", Tab::Advanced, {616, 182, 49, 22}, "theme2",
     u8"<b>Simply Red Theme  </b><br>Pre-set theme. Mostly reds."},
    {"winterBird", Tab::Advanced, {664, 182, 59, 22}, "theme3",
     u8"<b>Winter Bird Theme  </b><br>Pre-set theme. White keys with red characters."},
    {"reset", Tab::Advanced, {754, 182, 55, 22}, "reset",
     u8"<b>Reset  </b><br>Returns everything to origional settings."},
    {"back", Tab::Advanced, {334, 419, 68, 24}, "backWebView",
     u8"<b>Back</b><br>Scrolls user's images backwards.<br>Clears the screen when scrolled to beginning."},
    {"close", Tab::Advanced, {436, 419, 104, 24}, "closeDragAndDrop",
     u8"<b>Close</b><br>Closes the Drag and Drop window."},
    {"forward_2", Tab::Advanced, {566, 419, 68, 24}, "forwardWebView",
     u8"<b>Forward</b><br>Scrolls the user's images forwards."},
    {"areaQ", Tab::Advanced, {254, 440, 115, 37}, "area2",
     u8"<b>Area Left</b><br>User drag and drops their images to this location."},
    {"areaQQ", Tab::Advanced, {564, 440, 185, 37}, "area1",
     u8"<b>Area Right</b><br>User drag and drops their images to this location."},
    {"keyboardBG", Tab::Advanced, {724, 34, 121, 75}, "kboardColor1",
     u8"<b>Keyboard Background Color</b><br>Changes the color of area behind the keys."},
    {"closeW", Tab::Advanced, {769, 12, 76, 25}, "closeX",
     u8"<b>Close </b><br>Closes the Advanced Keyboard Options window."},
    {"normalGIFQ", Tab::Advanced, {190, 158, 53, 22}, "normalGif",
     u8"<b>Normal Gif </b><br>Activates when gif is swapped to background.<br>Makes gif its normal size."},
    {"expandedGifQ", Tab::Advanced, {242, 158, 53, 22}, "expandGif",
     u8"<b>Expanded gif </b><br>Activates when gif is swapped to background.<br>Stretches gif to fit the keyboard's' background."},
    {"labelGames", Tab::Map, {208, 17, 135, 81}, "circleOne",
     u8"<b>First step in starting the tutorials.</b><br>Select a tutorial from below with the arrows inside the gray areas.<br>Default is Forward + Everything !!<br>"},
    {"labelGames_2", Tab::Map, {356, 18, 127, 81}, "startGame",
     u8"<b>Second step in starting the tutorials.</b><br>Start and stop buttons"},
    {"labelGames_3", Tab::Map, {494, 18, 135, 81}, "startGame_2",
     u8"<b> Third step (optional)</b><br>Select a difficulty setting. Default is soft."},
    {"labelGames_4", Tab::Map, {634, 18, 85, 81}, "startGame_3",
     u8"<b>Fourth step (optional)</b><br>If character cannot be located, use either method to locate the character."},
    {"keyboard", Tab::Map, {170, 274, 605, 162}, "bg26",
     u8"<b>Keyboard</b><br>Keyboard reflects what the user strikes on their own computer.<br>Mousing over a key will cause all the characters attached to that key<br>to light up in red on both the Korvelin Alphabet Bar and the keyboard.<br>Colors can be changed using the Advanced Keyboard Options.<br>"},
    {"advancedKeyboardOptions", Tab::Map, {727, 37, 65, 47}, "options",
     u8"<b>Advanced Keyboard Options</b><br>Opens a new display with options on changing the keyboard\u2019s colors,<br>and how to include images."},
    {"vowels", Tab::Map, {84, 213, 277, 65}, "label1",
     u8"<b>Vowels</b><br>Vowels in traditional line up.<br>Forward is top down.<br>Mouse over the character to find its match on the keyboard."},
    {"consonants", Tab::Map, {766, 174, 93, 173}, "label31",
     u8"<b>Consonants</b><br>Consonants in traditional line up.<Br>Forward is top down.<br>Mouse over the character to find its match on the keyboard."},
    {"various", Tab::Map, {588, 174, 177, 101}, "label65",
     u8"<b>Various</b><br>Various charactersas they appear on keyboard. First is normal, then those requiring the Shift key,<br>then those requiring the Alt key.<br>Forward is bottom of keyboard up.<br>Mouse over the character to find its match on the keyboard."},
    {"numberLine", Tab::Map, {362, 200, 221, 77}, "label86",
     u8"<b>Number Line</b><br>First is normal, then those requiring the Shift key, then those requiring the Alt key.<br>Forward is bottom of keyboard up.<br>Mouse over the character to find its match on the keyboard."},
    {"everything", Tab::Map, {86, 176, 91, 41}, "bgEverything",
     u8"<b>Everything !!</b><br>Vowels, consonants, various, then the number line.<br>Mouse over the character to find its match<br>on the keyboard."},
    {"shift1_2", Tab::Map, {174, 430, 111, 41}, "Shift_Alt_Sign",
     u8"<b>Shift+Alt</b><br>Find these on the keyboard with the Korvelin Alphabet Bar.<br>Not part of the tutorials."},
    {"mouseOverSize", Tab::Map, {794, 34, 63, 57}, "rcFontNormal",
     u8"<b>Mouse Over Size</b><br>Changes the size of the Korvelin characters when mouseover on the Korvelin Alphabet Bar.<br>Dose not function when mousing over the keyboard."},
    {"reverse", Tab::Map, {210, 53, 42, 37}, "pbReverseVowels_2",
     u8"<b>Reverse</b><br>Runs the tutorials in reverse order.<br>Click the buttons in the gray boxes at top right of game selections below."},
    {"random", Tab::Map, {252, 53, 42, 37}, "pbRandomVowels_2",
     u8"<b>Random</b><br>Runs the tutorials in a random order. Stops at 200 correct entries.<br>Click the buttons in the gray boxes at top right of game selections below."},
    {"forward", Tab::Map, {294, 53, 42, 37}, "pbForwardVowels_2",
     u8"<b>Forward</b><br>Runs the tutorials in forward order.<br>Click the buttons in the gray boxes at top right of game selections."},
    {"labelAnimation", Tab::Map, {302, 120, 69, 65}, "animationOn",
     u8"<b>Animation On/Off</b><br>Turns on or off the animated Korvelin Alphabet Bar while selecting which tutorial / game to play."},
    {"labelCurrentGame", Tab::Map, {204, 98, 101, 89}, "typeOfGame",
     u8"<b>Current Game</b><br>Displays the current game selection. Direction is on top, and under this is the type of keys <br>to be played. Below this is the range of the keys in a graphical representation. "},
    {"labelTimeyTim", Tab::Map, {96, 68, 93, 21}, "lcdSlider",
     u8"<b>Timer </b><br>When the <b>Start</b> button is pressed with the mouse, the timer will begin. This can be turned off<br>at any time if it is found to be distracting."},
    {"labelCorrect45", Tab::Map, {88, 92, 56, 60}, "labelCorrect",
     u8"<b>Correct </b><br>Displays the number of correct entries."},
    {"labelIncorrect45", Tab::Map, {146, 92, 56, 60}, "labelIncorrect",
     u8"<b>Incorrect </b><br>Displays the number of incorrect entries."},
    {"labelLettersDisplayed", Tab::Map, {720, 94, 141, 61}, "rcNone",
     u8"<b> Letters Displayed </b><br>To make the games easier (or more difficult), the letters on the on-screen keyboard <br>can be changed to display: &nbsp;  &nbsp;     1. English and Korvelin  &nbsp;  &nbsp;  &nbsp;  2. English <br> &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp;3. Korvelin  &nbsp;  &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp; &nbsp;4. None "},
    {"labelDifficulityStrict", Tab::Map, {566, 38, 51, 22}, "strict",
     u8"<b>Strict Difficulty </b><br>Upon pressing <b>any</b> key, that entry is made into the game. So the player needs to be careful which <br>key is pressed. There is no changing the mind."},
    {"labelDifficulitySoft", Tab::Map, {566, 16, 51, 22}, "soft",
     u8"<b>Soft Difficulty </b><br>Make a selection with the computer's keyboard, and then press the <b>Space Bar</b> with thumb(s)<br>to enter the selection for judging. Before the <b>Space Bar</b> is pressed, if the incorrect key<br>is pressed, the player can change their selection at any time."},
    {"labelArrowInsLeft", Tab::Map, {86, 340, 83, 95}, "labelInstructionsLeft",
     u8"<b>Keyboard Arrow (left) </b><br>Instructions describing a key press. <br>Click arrow above to hide or show them."},
    {"labelArrowInsRight", Tab::Map, {776, 342, 83, 95}, "labelInstructionsRight",
     u8"<b>Mouse Arrow (right)</b><br>Instructions describing a mouseover<br>Click arrow above to hide or show them."},
    {"labelQuit", Tab::Map, {778, 436, 83, 33}, "pbQuit",
     u8"<b>Quit  </b><br>Terminates the game. Closes all windows. "},
    {"labelHelp", Tab::Map, {86, 434, 83, 33}, "helpButton",
     u8"<b>Help  </b><br>Will display the main menu again in a separate window."},
    {"labelMatchThis", Tab::Map, {392, 110, 63, 63}, "leMatch",
     u8"<b>Match This </b><br>The letter or character displayed from the computer to be matched from the player's <br>computer keyboard."},
    {"labelYourEntry", Tab::Map, {470, 112, 63, 61}, "leUser",
     u8"<b>Your Entry </b><br>The letter or character entered by the user using their computer's<br>keyboard. This will only be activated once the <b>Start</b> button has been pressed."},
    {"labelHinHin", Tab::Map, {658, 44, 50, 22}, "hint",
     u8"<b>Hint </b><br>If the letter to be matched cannot be found, click the <b>Hint</b> button with the mouse. This <br>will cause the letter to be matched to flash in times with the color gold on both the <br>on-screen keyboard and the Korvelin Alphabet Bar."},
    {"labelStart", Tab::Map, {366, 52, 49, 33}, "start",
     u8"<b>Start  </b><br>Starts the game and clear any previous scores. <br>Deactivates the Korvelin Alphabet Bar\u2019s Animation On/ Off buttons. "},
    {"labelStop", Tab::Map, {416, 52, 53, 33}, "stop",
     u8"<b>Stop  </b><br>Stops the game and timer.<br>Reactivates the Korvelin Alphabet Bar\u2019s Animation On/ Off buttons. "},
    {"labelInstructor", Tab::Map, {618, 90, 101, 75}, "piclabel1",
     u8"<b>Instructor Omvela </b><br>Gives various messages throughout the tutorial / game. <br>See the tab Virtual Instructor for a detailed description."},
    {"labelInstructorMessages", Tab::Map, {534, 100, 85, 63}, "display2",
     u8"<b>Messages  </b><br>Message center from Instructor Omvela."},
    {"shift1", Tab::Map, {174, 394, 101, 43}, "bgShift_left",
     u8"<b>Shift Characters   </b><br>Highlights which characters require any of the Shift keys to reach it."},
    {"shift2", Tab::Map, {672, 396, 101, 43}, "bgShift_right",
     u8"<b>Shift Characters   </b><br>Highlights which characters require any of the Shift keys to reach it."},
    {"alt", Tab::Map, {534, 432, 43, 36}, "bgalt",
     u8"<b>Alt Characters   </b><br>Highlights which characters require the Right Alt key to reach it."},
    {"labelGoldenHighlight", Tab::Map, {634, 66, 86, 21}, "goldenHighlight",
     u8"<b>Jalebi Highlight</b><br>Highlights the current letter to be matched with the colors orange and green on the on-screen<br>keyboard. This can be used for beginners, as it is easier to find the orange and green key on the<br>player's computer keyboard. When <b>Jalebi Highlight</b> is in operation, <b>Hint</b> is turned off."},
};
// clang-format on

const QString kFrameSheet = "border-color: black;\nborder-width: 2px;\nborder-style: solid;";

// Bottom to top, after the form's raises and the constructor's lower and raises.
const QStringList kMapStack{"map",
                            "mgDisplay",
                            "labelCorrect45",
                            "labelGames",
                            "advancedKeyboardOptions",
                            "labelLettersDisplayed",
                            "labelAnimation",
                            "labelMatchThis",
                            "labelInstructor",
                            "labelArrowInsRight",
                            "labelArrowInsLeft",
                            "labelQuit",
                            "labelHelp",
                            "labelCurrentGame",
                            "labelIncorrect45",
                            "labelYourEntry",
                            "labelInstructorMessages",
                            "vowels",
                            "label",
                            "labelTimeyTim",
                            "label_2",
                            "labelGames_2",
                            "labelGames_3",
                            "mouseOverSize",
                            "labelGames_4",
                            "everything",
                            "numberLine",
                            "various",
                            "consonants",
                            "keyboard",
                            "labelStart",
                            "labelStop",
                            "labelHinHin",
                            "labelGoldenHighlight",
                            "shift1",
                            "shift2",
                            "shift1_2",
                            "alt",
                            "reverse",
                            "random",
                            "forward",
                            "labelDifficulitySoft",
                            "labelDifficulityStrict",
                            "catManDo"};
const QStringList kAdvancedStack{"label_3",
                                 "displayQ",
                                 "gifs",
                                 "dragAndDrop",
                                 "dragAndDrop_2",
                                 "none",
                                 "swap",
                                 "keyColor",
                                 "customQ",
                                 "keyBG",
                                 "keyColorKorvelin",
                                 "keyColorE",
                                 "keyPress",
                                 "keyPressBG",
                                 "keyboardBG",
                                 "entire",
                                 "spritesAtNight",
                                 "simplyRed",
                                 "winterBird",
                                 "reset",
                                 "back",
                                 "close",
                                 "forward_2",
                                 "areaQ",
                                 "areaQQ",
                                 "closeW",
                                 "normalGIFQ",
                                 "expandedGifQ",
                                 "web"};

QMainWindow *mg()
{
    return kvtest::window().mg;
}

template <class T = QWidget> T *part(const QString &name)
{
    T *w = mg()->findChild<T *>(name);
    if (!w)
        qFatal("no %s in the Instructions window", qPrintable(name));
    return w;
}

QTabWidget *tabs()
{
    return part<QTabWidget>("tabWidget");
}

QWidget *page(Tab tab)
{
    return part(tab == Tab::Map ? "tab_5" : "tab_7");
}

QLabel *display(Tab tab)
{
    return part<QLabel>(tab == Tab::Map ? "mgDisplay" : "displayQ");
}

QString textOf(const char *name)
{
    for (const Frame &f : kFrames)
        if (qstrcmp(f.name, name) == 0)
            return QString::fromUtf8(f.text);
    qFatal("no frame %s", name);
    return {};
}

QStringList childNames(const QWidget *parent)
{
    QStringList names;
    for (const QObject *o : parent->children())
        if (o->isWidgetType())
            names << o->objectName();
    return names;
}

bool showOn(QWidget *tabPage)
{
    mg()->show();
    tabs()->setCurrentWidget(tabPage);
    return QTest::qWaitForWindowExposed(mg());
}

// The mouse moves to the point of the page, then the button goes down and up there.
void click(QWidget *on, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow *window = mg()->windowHandle();
    const QPoint p = on->mapTo(mg(), at);
    QTest::mouseMove(window, p);
    QTest::mousePress(window, button, Qt::NoModifier, p);
    QTest::mouseRelease(window, button, Qt::NoModifier, p);
}

// A point of the frame that no frame stacked above covers: its centre where that is
// free, else the first free point row by row. A null point when the frame is buried.
QPoint freePoint(QLabel *frame)
{
    QWidget *page = frame->parentWidget();
    const QRect r = frame->geometry();
    if (page->childAt(r.center()) == frame)
        return r.center();
    for (int y = r.top() + 1; y < r.bottom(); ++y)
        for (int x = r.left() + 1; x < r.right(); ++x)
            if (page->childAt(x, y) == frame)
                return QPoint(x, y);
    return {};
}

} // namespace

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
    void everyFrameExplainsItself_data();
    void everyFrameExplainsItself();
    void overlapsGoToTheFrameOnTop_data();
    void overlapsGoToTheFrameOnTop();
    void otherButtonsChangeNothing_data();
    void otherButtonsChangeNothing();
    void onlyTheButtonThatCausedThePressCounts();
    void clicksBesideTheFramesChangeNothing_data();
    void clicksBesideTheFramesChangeNothing();
    void eachTabHasItsOwnDisplay();
    void displaysSurviveHideAndShow();
    void helpTextsAreNotWrapped();
    void framesLieOverWhatTheyName_data();
    void framesLieOverWhatTheyName();
};

void TestInstructions::initTestCase()
{
    kvtest::window();
}

void TestInstructions::firstShowSelectsMapWithEmptyDisplays()
{
    QVERIFY(!mg()->isVisible());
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
    for (const QWidget *w : mg()->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
            !qobject_cast<QTabBar *>(w->parentWidget()))
            found << w->objectName();
    QVERIFY2(found == expected, qPrintable(QStringList((found - expected).values()).join(", ") + " / " +
                                           QStringList((expected - found).values()).join(", ")));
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
    QCOMPARE(childNames(page(Tab::Map)), kMapStack);
    QCOMPARE(childNames(page(Tab::Advanced)), kAdvancedStack);
}

void TestInstructions::picturesAreTheTutors()
{
    const QPixmap map = part<QLabel>("map")->pixmap(Qt::ReturnByValue);
    const QPixmap advanced = part<QLabel>("label_3")->pixmap(Qt::ReturnByValue);
    QCOMPARE(map.size(), QSize(784, 473));
    QCOMPARE(advanced.size(), QSize(800, 483));
    QCOMPARE(map.toImage(), QImage(":/new/prefix1/mainSmall.png").convertToFormat(map.toImage().format()));
    QVERIFY(!part<QLabel>("map")->hasScaledContents());
    QVERIFY(!part<QLabel>("label_3")->hasScaledContents());
    // Centred in a label 6 rows shorter: 3 rows are cut at the top and at the bottom.
    QCOMPARE(part<QLabel>("label_3")->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(kv::kDragAndDropPicture.drawnAt, QPointF(54, -3));
}

void TestInstructions::richTexts_data()
{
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
        const QTextCursor found = doc->find(QString(l.words));
        QVERIFY2(!found.isNull(), l.words);
        const QTextCharFormat f = found.charFormat();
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
        click(edit->viewport(), QPoint(40, 10));
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->toHtml(), before);
    }
}

void TestInstructions::everyFrameExplainsItself_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("text");
    for (const Frame &f : kFrames)
        QTest::newRow(f.name) << QString(f.name) << int(f.tab) << QString::fromUtf8(f.text);
}

void TestInstructions::everyFrameExplainsItself()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QString, text);
    const Tab own = Tab(tab);
    const Tab other = own == Tab::Map ? Tab::Advanced : Tab::Map;
    auto *frame = part<QLabel>(name);
    QVERIFY(showOn(page(own)));
    const QPoint at = freePoint(frame);
    QVERIFY2(!at.isNull(), "every point of the frame lies under another frame");
    display(own)->setText("-");
    display(other)->setText("unchanged");
    click(page(own), at);
    QCOMPARE(display(own)->text(), text);
    QCOMPARE(display(other)->text(), QString("unchanged"));
    // The same frame again writes the same text again.
    display(own)->setText("-");
    click(page(own), at);
    QCOMPARE(display(own)->text(), text);
}

void TestInstructions::overlapsGoToTheFrameOnTop_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("frame");
    const int map = int(Tab::Map), adv = int(Tab::Advanced);
    QTest::newRow("Start in step 2") << map << QPoint(390, 68) << "labelStart";
    QTest::newRow("Stop in step 2") << map << QPoint(442, 68) << "labelStop";
    QTest::newRow("Soft in step 3") << map << QPoint(590, 30) << "labelDifficulitySoft";
    QTest::newRow("Soft above step 3") << map << QPoint(590, 17) << "labelDifficulitySoft";
    QTest::newRow("Strict in step 3") << map << QPoint(590, 50) << "labelDifficulityStrict";
    QTest::newRow("Hint in step 4") << map << QPoint(683, 55) << "labelHinHin";
    QTest::newRow("Jalebi Highlight in step 4") << map << QPoint(677, 76) << "labelGoldenHighlight";
    QTest::newRow("Reverse in step 1") << map << QPoint(231, 71) << "reverse";
    QTest::newRow("Random in step 1") << map << QPoint(273, 71) << "random";
    QTest::newRow("Forward in step 1") << map << QPoint(315, 71) << "forward";
    QTest::newRow("step 1 beside its symbols") << map << QPoint(275, 30) << "labelGames";
    QTest::newRow("left Shift on the keyboard") << map << QPoint(200, 410) << "shift1";
    QTest::newRow("right Shift on the keyboard") << map << QPoint(720, 410) << "shift2";
    QTest::newRow("Alt on the keyboard") << map << QPoint(555, 450) << "alt";
    QTest::newRow("Shift+Alt note over the left Shift") << map << QPoint(200, 432) << "shift1_2";
    QTest::newRow("Shift+Alt note below the keyboard") << map << QPoint(230, 460) << "shift1_2";
    QTest::newRow("bottom rows of the Number Line") << map << QPoint(470, 275) << "keyboard";
    QTest::newRow("Number Line above them") << map << QPoint(470, 272) << "numberLine";
    QTest::newRow("bottom-left strip of the Consonants") << map << QPoint(770, 300) << "keyboard";
    QTest::newRow("None in the gifs") << adv << QPoint(260, 127) << "none";
    QTest::newRow("swap in the gifs") << adv << QPoint(260, 148) << "swap";
    QTest::newRow("Normal gif in the gifs") << adv << QPoint(216, 169) << "normalGIFQ";
    QTest::newRow("Expand gif in the gifs") << adv << QPoint(268, 169) << "expandedGifQ";
    QTest::newRow("gifs around them") << adv << QPoint(120, 60) << "gifs";
    QTest::newRow("custom colour in Key Color") << adv << QPoint(364, 85) << "customQ";
    QTest::newRow("Key Color around it") << adv << QPoint(364, 50) << "keyColor";
    QTest::newRow("English group above") << adv << QPoint(536, 70) << "keyColorE";
    QTest::newRow("Korvelin group below") << adv << QPoint(536, 145) << "keyColorKorvelin";
}

void TestInstructions::overlapsGoToTheFrameOnTop()
{
    QFETCH(int, tab);
    QFETCH(QPoint, at);
    QFETCH(QString, frame);
    QVERIFY(showOn(page(Tab(tab))));
    display(Tab(tab))->setText("-");
    click(page(Tab(tab)), at);
    QCOMPARE(display(Tab(tab))->text(), textOf(qPrintable(frame)));
}

void TestInstructions::otherButtonsChangeNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestInstructions::otherButtonsChangeNothing()
{
    QFETCH(int, button);
    for (const Tab tab : {Tab::Map, Tab::Advanced}) {
        QVERIFY(showOn(page(tab)));
        display(tab)->setText("before");
        for (const char *name : {"keyboard", "labelStart", "catManDo", "gifs", "web", "closeW"}) {
            auto *frame = part<QLabel>(name);
            if (frame->parentWidget() == page(tab))
                click(page(tab), freePoint(frame), Qt::MouseButton(button));
        }
        QCOMPARE(display(tab)->text(), QString("before"));
    }
}

void TestInstructions::onlyTheButtonThatCausedThePressCounts()
{
    QWidget *p = page(Tab::Map);
    QVERIFY(showOn(p));
    QWindow *window = mg()->windowHandle();
    const QPoint at = p->mapTo(mg(), freePoint(part<QLabel>("labelHelp")));
    QTest::mouseMove(window, at);

    display(Tab::Map)->setText("-");
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at); // left, while right is held
    QCOMPARE(display(Tab::Map)->text(), textOf("labelHelp"));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);

    display(Tab::Map)->setText("-");
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    display(Tab::Map)->setText("-");
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, at); // right, while left is held
    QCOMPARE(display(Tab::Map)->text(), QString("-"));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
}

void TestInstructions::clicksBesideTheFramesChangeNothing_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("under");
    const int map = int(Tab::Map), adv = int(Tab::Advanced);
    QTest::newRow("Map picture between frames") << map << QPoint(120, 165) << "map";
    QTest::newRow("left side label") << map << QPoint(30, 200) << "label";
    QTest::newRow("right side label") << map << QPoint(900, 200) << "label_2";
    QTest::newRow("Map display") << map << QPoint(400, 530) << "mgDisplay";
    QTest::newRow("Map page below everything") << map << QPoint(20, 560) << "tab_5";
    QTest::newRow("Advanced picture between frames") << adv << QPoint(650, 300) << "label_3";
    QTest::newRow("Advanced display") << adv << QPoint(400, 540) << "displayQ";
}

void TestInstructions::clicksBesideTheFramesChangeNothing()
{
    QFETCH(int, tab);
    QFETCH(QPoint, at);
    QFETCH(QString, under);
    QWidget *p = page(Tab(tab));
    QVERIFY(showOn(p));
    QWidget *hit = p->childAt(at);
    QCOMPARE(hit ? hit->objectName() : p->objectName(), under);
    display(Tab::Map)->setText("map before");
    display(Tab::Advanced)->setText("advanced before");
    click(p, at);
    QCOMPARE(display(Tab::Map)->text(), QString("map before"));
    QCOMPARE(display(Tab::Advanced)->text(), QString("advanced before"));
}

void TestInstructions::eachTabHasItsOwnDisplay()
{
    display(Tab::Map)->clear();
    display(Tab::Advanced)->clear();
    QVERIFY(showOn(page(Tab::Map)));
    click(page(Tab::Map), freePoint(part<QLabel>("vowels")));
    QVERIFY(showOn(page(Tab::Advanced)));
    click(page(Tab::Advanced), freePoint(part<QLabel>("reset")));
    QCOMPARE(display(Tab::Map)->text(), textOf("vowels"));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("reset"));
    // Back on the Map tab, a click there leaves the other display as it was.
    QVERIFY(showOn(page(Tab::Map)));
    click(page(Tab::Map), freePoint(part<QLabel>("labelQuit")));
    QCOMPARE(display(Tab::Map)->text(), textOf("labelQuit"));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("reset"));
}

void TestInstructions::displaysSurviveHideAndShow()
{
    QVERIFY(showOn(page(Tab::Map)));
    click(page(Tab::Map), freePoint(part<QLabel>("labelStart")));
    QVERIFY(showOn(page(Tab::Advanced)));
    click(page(Tab::Advanced), freePoint(part<QLabel>("keyColorE")));
    part<QPushButton>("mgExitButton")->click();
    QVERIFY(!mg()->isVisible());
    kvtest::window().ow->findChild<QPushButton *>("instructionsForMG")->click();
    QVERIFY(mg()->isVisible());
    QCOMPARE(tabs()->currentWidget(), page(Tab::Advanced));
    QCOMPARE(display(Tab::Map)->text(), textOf("labelStart"));
    QCOMPARE(display(Tab::Advanced)->text(), textOf("keyColorE"));
    // The Start and Stop texts keep their typographic apostrophes.
    QVERIFY(display(Tab::Map)->text().contains(QString::fromUtf8("Alphabet Bar\u2019s Animation")));
    mg()->hide();
}

void TestInstructions::helpTextsAreNotWrapped()
{
    for (const Tab tab : {Tab::Map, Tab::Advanced}) {
        QLabel *d = display(tab);
        QVERIFY(!d->wordWrap());
        QCOMPARE(d->alignment(), Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(d->textFormat(), Qt::AutoText);
    }
    // A line longer than the display runs past its right border instead of breaking.
    QLabel *d = display(Tab::Map);
    const QString before = d->text();
    d->setText("<b>Long</b><br>" + QString(300, 'm'));
    QVERIFY(d->sizeHint().width() > d->width());
    QVERIFY(d->sizeHint().height() < 3 * d->fontMetrics().height());
    d->setText(before);
}

void TestInstructions::framesLieOverWhatTheyName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("describes");
    for (const Frame &f : kFrames)
        QTest::newRow(f.name) << QString(f.name) << int(f.tab) << QString(f.describes);
}

// A frame's rectangle, taken back through the scale and offsets the pictures are made
// with, holds the centre of the main window's widget it explains.
void TestInstructions::framesLieOverWhatTheyName()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QString, describes);
    korvelin &w = kvtest::window();
    const kv::MapPicture &picture = Tab(tab) == Tab::Map ? kv::kMainSmallPicture : kv::kDragAndDropPicture;
    const QRectF onWindow = kv::pageToWindow(picture, part<QLabel>(name)->geometry(), w.size());
    auto *target = w.findChild<QWidget *>(describes);
    QVERIFY(target);
    const QPoint centre = target->mapTo(&w, target->rect().center());
    QVERIFY2(onWindow.contains(centre), qPrintable(QString("%1 at (%2, %3) %4 x %5 misses %6 at (%7, %8)")
                                                       .arg(name)
                                                       .arg(onWindow.x())
                                                       .arg(onWindow.y())
                                                       .arg(onWindow.width())
                                                       .arg(onWindow.height())
                                                       .arg(describes)
                                                       .arg(centre.x())
                                                       .arg(centre.y())));
}

KV_TEST_MAIN(TestInstructions)
#include "test_instructions.moc"
