#pragma once
// Repaint steps shared by the colour groups, the custom colours, the themes and Reset,
// and the rule that decides whether a typed colour may be spliced into style sheets.
#include <QString>
#include <initializer_list>

class korvelin;

namespace kv
{

// A custom colour is typed text that goes into every sheet later built from its
// fragment, so it must be one colour value as Qt's style sheets read it: a name (known
// or not: Qt drops an unknown one on its own), #hex, rgb()/rgba()/hsv()/hsva()/hsl()/
// hsla() of numbers or percentages in range, or a complete gradient of those, with
// blanks around. Quotes, backslashes, comment marks, unbalanced brackets, control
// characters, ";" and braces are refused, as is a blank text (colourtext.cpp).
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
