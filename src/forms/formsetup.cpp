/*
 * Hands window to setupUi; ui's widget pointers are usable only afterwards.
 */
#include "forms/formsetup.h"

#include "korvelin_form_setup.h"

namespace kv
{

void setupForm(Ui_korvelin &ui, QMainWindow *window)
{
    ui.setupUi(window);
}

} // namespace kv
