// The board's scenes: found letters, the key handler's last letter and the colour
// fragments. Each goes through the window's own routine where it has one, so that a
// scene leaves the sheets a learner's path leaves, not just the fields.
#include "access.h"
#include "scenes.h"
#include "testsupport.h"

#include "core/groups.h"
#include "korvelin_form.h"

namespace kvtest
{

void Scene::lettersFound(korvelin &w, const QList<int> &letters)
{
    noLetterFound(w);
    for (int n : letters) {
        if (n < kv::allLetters().first || n > kv::allLetters().last)
            qFatal("Scene::lettersFound: %d is no letter number", n);
        w.markFound(n);
    }
}

void Scene::noLetterFound(korvelin &w)
{
    w.isKeyPressedAll();
}

void Scene::lastLetterSeen(korvelin &w, int index)
{
    Access::state(w).input.num = index;
}

void Scene::fragmentsChosen(korvelin &w, const Colours &colours)
{
    kv::Appearance &look = Access::state(w).look;
    look.keyColorNormalKorvelin = colours.korvelin;
    look.keyColorNormalEnglish = colours.english;
    look.bgColorNormal = colours.background;
    look.kpColor = colours.press;
    look.kpBackgroundColor = colours.pressBackground;
}

// What a theme does with its fragments: every cell, glyph, legend and key background
// repainted from them, then what that repaint wiped out put back, the found shading
// first.
void Scene::paintedWith(korvelin &w, const Colours &colours)
{
    fragmentsChosen(w, colours);
    Access::repaintBoard(w);
}

} // namespace kvtest
