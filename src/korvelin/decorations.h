#pragma once
// The sixteen GIF decorations of the options panel. One row each drives its radio
// button, its thumbnail and the files it plays (decorations.cpp).
#include <array>

class QLabel;
class QMovie;
class QObject;
class QRadioButton;
class Ui_korvelin;
class korvelin;

namespace kv
{

struct Decoration {
    QRadioButton *Ui_korvelin::*radio;
    QLabel *Ui_korvelin::*thumbnail;
    void (korvelin::*choose)(); // movieN: what a click on the radio button or the thumbnail runs
    const char *thumbnailMovie; // played on the thumbnail from the start, or null: it keeps its still picture
    const char *onKeys;         // file played on the 55 key pictures
    bool wideKeysStretch;       // the nine wide key pictures scale the picture to their size
    bool fitKey;                // the picture is larger than a key and is played at 54 x 54
    const char *behind;         // file played on imgBack
    bool pictureStretch;        // imgBack scales the picture over the whole label
    const char *normalSheet;    // normalGif and expandGif while the picture plays behind
    const char *expandSheet;
};

// Decoration n (1..16) at index n - 1.
extern const std::array<Decoration, 16> kDecorations;

// The stretch buttons grey and disabled: they act only on a picture played behind.
void greyStretchButtons(Ui_korvelin &ui);

// The blank picture behind the keyboard, owned by owner (decorations.cpp says why a movie).
QMovie *newBlankBackdrop(QObject *owner);

} // namespace kv
