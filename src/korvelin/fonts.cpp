#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace kv {

void installFonts()
{
    // The letters need a face that covers U+0900-U+097F; Latin falls back to Noto Sans.
    const QStringList letters{"Noto Sans Devanagari", "Noto Sans", "DejaVu Sans"};
    QFont::insertSubstitutions("arial unicode ms", letters);
    QFont::insertSubstitutions("Arial Unicode MS", letters);
    // Carlito is metric-compatible with Calibri, Liberation Serif with Times New Roman.
    QFont::insertSubstitutions("Calibri", {"Carlito", "Noto Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("MS Shell Dlg 2", {"Noto Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Viking-Normal", {"Noto Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("KaiTi", {"Noto Serif", "DejaVu Serif"});
}

} // namespace kv
