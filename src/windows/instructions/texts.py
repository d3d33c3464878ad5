"""The five rich-text tabs of the Instructions window.

The texts keep their wording as written, misspellings included, and their
apostrophes are the typographic \u2019. Pictures are resources under :/new/prefix1/;
a picture that is not among the resources shows nothing.
"""
import richdoc
from richdoc import caption, doc, empty, p, t

NBSP = "\u00a0"
RSQ = "\u2019"


# The pictures of the tutor the texts show, each at its own size: tools/grab_pictures.cpp
# makes them (the instructor frames are the main window's own), and the Instructions
# tests load every picture the texts name and compare its size.
SIZES = {
    "start1.png": (430, 155), "start2.png": (187, 116), "start3.png": (212, 116), "start4.png": (135, 116),
    "gamePlay.png": (236, 132), "grayedOut.png": (432, 93), "scoreboard.png": (187, 210),
    "shiftAlt11.png": (170, 49), "currentGame.png": (155, 121), "animation.png": (95, 84),
    "sof.png": (212, 116), "strick.png": (212, 116), "options.png": (217, 206), "insRight.png": (119, 141),
    "insLeft.png": (119, 144), "quit.png": (119, 49), "help.png": (119, 49), "cantFindIt.png": (135, 116),
    "colorMatching1.png": (360, 246), "colorMatching2.png": (360, 246), "colorMatching3.png": (360, 246),
    "colorMatching4.png": (360, 246), "colorMatching5.png": (360, 246), "multiCharacters.png": (784, 400),
    "jalebiHighlight800.png": (800, 387), "alt.png": (800, 301), "shift.png": (800, 301),
    "shiftAlt.png": (800, 301), "viDown.png": (144, 90), "viMiddle.png": (144, 90), "viUp.png": (144, 90),
}


def img(name):
    return richdoc.img(name, SIZES[name])


def picture(name, align="center"):
    return richdoc.picture(name, SIZES[name], align)


def heading(text, underline=False):
    return p(t(text, bold=True, underline=underline))


STARTING_THE_GAME = doc([
    p(t("How to start: ", bold=True)),
    empty(),
    p("1. Select a direction from one of the five tutorials / game below. Reverse, Random, or Forward. "
      "The default is Everything !! + Forward. "),
    picture("start1.png"),
    caption("Tutorial / game selection buttons."),
    empty(),
    p("2. Push the Start button. "),
    picture("start2.png"),
    caption("Start and stop buttons."),
    empty(),
    p("3 (Optional). Select a difficulty setting. Soft requires the user the press the Spacebar after they "
      "are satisfied with their character selection. Strict will enter that character after it is pressed. "
      "There is no changing the mind with Strict, se be careful. " + NBSP
      + "Soft is recommended for beginners. The default is Soft. "),
    picture("start3.png"),
    caption("Difficulity buttons."),
    empty(),
    p(t("4 (Optiona). At the beginning, the characters can be overwhelming, so use either the "),
      t("Hint", bold=True), t(" or "), t("Jalebi Highlight", bold=True),
      t(" to find the character. ")),
    picture("start4.png"),
    caption("Highlight buttons."),
    empty(),
    heading("Shift and Alt notets"),
    p("Many of the characters require either the Shift or Right Alt Key to access. Both Shift keys work, "
      "but only the Right Alt does. Practise with the Right Alt from the start, so that the thumb and the "
      "fingers learn where it is. "),
    empty(),
    heading("Tutoiral / Game Play"),
    p(t("The "), t("Match This", bold=True),
      t(" box shows the letter or character to be typed. What the player types on the computer keyboard "
        "appears in the "), t("Your Entry", bold=True), t(" box. ")),
    picture("gamePlay.png"),
    p(t(" " * 71 + "Computer enter this" + " " * 6 + "Learner enters this", size=10)),
    empty(),
    p("A correct response will advance to the next letter or character, and a point added to the Correct "
      "score. "),
    p("That letter will then be shaded in gray on the Korvelin Alphabet Bar. "),
    picture("grayedOut.png"),
    caption("Correct response shades out that letter."),
    empty(),
    p("An incorrect response will keep the current letter to be matched, and a point added to the "
      "Incorrect score. "),
    picture("scoreboard.png"),
    caption("Scoreboard with game in play."),
    empty(),
    heading("Ordering"),
    p("The Vowels and Constantans are in traditional order, while the Number Line and Various are as they "
      "appear on the keyboard, bottom-up, with the normals first, then the Shifts, followed by those "
      "characters requiring the Right Alt / AltGr key. "),
    empty(),
    heading("Shift + Right Alt / AltGr + character "),
    p("The Shift+Alt characters are not part of the tutorial. Find them by mousing over them on the "
      "Korvelin Alphabet Bar. "),
    picture("shiftAlt11.png"),
    caption("Mouse over to find all the Shift+Alts"),
    empty(),
    heading("Notes"),
    p("Combinations of these characters form the Conjunct Consonants. They are typed as a consonant, "
      "the halant and the next consonant, and are not part of the tutorial. "),
])


def section(title, underline, *body):
    return [heading(title, underline)] + list(body) + [empty()]


BUTTONS = doc(
    section("Current Game", True,
            p("Displays the current game selection. Direction is on top, and under this is the type of keys to "
              "be played. Below this is the range of the keys in a graphical representation."),
            picture("currentGame.png"), caption("Range of characters to be played."))
    + section("Animation On/Off", False,
              p("Turns on or off the animated Korvelin Alphabet Bar while selecting which game / tutorial to "
                "play."),
              picture("animation.png"), caption("Animation buttons."))
    + section("Timer", False,
              p(t("When the "), t("Start", bold=True), t(" button is pressed with the mouse, the timer will "
                                                          "begin. ")),
              p("This can be turned off at any time if it is found to be distracting."),
              picture("scoreboard.png"), caption("Timer, Correct, and Incorrect."))
    + section("Correct", False, p("Displays the number of correct entries. "))
    + section("Incorrect", False, p("Displays the number of incorrect entries. "))
    + section("Revese / Random / Forward", True,
              p("These are the buttons to select which tutorial / game is to be played.  "),
              picture("start1.png"), caption("Make tutorial / game selection here."))
    + section("Difficulty", True,
              p(img("sof.png"), img("strick.png"), align="center"),
              caption("   Soft and strict difficulty."),
              p(t("Soft Difficulty", bold=True),
                t(" \u2013 Make a selection with the computer" + RSQ + "s keyboard, and then press the "),
                t("Space Bar", bold=True),
                t(" with thumb(s) to enter the selection for judging. Before the "), t("Space Bar", bold=True),
                t(" is pressed, if the incorrect key is pressed, the player can change their selection at any "
                  "time. ")),
              empty(),
              p(t("Strict Difficulty ", bold=True), t("\u2013 Upon pressing "), t("any", bold=True),
                t(" key, that entry is made into the game. "), t("There is no changing the mind. ")))
    + section("Keyboard Options", True, picture("options.png"), caption("Changes the display."))
    + section("Advanced Keyboard Options ", False,
              p("See the tab with same name. ", top=12, bottom=12),
              p("This is for customizing the keyboard in any color you want. It covers the following: ",
                top=12, bottom=12),
              p("Key color of both languages", top=12, bottom=12),
              p("Key color of the English characters", top=12, bottom=12),
              p("Key color of the Korvelin characters", top=12, bottom=12),
              p("Key background color", top=12, bottom=12),
              p("Key press color and key press background color", top=12, bottom=12),
              p("Keyboard background color and the background color of the entire program", top=12, bottom=12),
              p("Gifs on the keys or behind the keyboard", top=12, bottom=12),
              p("Drag and Drop: your own picture behind the keyboard", top=12, bottom=12),
              p("This option displays the picture into a small web browser, and size display can be tricky. "
                "The dimensions are width: 926" + NBSP + NBSP + " height: 300 ", top=12, bottom=12),
              p("Default colors are black and white with keypress characters in gold.", top=12, bottom=12),
              p("Note: mousover is always in red and black. Choose a color theme with this in mind.",
                top=12, bottom=12))
    + section("Letters Displayed", False,
              p("To make the games easier (or more difficult), the letters on the on-screen keyboard can be "
                "changed to display: "),
              p(t("1."), t(" " * 6, family="Times New Roman"), t("English and Korvelin")),
              p(t("2."), t(" " * 6, family="Times New Roman"), t("English")),
              p(t("3."), t(" " * 6, family="Times New Roman"), t("Korvelin")),
              p(t("4."), t(" " * 6, family="Times New Roman"), t("None")))
    + section("Mouseover size ", False,
              p("The letters under the mouse on the Korvelin Alphabet Bar, and their companions on the keys, "
                "either become larger than normal (Big) or keep their size (Normal). "))
    + section("On-screen Instructions", True,
              p("The arrow buttons next to the on-screen keyboard will explain how to find a match from the "
                "Korvelin Alphabet Bar and the on-screen keyboard. Click these buttons to hide or show the "
                "instructions if they become distracting. "))
    + section("Mouse Arrow (right)", False,
              p("Instructions describing a mouseover. Click arrow above to hide or show them. "),
              picture("insRight.png"), caption("        Mouseover instructions on the right."))
    + section("Keyboard Arrow (Left) ", False,
              p("Instructions describing a key press. Click arrow above to hide or show them. "),
              picture("insLeft.png"), caption("    Keyboard instructions on the left."))
    + section("Quit", False, p("This button will terminate the game. "), picture("quit.png"))
    + section("Help", False, p("The Help button will display the main menu again in a separate window.   "),
              picture("help.png"))
    + section("Can" + RSQ + "t Find It?", True, picture("cantFindIt.png"), caption("Help is on the way."))
    + section("Hint", False,
              p("When Hint is clicked, the letter to be matched flashes in gold on the on-screen keyboard and "
                "the Korvelin Alphabet Bar. Hint does not work while Jalebi Highlight is in use. "))
    + section("Jalebi Highlight", False,
              p("The current letter to be matched gets an ornage key background and a green character. "),
              p("See the tab Color Matching for more information. ")))


def bullet(text):
    return p(t("\u00b7", family="Symbol"), t(" " * 9, family="Times New Roman"), t(text))


COLOR_MATCHING = doc([
    p("Color matching is an efficient way to learn. This tutorial has many uses of color matching for "
      "improved learning. "),
    empty(),
    heading("Multiple characters on one key", underline=True),
    p("Some keys have 2,  3, 4, or 5 characters. These keys become more colorful when pressing the key or "
      "mousing over to distinguish the top characters from their lower neighbors, and the right from the left "
      "characters. This will always be black and red."),
    empty(),
    picture("colorMatching1.png"),
    caption("Mouse over the Key, and all the characters will light up in red."),
    empty(),
    picture("colorMatching2.png"),
    caption("Mouse over one character on the Korvelin Alphabet Bar, "),
    caption("and only that one character will light up in red."),
    empty(),
    picture("colorMatching3.png"),
    caption('Shift + "7"'),
    empty(),
    picture("colorMatching4.png"),
    caption('Right Alt or AltGr + "7"'),
    empty(),
    p("Typing a letter or character on the user" + RSQ + "s keyboard will cause the corresponding key to be "
      "highlighted in gold along with its English counterpart. The colors can be changed in the Advanced "
      "Keyboard Options window. The default is a gold keypress. "),
    picture("colorMatching5.png"),
    caption('Presing the "7" key makes that character gold.'),
    empty(),
    p("Any of this can be done at any time during game play, even if: "),
    bullet("correctly entered keys are grayed out "),
    bullet("the Englisn and Korvelin keys are changed in the Advanced Keyboard Options"),
    bullet("only one key language is being displayed "),
    bullet("jalebi Highlight is in operation. "),
    empty(),
    p(t("Vowels", bold=True), t(NBSP + " and Number Line", bold=True)),
    p("Some of the vowels are on the number line. "),
    p("When playing either of these two games, or even pressing a key on the number line, that character will "
      "appear in both locations. "),
    picture("multiCharacters.png"),
    caption("Playing Vowels. Notice the Numbr Line lights up also, as it is the same character."),
    empty(),
    heading("Jalebi Highlight"),
    p("The will highlight the current letter to be matched with the colors orange and green. This can be used "
      "for beginners, as it is easier to find the orange and green colored key on the player" + RSQ + "s "
      "computer keyboard. "),
    picture("cantFindIt.png"),
    caption('Press the button "Jalebi Highlight."'),
    picture("jalebiHighlight800.png"),
    caption("  ...and the current key will become the color of delicious Jalebi. "),
    p("Jalebi Highlight makes the letter easier to find for beginnners. "),
    p("While Jalebi Highlight is in operation, Hint is turned off. "),
    p(" " * 25 + "."),
    empty(),
    heading("Hint"),
    p("Hint flashes the letter to be matched in gold on the on-screen keyboard and the Korvelin Alphabet Bar. "
      "It is for more experienced players who do not use Jalebi Highlight. "),
    empty(),
    heading("Alt and Shift - Mouse over to reveal which is required."),
    p("Interactivity is a great tool for learning. Mouse over the Right Alt, either of the Shifts or the "
      "Shift+Alt box to show which keys require their usage"),
    picture("alt.png"),
    caption("Right Alt for those keys requiring its usage."),
    empty(),
    picture("shift.png"),
    caption("Either shift can be used for those keys requiring its usage."),
    empty(),
    picture("shiftAlt.png"),
    caption("Shift + Alt keys. Not part of game play, as it was found out not all systems can access the "
            "Shift+Alt+Character usage. "),
    caption("We are still in caveman times."),
    empty(),
    p(t("The Advanced Keyboard Options will make things much more colorful. See that tab for more information.",
        size=10)),
])

VIRTUAL_INSTRUCTOR = doc([
    p("Virtual Instructors are a way to give the player feedback on how the tutorial / game is progressing. "
      "It is a learning tool being used in many varieties of today" + RSQ + "s educational software and video "
      "games. "),
    empty(),
    p("Omvela will give messages throughout the game for every 5 correct answers in a row, and an ending "
      "message. As the game player makes more correct entries in row, the messages become more\u2026 "
      "interesting."),
    empty(),
    p("She will also become animated from time to time as the game progresses."),
    empty(),
    p(img("viDown.png"), t("   "), img("viMiddle.png"), t("   "), img("viUp.png"), align="right"),
])

AFTER_THE_GAME = doc([
    p(t("Both "), t("Jalebi Highlight", bold=True), t(" and "), t("Hint", bold=True),
      t(" will be turned off when the game ends. ")),
    empty(),
    p("Omvela puts her pointer up, waiting for the next class."),
])
