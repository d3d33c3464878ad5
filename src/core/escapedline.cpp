#include "core/escapedline.h"

#include <QPair>
#include <QTextBoundaryFinder>
#include <QVector>

namespace kv
{

namespace
{

// Two thirds of a cut line for its start (the scheme and host, the folders), the rest,
// after the gap, for its end.
constexpr int kStartRoom = (kEscapedLineChars - 1) * 2 / 3;
constexpr int kEndRoom = kEscapedLineChars - 1 - kStartRoom;

// The combining marks one letter keeps as they are. Real writing puts at most this many
// on a letter (Devanagari's nukta, a vowel sign, a nasal sign and a Vedic accent;
// Tibetan's subjoined letters and vowel; Hebrew's points and cantillation); past them a
// font stacks every further mark on the same letter, a glyph taller than the line that
// covers the rows around it. The marks past these are shown as escapes.
constexpr int kKeptMarks = 4;
// The characters looked at, back from a mark, for the letter it stands on: room for the
// kept marks with a joiner after each.
constexpr int kMarkLookBack = 2 * kKeptMarks;
// The characters looked at before the part of the end that fits, so that the grapheme
// boundaries found there do not depend on where the look began (an emoji sequence is
// told apart by what comes before it; a run of flags is looked at from its start).
constexpr int kBoundaryLead = 16;

// The zero-width non-joiner and joiner choose the form of a conjunct in the Korvelin
// letters (and other Indic scripts): they belong to the words a learner writes, and
// neither moves nor hides anything around it.
bool isWordJoiner(char32_t c)
{
    return c == 0x200C || c == 0x200D;
}

bool isMark(char32_t c)
{
    switch (QChar::category(uint(c))) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool isRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// A virama joins the consonant before it to the one after it into a conjunct.
bool isVirama(char32_t c)
{
    return QChar::combiningClass(uint(c)) == 9;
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

char32_t charBefore(const QString &text, int end)
{
    const int units = unitsBefore(text, end);
    return charAt(text, end - units, units);
}

// Whether the mark at i comes after kKeptMarks marks on its letter (joiners between
// them do not count). Looking back no further than kMarkLookBack characters keeps each
// character's cost bounded, and the verdict the same whichever way the text is walked:
// a mark that far from its letter is not real writing and is escaped too.
bool pastKeptMarks(const QString &text, int i)
{
    int marks = 0, looked = 0;
    for (int at = i; at > 0; ++looked) {
        if (looked == kMarkLookBack)
            return true;
        const char32_t c = charBefore(text, at);
        at -= unitsBefore(text, at);
        if (isWordJoiner(c))
            continue;
        if (!isMark(c))
            return false;
        if (++marks == kKeptMarks)
            return true;
    }
    return false; // marks at the very start stand on what the line puts before them
}

bool shownEscaped(const QString &text, int i, char32_t c)
{
    return needsEscape(c) || (isMark(c) && pastKeptMarks(text, i));
}

int escapeLength(char32_t c)
{
    if (c == '\n' || c == '\r' || c == '\t')
        return 2;
    return c < 0x100 ? 4 : c < 0x10000 ? 6 : 10;
}

int shownLength(const QString &text, int i, int units)
{
    const char32_t c = charAt(text, i, units);
    return shownEscaped(text, i, c) ? escapeLength(c) : 1;
}

// Appends the character at i as it is shown; returns the characters that took.
int appendShown(QString &out, const QString &text, int i, int units)
{
    const char32_t c = charAt(text, i, units);
    if (!shownEscaped(text, i, c)) {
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

// Where a text may be cut for the ellipsis, best first: between two graphemes, and not
// inside a conjunct (after a virama or a joiner, before the letter it joins), so that
// nothing shown beside the ellipsis loses a mark or lands one on it; failing that (a
// text of one endless conjunct or emoji sequence), before anything that is not a kept
// mark or a joiner, which keeps the marks off the ellipsis still.
enum class Cut { No, Fallback, Best };

// pos is a position in text; boundaries holds the grapheme boundaries of text from
// offset on, which reaches past pos.
Cut cutAt(const QString &text, int pos, QTextBoundaryFinder &boundaries, int offset)
{
    const int units = unitsAt(text, pos);
    const char32_t c = charAt(text, pos, units);
    const bool escaped = shownEscaped(text, pos, c);
    if (!escaped && (isMark(c) || isWordJoiner(c)))
        return Cut::No;
    boundaries.setPosition(pos - offset);
    if (boundaries.isAtBoundary() && QChar::isLetter(uint(c))) {
        const char32_t before = charBefore(text, pos);
        if (isVirama(before) || isWordJoiner(before))
            return Cut::Fallback;
    }
    return boundaries.isAtBoundary() || escaped ? Cut::Best : Cut::Fallback;
}

} // namespace

// Each pass looks at no more characters than the line shows (a few more for the
// boundaries, and a run of flags whole): an address of 8 KiB costs no more than one of
// 300 bytes.
QString escapedLine(const QString &text)
{
    QString line;
    int shown = 0, at = 0;
    // Where the start may end: the text's positions whose start fits its room, with the
    // line's length there.
    QVector<QPair<int, int>> starts;
    while (at < text.size() && shown <= kEscapedLineChars) {
        if (shown <= kStartRoom)
            starts.append({at, line.size()});
        const int units = unitsAt(text, at);
        shown += appendShown(line, text, at, units);
        at += units;
    }
    if (shown <= kEscapedLineChars)
        return line;

    // Every position kept in starts lies before at, so the boundaries of the text up to
    // at are those of the whole text there.
    QTextBoundaryFinder startBoundaries(QTextBoundaryFinder::Grapheme, text.constData(), at);
    int startEnd = 0, startUnits = 0;
    for (Cut wanted : {Cut::Best, Cut::Fallback}) {
        for (int k = starts.size() - 1; k > 0 && !startEnd; --k) {
            if (cutAt(text, starts[k].first, startBoundaries, 0) >= wanted) {
                startEnd = starts[k].first;
                startUnits = starts[k].second;
            }
        }
    }
    line.truncate(startUnits);
    line += QChar(0x2026);

    // Where the end may begin: the positions whose end fits its room.
    QVector<int> ends;
    int from = text.size();
    for (int room = kEndRoom; from > startEnd;) {
        const int units = unitsBefore(text, from);
        const int length = shownLength(text, from - units, units);
        if (length > room)
            break;
        room -= length;
        from -= units;
        ends.append(from);
    }
    int endFrom = text.size();
    if (!ends.isEmpty()) {
        // A flag's two regional indicators are paired from the start of their run.
        int lead = ends.last();
        for (int n = 0; lead > startEnd && (n < kBoundaryLead || isRegionalIndicator(charBefore(text, lead)));
             ++n)
            lead -= unitsBefore(text, lead);
        QTextBoundaryFinder endBoundaries(QTextBoundaryFinder::Grapheme, text.constData() + lead,
                                          text.size() - lead);
        for (Cut wanted : {Cut::Best, Cut::Fallback}) {
            for (int k = ends.size() - 1; k >= 0 && endFrom == text.size(); --k) {
                if (cutAt(text, ends[k], endBoundaries, lead) >= wanted)
                    endFrom = ends[k];
            }
        }
    }
    for (at = endFrom; at < text.size(); at += unitsAt(text, at))
        appendShown(line, text, at, unitsAt(text, at));
    return line;
}

} // namespace kv
