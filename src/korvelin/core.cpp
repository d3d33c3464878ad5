#include "korvelin.h"

#include "korvelin_form.h"

korvelin::korvelin(QWidget *parent) : QMainWindow(parent, Qt::WindowFlags())
{
    ui = new Ui_korvelin;
    ui->setupUi(this);
    setFixedSize(1211, 706);
}

korvelin::~korvelin() { delete ui; }

void korvelin::fillStringList() {}
void korvelin::centerScreen() {}
void korvelin::fillLabelList() {}
void korvelin::fillBgList() {}
void korvelin::fillShieldList() {}
void korvelin::fillImgArray() {}
void korvelin::makePlastique() {}
void korvelin::showOW() {}
void korvelin::openKorvelin() {}
