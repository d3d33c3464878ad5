#pragma once
// The three web views of the main form (the keyboard backdrop webView and the parked
// mirror views webView_2, webView_3) are light stand-ins until the learner first uses
// them; then the web module is loaded and real web views take their places.
#include <QStringList>

class Ui_korvelin;

namespace kv
{

class WebModule;

// The web module, loaded on the first call. Null when it cannot be loaded: one line on
// stderr says so, and it is not tried again.
WebModule *webModule();

// The module's file name.
QString webModuleFile();

// The folders searched for the module, in order: the executable's own (the build
// tree), then ../lib/korvelin beside it (an installed tutor). Setting another list
// forgets a failed attempt, so that the next use tries again.
QStringList webModuleDirs();
void setWebModuleDirs(const QStringList &dirs);

// Puts real web views in the places of ui's stand-ins, once: same object name,
// geometry, stacking among the siblings, visibility and properties; the form's
// pointers then name the real views. Returns the module, or null while the module
// cannot be loaded (the stand-ins stay, and the backdrop stays empty).
WebModule *webViews(Ui_korvelin &ui);

// A drag that reaches the backdrop's stand-in loads the module and goes on to the real
// view, which takes only pictures (backdropdrops.h); without the module the backdrop
// takes nothing.
void webViewsOnDrop(Ui_korvelin &ui);

} // namespace kv
