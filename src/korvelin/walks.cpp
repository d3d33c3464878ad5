// Game-type selection and bar walks: the letter group and direction of the next match
// game live in parked radio buttons and in stopAt, three captions of the game panel
// show them, and with the animation on a click walks the section over the Alphabet Bar
// while the shields cover the 15 buttons.
#include "korvelin.h"

#include "korvelin_form.h"
#include "scheduler.h"
#include "walklayout.h"

namespace
{

using Radio = QRadioButton *Ui_korvelin::*;
using Slot = void (korvelin::*)();

struct GroupChoice {
    Radio radio;
    kv::WalkGroup group;
    const char *caption;
};
// By group index, the order of the string table's columns of game types.
const GroupChoice kGroupChoices[] = {
    {&Ui_korvelin::rbVowels, kv::WalkGroup::Vowels, "Vowels"},
    {&Ui_korvelin::rbConsonants, kv::WalkGroup::Consonants, "Consonants"},
    {&Ui_korvelin::rbVarious, kv::WalkGroup::Various, "Various"},
    {&Ui_korvelin::rbNumberLine, kv::WalkGroup::NumberLine, "Number Line"},
    {&Ui_korvelin::rbAll, kv::WalkGroup::All, "Everything !!"},
};

const Slot kDirectionSelectors[] = {&korvelin::makeForward, &korvelin::makeReverse, &korvelin::makeRandom};
const Slot kGroupSelectors[] = {&korvelin::gameisVowels, &korvelin::gameisConsonants,
                                &korvelin::gameisVarious, &korvelin::gameisNumberLine, &korvelin::gameisAll};
constexpr int kGroupCount = 5;

#define KV_SLOT_ANIMATE(n) &korvelin::label##n##Animate,
#define KV_SLOT_RESTORE(n) &korvelin::changeColorBack##n,
const Slot kLightSlots[] = {KV_LETTERS(KV_SLOT_ANIMATE)};
const Slot kRestoreSlots[] = {KV_LETTERS(KV_SLOT_RESTORE)};
#undef KV_SLOT_ANIMATE
#undef KV_SLOT_RESTORE

struct TwinCellSlot {
    int letter;
    Slot slot;
};
#define KV_SLOT_TWIN_CELL(n) {n, &korvelin::animateChangeColorBack##n},
const TwinCellSlot kTwinCellSlots[] = {KV_TWIN_CELLS(KV_SLOT_TWIN_CELL)};
#undef KV_SLOT_TWIN_CELL

Slot twinCellSlot(int n)
{
    for (const TwinCellSlot &t : kTwinCellSlots)
        if (t.letter == n)
            return t.slot;
    return nullptr;
}

void selectDirection(Ui_korvelin *ui, QRadioButton *chosen, const QString &caption)
{
    for (QRadioButton *rb : {ui->rbForward_2, ui->rbReverse_2, ui->rbRandom_2})
        if (rb != chosen)
            rb->setChecked(false);
    chosen->setChecked(true);
    ui->direction->setText(caption);
}

// The radios are auto-exclusive, so the checked one cannot be unchecked by itself: the
// chosen radio is checked first.
void selectGroup(korvelin *w, int g)
{
    const GroupChoice &choice = kGroupChoices[g];
    w->stopAt = kv::walkGroupRange(choice.group).size();
    (w->ui->*choice.radio)->setChecked(true);
    for (const GroupChoice &other : kGroupChoices)
        if (other.radio != choice.radio)
            (w->ui->*other.radio)->setChecked(false);
    w->ui->type->setText(QString::fromLatin1(choice.caption));
}

} // namespace

void korvelin::makeForward()
{
    selectDirection(ui, ui->rbForward_2, QStringLiteral("Forward"));
}
void korvelin::makeReverse()
{
    selectDirection(ui, ui->rbReverse_2, QStringLiteral("Reverse"));
}
void korvelin::makeRandom()
{
    selectDirection(ui, ui->rbRandom_2, QStringLiteral("Random"));
}

void korvelin::gameisVowels()
{
    selectGroup(this, 0);
}
void korvelin::gameisConsonants()
{
    selectGroup(this, 1);
}
void korvelin::gameisVarious()
{
    selectGroup(this, 2);
}
void korvelin::gameisNumberLine()
{
    selectGroup(this, 3);
}
void korvelin::gameisAll()
{
    selectGroup(this, 4);
}

// --- The 15 game-type buttons ---

// The whole walk is laid out at the click and runs on from the event loop; nothing
// cancels it, not the animation switch and not a game started meanwhile. Its shots
// are laid out in firing order, so shots due together keep the layout's order.
void korvelin::playGameType(int row)
{
    const int d = row / kGroupCount;
    const int g = row % kGroupCount;
    (this->*kDirectionSelectors[d])();
    (this->*kGroupSelectors[g])();
    ui->typeOfGame->setText(ui->table->item(row, 0)->text());
    if (!animationFlag)
        return;
    showShields();
    const auto direction = kv::WalkDirection(d);
    const int interval = direction == kv::WalkDirection::Random ? timerRandom : timer;
    for (const kv::WalkShot &shot : kv::walkLayout(direction, kGroupChoices[g].group, interval)) {
        const int n = shot.step.letter;
        switch (shot.step.kind) {
        case kv::WalkStep::Light:
            kv::later(shot.ms, this, QStringLiteral("label%1Animate").arg(n),
                      [this, n] { (this->*kLightSlots[n - 1])(); });
            break;
        case kv::WalkStep::Restore:
            kv::later(shot.ms, this, QStringLiteral("changeColorBack%1").arg(n),
                      [this, n] { (this->*kRestoreSlots[n - 1])(); });
            break;
        case kv::WalkStep::RestoreCellAlone:
            if (const Slot slot = twinCellSlot(n))
                kv::later(shot.ms, this, QStringLiteral("animateChangeColorBack%1").arg(n),
                          [this, slot] { (this->*slot)(); });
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

// The shields lie over the 15 game-type buttons while a bar walk runs.
void korvelin::showShields()
{
    for (QWidget *w : QList<QWidget *>{ui->shieldVowels, ui->shieldConsonants, ui->shieldVarious,
                                       ui->shieldNumberLine, ui->shieldEverything})
        w->show();
}

void korvelin::hideShields()
{
    for (QWidget *w : QList<QWidget *>{ui->shieldVowels, ui->shieldConsonants, ui->shieldVarious,
                                       ui->shieldNumberLine, ui->shieldEverything})
        w->hide();
}
