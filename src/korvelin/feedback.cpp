#include "korvelin.h"

#include "korvelin_form.h"

#include <QKeyEvent>

void korvelin::keyPressEvent(QKeyEvent *) {}
