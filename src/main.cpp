#include "fonts.h"
#include "korvelin.h"

#include <QApplication>

// The tutor builds itself and shows only its opening window; the main window
// appears when the opening window's Start is pressed. The event loop ends when the
// last visible window without a parent closes: the opening window before Start
// (its Exit), the main window after it (Quit or its close box).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kv::installFonts();
    korvelin w;
    const int result = app.exec();
    return result;
}
