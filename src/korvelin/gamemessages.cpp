// The instructor's praise for a streak and the closing lines of a finished game.
#include "korvelin/korvelin.h"

#include "core/groups.h"
#include "core/scheduler.h"
#include "korvelin_form.h"

#include <QTableWidgetItem>

namespace
{

using G = kv::Group;
// A side effect a message needs besides its text. A row holds one value, so effects cannot be
// combined.
enum class Extra { None, ClearLetterNumber, AlignTop };

// A streak as long as the group: every one of its letters right in a row.
constexpr int kPerfect = -1;

// One row of the table messages1() scans: when the message applies, what it says and how long it
// stays.
struct Praise {
    bool everyEntry; // praises every correct entry of an All or random game; group and streak unused
    G group;
    // Compared for equality, so a row for 5 fires at the fifth correct entry and not at the sixth.
    // kPerfect stands for the group's own size.
    int streak;
    const char *text;
    // Milliseconds until clearGoodJob() wipes the message; the longer ones mostly get 6000 or
    // 7000.
    int clearMs;
    Extra extra;
};

// Each group's last row is its perfect score.
const Praise kPraise[] = {
    {false, G::Vowels, 5, "\"5 in a row.\nGood job!\"", 5000, Extra::None},
    {false, G::Vowels, 10, "\"10 in a row.\n'Focus, Young\nGrasshopper!' \"", 5000, Extra::None},
    {false, G::Vowels, 15, "\"zzzz\n     zzzz\nzzzz\"", 5000, Extra::None},
    {false, G::Vowels, 20, "\"20 in a row.\nHoly cow!\nWe have a future\n diplomat.\"", 5000, Extra::None},
    {false, G::Vowels, 25, "\"25 in a row.\nRemember.\nSit upright and \ncurl the fingers.\"", 5000,
     Extra::None},
    {false, G::Vowels, kPerfect, "\"Perfect score.\nYour code name is:\nZimrela\nThe Vowel Mistress\"", 7000,
     Extra::ClearLetterNumber},
    {false, G::Consonants, 5, "\"5 in a row.\nExcellent!\"", 5000, Extra::None},
    {false, G::Consonants, 10, "\"10 in a row.\n'You are surpassing\nmy wildest\nexpectations\"", 5000,
     Extra::None},
    {false, G::Consonants, 15, "\"  zzzz\nzzzz     zzzzz\n  zzzzzzz\"", 5000, Extra::None},
    {false, G::Consonants, 20, "\"20 in a row.\nHave you\nconsidered a job\nin politics? \"", 6000,
     Extra::None},
    {false, G::Consonants, 25,
     "\"25 in a row.\nTry to not look at\nyour fingers. They \nmay start blushing.\n*giggle*\"", 6000,
     Extra::None},
    {false, G::Consonants, 30, "30 in a row.\nI like your technique", 5000, Extra::None},
    {false, G::Consonants, kPerfect, "\"34 in a row.\nPerfect Score.\nTyping is next\nto cleanliness.\"",
     5000, Extra::None},
    {false, G::Various, 5, "\"5 in a row.\nYou are currently\n myfavorite student.\n        *giggle*\"", 5000,
     Extra::None},
    {false, G::Various, 10, "\"10 in a row.\nVery good.\n\nGot any peanuts?\"", 5000, Extra::None},
    {false, G::Various, 15, "\"zzzz\n  zzz\n   zzz  \n    zzz  \"", 5000, Extra::None},
    {false, G::Various, 20,
     "\"20 in a row.\nI hear the embassy\nis hiring for\ntranslators of\nsecret documents\"", 7000,
     Extra::None},
    {false, G::Various, kPerfect, "\"21 in a row.\nPerfect Score.\n\nLets   eat   Jalebi !!\"", 5000,
     Extra::AlignTop},
    {false, G::NumberLine, 5, "\"5 in a row.\nNot bad.\"", 5000, Extra::None},
    {false, G::NumberLine, 10, "\"10 in a row.\nWell done.\"", 5000, Extra::None},
    {false, G::NumberLine, 15, "\"zzz zzz\n   zzz  zzz\nzzz zzz\"", 5000, Extra::None},
    {false, G::NumberLine, 20, "\"20 in a row.\nThe EU needs\nqualified people with\nthese skills.\"", 5000,
     Extra::None},
    {false, G::NumberLine, 25,
     "\"25 in a row.\nA clean keyboard is \na sign of a good\ncleaning product.\n        *giggle*\"", 7000,
     Extra::None},
    {false, G::NumberLine, 30,
     "\"30 in a row.\nIn the beginning,\nevery good\nkeystroke looks\nimpossible.\"", 5000, Extra::None},
    {false, G::NumberLine, 35,
     "\"35 in a row.\nDon't get distracted.\n\nYour shoes untied.\n        *giggle*\"", 5000, Extra::None},
    {false, G::NumberLine, kPerfect,
     "\"37 in a row.\nPerfect Score.\nMmmm.   \n*munch munch*\nThis jalebi is good.\"", 5000, Extra::None},
    {true, G::Vowels, 0, "\"I will sit back and\nwatch perfection\nin action.\"", 5000, Extra::None},
};

} // namespace

// Scans the whole table without stopping at a match, so when several rows apply the last one's
// text stays. Row order therefore decides which praise wins.
void korvelin::messages1()
{
    ui->display2->show();
    const bool everyEntry = ui->rbAll->isChecked() || ui->rbRandom_2->isChecked();
    // Reads the buttons at the moment of the call, so the praise follows the group checked now.
    const auto groupChecked = [this](G g) {
        switch (g) {
        case G::Vowels:
            return ui->rbVowels->isChecked();
        case G::Consonants:
            return ui->rbConsonants->isChecked();
        case G::Various:
            return ui->rbVarious->isChecked();
        case G::NumberLine:
            return ui->rbNumberLine->isChecked();
        }
        // Reached only by a group value without a case above; such a row never matches.
        return false;
    };
    // The group blocks come first; in random order the every-entry praise then replaces their text.
    for (const Praise &p : kPraise) {
        // The perfect length is computed from the letter table, while the count inside the message
        // is typed by hand. A group running from 1 to 30 would need 30 in a row; resizing a group
        // means editing its text too.
        const int streak = p.streak == kPerfect ? kv::groupRange(p.group).size() : p.streak;
        // The conditional binds last: an every-entry row looks only at the game type, any other
        // row needs both its group and its exact streak.
        const bool matches = p.everyEntry ? everyEntry : groupChecked(p.group) && game.iscorrect3 == streak;
        if (!matches)
            continue;
        ui->display2->clear();
        // Stays in force until clearGoodJob() centres the label again; rows without this extra do
        // not set an alignment themselves.
        if (p.extra == Extra::AlignTop)
            ui->display2->setAlignment(Qt::AlignTop);
        ui->display2->setText(QString::fromUtf8(p.text));
        if (p.extra == Extra::ClearLetterNumber)
            ui->letterOfAlphabet2->clear();
        kv::later(p.clearMs, this, "clearGoodJob", [this] { clearGoodJob(); });
    }
}

// Ends both the praise and the message setGoldHigh() shows, so it also undoes the top alignment
// and hides the cake, which messages1() never shows.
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

// Wipes the text alone; alignment and cake stay as they are, unlike in clearGoodJob().
void korvelin::clearDis2()
{
    ui->display2->clear();
}

namespace
{
// Column 0 holds the English text, column 1 the other language. A cell without an item gives an
// empty string instead of a null dereference.
QString closingLine(const QTableWidget *table, int row, bool english)
{
    const QTableWidgetItem *item = table->item(row, english ? 0 : 1);
    return item ? item->text() : QString();
}
} // namespace

// Clears the box before the first line; the second is appended 2500 ms later, so both end up
// standing together.
void korvelin::wouldYouLikeToPlayAgain()
{
    ui->textEdit->clear();
    ui->textEdit->setStyleSheet(" color: blue; ");
    ui->textEdit->append(closingLine(ui->table, 71, guide.languageFlag));
    kv::later(2500, this, "wouldYouLikeToPlayAgain2", [this] { wouldYouLikeToPlayAgain2(); });
}

// Must not clear the box, or the first line would vanish. The language flag is read again here, so
// a switch during the pause changes this line only.
void korvelin::wouldYouLikeToPlayAgain2()
{
    ui->textEdit->append(closingLine(ui->table, 72, guide.languageFlag));
}
