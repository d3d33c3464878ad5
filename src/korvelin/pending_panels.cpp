// Placeholder until the options panel's colour slots land; that work replaces
// this line with the real body in appearance.cpp.
#include "korvelin.h"

void korvelin::clearLables() {}
