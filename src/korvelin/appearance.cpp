#include "korvelin.h"

#include "korvelin_form.h"

#include <QMouseEvent>

void korvelin::mousePressEvent(QMouseEvent *) {}
