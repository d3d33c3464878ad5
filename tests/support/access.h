#pragma once
// The one way tests reach the main window's private state: each group of
// windowstate.h, read-only, and the web views made at once. Scenes no learner reaches
// quickly are set by the named functions of scenes.h, the only code that writes the
// state.
#include "korvelin/korvelin.h"
#include "korvelin/webviews.h"

namespace kvtest
{

class Scene;

class Access
{
public:
#define KV_ACCESS_GROUP(Type, name)                                                                          \
    static const kv::Type &name(const korvelin &w)                                                           \
    {                                                                                                        \
        return w.name;                                                                                       \
    }
    KV_ACCESS_GROUP(Windows, windows)
    KV_ACCESS_GROUP(WidgetLists, lists)
    KV_ACCESS_GROUP(Input, input)
    KV_ACCESS_GROUP(Game, game)
    KV_ACCESS_GROUP(Walk, walk)
    KV_ACCESS_GROUP(Appearance, look)
    KV_ACCESS_GROUP(Decorations, decor)
    KV_ACCESS_GROUP(Guide, guide)
#undef KV_ACCESS_GROUP
    // The web views put in the places of their stand-ins now, as their first use does
    // (loadWebModule); false while the web helper is not found.
    static bool makeWebViews(korvelin &w)
    {
        return kv::webViews(*w.ui) != nullptr;
    }

private:
    friend class Scene;
    // What a scene may write.
    struct State {
        kv::Windows &windows;
        kv::WidgetLists &lists;
        kv::Input &input;
        kv::Game &game;
        kv::Walk &walk;
        kv::Appearance &look;
        kv::Decorations &decor;
        kv::Guide &guide;
    };
    static State state(korvelin &w)
    {
        return {w.windows, w.lists, w.input, w.game, w.walk, w.look, w.decor, w.guide};
    }
    // The board repainted from its colour fragments, as a theme repaints it.
    static void repaintBoard(korvelin &w)
    {
        w.repaintBoard(w.look.bgColorNormal);
    }
    // The letters of the game type chosen, as the game reads them.
    static kv::LetterRange gameLetters(const korvelin &w)
    {
        return w.gameLetters();
    }
};

} // namespace kvtest
