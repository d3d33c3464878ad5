#pragma once
// The program's alphabet and keyboard map, generated at build time from
// src/forms/letters.py (the same data the form generator writes the captions from).
#include <QString>
#include <array>

namespace kv
{

enum class Layer { Normal, Shift, Alt, ShiftAlt };
enum class Group { Vowels, Consonants, Various, NumberLine };

struct Letter {
    int number;            // letter number N, 1..122
    const char16_t *cell;  // caption of Alphabet Bar cell N: the letter itself
    const char16_t *glyph; // caption of glyph label labelN_2 (the letter with its nudging blanks);
                           // an upper twin's own label is parked, see glyphOwner()
    Group group;
    int key;     // key number P, 1..47
    Layer layer; // modifier the key needs
    int twin;    // the other letter number of a twin pair, 0 if none
};

struct ShiftAltLetter {
    int number;            // 1..9 (labelAS1..labelAS9)
    const char16_t *cell;  // caption of labelASk
    const char16_t *glyph; // caption of labelASk_2
    int key;               // key number P the glyph stands on
};

extern const std::array<Letter, 122> kLetters;
extern const std::array<ShiftAltLetter, 9> kShiftAltLetters;
// Captions of the key legends label1_3..label47_3, index P-1.
extern const std::array<const char16_t *, 47> kKeyLegends;

inline const Letter &letter(int n)
{
    return kLetters[size_t(n - 1)];
}
// The upper twin of a pair has no glyph of its own on the keyboard: it shares the lower twin's.
inline int glyphOwner(int n)
{
    const int t = letter(n).twin;
    return (t != 0 && t < n) ? t : n;
}

} // namespace kv
