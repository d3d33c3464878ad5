#pragma once
// The help frames of the Instructions window's two picture tabs and what each one
// explains. A frame belongs to one tab and writes only into that tab's display.
#include <array>

class QLabel;
class Ui_matchGame;

namespace kv
{

enum class HelpTab { Map, Advanced };

struct HelpFrame {
    QLabel *Ui_matchGame::*frame;
    QLabel *Ui_matchGame::*alsoFrame; // a second frame with the same text, or nullptr
    HelpTab tab;
    const char *text; // UTF-8 rich text: a bold title, then lines split by <br>
};

// In the order the click handler asks them; 66 entries for 67 frames, as the two Shift
// keys share one.
extern const std::array<HelpFrame, 66> kHelpFrames;

// Small frames of the Map tab that the form creates before the larger frames around
// them; raised in this order after the picture is lowered.
extern const std::array<QLabel * Ui_matchGame::*, 14> kMapFramesRaised;

} // namespace kv
