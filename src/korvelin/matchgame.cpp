#include "korvelin.h"

#include "korvelin_form.h"

#include <QTimerEvent>

void korvelin::messages1() {}

void korvelin::timerEvent(QTimerEvent *) {}
