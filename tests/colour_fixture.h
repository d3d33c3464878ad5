#pragma once
// What the colour tests share: the widget families a recolouring paints, by object
// name, a board of recognisable sheets to paint over, and a check that exactly the
// predicted widgets changed, to exactly the predicted sheets.
#include "game_fixture.h"
#include "korvelin/sheets.h"
#include "scenes.h"

#include <QMap>

namespace colourtest
{

using Sheets = QMap<QString, QString>;

// Sheets no repaint writes, so that every write shows.
const QString kUntouched = QStringLiteral("color: purple;");

// The looks a repaint puts back: found shading and the golden highlight's cell.
const QString kFound = QStringLiteral("background-color:  rgb(115, 115, 115) ");
const QString kLitCell = QStringLiteral("background-color: orange; color:green;");

using kvtest::numbered;

inline QStringList cells()
{
    return numbered(kvtest::cell, 1, 122);
}
inline QStringList glyphs()
{
    return numbered(kvtest::glyph, 1, 122);
}
inline QStringList legends()
{
    return numbered(kvtest::legend, 1, 47);
}
inline QStringList keyBackgrounds()
{
    return numbered(kvtest::background, 1, 47) + QStringList{"bgCapsLock",    "bgSpacebar",   "bgEnter",
                                                             "bgShift_right", "bgShift_left", "bgalt",
                                                             "bgBackSpace1",  "bgtab1"};
}
inline QStringList shiftAltLabels()
{
    return numbered(kvtest::asCell, 1, 9) + numbered(kvtest::asGlyph, 1, 9) + QStringList{"labelAS9_3"};
}
inline QStringList sections()
{
    return {"bgVowels", "bgConsonants", "bgVarious", "bgNumberLine", "bgEverything"};
}
inline QStringList panels()
{
    return {"gamePlay", "labelScoreboard", "labelOptions"};
}
inline QStringList receivers()
{
    return {"keyNormalCustomReciever", "engReciever",  "korvelinReciever", "bgCustomReciever",
            "kpColorReciever",         "kpBGreciever", "kboardReciever",   "mainReciever"};
}

// The special-key captions as a legend colour e paints them.
inline Sheets specialKeys(const QString &e)
{
    Sheets s;
    for (const char *name : {"labelcapslock", "labelSpacebar", "labelEnter", "BackSpace1", "tab1",
                             "underscore_left", "underscore_right"})
        s.insert(QLatin1String(name), e);
    s.insert("labelShift_right", e + " border:  2px  solid  blue; ");
    s.insert("labelShift_left", e + " border:  2px  solid  blue; ");
    s.insert("alt", e + "  border:  2px  solid  green;");
    return s;
}

inline Sheets all(const QStringList &names, const QString &sheet)
{
    Sheets s;
    for (const QString &n : names)
        s.insert(n, sheet);
    return s;
}

inline Sheets &operator<<(Sheets &a, const Sheets &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

// Every widget a colour choice may paint gets kUntouched.
inline void paintUntouched()
{
    const QStringList names = cells() + glyphs() + legends() + keyBackgrounds() + shiftAltLabels() +
                              sections() + panels() + receivers() + specialKeys({}).keys() +
                              QStringList{"imgBack", "main1"};
    for (const QString &n : names) {
        QWidget *widget = kvtest::widgetNamed(n);
        QVERIFY2(widget, qPrintable(n));
        kv::setSheet(widget, kUntouched);
    }
}

// Every widget a colour choice may paint gets kUntouched; nothing found, no highlight.
inline void paintBoard()
{
    paintUntouched();
    kvtest::Scene::noLetterFound(gametest::W());
    gametest::F().goldenHighlight->setChecked(false);
    gametest::F().leMatch->clear();
    gametest::chooseGame(gametest::Dir::Forward, gametest::Grp::All);
}

// Fragments with values no colour choice gives, so a test sees which one it read.
struct Fragments {
    QString k = " color: teal; ", e = " color: navy; ", b = " background-color: olive;", kp = " color: lime;",
            kpbg = " background-color: silver;";
    bool operator==(const Fragments &o) const
    {
        return k == o.k && e == o.e && b == o.b && kp == o.kp && kpbg == o.kpbg;
    }
};
inline char *toString(const Fragments &f)
{
    return QTest::toString(QStringList{f.k, f.e, f.b, f.kp, f.kpbg});
}

// The fragments the colour choice under test builds its sheets from.
inline void setFragments(const Fragments &f = {})
{
    kvtest::Scene::fragmentsChosen(gametest::W(), {f.k, f.e, f.b, f.kp, f.kpbg});
}

inline Fragments fragments()
{
    const korvelin &w = gametest::W();
    return {kvtest::Access::look(w).keyColorNormalKorvelin, kvtest::Access::look(w).keyColorNormalEnglish,
            kvtest::Access::look(w).bgColorNormal, kvtest::Access::look(w).kpColor,
            kvtest::Access::look(w).kpBackgroundColor};
}

// Asserts that exactly the widgets of `expected` changed their sheet since `before`.
inline void expectChanges(const QHash<QString, QString> &before, const Sheets &expected)
{
    const auto after = kvtest::sheetSnapshot(&gametest::W());
    QCOMPARE(kvtest::changedSheets(before, after), QStringList(expected.keys()));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(qMakePair(it.key(), after.value(it.key())), qMakePair(it.key(), it.value()));
}

inline QString sheetOf(const QString &name)
{
    QWidget *widget = kvtest::widgetNamed(name);
    return widget ? widget->styleSheet() : QStringLiteral("<no %1>").arg(name);
}

} // namespace colourtest
