#include "core/keymap.h"

namespace kv
{

namespace
{

// The keyboard knows three modifier states: exactly Shift, exactly Alt, and everything
// else (no modifier, Control, Keypad, Shift+Alt ...), which types the unshifted letter.
struct KeyRow {
    int code;  // Qt key code
    int shift; // letter number with exactly Shift, 0 for none
    int alt;   // with exactly Alt
    int other; // in every other modifier state
};

// InScript over the US key grid. Shifted symbols arrive with their own key code and
// type their letter in every state; a key that carries a twin letter types the lower twin.
constexpr KeyRow kKeyMap[] = {
    {0x21, 8, 8, 8},       {0x22, 42, 42, 42},    {0x23, 102, 102, 102}, {0x24, 103, 103, 103},
    {0x25, 104, 104, 104}, {0x26, 106, 106, 106}, {0x27, 41, 0, 41},     {0x28, 108, 108, 108},
    {0x29, 109, 109, 109}, {0x2A, 107, 107, 107}, {0x2B, 7, 7, 7},       {0x2C, 0, 78, 66},
    {0x2D, 97, 0, 97},     {0x2E, 0, 79, 67},     {0x2F, 56, 0, 56},     {0x30, 0, 121, 96},
    {0x31, 0, 112, 87},    {0x32, 0, 113, 88},    {0x33, 0, 114, 89},    {0x34, 0, 115, 90},
    {0x35, 0, 116, 91},    {0x36, 0, 117, 92},    {0x37, 0, 118, 93},    {0x38, 0, 119, 94},
    {0x39, 0, 120, 95},    {0x3A, 37, 37, 37},    {0x3B, 0, 81, 36},     {0x3C, 61, 61, 61},
    {0x3D, 0, 122, 21},    {0x3E, 73, 73, 73},    {0x3F, 74, 74, 74},    {0x40, 23, 23, 23},
    {0x41, 14, 0, 29},     {0x42, 72, 0, 59},     {0x43, 45, 77, 55},    {0x44, 1, 0, 68},
    {0x45, 2, 0, 16},      {0x46, 3, 22, 17},     {0x47, 5, 0, 19},      {0x48, 52, 0, 51},
    {0x49, 34, 83, 33},    {0x4A, 75, 0, 57},     {0x4B, 32, 80, 31},    {0x4C, 47, 0, 46},
    {0x4D, 60, 0, 62},     {0x4E, 64, 0, 58},     {0x4F, 49, 0, 48},     {0x50, 39, 84, 38},
    {0x51, 15, 0, 30},     {0x52, 4, 82, 18},     {0x53, 10, 0, 25},     {0x54, 6, 0, 20},
    {0x55, 35, 0, 63},     {0x56, 71, 0, 50},     {0x57, 11, 0, 26},     {0x58, 70, 0, 65},
    {0x59, 54, 0, 53},     {0x5A, 9, 76, 24},     {0x5B, 0, 85, 43},     {0x5C, 27, 0, 27},
    {0x5D, 69, 0, 69},     {0x5E, 105, 105, 105}, {0x5F, 110, 110, 110}, {0x60, 28, 0, 28},
    {0x7B, 44, 44, 44},    {0x7C, 12, 12, 12},    {0x7D, 40, 0, 40},     {0x7E, 13, 13, 13},
};

} // namespace

int letterForKey(int code, Qt::KeyboardModifiers mods)
{
    for (const KeyRow &row : kKeyMap) {
        if (row.code != code)
            continue;
        if (mods == Qt::ShiftModifier)
            return row.shift;
        if (mods == Qt::AltModifier)
            return row.alt;
        return row.other;
    }
    return 0;
}

QVector<int> lettersOnKey(int p)
{
    QVector<int> out;
    for (const Letter &l : kLetters)
        if (l.key == p)
            out.append(l.number);
    return out;
}

QVector<int> lettersOnKey(int p, Layer layer)
{
    QVector<int> out;
    for (const Letter &l : kLetters)
        if (l.key == p && l.layer == layer)
            out.append(l.number);
    return out;
}

QVector<int> glyphsOnKey(int p)
{
    QVector<int> out;
    for (int n : lettersOnKey(p))
        if (!out.contains(glyphOwner(n)))
            out.append(glyphOwner(n));
    return out;
}

QVector<int> shiftAltOnKey(int p)
{
    QVector<int> out;
    for (const ShiftAltLetter &l : kShiftAltLetters)
        if (l.key == p)
            out.append(l.number);
    return out;
}

QVector<int> lettersInLayer(Layer layer)
{
    QVector<int> out;
    for (const Letter &l : kLetters)
        if (l.layer == layer)
            out.append(l.number);
    return out;
}

} // namespace kv
