#pragma once
// Repaint steps shared by the colour groups, the custom colours, the themes and Reset,
// and the rule that decides whether a typed colour may be spliced into style sheets.
#include <QString>
#include <initializer_list>

class korvelin;

namespace kv
{

// A custom colour is typed text that goes into every sheet later built from its
// fragment. A ";" (or a brace) would add declarations of the learner's own to all of
// them, and a blank text gives a declaration without value that still looks applied;
// anything else Qt can parse or drop on its own. Upper and lower case, blanks inside
// and any length up to the line edit's limit are fine.
bool customColourAccepted(const QString &text);

// Cells in either order of the two fragments: the letter colour first (the letter-colour
// swatches) or the background first (every other writer). Glyphs follow their cell.
enum class CellOrder { LetterFirst, BackgroundFirst };
void paintCells(korvelin &w, CellOrder order, bool withGlyphs);
void paintLegends(korvelin &w);
void paintKeyBackgrounds(korvelin &w, const QString &sheet);
// The five Alphabet Bar section backdrops, then the game, scoreboard and options panels.
void paintPanels(korvelin &w, const QString &sections, const QString &panels);

// What a repaint wipes out and puts back, in the order a caller lists.
enum class TailStep { OtherKeys, LabelASS, FoundShading, GoldenHighlight };
void runTail(korvelin &w, std::initializer_list<TailStep> steps);

} // namespace kv
