#include "korvelin.h"

#include "korvelin_form.h"

#include <QEvent>

// The event filter never swallows an event: the hovered widget still gets it.
bool korvelin::eventFilter(QObject *, QEvent *) { return false; }
