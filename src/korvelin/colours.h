#pragma once
// Repaint steps shared by the colour groups, the custom colours, the themes and Reset.
#include <QString>
#include <vector>

class Ui_korvelin;

namespace kv
{

struct Appearance;
struct WidgetLists;

// Whether the custom colour entries take a typed text (core/colourtext.h), with the
// colour names Qt knows.
bool customColourTaken(const QString &text);

// Cells in either order of the two fragments: the letter colour first (the letter-colour
// swatches) or the background first (every other writer). Glyphs follow their cell.
enum class CellOrder { LetterFirst, BackgroundFirst };
void paintCells(const Appearance &look, const WidgetLists &lists, CellOrder order, bool withGlyphs);
void paintLegends(const Appearance &look, const WidgetLists &lists);
void paintKeyBackgrounds(const WidgetLists &lists, const QString &sheet);
// The five Alphabet Bar section backdrops, then the game, scoreboard and options panels.
void paintPanels(Ui_korvelin &ui, const QString &sections, const QString &panels);

// What a repaint wipes out and the window puts back (korvelin::runTail), in the
// order a caller lists.
enum class TailStep : int { OtherKeys, LabelASS, FoundShading, GoldenHighlight };
// What new key backgrounds and every theme and Reset put back: the found shading first.
inline const std::vector<TailStep> kShadingFirstTail{TailStep::FoundShading, TailStep::OtherKeys,
                                                     TailStep::LabelASS, TailStep::GoldenHighlight};

} // namespace kv
