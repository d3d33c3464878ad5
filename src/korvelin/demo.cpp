// The guided demo over the top bar and the three fold-in aids of the main window.
#include "korvelin/korvelin.h"

#include "core/scheduler.h"
#include "korvelin_form.h"

#include <iterator>

namespace
{

const QString kLit = QStringLiteral("background-color: lightsteelblue;  border: 1px solid black;");
const QString kLitLast = QStringLiteral("background-color: lightsteelblue; border: 1px solid black;");
const QString kCleared = QStringLiteral("background-color: transparent;");

// The arrows in the order of demoArrowPlaces.
QLabel *Ui_korvelin::*const kArrows[] = {&Ui_korvelin::arrow1, &Ui_korvelin::arrow2, &Ui_korvelin::arrow3,
                                         &Ui_korvelin::arrow4, &Ui_korvelin::arrow5, &Ui_korvelin::arrow6};

QList<QLabel *> gameTypeArrows(Ui_korvelin *ui)
{
    return {ui->arrow1, ui->arrow2, ui->arrow3, ui->arrow4, ui->arrow5};
}

} // namespace

// Where the form places the arrows, read before anything moves them: each cycle of the
// demo puts them back there, and hideDemo parks them above the window.
void korvelin::keepDemoArrowPlaces()
{
    static_assert(std::size(kArrows) == std::tuple_size<decltype(guide.demoArrowPlaces)>::value);
    for (size_t k = 0; k < guide.demoArrowPlaces.size(); ++k)
        guide.demoArrowPlaces[k] = (ui.get()->*kArrows[k])->pos();
}

// One cycle of the demo. The chain runs until the first game start ends it for good;
// shots already laid out still run, but then touch only hidden or parked widgets.
void korvelin::demo()
{
    if (guide.stopDemoMaddness) {
        guide.demoRunning = false;
        hideDemo();
        return;
    }
    // Help and then Start again would lay out a second chain beside the running one,
    // which would light the frames out of phase for as long as the program runs.
    if (guide.demoRunning)
        return;
    guide.demoRunning = true;
    for (size_t k = 0; k < guide.demoArrowPlaces.size(); ++k)
        (ui.get()->*kArrows[k])->move(guide.demoArrowPlaces[k]);
    kv::later(3500, this, QStringLiteral("demo1"), [this] { demo1(); });
    kv::later(7000, this, QStringLiteral("demo2"), [this] { demo2(); });
    kv::later(10500, this, QStringLiteral("demo3"), [this] { demo3(); });
    kv::later(14000, this, QStringLiteral("demo4"), [this] { demo4(); });
    kv::later(17500, this, QStringLiteral("arrowShow"), [this] { arrowShow(); });
}

void korvelin::demo1()
{
    ui->demo1->setStyleSheet(kLit);
    ui->demo4->setStyleSheet(kCleared);
    for (QLabel *arrow : gameTypeArrows(ui.get()))
        arrow->show();
    ui->arrow6->hide();
}

void korvelin::demo2()
{
    ui->demo2->setStyleSheet(kLit);
    ui->demo1->setStyleSheet(kCleared);
    for (QLabel *arrow : gameTypeArrows(ui.get()))
        arrow->hide();
}

void korvelin::demo3()
{
    ui->demo3->setStyleSheet(kLit);
    ui->demo2->setStyleSheet(kCleared);
}

void korvelin::demo4()
{
    ui->demo4->setStyleSheet(kLitLast);
    ui->demo3->setStyleSheet(kCleared);
}

void korvelin::arrowShow()
{
    ui->arrow6->show();
    ui->demo4->setStyleSheet(kCleared);
    kv::later(50, this, QStringLiteral("demo"), [this] {
        guide.demoRunning = false; // this cycle is over: the chain goes on with the next
        demo();
    });
}

void korvelin::hideDemo()
{
    for (QLabel *Ui_korvelin::*arrow : kArrows)
        (ui.get()->*arrow)->hide();
    for (QLabel *frame : {ui->demo1, ui->demo2, ui->demo3, ui->demo4})
        frame->hide();
    for (size_t k = 0; k < guide.demoArrowPlaces.size(); ++k)
        (ui.get()->*kArrows[k])->move(guide.demoArrowPlaces[k].x(), -400);
}

// --- Fold-in aids: the flag alone decides, never the widgets' visibility ------------

void korvelin::hideInsLeft()
{
    if (guide.insFlagLeft) {
        ui->labelInstructionsLeft->hide();
        ui->labelInstructionsLeft_r->hide();
        ui->buttonInstructionsLeft->setText(QStringLiteral(">>>"));
        guide.insFlagLeft = false;
    } else {
        // The parked variant would stand in only for another language; English is fixed.
        (guide.languageFlag ? ui->labelInstructionsLeft : ui->labelInstructionsLeft_r)->show();
        ui->buttonInstructionsLeft->setText(QStringLiteral("<"));
        guide.insFlagLeft = true;
    }
}

void korvelin::hideInsRight()
{
    if (guide.insFlagRight) {
        ui->labelInstructionsRight->hide();
        ui->buttonInstructionsRight->setText(QStringLiteral(">>>"));
        guide.insFlagRight = false;
    } else {
        ui->labelInstructionsRight->show();
        ui->buttonInstructionsRight->setText(QStringLiteral("<"));
        guide.insFlagRight = true;
    }
}

void korvelin::aKeysMap_function()
{
    const QList<QLabel *> map{ui->aKeysMapNormal, ui->aKeysMapShift, ui->aKeysMapAlt,
                              ui->aKeysMapText,   ui->aKeysMap1,     ui->aKeysMap2,
                              ui->aKeysMap3,      ui->aKeysMap4,     ui->aKeysMap5};
    if (guide.aKeysMapFlag) {
        for (QLabel *w : map)
            w->hide();
        ui->aKeysMap->setText(QStringLiteral(">>>"));
        guide.aKeysMapFlag = false;
    } else {
        for (QLabel *w : map)
            w->show();
        ui->aKeysMap->setText(QStringLiteral("<"));
        guide.aKeysMapFlag = true;
    }
}
