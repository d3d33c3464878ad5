#pragma once
// The three web views of the main form (the keyboard backdrop webView and the parked
// mirror views webView_2, webView_3) are light stand-ins until the learner first uses
// them; then views of the web helper (remoteweb.h) take their places. The helper, the
// one program that runs the web engine, starts at the first load.
#include <QStringList>

class Ui_korvelin;

namespace kv
{

class WebModule;

// The web module, made on the first call once its helper program is found. Null when
// the helper is not found: one line on stderr says so, and it is not looked for again.
WebModule *webModule();

// The helper's file name.
QString webHelperFile();

// The folders searched for the helper, in order: the executable's own (the build
// tree), then ../lib/korvelin beside it (an installed tutor). Setting another list
// forgets a failed search, so that the next use looks again.
QStringList webHelperDirs();
void setWebHelperDirs(const QStringList &dirs);

// Puts web views in the places of ui's stand-ins, once: same object name, geometry,
// stacking among the siblings, visibility and properties; the form's pointers then
// name the views. Returns the module, or null while the helper is not found (the
// stand-ins stay, and the backdrop stays empty).
WebModule *webViews(Ui_korvelin &ui);

// A drag that reaches the backdrop's stand-in makes the views and goes on to the real
// view, which takes only pictures (backdropdrops.h); without the helper the backdrop
// takes nothing.
void webViewsOnDrop(Ui_korvelin &ui);

} // namespace kv
