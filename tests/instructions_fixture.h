#pragma once
// Shared by the Instructions window's tests: the help frames as the learner finds them
// (place, tab, text, and the main window's widget each one explains), the stacking of
// the picture tabs, and clicks sent the way a learner clicks.
#include "testsupport.h"

#include "windows/instructionswindow.h"

#include <QLabel>
#include <QTabWidget>

namespace mgtest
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
inline const Frame kFrames[] = {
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

inline const QString kFrameSheet = "border-color: black;\nborder-width: 2px;\nborder-style: solid;";

// Bottom to top, after the form's raises and the constructor's lower and raises.
inline const QStringList kMapStack{"map",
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
inline const QStringList kAdvancedStack{"label_3",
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

inline QMainWindow *mg()
{
    return kvtest::window().helpMg();
}

template <class T = QWidget> inline T *part(const QString &name)
{
    T *w = mg()->findChild<T *>(name);
    if (!w)
        qFatal("no %s in the Instructions window", qPrintable(name));
    return w;
}

inline QTabWidget *tabs()
{
    return part<QTabWidget>("tabWidget");
}

inline QWidget *page(Tab tab)
{
    return part(tab == Tab::Map ? "tab_5" : "tab_7");
}

inline QLabel *display(Tab tab)
{
    return part<QLabel>(tab == Tab::Map ? "mgDisplay" : "displayQ");
}

inline QString textOf(const char *name)
{
    for (const Frame &f : kFrames)
        if (qstrcmp(f.name, name) == 0)
            return QString::fromUtf8(f.text);
    qFatal("no frame %s", name);
    return {};
}

inline QStringList childNames(const QWidget *parent)
{
    QStringList names;
    for (const QObject *o : parent->children())
        if (o->isWidgetType())
            names << o->objectName();
    return names;
}

inline bool showOn(QWidget *tabPage)
{
    mg()->show();
    tabs()->setCurrentWidget(tabPage);
    return QTest::qWaitForWindowExposed(mg());
}

// The mouse moves to the point of the page, then the button goes down and up there.
inline void click(QWidget *on, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
{
    QWindow *window = mg()->windowHandle();
    const QPoint p = on->mapTo(mg(), at);
    QTest::mouseMove(window, p);
    QTest::mousePress(window, button, Qt::NoModifier, p);
    QTest::mouseRelease(window, button, Qt::NoModifier, p);
}

// A point of the frame that no frame stacked above covers: its centre where that is
// free, else the first free point row by row. A null point when the frame is buried.
inline QPoint freePoint(QLabel *frame)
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

} // namespace mgtest
