#pragma once
// The one way tests (and the picture tool and the bench) reach the main window's
// private state: the form and each group of windowstate.h, by reference.
#include "korvelin/korvelin.h"

namespace kvtest
{

class Access
{
public:
    static Ui_korvelin *ui(const korvelin &w) { return w.ui; }
#define KV_ACCESS_GROUP(Type, name)                                                                          \
    static kv::Type &name(korvelin &w)                                                                       \
    {                                                                                                        \
        return w.name;                                                                                       \
    }                                                                                                        \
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
};

} // namespace kvtest
