// The game's scenes: what a learner reaches only after many entries or seconds, set
// directly. Each leaves what the learner's path would, and no more.
#include "access.h"
#include "korvelin_form.h"
#include "scenes.h"
#include "testsupport.h"

#include <algorithm>

namespace kvtest
{

void Scene::gameAdvancedTo(korvelin &w, Order order, int reached)
{
    const Access::State s = Access::state(w);
    Ui_korvelin *ui = &formOf(w);
    const kv::LetterRange letters = Access::gameLetters(w);
    // The target moves with each correct entry but the last, which ends the game on
    // the group's last letter (its first in reverse).
    const int step = letters.isEmpty() ? 0 : std::clamp(reached, 0, letters.size() - 1);
    const int last = int(s.lists.sl.size()) - 1;
    if (order == Order::Forward && !letters.isEmpty()) {
        s.game.i = std::min(letters.first - 1 + step, last);
        ui->leMatch->setText(s.lists.sl.at(s.game.i));
    }
    if (order == Order::Reverse && !letters.isEmpty()) {
        s.game.iRev = std::max(letters.last - 1 - step, 0);
        ui->leMatch->setText(s.lists.sl.at(s.game.iRev));
    }
    s.game.correctForward = reached;
    s.game.incorrectForward = 0;
    s.game.iscorrect3 = reached;
    // The score labels stay empty from Start until the first entry.
    if (reached > 0) {
        ui->labelCorrect->setNum(reached);
        ui->labelIncorrect->setNum(0);
    } else {
        ui->labelCorrect->clear();
        ui->labelIncorrect->clear();
    }
}

void Scene::clockAt(korvelin &w, int seconds)
{
    Access::state(w).game.coun = seconds;
    formOf(w).lcd->display(seconds);
}

void Scene::streak(korvelin &w, int n)
{
    Access::state(w).game.iscorrect3 = n;
}

void Scene::instructorFrames(korvelin &w, const QList<QPixmap> &frames)
{
    Access::state(w).lists.instructorFrames = frames;
}

void Scene::noGameYet(korvelin &w)
{
    const Access::State s = Access::state(w);
    s.guide.stopDemoMaddness = false;
    s.guide.demoRunning = false;
}

void Scene::englishTexts(korvelin &w, bool english)
{
    Access::state(w).guide.languageFlag = english;
}

} // namespace kvtest
