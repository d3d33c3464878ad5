// The elapsed-seconds clock and the instructor picture: two 1000 ms object
// timers of the window, told apart in timerEvent by their stored ids.
#include "korvelin/korvelin.h"

#include "core/scheduler.h"
#include "korvelin_form.h"

#include <QTimerEvent>

void korvelin::startCounter()
{
    game.timerid = startTimer(1000, Qt::PreciseTimer);
    ui->lcdSlider->setValue(2);
}

void korvelin::stopCounter()
{
    // Qt hands freed timer ids out again, so an id is killed once and then forgotten:
    // killing it a second time could stop whichever timer got it next.
    const int id = int(game.timerid);
    if (id != 0) {
        killTimer(id);
        game.timerid = 0.0;
    }
    ui->lcdSlider->setValue(1);
    ui->piclabel1_2->show();
    ui->piclabel1->hide();
}

void korvelin::killInstructorTimer()
{
    if (game.timerInstructorPictures != 0) {
        killTimer(game.timerInstructorPictures);
        game.timerInstructorPictures = 0;
    }
    game.counterInstructorPictures = 0;
}

void korvelin::timerEvent(QTimerEvent *event)
{
    const int id = event->timerId();
    if (game.insFlag && id == game.timerInstructorPictures) {
        ++game.counterInstructorPictures;
        if (game.counterInstructorPictures % 20 == 0) {
            // The tick count doubles as the base delay in ms.
            const int c = game.counterInstructorPictures;
            struct Shot {
                int delay;
                int frame;
            };
            const Shot schedule[] = {{0, 0},    {200, 1},   {2000, 0},  {4000, 1}, {6000, 0},
                                     {8000, 1}, {10000, 2}, {14000, 1}, {16000, 0}};
            for (const Shot &s : schedule) {
                switch (s.frame) {
                case 0:
                    kv::later(c + s.delay, this, "instructorFrame0", [this] { instructorFrame0(); });
                    break;
                case 1:
                    kv::later(c + s.delay, this, "instructorFrame1", [this] { instructorFrame1(); });
                    break;
                default:
                    kv::later(c + s.delay, this, "instructorFrame2", [this] { instructorFrame2(); });
                    break;
                }
            }
        }
    }
    if (double(id) == game.timerid) {
        ++game.coun;
        ui->lcd->display(game.coun);
    }
}

void korvelin::instructorFrame0()
{
    ui->piclabel1->setPixmap(lists.instructorFrames.value(0));
}

void korvelin::instructorFrame1()
{
    ui->piclabel1->setPixmap(lists.instructorFrames.value(ui->leMatch->isEnabled() ? 1 : 0));
}

void korvelin::instructorFrame2()
{
    ui->piclabel1->setPixmap(lists.instructorFrames.value(ui->leMatch->isEnabled() ? 2 : 0));
}
