// Stands in for the GIF decorations' None choice until they land; Reset calls it.
#include "korvelin.h"

void korvelin::movieOff() {}
