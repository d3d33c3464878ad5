#pragma once
// Reference data for the golden highlight tests, written out independently of the
// program's letter table: the key tile of every letter and the twin pairs.
#include <QString>
#include <array>

namespace goldref
{

// Key number P of the key tile of letter N (index N-1).
// clang-format off
inline constexpr std::array<int, 122> kKeyOf = {
      4,   5,   6,  18,   7,  20,  39,  28,  26,  19,   // 1..10
     23,  42,  27,   1,  17,   5,   6,  18,   7,  20,   // 11..20
     39,   6,  29,  26,  19,  23,  42,  27,   1,  17,   // 21..30
     11,  11,   9,   9,  21,  43,  43,  16,  16,  41,   // 31..40
     44,  44,  40,  40,   3,  12,  12,  15,  15,  22,   // 41..50
      8,   8,  25,  25,   3,  47,  10,  14,   2,  13,   // 51..60
     45,  13,  21,  14,  24,  45,  46,   4,  41,  24,   // 61..70
     22,   2,  46,  47,  10,  26,   3,  45,  46,  11,   // 71..80
     43,  18,   9,  16,  40,  27,  28,  29,  30,  31,   // 81..90
     32,  33,  34,  35,  36,  37,  38,  39,  27,  28,   // 91..100
     29,  30,  31,  32,  33,  34,  35,  36,  37,  38,   // 101..110
     39,  28,  29,  30,  31,  32,  33,  34,  35,  36,   // 111..120
     37,  39,                                           // 121..122
};
// clang-format on

inline int keyOf(int n)
{
    return kKeyOf[size_t(n - 1)];
}

// Lower twin -> upper twin.
inline constexpr std::array<std::array<int, 2>, 6> kTwins = {
    {{7, 111}, {8, 100}, {13, 99}, {21, 98}, {23, 101}, {28, 86}}};

inline int twinOf(int n)
{
    for (const auto &t : kTwins) {
        if (t[0] == n)
            return t[1];
        if (t[1] == n)
            return t[0];
    }
    return 0;
}
inline bool isUpperTwin(int n)
{
    return twinOf(n) != 0 && twinOf(n) < n;
}
inline bool isLowerTwin(int n)
{
    return twinOf(n) > n;
}
// The key glyph label a letter shows on the keyboard.
inline int glyphOf(int n)
{
    return isUpperTwin(n) ? twinOf(n) : n;
}

inline QString cell(int n)
{
    return QStringLiteral("label%1").arg(n);
}
inline QString glyph(int n)
{
    return QStringLiteral("label%1_2").arg(glyphOf(n));
}
inline QString legend(int p)
{
    return QStringLiteral("label%1_3").arg(p);
}
inline QString background(int p)
{
    return QStringLiteral("bg%1").arg(p);
}

} // namespace goldref
