// The instructor's praise for a streak and the closing lines of a finished game.
#include "korvelin.h"

#include "korvelin_form.h"
#include "scheduler.h"

#include <QTableWidgetItem>

namespace
{

enum class G { Vowels, Consonants, Various, NumberLine, Any };
enum class Extra { None, ClearLetterNumber, AlignTop };

struct Praise {
    G group;
    int streak; // unused for G::Any, which praises every correct entry
    const char *text;
    int clearMs;
    Extra extra;
};

// Each group's last row is its perfect score.
const Praise kPraise[] = {
    {G::Vowels, 5, "\"5 in a row.\nGood job!\"", 5000, Extra::None},
    {G::Vowels, 10, "\"10 in a row.\n'Focus, Young\nGrasshopper!' \"", 5000, Extra::None},
    {G::Vowels, 15, "\"zzzz\n     zzzz\nzzzz\"", 5000, Extra::None},
    {G::Vowels, 20, "\"20 in a row.\nHoly cow!\nWe have a future\n diplomat.\"", 5000, Extra::None},
    {G::Vowels, 25, "\"25 in a row.\nRemember.\nSit upright and \ncurl the fingers.\"", 5000, Extra::None},
    {G::Vowels, 30, "\"Perfect score.\nYour code name is:\nZimrela\nThe Vowel Mistress\"", 7000,
     Extra::ClearLetterNumber},
    {G::Consonants, 5, "\"5 in a row.\nExcellent!\"", 5000, Extra::None},
    {G::Consonants, 10, "\"10 in a row.\n'You are surpassing\nmy wildest\nexpectations\"", 5000, Extra::None},
    {G::Consonants, 15, "\"  zzzz\nzzzz     zzzzz\n  zzzzzzz\"", 5000, Extra::None},
    {G::Consonants, 20, "\"20 in a row.\nHave you\nconsidered a job\nin politics? \"", 6000, Extra::None},
    {G::Consonants, 25,
     "\"25 in a row.\nTry to not look at\nyour fingers. They \nmay start blushing.\n*giggle*\"", 6000,
     Extra::None},
    {G::Consonants, 30, "30 in a row.\nI like your technique", 5000, Extra::None},
    {G::Consonants, 34, "\"34 in a row.\nPerfect Score.\nTyping is next\nto cleanliness.\"", 5000,
     Extra::None},
    {G::Various, 5, "\"5 in a row.\nYou are currently\n myfavorite student.\n        *giggle*\"", 5000,
     Extra::None},
    {G::Various, 10, "\"10 in a row.\nVery good.\n\nGot any peanuts?\"", 5000, Extra::None},
    {G::Various, 15, "\"zzzz\n  zzz\n   zzz  \n    zzz  \"", 5000, Extra::None},
    {G::Various, 20, "\"20 in a row.\nI hear the embassy\nis hiring for\ntranslators of\nsecret documents\"",
     7000, Extra::None},
    {G::Various, 21, "\"21 in a row.\nPerfect Score.\n\nLets   eat   Jalebi !!\"", 5000, Extra::AlignTop},
    {G::NumberLine, 5, "\"5 in a row.\nNot bad.\"", 5000, Extra::None},
    {G::NumberLine, 10, "\"10 in a row.\nWell done.\"", 5000, Extra::None},
    {G::NumberLine, 15, "\"zzz zzz\n   zzz  zzz\nzzz zzz\"", 5000, Extra::None},
    {G::NumberLine, 20, "\"20 in a row.\nThe EU needs\nqualified people with\nthese skills.\"", 5000,
     Extra::None},
    {G::NumberLine, 25,
     "\"25 in a row.\nA clean keyboard is \na sign of a good\ncleaning product.\n        *giggle*\"", 7000,
     Extra::None},
    {G::NumberLine, 30, "\"30 in a row.\nIn the beginning,\nevery good\nkeystroke looks\nimpossible.\"", 5000,
     Extra::None},
    {G::NumberLine, 35, "\"35 in a row.\nDon't get distracted.\n\nYour shoes untied.\n        *giggle*\"",
     5000, Extra::None},
    {G::NumberLine, 37, "\"37 in a row.\nPerfect Score.\nMmmm.   \n*munch munch*\nThis jalebi is good.\"",
     5000, Extra::None},
    {G::Any, 0, "\"I will sit back and\nwatch perfection\nin action.\"", 5000, Extra::None},
};

} // namespace

void korvelin::messages1()
{
    ui->display2->show();
    const QRadioButton *groupRadio[] = {ui->rbVowels, ui->rbConsonants, ui->rbVarious, ui->rbNumberLine};
    const bool everyEntry = ui->rbAll->isChecked() || ui->rbRandom_2->isChecked();
    // The group blocks come first; in random order the every-entry praise then replaces their text.
    for (const Praise &p : kPraise) {
        const bool matches =
            p.group == G::Any ? everyEntry : groupRadio[int(p.group)]->isChecked() && iscorrect3 == p.streak;
        if (!matches)
            continue;
        ui->display2->clear();
        if (p.extra == Extra::AlignTop)
            ui->display2->setAlignment(Qt::AlignTop);
        ui->display2->setText(QString::fromUtf8(p.text));
        if (p.extra == Extra::ClearLetterNumber)
            ui->letterOfAlphabet2->clear();
        kv::later(p.clearMs, this, "clearGoodJob", [this] { clearGoodJob(); });
    }
}

void korvelin::clearGoodJob()
{
    ui->display2->clear();
    ui->display2->setAlignment(Qt::AlignVCenter);
    ui->cake2->hide();
}

void korvelin::clearTextEdit()
{
    ui->textEdit->clear();
}

void korvelin::clearDis2()
{
    ui->display2->clear();
}

namespace
{
QString closingLine(const QTableWidget *table, int row, bool english)
{
    const QTableWidgetItem *item = table->item(row, english ? 0 : 1);
    return item ? item->text() : QString();
}
} // namespace

void korvelin::wouldYouLikeToPlayAgain()
{
    ui->textEdit->clear();
    ui->textEdit->setStyleSheet(" color: blue; ");
    ui->textEdit->append(closingLine(ui->table, 71, languageFlag));
    kv::later(2500, this, "wouldYouLikeToPlayAgain2", [this] { wouldYouLikeToPlayAgain2(); });
}

void korvelin::wouldYouLikeToPlayAgain2()
{
    ui->textEdit->append(closingLine(ui->table, 72, languageFlag));
}
