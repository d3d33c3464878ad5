// Placeholders until the letter feedback lands; that work replaces this file.
#include "korvelin.h"

// Pastes n into three empty member definitions, so 7 gives key7, changeColorBack7 and
// label7Animate; ## does not expand its argument, so n must arrive as a literal number.
#define KV_STUB_FEEDBACK(n)                                                                                  \
    void korvelin::key##n() {}                                                                               \
    void korvelin::changeColorBack##n() {}                                                                   \
    void korvelin::label##n##Animate() {}
// The macro is handed over by name, so the list supplies the numbers.
KV_LETTERS(KV_STUB_FEEDBACK)
#define KV_STUB_AS(n)                                                                                        \
    void korvelin::changeColorBackAS##n() {}
KV_SHIFT_ALT(KV_STUB_AS)
void korvelin::numToString() {}
