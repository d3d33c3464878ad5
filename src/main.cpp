#include "fonts.h"
#include "korvelin.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kv::installFonts();
    korvelin w;
    // Until the opening window exists, the tutor shows its main window itself.
    w.show();
    const int result = app.exec();
    return result;
}
