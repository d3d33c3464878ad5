#include "core/escapedline.h"

namespace kv
{

namespace
{

// Two thirds of a cut line for its start (the scheme and host, the folders), the rest,
// after the gap, for its end.
constexpr int kStartRoom = (kEscapedLineChars - 1) * 2 / 3;
constexpr int kEndRoom = kEscapedLineChars - 1 - kStartRoom;

// The zero-width non-joiner and joiner choose the form of a conjunct in the Korvelin
// letters (and other Indic scripts): they belong to the words a learner writes, and
// neither moves nor hides anything around it.
bool isWordJoiner(char32_t c)
{
    return c == 0x200C || c == 0x200D;
}

bool needsEscape(char32_t c)
{
    switch (QChar::category(uint(c))) {
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Other_Format:
        return !isWordJoiner(c);
    default:
        return false;
    }
}

// UTF-16 units of the character at i: two for a whole surrogate pair.
int unitsAt(const QString &text, int i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// UTF-16 units of the character that ends before end.
int unitsBefore(const QString &text, int end)
{
    return end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate() ? 2 : 1;
}

char32_t charAt(const QString &text, int i, int units)
{
    return units == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

int escapeLength(char32_t c)
{
    if (c == '\n' || c == '\r' || c == '\t')
        return 2;
    return c < 0x100 ? 4 : c < 0x10000 ? 6 : 10;
}

int shownLength(char32_t c)
{
    return needsEscape(c) ? escapeLength(c) : 1;
}

// Appends the character at i as it is shown; returns the characters that took.
int appendShown(QString &out, const QString &text, int i, int units)
{
    const char32_t c = charAt(text, i, units);
    if (!needsEscape(c)) {
        out.append(text.constData() + i, units);
        return 1;
    }
    switch (c) {
    case '\n':
        out += QLatin1String("\\n");
        break;
    case '\r':
        out += QLatin1String("\\r");
        break;
    case '\t':
        out += QLatin1String("\\t");
        break;
    default: {
        const int digits = escapeLength(c) - 2;
        const char *mark = digits == 2 ? "\\x" : digits == 4 ? "\\u" : "\\U";
        out += QLatin1String(mark) + QString::number(uint(c), 16).toUpper().rightJustified(digits, '0');
    }
    }
    return escapeLength(c);
}

} // namespace

// Each pass looks at no more characters than the line shows: an address of 8 KiB costs
// no more than one of 300 bytes.
QString escapedLine(const QString &text)
{
    QString line;
    int shown = 0, at = 0;
    int startUnits = 0, startEnd = 0; // the start that fits its room: line's units, text's end
    while (at < text.size() && shown <= kEscapedLineChars) {
        const int units = unitsAt(text, at);
        shown += appendShown(line, text, at, units);
        at += units;
        if (shown <= kStartRoom) {
            startUnits = line.size();
            startEnd = at;
        }
    }
    if (shown <= kEscapedLineChars)
        return line;
    line.truncate(startUnits);
    line += QChar(0x2026);
    int from = text.size();
    for (int room = kEndRoom; from > startEnd;) {
        const int units = unitsBefore(text, from);
        const int length = shownLength(charAt(text, from - units, units));
        if (length > room)
            break;
        room -= length;
        from -= units;
    }
    for (at = from; at < text.size(); at += unitsAt(text, at))
        appendShown(line, text, at, unitsAt(text, at));
    return line;
}

} // namespace kv
