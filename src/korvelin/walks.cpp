// Game-type selection and bar walks: the letter group and direction of the next match
// game live in parked radio buttons and in stopAt, three captions of the game panel
// show them, and with the animation on a click walks the section over the Alphabet Bar
// while the shields cover the 15 buttons.
#include "korvelin/korvelin.h"

#include "core/scheduler.h"
#include "core/walklayout.h"
#include "korvelin_form.h"

#include <array>

namespace
{

struct GroupChoice {
    kv::GameGroup group;
    const char *caption;
};
// By group index, the order of the string table's columns of game types.
const GroupChoice kGroupChoices[] = {
    {kv::GameGroup::Vowels, "Vowels"},     {kv::GameGroup::Consonants, "Consonants"},
    {kv::GameGroup::Various, "Various"},   {kv::GameGroup::NumberLine, "Number Line"},
    {kv::GameGroup::All, "Everything !!"},
};
constexpr int kGroupCount = 5;

// By direction index, the order of kv::WalkDirection and of the string table's rows.
const char *const kDirectionCaptions[] = {"Forward", "Reverse", "Random"};

void selectDirection(Ui_korvelin *ui, int d)
{
    const std::array<QRadioButton *, 3> radios{ui->rbForward_2, ui->rbReverse_2, ui->rbRandom_2};
    for (QRadioButton *rb : radios)
        if (rb != radios[size_t(d)])
            rb->setChecked(false);
    radios[size_t(d)]->setChecked(true);
    ui->direction->setText(QString::fromLatin1(kDirectionCaptions[d]));
}

// The parked group radios, by group index.
std::array<QRadioButton *, kGroupCount> groupRadios(const Ui_korvelin *ui)
{
    return {ui->rbVowels, ui->rbConsonants, ui->rbVarious, ui->rbNumberLine, ui->rbAll};
}

// The radios are auto-exclusive, so the checked one cannot be unchecked by itself: the
// chosen radio is checked first.
void selectGroup(Ui_korvelin *ui, kv::Game &game, int g)
{
    const auto radios = groupRadios(ui);
    const GroupChoice &choice = kGroupChoices[g];
    game.stopAt = kv::gameGroupRange(choice.group).size();
    radios[size_t(g)]->setChecked(true);
    for (QRadioButton *other : radios)
        if (other != radios[size_t(g)])
            other->setChecked(false);
    ui->type->setText(QString::fromLatin1(choice.caption));
}

} // namespace

kv::LetterRange korvelin::gameLetters() const
{
    // All is asked first: it wins should a test or a stray click leave a group checked too.
    const auto radios = groupRadios(ui.get());
    for (const size_t g : {size_t(4), size_t(0), size_t(1), size_t(2), size_t(3)})
        if (radios[g]->isChecked())
            return kv::gameGroupRange(kGroupChoices[g].group);
    return {};
}

void korvelin::makeForward()
{
    selectDirection(ui.get(), 0);
}
void korvelin::makeReverse()
{
    selectDirection(ui.get(), 1);
}
void korvelin::makeRandom()
{
    selectDirection(ui.get(), 2);
}

void korvelin::gameisVowels()
{
    selectGroup(ui.get(), game, 0);
}
void korvelin::gameisConsonants()
{
    selectGroup(ui.get(), game, 1);
}
void korvelin::gameisVarious()
{
    selectGroup(ui.get(), game, 2);
}
void korvelin::gameisNumberLine()
{
    selectGroup(ui.get(), game, 3);
}
void korvelin::gameisAll()
{
    selectGroup(ui.get(), game, 4);
}

// --- The 15 game-type buttons ---

// The whole walk is laid out at the click and runs on from the event loop; nothing
// cancels it, not the animation switch and not a game started meanwhile. Its shots
// are laid out in firing order, so shots due together keep the layout's order.
void korvelin::playGameType(int row)
{
    const int d = row / kGroupCount;
    const int g = row % kGroupCount;
    selectDirection(ui.get(), d);
    selectGroup(ui.get(), game, g);
    ui->typeOfGame->setText(ui->table->item(row, 0)->text());
    if (!walk.animationFlag)
        return;
    showShields();
    const auto direction = kv::WalkDirection(d);
    const int interval = direction == kv::WalkDirection::Random ? walk.timerRandom : walk.timer;
    for (const kv::WalkShot &shot : kv::walkLayout(direction, kGroupChoices[g].group, interval)) {
        const int n = shot.step.letter;
        switch (shot.step.kind) {
        case kv::WalkStep::Light:
            kv::later(shot.ms, this, QStringLiteral("label%1Animate").arg(n), [this, n] { animateStep(n); });
            break;
        case kv::WalkStep::Restore:
            kv::later(shot.ms, this, QStringLiteral("changeColorBack%1").arg(n),
                      [this, n] { restoreLetter(n); });
            break;
        case kv::WalkStep::RestoreCellAlone:
            kv::later(shot.ms, this, QStringLiteral("animateChangeColorBack%1").arg(n),
                      [this, n] { restoreCellAlone(n); });
            break;
        case kv::WalkStep::HideShields:
            kv::later(shot.ms, this, QStringLiteral("hideShields"), [this] { hideShields(); });
            break;
        }
    }
}

#define KV_DEFINE_GAME_TYPE(slot, row)                                                                       \
    void korvelin::slot()                                                                                    \
    {                                                                                                        \
        playGameType(row);                                                                                   \
    }
KV_GAME_TYPES(KV_DEFINE_GAME_TYPE)
#undef KV_DEFINE_GAME_TYPE

// --- Section shields ---

QList<QWidget *> korvelin::sectionShields() const
{
    return {ui->shieldVowels, ui->shieldConsonants, ui->shieldVarious, ui->shieldNumberLine,
            ui->shieldEverything};
}

// The shields lie over the 15 game-type buttons while a bar walk runs.
void korvelin::showShields()
{
    for (QWidget *w : sectionShields())
        w->show();
}

void korvelin::hideShields()
{
    for (QWidget *w : sectionShields())
        w->hide();
}
