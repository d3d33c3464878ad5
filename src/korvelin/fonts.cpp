#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// The resources live in a static library: naming their initialiser keeps the
// linker from dropping the pictures and the symbol font.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace kv {

const char *const kSymbolFontFile = ":/fonts/korvelin-symbols.ttf";

// The captions of the game-type buttons, the demo arrow and the options notes are
// characters of Windows symbol faces; our own font draws the same signs for them.
static void installSymbolFont()
{
    static int id = -2;
    if (id != -2)
        return;
    id = QFontDatabase::addApplicationFont(QString::fromLatin1(kSymbolFontFile));
    const QStringList own = QFontDatabase::applicationFontFamilies(id);
    if (own.isEmpty())
        return;
    const QStringList installed = QFontDatabase().families();
    for (const QString &face : {QStringLiteral("Wingdings 3"), QStringLiteral("Webdings"), QStringLiteral("Wingdings")}) {
        if (installed.contains(face, Qt::CaseInsensitive))
            continue;
        // Style sheets keep a trailing blank in a family name ("Webdings "), QFont drops it.
        QFont::insertSubstitutions(face, own);
        QFont::insertSubstitutions(face + QLatin1Char(' '), own);
    }
}

void installFonts()
{
    initResources();
    // The letters need a face that covers U+0900-U+097F; Latin falls back to Noto Sans.
    const QStringList letters{"Noto Sans Devanagari", "Noto Sans", "DejaVu Sans"};
    QFont::insertSubstitutions("arial unicode ms", letters);
    QFont::insertSubstitutions("Arial Unicode MS", letters);
    // Carlito is metric-compatible with Calibri, Liberation Serif with Times New Roman.
    QFont::insertSubstitutions("Calibri", {"Carlito", "Noto Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    // Tahoma-like metrics: Liberation Sans keeps three 8 pt lines inside the small captions.
    QFont::insertSubstitutions("MS Shell Dlg 2", {"Liberation Sans", "Noto Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Viking-Normal", {"Noto Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("KaiTi", {"Noto Serif", "DejaVu Serif"});
    installSymbolFont();
    // The forms were laid out for the desktop's default dialog face at 8 pt; widgets
    // without a font of their own would otherwise take this desktop's larger default
    // and clip their captions.
    QApplication::setFont(QFont("MS Shell Dlg 2", 8));
}

} // namespace kv
