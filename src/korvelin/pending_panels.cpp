// Placeholders until the options panel and the guided demo land; their work
// replaces these lines with the real bodies in appearance.cpp and demo.cpp.
#include "korvelin.h"

void korvelin::clearLables() {}
void korvelin::animationOff_function() {}
void korvelin::displayBoth() {}
void korvelin::demo() {}
void korvelin::hideDemo() {}
