// Clicks on the labels that serve as option controls. A label takes no mouse press, so
// the press travels up to the main window, which runs the action of the label under
// the mouse.
#include "korvelin/korvelin.h"

#include "korvelin/decorations.h"
#include "korvelin_form.h"

#include <QMouseEvent>

namespace
{

using Label = QLabel *Ui_korvelin::*;
using K = korvelin;

struct OptionRow {
    Label label;
    Label alsoLabel; // a second label answering with the same action, or null
    K::OptionAction action;
};

// clang-format off
const OptionRow kOptionRows[] = {
    {&Ui_korvelin::tnNone, nullptr, &K::movieOff},
    {&Ui_korvelin::both, &Ui_korvelin::rcBoth, &K::displayBoth},
    {&Ui_korvelin::english, &Ui_korvelin::rcEnglish, &K::displayEnglish},
    {&Ui_korvelin::russian2, &Ui_korvelin::rcRussian, &K::displayKorvelin},
    {&Ui_korvelin::none, &Ui_korvelin::rcNone, &K::displayNone},
    {&Ui_korvelin::off, nullptr, &K::clockOffClicked},
    {&Ui_korvelin::on, nullptr, &K::clockOnClicked},
    {&Ui_korvelin::kpColor1, nullptr, &K::kpColor1_function},
    {&Ui_korvelin::kpColor2, nullptr, &K::kpColor2_function},
    {&Ui_korvelin::kpColor3, nullptr, &K::kpColor3_function},
    {&Ui_korvelin::kpColor4, nullptr, &K::kpColor4_function},
    {&Ui_korvelin::kpColor5, nullptr, &K::kpColor5_function},
    {&Ui_korvelin::kpColorReciever, nullptr, &K::kpColorReciever_function},
    {&Ui_korvelin::bgBlack, nullptr, &K::bgColor1_function},
    {&Ui_korvelin::bgWhite, nullptr, &K::bgColor2_function},
    {&Ui_korvelin::bgRed, nullptr, &K::bgColor3_function},
    {&Ui_korvelin::bgBlue, nullptr, &K::bgColor4_function},
    {&Ui_korvelin::bgGreen, nullptr, &K::bgColor5_function},
    {&Ui_korvelin::bgCustomReciever, nullptr, &K::bgCustomReciever_function},
    {&Ui_korvelin::keyNormalColor1, nullptr, &K::keyNormalColor1_function},
    {&Ui_korvelin::keyNormalColor2, nullptr, &K::keyNormalColor2_function},
    {&Ui_korvelin::keyNormalColor3, nullptr, &K::keyNormalColor3_function},
    {&Ui_korvelin::keyNormalColor4, nullptr, &K::keyNormalColor4_function},
    {&Ui_korvelin::keyNormalColor5, nullptr, &K::keyNormalColor5_function},
    {&Ui_korvelin::keyNormalCustomReciever, nullptr, &K::keyNormalCustomReciever_function},
    {&Ui_korvelin::kpBGreciever, nullptr, &K::kpBGreciever_function},
    {&Ui_korvelin::kpBGcolor1, nullptr, &K::kpBGcolor1_function},
    {&Ui_korvelin::kpBGcolor2, nullptr, &K::kpBGcolor2_function},
    {&Ui_korvelin::kpBGcolor3, nullptr, &K::kpBGcolor3_function},
    {&Ui_korvelin::kpBGcolor4, nullptr, &K::kpBGcolor4_function},
    {&Ui_korvelin::kpBGcolor5, nullptr, &K::kpBGcolor5_function},
    {&Ui_korvelin::swapBox, &Ui_korvelin::swapText, &K::swapImagesChooser},
    {&Ui_korvelin::rcFontNormal, nullptr, &K::normalFont},
    {&Ui_korvelin::rcFontBig, nullptr, &K::bigFont},
    {&Ui_korvelin::engKeyColor1, nullptr, &K::engKeyColor1_function},
    {&Ui_korvelin::engKeyColor2, nullptr, &K::engKeyColor2_function},
    {&Ui_korvelin::engKeyColor3, nullptr, &K::engKeyColor3_function},
    {&Ui_korvelin::engKeyColor4, nullptr, &K::engKeyColor4_function},
    {&Ui_korvelin::engKeyColor5, nullptr, &K::engKeyColor5_function},
    {&Ui_korvelin::engReciever, nullptr, &K::engReciever_function},
    {&Ui_korvelin::korvelinKeyColor1, nullptr, &K::korvelinKeyColor1_function},
    {&Ui_korvelin::korvelinKeyColor2, nullptr, &K::korvelinKeyColor2_function},
    {&Ui_korvelin::korvelinKeyColor3, nullptr, &K::korvelinKeyColor3_function},
    {&Ui_korvelin::korvelinKeyColor4, nullptr, &K::korvelinKeyColor4_function},
    {&Ui_korvelin::korvelinKeyColor5, nullptr, &K::korvelinKeyColor5_function},
    {&Ui_korvelin::korvelinReciever, nullptr, &K::korvelinReciever_function},
    {&Ui_korvelin::kboardColor1, nullptr, &K::kboardColor1_function},
    {&Ui_korvelin::kboardColor2, nullptr, &K::kboardColor2_function},
    {&Ui_korvelin::kboardColor3, nullptr, &K::kboardColor3_function},
    {&Ui_korvelin::kboardColor4, nullptr, &K::kboardColor4_function},
    {&Ui_korvelin::kboardColor5, nullptr, &K::kboardColor5_function},
    {&Ui_korvelin::kboardReciever, nullptr, &K::kboardReciever_function},
    {&Ui_korvelin::mainColor1, nullptr, &K::mainColor1_function},
    {&Ui_korvelin::mainColor2, nullptr, &K::mainColor2_function},
    {&Ui_korvelin::mainColor3, nullptr, &K::mainColor3_function},
    {&Ui_korvelin::mainColor4, nullptr, &K::mainColor4_function},
    {&Ui_korvelin::mainColor5, nullptr, &K::mainColor5_function},
    {&Ui_korvelin::mainReciever, nullptr, &K::mainReciever_function},
};
// clang-format on

} // namespace

// Only a press of the left button alone counts; every thumbnail and row is tested, but
// no two listed labels overlap, so one press runs at most one action.
void korvelin::mousePressEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    for (const kv::Decoration &d : kv::kDecorations)
        if ((ui.get()->*d.thumbnail)->underMouse())
            ownHooks.runOption(d.choose);
    for (const OptionRow &row : kOptionRows)
        if ((ui.get()->*row.label)->underMouse() ||
            (row.alsoLabel && (ui.get()->*row.alsoLabel)->underMouse()))
            ownHooks.runOption(row.action);
}

void korvelin::clockOffClicked()
{
    ui->lcdSlider->setSliderPosition(1);
    stopCounter();
}

// The clock counts on from the seconds it shows; the old timer goes first, so at most
// one runs however often On is clicked.
void korvelin::clockOnClicked()
{
    ui->lcdSlider->setSliderPosition(2);
    stopCounter();
    startCounter();
}
