#pragma once
// What the main window hands a judged entry, a clicked option label and a hover's Leave
// to. Each runs the window's own routine until a test or a tool puts a recorder in its
// place (korvelin::hooks()).
#include <functional>

class korvelin;

namespace kv
{

// What a click on an option label runs.
using OptionAction = void (korvelin::*)();

struct Hooks {
    // The judges the dispatch hands an entry in leUser to, by the checked direction.
    std::function<void()> judgeRandom;
    std::function<void()> judgeForward;
    std::function<void()> judgeReverse;
    // What a click on an option label runs.
    std::function<void(OptionAction)> runOption;
    // The restores a hover's Leave runs, by letter number N and Shift+Alt letter k.
    std::function<void(int)> restoreLetter;
    std::function<void(int)> restoreShiftAlt;
};

} // namespace kv
