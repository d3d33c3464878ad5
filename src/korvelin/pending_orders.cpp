// Placeholders until the golden highlight and the reverse and random games land;
// that work replaces this file.
#include "korvelin.h"

void korvelin::reverseMG() {}
void korvelin::randomMG() {}
void korvelin::forwardIsKeyPressed_CSS() {}
void korvelin::reverseIsKeyPressed_CSS() {}
void korvelin::insMessages() {}
void korvelin::clearDis3() {}
void korvelin::setGoldHigh() {}
void korvelin::goldHighOn() {}
void korvelin::goldHighOff() {}
void korvelin::goldHighOff2() {}
#define KV_STUB_GOLD(n)                                                                                      \
    void korvelin::keyGoldHigh##n() {}
KV_LETTERS(KV_STUB_GOLD)
