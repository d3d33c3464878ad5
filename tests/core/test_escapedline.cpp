// Texts the tutor did not write, as they reach a terminal line or a tooltip: what a
// terminal or a bidirectional layout would act on is shown as an escape, everything
// else as it is, and a long text keeps its start and its end.
#include "core/escapedline.h"

#include <QtTest>

namespace
{

// Code points as UTF-16, one by one (QString::fromUcs4 would drop a byte order mark).
QString chars(std::initializer_list<char32_t> codes)
{
    QString s;
    for (char32_t c : codes) {
        if (QChar::requiresSurrogates(c))
            s.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
        else
            s += QChar(ushort(c));
    }
    return s;
}

} // namespace

class TestEscapedLine : public QObject
{
    Q_OBJECT
private slots:
    void escapes_data();
    void escapes();
    void longTextsKeepTheirStartAndEnd_data();
    void longTextsKeepTheirStartAndEnd();
    void cutsFallBetweenGraphemes_data();
    void cutsFallBetweenGraphemes();
    void conjunctsStayWholeAtEveryCut();
    void marksOnOneLetterAreBounded_data();
    void marksOnOneLetterAreBounded();
    void whatATerminalActsOnIsEscaped();
    void theLearnersScriptIsShownAsItIs();
};

void TestEscapedLine::escapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("an address") << "https://example.org/a%20b?q=1#top"
                                << "https://example.org/a%20b?q=1#top";
    QTest::newRow("backslashes, quotes and markup as typed") << "C:\\a \"b\" <i>c</i> 100%"
                                                             << "C:\\a \"b\" <i>c</i> 100%";
    QTest::newRow("a path of Korvelin words, a conjunct with its joiner")
        << "/home/a/" + chars({0x0915, 0x094D, 0x200D, 0x0937, 0x0020, 0x0915, 0x094D, 0x200C, 0x0937}) +
               ".html"
        << "/home/a/" + chars({0x0915, 0x094D, 0x200D, 0x0937, 0x0020, 0x0915, 0x094D, 0x200C, 0x0937}) +
               ".html";
    QTest::newRow("a letter with nukta, composed") << chars({0x0958, 0x0929}) << chars({0x0958, 0x0929});
    QTest::newRow("a picture outside the basic plane")
        << chars({'a', 0x1F600, 'b'}) << chars({'a', 0x1F600, 'b'});
    QTest::newRow("a forged line after a newline")
        << "/tmp/a\nkorvelin: the web backdrop's helper could not confine itself with seccomp"
        << "/tmp/a\\nkorvelin: the web backdrop's helper could not confine itself with seccomp";
    QTest::newRow("return and tab") << "a\r\tb"
                                    << "a\\r\\tb";
    QTest::newRow("terminal title") << "a\x1b]0;owned\x07z"
                                    << "a\\x1B]0;owned\\x07z";
    QTest::newRow("clear the screen") << "\x1b[2J\x1b[H"
                                      << "\\x1B[2J\\x1B[H";
    QTest::newRow("NUL and DEL") << QString::fromLatin1("a\0b\x7f", 4) << "a\\x00b\\x7F";
    QTest::newRow("C1: next line, control sequence introducer")
        << chars({'a', 0x85, 0x9B, '2', 'J'}) << "a\\x85\\x9B2J";
    QTest::newRow("right-to-left override hides the end")
        << chars({'a', 0x202E, 'g', 'n', 'p', '.', 'e', 'x', 'e'}) << "a\\u202Egnp.exe";
    QTest::newRow("isolates, marks and embeddings")
        << chars({0x2066, 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C, 0x202A, 0x202B, 0x202C, 0x202D})
        << "\\u2066\\u2067\\u2068\\u2069\\u200E\\u200F\\u061C\\u202A\\u202B\\u202C\\u202D";
    QTest::newRow("invisible: byte order mark, soft hyphen, word joiner, zero width space")
        << chars({'a', 0xFEFF, 0x00AD, 0x2060, 0x200B, 'b'}) << "a\\uFEFF\\xAD\\u2060\\u200Bb";
    QTest::newRow("line and paragraph separators") << chars({'a', 0x2028, 'b', 0x2029}) << "a\\u2028b\\u2029";
    QTest::newRow("a tag character outside the basic plane") << chars({'a', 0xE0041, 'b'}) << "a\\U000E0041b";
    QTest::newRow("halves of surrogate pairs alone")
        << QString(QChar(0xD800)) + "a" + QChar(0xDC00) + QChar(0xDBFF) << "\\uD800a\\uDC00\\uDBFF";
}

void TestEscapedLine::escapes()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(kv::escapedLine(text), shown);
}

void TestEscapedLine::longTextsKeepTheirStartAndEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString gap(QChar(0x2026));
    const QString a(240, 'a');
    QTest::newRow("240 characters: whole") << a << a;
    QTest::newRow("238 and a newline: whole, its escape the last two") << QString(238, 'a') + "\n"
                                                                       << QString(238, 'a') + "\\n";
    QTest::newRow("239 and a newline: cut before the escape")
        << QString(239, 'a') + "\n"
        << QString(159, 'a') + gap + QString(78, 'a') + "\\n";
    QTest::newRow("241 characters") << QString(159, 's') + "xyz" + QString(79, 'e')
                                    << QString(159, 's') + gap + "z" + QString(79, 'e');
    QTest::newRow("an address of 8 KiB")
        << "http://example.org/" + QString(8192 - 19 - 9, 'x') + "/end.html"
        << "http://example.org/" + QString(140, 'x') + gap + QString(71, 'x') + "/end.html";
    QTest::newRow("escapes are never cut")
        << QString("\n").repeated(300) << QString("\\n").repeated(79) + gap + QString("\\n").repeated(40);
    QTest::newRow("escapes of ten are never cut")
        << chars({0xE0041}).repeated(100)
        << QString("\\U000E0041").repeated(15) + gap + QString("\\U000E0041").repeated(8);
    QTest::newRow("surrogate pairs are never cut")
        << chars({0x1F600}).repeated(300)
        << chars({0x1F600}).repeated(159) + gap + chars({0x1F600}).repeated(80);
    QTest::newRow("escapes alone make it long")
        << "a" + QString("\x1b").repeated(80)
        << "a" + QString("\\x1B").repeated(39) + gap + QString("\\x1B").repeated(20);
}

// At most kEscapedLineChars characters, a surrogate pair counting one: two thirds of
// the room for the start, the rest for the end.
void TestEscapedLine::longTextsKeepTheirStartAndEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(kv::kEscapedLineChars, 240);
    QCOMPARE(kv::escapedLine(text), shown);
}

void TestEscapedLine::cutsFallBetweenGraphemes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString gap(QChar(0x2026));
    const QString acute = chars({0x0301});
    QTest::newRow("a letter keeps its mark at the start's end")
        << QString(158, 's') + "e" + acute + QString(100, 'm') << QString(158, 's') + gap + QString(80, 'm');
    QTest::newRow("no mark lands on the ellipsis")
        << QString(161, 's') + "e" + acute + QString(79, 'e') << QString(159, 's') + gap + QString(79, 'e');
    QTest::newRow("a conjunct is not cut after its virama")
        << QString(157, 's') + chars({0x0915, 0x094D, 0x0937}) + QString(100, 'm')
        << QString(157, 's') + gap + QString(80, 'm');
    QTest::newRow("a conjunct is not cut after its joiner")
        << QString(200, 's') + chars({0x0915, 0x094D, 0x200D, 0x0937}) + QString(79, 'e')
        << QString(159, 's') + gap + QString(79, 'e');
    QTest::newRow("a flag keeps both halves")
        << QString(170, 's') + chars({0x1F1EE, 0x1F1F3}).repeated(41) + "x"
        << QString(159, 's') + gap + chars({0x1F1EE, 0x1F1F3}).repeated(39) + "x";
    QTest::newRow("a long run of marks is cut between its escapes")
        << "a" + acute.repeated(300)
        << "a" + acute.repeated(4) + QString("\\u0301").repeated(25) + gap + QString("\\u0301").repeated(13);
    QTest::newRow("one endless conjunct: cut before a consonant still")
        << chars({0x0915, 0x094D}).repeated(200)
        << chars({0x0915, 0x094D}).repeated(79) + gap + chars({0x0915, 0x094D}).repeated(40);
}

// Nothing beside the ellipsis loses a mark or takes one it did not have: the start
// ends and the end begins between two graphemes, and not inside a conjunct.
void TestEscapedLine::cutsFallBetweenGraphemes()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(kv::escapedLine(text), shown);
}

// An aksara of four code points (a conjunct and its vowel sign) repeated, after a few
// characters that move the cuts through every place in it: each part beside the
// ellipsis holds whole aksaras.
void TestEscapedLine::conjunctsStayWholeAtEveryCut()
{
    const QString aksara = chars({0x0915, 0x094D, 0x0937, 0x093F});
    for (int lead = 0; lead < 8; ++lead) {
        const QString text = QString(lead, 'x') + aksara.repeated(100);
        const QStringList parts = kv::escapedLine(text).split(QChar(0x2026));
        QCOMPARE(parts.size(), 2);
        QVERIFY2(text.startsWith(parts[0]) && text.endsWith(parts[1]), qPrintable(QString::number(lead)));
        QVERIFY2(parts[0].size() >= lead && (parts[0].size() - lead) % aksara.size() == 0,
                 qPrintable(QString::number(lead) + ": " + parts[0].right(4)));
        QVERIFY2(parts[1].size() % aksara.size() == 0,
                 qPrintable(QString::number(lead) + ": " + parts[1].left(4)));
        QVERIFY(parts[0].size() >= 150 && parts[1].size() >= 76);
    }
}

void TestEscapedLine::marksOnOneLetterAreBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nukta, vowel sign and nasal sign")
        << chars({0x0915, 0x093C, 0x094B, 0x0901}) << chars({0x0915, 0x093C, 0x094B, 0x0901});
    QTest::newRow("and a Vedic accent")
        << chars({0x0915, 0x093C, 0x094B, 0x0901, 0x0951}) << chars({0x0915, 0x093C, 0x094B, 0x0901, 0x0951});
    QTest::newRow("a conjunct of four consonants, two with joiners")
        << chars({0x0915, 0x094D, 0x200D, 0x0937, 0x094D, 0x200C, 0x092E, 0x094D, 0x092F, 0x093E})
        << chars({0x0915, 0x094D, 0x200D, 0x0937, 0x094D, 0x200C, 0x092E, 0x094D, 0x092F, 0x093E});
    QTest::newRow("a keycap") << chars({'1', 0xFE0F, 0x20E3}) << chars({'1', 0xFE0F, 0x20E3});
    QTest::newRow("four marks on each of two letters")
        << chars({'a', 0x301, 0x302, 0x303, 0x304, 'b', 0x301, 0x302, 0x303, 0x304})
        << chars({'a', 0x301, 0x302, 0x303, 0x304, 'b', 0x301, 0x302, 0x303, 0x304});
    QTest::newRow("a fifth mark is escaped") << chars({'a', 0x301, 0x302, 0x303, 0x304, 0x305, 'b'})
                                             << chars({'a', 0x301, 0x302, 0x303, 0x304}) + "\\u0305b";
    QTest::newRow("a stack of strokes") << "Z" + chars({0x0336}).repeated(10)
                                        << "Z" + chars({0x0336}).repeated(4) + QString("\\u0336").repeated(6);
    QTest::newRow("Korvelin vowel signs stacked")
        << chars({0x0915, 0x093F, 0x0940, 0x0941, 0x0942, 0x0943, 0x0947})
        << chars({0x0915, 0x093F, 0x0940, 0x0941, 0x0942}) + "\\u0943\\u0947";
    QTest::newRow("joiners between the marks do not start a new letter")
        << chars({'a', 0x301, 0x200D, 0x301, 0x200C, 0x301, 0x200D, 0x301, 0x200D, 0x301})
        << chars({'a', 0x301, 0x200D, 0x301, 0x200C, 0x301, 0x200D, 0x301, 0x200D}) + "\\u0301";
    QTest::newRow("marks at the very start") << chars({0x301, 0x302, 0x303, 0x304, 0x305, 'a'})
                                             << chars({0x301, 0x302, 0x303, 0x304}) + "\\u0305a";
    QTest::newRow("marks past the basic plane")
        << "a" + chars({0x1D167}).repeated(6)
        << "a" + chars({0x1D167}).repeated(4) + "\\U0001D167\\U0001D167";
}

// A run of combining marks would stack into one glyph taller than the line: a letter
// keeps the few that real writing puts on it, and the rest are shown as escapes.
void TestEscapedLine::marksOnOneLetterAreBounded()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(kv::escapedLine(text), shown);
}

// What terminals act on (C0, DEL, C1) and what the bidirectional algorithm reorders by
// (its marks, embeddings, overrides and isolates), listed here from the standards, not
// from the rule: each is shown as an escape, alone and among letters.
void TestEscapedLine::whatATerminalActsOnIsEscaped()
{
    QList<char32_t> acted;
    for (char32_t c = 0; c < 0x20; ++c)
        acted << c;
    for (char32_t c = 0x7F; c < 0xA0; ++c)
        acted << c;
    acted << 0x061C << 0x200E << 0x200F << 0x2028 << 0x2029;
    for (char32_t c = 0x202A; c <= 0x202E; ++c)
        acted << c;
    for (char32_t c = 0x2066; c <= 0x2069; ++c)
        acted << c;
    for (char32_t c : acted) {
        const QString shown = kv::escapedLine(chars({'k', c, 'v'}));
        QVERIFY2(shown.startsWith("k\\") && shown.endsWith('v') && shown.size() > 3, qPrintable(shown));
        for (QChar unit : shown)
            QVERIFY2(unit.unicode() >= 0x20 && unit.unicode() < 0x7F, qPrintable(shown));
    }
}

// Every code point of the block, alone and after a consonant, comes out as it went in,
// and so does the block so written in a line (each mark on a letter of its own: the
// whole block in a row would put eighteen marks on one letter).
void TestEscapedLine::theLearnersScriptIsShownAsItIs()
{
    QString all;
    for (char32_t c = 0x0900; c <= 0x097F; ++c) {
        const QString letter = chars({c});
        QCOMPARE(kv::escapedLine(letter), letter);
        const QString word = chars({0x0915, c, 0x092E});
        QCOMPARE(kv::escapedLine(word), word);
        all += chars({0x0915, c});
    }
    QCOMPARE(kv::escapedLine(all.left(128)), all.left(128)); // in two halves, under the cut
    QCOMPARE(kv::escapedLine(all.mid(128)), all.mid(128));
}

QTEST_GUILESS_MAIN(TestEscapedLine)
#include "test_escapedline.moc"
