// Which typed colours may be spliced into the tutor's style sheets. The text ends up
// in dozens of sheets; anything but one colour value there can add declarations or
// rules of the learner's own, cut off the rest of a sheet (an open comment), or make
// Qt throw the whole sheet away (an open quote or bracket, a backslash escape), which
// leaves captions invisible until Reset. So the text is read against what Qt's style
// sheets take as one colour and refused when it is anything else.
#include "core/colourtext.h"

#include <QStringList>

#include <cmath>

namespace
{

class ColourReader
{
public:
    ColourReader(const QString &text, kv::ColourNameCheck isColourName)
        : m_text(text), m_isColourName(isColourName)
    {
    }

    // One colour value, with blanks around it and nothing else.
    bool wholeColour()
    {
        skipBlanks();
        if (!colourOrGradient())
            return false;
        skipBlanks();
        return atEnd();
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void skipBlanks()
    {
        while (peek() == QLatin1Char(' '))
            ++m_pos;
    }

    bool take(char c)
    {
        skipBlanks();
        if (peek() != QLatin1Char(c))
            return false;
        ++m_pos;
        return true;
    }

    static bool isAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static bool isHex(QChar c)
    {
        return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }

    // Letters, then letters or digits.
    QString word()
    {
        skipBlanks();
        const int start = m_pos;
        if (!isAsciiLetter(peek()))
            return QString();
        while (isAsciiLetter(peek()) || isDigit(peek()))
            ++m_pos;
        return m_text.mid(start, m_pos - start).toLower();
    }

    // Digits with an optional fraction, or a fraction alone; *percent tells whether a
    // "%" followed. Negative only where signed.
    bool number(double *value, bool *percent, bool isSigned = false)
    {
        skipBlanks();
        const int start = m_pos;
        if (isSigned && peek() == QLatin1Char('-'))
            ++m_pos;
        int digits = 0;
        while (isDigit(peek()))
            ++m_pos, ++digits;
        if (peek() == QLatin1Char('.')) {
            ++m_pos;
            int fraction = 0;
            while (isDigit(peek()))
                ++m_pos, ++fraction;
            if (fraction == 0)
                return false;
            digits += fraction;
        }
        if (digits == 0)
            return false;
        bool ok = false;
        *value = m_text.mid(start, m_pos - start).toDouble(&ok);
        *percent = peek() == QLatin1Char('%');
        if (*percent)
            ++m_pos;
        return ok && std::isfinite(*value);
    }

    // "#" and 3, 6, 8, 9 or 12 hex digits, as QColor reads them.
    bool hashColour()
    {
        if (!take('#'))
            return false;
        int n = 0;
        while (isHex(peek()))
            ++m_pos, ++n;
        return n == 3 || n == 6 || n == 8 || n == 9 || n == 12;
    }

    // rgb(), hsv(), hsl(): three numbers or percentages; rgba(), hsva(), hsla(): four,
    // the last the alpha. Each in the range it takes (out of range, Qt warns and paints
    // nothing). Qt reads a fourth number in rgb() as an alpha, and warns at every widget.
    bool colourFunction(const QString &name)
    {
        const bool hue = name.startsWith(QLatin1String("hs"));
        const int count = name.endsWith(QLatin1Char('a')) ? 4 : 3;
        int n = 0;
        do {
            double v = 0;
            bool percent = false;
            if (!number(&v, &percent))
                return false;
            const double top = percent ? 100 : (hue && n == 0 ? 359 : 255);
            if (v > top)
                return false;
            ++n;
        } while (n < count && take(','));
        return n == count && take(')');
    }

    // A name, a #hex colour or a colour function.
    bool colour()
    {
        skipBlanks();
        if (peek() == QLatin1Char('#'))
            return hashColour();
        const QString name = word();
        if (name.isEmpty())
            return false;
        if (peek() != QLatin1Char('(')) // a function's bracket follows its name at once
            return m_isColourName(name);
        ++m_pos;
        for (const char *fn : {"rgb", "rgba", "hsv", "hsva", "hsl", "hsla"})
            if (name == QLatin1String(fn))
                return colourFunction(name);
        return false;
    }

    // qlineargradient(), qradialgradient(), qconicalgradient(): "key: number" pairs,
    // "spread: pad|reflect|repeat" and "stop: position colour", comma separated.
    bool gradient()
    {
        do {
            const QString key = word();
            if (!take(':'))
                return false;
            double v = 0;
            bool percent = false;
            if (key == QLatin1String("stop")) {
                if (!number(&v, &percent) || percent || v > 1 || !colour()) // Qt warns past 1
                    return false;
            } else if (key == QLatin1String("spread")) {
                const QString spread = word();
                if (spread != QLatin1String("pad") && spread != QLatin1String("reflect") &&
                    spread != QLatin1String("repeat"))
                    return false;
            } else {
                static const QStringList keys{"x1", "y1", "x2", "y2",     "cx",
                                              "cy", "fx", "fy", "radius", "angle"};
                if (!keys.contains(key) || !number(&v, &percent, true) || percent)
                    return false;
            }
        } while (take(','));
        return take(')');
    }

    bool colourOrGradient()
    {
        const int start = m_pos;
        const QString name = word();
        if (peek() == QLatin1Char('(')) {
            for (const char *g : {"qlineargradient", "qradialgradient", "qconicalgradient"})
                if (name == QLatin1String(g)) {
                    ++m_pos;
                    return gradient();
                }
        }
        m_pos = start;
        return colour();
    }

    const QString &m_text;
    const kv::ColourNameCheck m_isColourName;
    int m_pos = 0;
};

} // namespace

namespace kv
{

bool customColourAccepted(const QString &text, ColourNameCheck isColourName)
{
    return ColourReader(text, isColourName).wholeColour();
}

} // namespace kv
