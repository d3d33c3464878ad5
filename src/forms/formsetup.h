#pragma once
// Building the main form is kept in a unit of its own: uic writes it as one function of
// some 15,000 statements that runs once, and the build compiles that unit lightly.
class QMainWindow;
class Ui_korvelin;

namespace kv
{

// Creates every widget of the main form on window (Ui_korvelin::setupUi).
void setupForm(Ui_korvelin &ui, QMainWindow *window);

} // namespace kv
