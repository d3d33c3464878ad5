#pragma once
// Shared by the hover tests: the hover's sheets, names of the lit widgets, a board at
// rest, sheet snapshots of the main form, a log of the restores a Leave runs, and the
// pointer of the shown window.
#include "core/letters.h"
#include "game_fixture.h"
#include "korvelin/sheets.h"
#include "scenes.h"
#include "testsupport.h"

#include <QMap>
#include <QSet>

namespace hovertest
{

using gametest::F;
using gametest::S;
using gametest::W;

using Sheets = QMap<QString, QString>;

const QString kRed = " color: red; ";
const QString kRedOnly = " color: red;";
const QString kRedFound = " color: red; background-color:  rgb(115, 115, 115); ";
const QString kRedFoundBare = " color: red; background-color:  rgb(115, 115, 115)";
const QString kKeyBlack = "background-color: black;";
// The start colours as a restore paints them.
const QString kRestCell = " color: white;  background-color: black;";
const QString kRestFoundCell = "background-color: rgb(115, 115, 115); color: white; ";
const QString kRestGlyph = " color: white; ";
const QString kRestBg = " background-color: black;";
// The golden highlight of a target letter.
const QString kGoldCell = "background-color: orange; color:green;";
const QString kGoldText = " color:green;";

// The hover fonts of one size: cells, key glyphs at rest 17, 15 and 16 pt, Shift+Alt
// glyphs, and the font of the hovered cell of 7/111 and of Shift+Alt letter 9.
struct HoverFonts {
    QString cell, glyph17, glyph15, glyph16, shiftAltGlyph, special;
};
const HoverFonts kNormal{" font: 16pt 'arial unicode ms'; ", " font: 17pt 'arial unicode ms'; ",
                         " font: 15pt 'arial unicode ms'; ", " font: 16pt 'arial unicode ms'; ",
                         " font: 15pt 'arial unicode ms'; ", " font: 16pt 'arial unicode ms'; "};
const HoverFonts kBig{
    " font: 18pt 'arial unicode ms'; ", " font: 20pt 'arial unicode ms'; ",
    " font: 18pt 'arial unicode ms'; ", " font: 18pt 'arial unicode ms'; ",
    " font: 20pt 'arial unicode ms'; ", " font: 17pt 'arial unicode ms'; position: relative; top:1px;    "};

// Key glyphs the window's sheet sets at 15 and at 16 points.
const QSet<int> kGlyphs15{14, 17, 72, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 108, 109};
const QSet<int> kGlyphs16{9, 12, 18, 27, 29, 32, 64};

using kvtest::asCell;
using kvtest::asGlyph;
using kvtest::background;
using kvtest::cell;
using kvtest::glyph;
using kvtest::legend;

inline QWidget *named(const QString &name)
{
    QWidget *w = kvtest::widgetNamed(name);
    Q_ASSERT_X(w, "named", qPrintable(name));
    return w;
}

inline QHash<QString, QString> snapshot()
{
    return kvtest::sheetSnapshot(W().centralWidget());
}

inline void send(const QString &name, QEvent::Type type)
{
    QEvent e(type);
    QCoreApplication::sendEvent(named(name), &e);
}

using kvtest::passOverCell;

// Letters 1 .. 122 that keep(n) holds for.
template <class Keep> QList<int> lettersWhere(Keep keep)
{
    QList<int> letters;
    for (int n = 1; n <= 122; ++n)
        if (keep(n))
            letters << n;
    return letters;
}

// Asserts that exactly the widgets of `expected` changed their sheet, to exactly those sheets.
inline void expectChanges(const QHash<QString, QString> &before, const Sheets &expected)
{
    const auto after = snapshot();
    QCOMPARE(kvtest::changedSheets(before, after), QStringList(expected.keys()));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(qMakePair(it.key(), after.value(it.key())), qMakePair(it.key(), it.value()));
}

inline const HoverFonts &fonts(bool big)
{
    return big ? kBig : kNormal;
}

inline QString glyphFont(const HoverFonts &f, int n)
{
    return kGlyphs15.contains(n) ? f.glyph15 : kGlyphs16.contains(n) ? f.glyph16 : f.glyph17;
}

// Every letter and Shift+Alt letter in its resting colours, nothing found, the
// highlight off, the captions at rest, hover size Normal, no pending shot.
inline void restBoard()
{
    korvelin &w = W();
    S().clear();
    kvtest::Scene::noLetterFound(w);
    F().goldenHighlight->setChecked(false);
    F().leMatch->clear();
    w.normalFont();
    for (int n = 1; n <= 122; ++n)
        w.restoreLetter(n);
    for (int k = 1; k <= 9; ++k)
        w.restoreShiftAlt(k);
    for (QLabel *glyphLabel : qAsConst(kvtest::Access::lists(w).qlab_2))
        kv::setSheet(glyphLabel, kvtest::Access::look(w).keyColorNormalKorvelin);
    for (QLabel *caption : {F().none, F().russian2, F().english, F().both, F().normal, F().big})
        kv::setSheet(caption, " color:black; font: 9pt 'MS Shell Dlg 2' ; ");
}

// Records, in order, the restores the hover's Leave runs, letter N as "N" and Shift+Alt
// letter k as "ASk", and runs each as the window would, so the sheets a test then
// compares are the program's own.
class RestoreLog
{
public:
    RestoreLog() : m_letter(W().hooks().restoreLetter), m_shiftAlt(W().hooks().restoreShiftAlt)
    {
        W().hooks().restoreLetter = [this](int n) {
            m_restores << QString::number(n);
            m_letter(n);
        };
        W().hooks().restoreShiftAlt = [this](int k) {
            m_restores << QStringLiteral("AS%1").arg(k);
            m_shiftAlt(k);
        };
    }
    ~RestoreLog()
    {
        W().hooks().restoreLetter = m_letter;
        W().hooks().restoreShiftAlt = m_shiftAlt;
    }
    RestoreLog(const RestoreLog &) = delete;
    RestoreLog &operator=(const RestoreLog &) = delete;
    QStringList restores() const { return m_restores; }

private:
    const std::function<void(int)> m_letter;
    const std::function<void(int)> m_shiftAlt;
    QStringList m_restores;
};

inline QStringList numbers(const QList<int> &list)
{
    QStringList out;
    for (int n : list)
        out << QString::number(n);
    return out;
}

inline QWidget *centralChildAt(const QPoint &pos)
{
    return W().centralWidget()->childAt(pos);
}

inline QPoint windowPos(const QString &name)
{
    QWidget *w = named(name);
    return w->mapTo(&W(), w->rect().center());
}

// The learner's pointer, moved over the shown window.
inline void moveTo(const QPoint &pos)
{
    QTest::mouseMove(W().windowHandle(), pos);
    QCoreApplication::processEvents();
}

// A point of the window where no watched widget lies.
inline QPoint nowhere()
{
    return W().centralWidget()->mapTo(&W(), QPoint(600, 130));
}

// Shows the window: shown, every widget is polished and reports each sheet it is
// given, and the pointer can move over it. The pointer is left where nothing is watched.
inline void showWindow()
{
    W().show();
    QVERIFY(QTest::qWaitForWindowExposed(&W()));
    moveTo(nowhere());
    QVERIFY(!kvtest::Access::lists(W()).qlab.contains(
        qobject_cast<QLabel *>(W().centralWidget()->childAt(QPoint(600, 130)))));
}

} // namespace hovertest
