// Game-type selection: the letter group and direction of the next match game live
// in parked radio buttons and in stopAt; three captions of the game panel show them.
#include "korvelin.h"

#include "korvelin_form.h"

namespace {

void selectDirection(Ui_korvelin *ui, QRadioButton *chosen, const QString &caption)
{
    for (QRadioButton *rb : {ui->rbForward_2, ui->rbReverse_2, ui->rbRandom_2})
        if (rb != chosen)
            rb->setChecked(false);
    chosen->setChecked(true);
    ui->direction->setText(caption);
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
    stopAt = 30;
    ui->rbVowels->setChecked(true);
    for (QRadioButton *rb : {ui->rbConsonants, ui->rbVarious, ui->rbNumberLine, ui->rbAll})
        rb->setChecked(false);
    ui->type->setText(QStringLiteral("Vowels"));
}

void korvelin::gameisConsonants()
{
    stopAt = 34;
    ui->rbConsonants->setChecked(true);
    for (QRadioButton *rb : {ui->rbVowels, ui->rbVarious, ui->rbNumberLine, ui->rbAll})
        rb->setChecked(false);
    ui->type->setText(QStringLiteral("Consonants"));
}

void korvelin::gameisVarious()
{
    stopAt = 21;
    ui->rbVarious->setChecked(true);
    for (QRadioButton *rb : {ui->rbVowels, ui->rbConsonants, ui->rbNumberLine, ui->rbAll})
        rb->setChecked(false);
    ui->type->setText(QStringLiteral("Various"));
}

void korvelin::gameisNumberLine()
{
    stopAt = 37;
    ui->rbNumberLine->setChecked(true);
    for (QRadioButton *rb : {ui->rbVowels, ui->rbConsonants, ui->rbVarious, ui->rbAll})
        rb->setChecked(false);
    ui->type->setText(QStringLiteral("Number Line"));
}

void korvelin::gameisAll()
{
    stopAt = 122;
    ui->rbVowels->setChecked(false);
    ui->rbConsonants->setChecked(false);
    ui->rbAll->setChecked(true); // its exclusive set unchecks Various and Number Line
    ui->type->setText(QStringLiteral("Everything !!"));
}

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
