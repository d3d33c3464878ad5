// Placeholders until the match game lands; that work replaces this file.
#include "korvelin.h"

void korvelin::matchGameEnable() {}
void korvelin::matchGameChooser() {}
void korvelin::matchGameDisable() {}
void korvelin::changeDifficultySoft() {}
void korvelin::changeDifficultyStrict() {}
void korvelin::startCounter() {}
void korvelin::stopCounter() {}
void korvelin::hint2() {}
void korvelin::forwardMG() {}
void korvelin::isKeyPressedAll() {}
void korvelin::clearUser() {}
void korvelin::wouldYouLikeToPlayAgain() {}
void korvelin::wouldYouLikeToPlayAgain2() {}
