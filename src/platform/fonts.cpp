#include "platform/fonts.h"

#include "platform/stderrlines.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// The resources live in a static library: naming their initialiser keeps the
// linker from dropping the pictures and the symbol font.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace kv
{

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
    for (const QString &face :
         {QStringLiteral("Wingdings 3"), QStringLiteral("Webdings"), QStringLiteral("Wingdings")}) {
        if (installed.contains(face, Qt::CaseInsensitive))
            continue;
        // Style sheets keep a trailing blank in a family name ("Webdings "), QFont drops it.
        QFont::insertSubstitutions(face, own);
        QFont::insertSubstitutions(face + QLatin1Char(' '), own);
    }
}

const char *const kLettersPackage = "fonts-noto-core";
const char *const kDialogFaceDir = "/usr/share/wine/fonts";

// The forms were laid out in the Windows dialog face. Debian's fonts-wine carries a
// face with its metrics but keeps it out of fontconfig's paths, so the program loads
// it itself; returns its family, or nothing where it is not installed. Only the
// regular face: the bold one's embedded bitmaps drew the bold captions thin and
// unevenly spaced, and wider than their labels; Qt emboldens the regular face instead.
static QString loadDialogFace()
{
    static QString family;
    static bool tried = false;
    if (tried)
        return family;
    tried = true;
    const QDir dir(QString::fromLatin1(kDialogFaceDir));
    const int id = QFontDatabase::addApplicationFont(dir.filePath(QStringLiteral("tahoma.ttf")));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        family = families.first();
    return family;
}

QString lettersFontWarning(const QStringList &familiesWithLetters)
{
    if (!familiesWithLetters.isEmpty())
        return {};
    return QStringLiteral("korvelin: no installed font covers the Korvelin letters (U+0900-U+097F); "
                          "the keys, targets and texts show blanks where the letters belong. "
                          "Install the package %1.")
        .arg(QString::fromLatin1(kLettersPackage));
}

bool isFaceSkippedForScript(const QString &message)
{
    return message.startsWith(QLatin1String("  OpenType support missing for \""));
}

// Some captions of the forms set Devanagari words in Latin faces (the dialog face, and
// Calibri in the alphabet bar), as the forms were made where the system lent such words
// a face of its own; the forms keep their fonts. Qt offers each such word to the faces
// standing in for the Latin one first; those have no shaping for the script, so Qt
// passes over them, says so on stderr, and draws the word in the letters' face. That is
// the intended result, and the notice says nothing a learner could act on. Qt offers no
// way to keep a face out of that search for one script only.
static QtMessageHandler previousHandler = nullptr;

static void quietFontNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && isFaceSkippedForScript(message))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

void installFonts()
{
    initResources();
    if (!previousHandler) // Qt hands back its own handler where none was installed
        previousHandler = qInstallMessageHandler(quietFontNotices);
    const QString warning = lettersFontWarning(QFontDatabase().families(QFontDatabase::Devanagari));
    if (!warning.isEmpty())
        sayOnStderr(warning.toLocal8Bit());
    // The letters need a face that covers U+0900-U+097F; Latin falls back to Noto Sans.
    const QStringList letters{"Noto Sans Devanagari", "Noto Sans", "DejaVu Sans"};
    QFont::insertSubstitutions("arial unicode ms", letters);
    QFont::insertSubstitutions("Arial Unicode MS", letters);
    // Carlito is metric-compatible with Calibri, Liberation Serif with Times New Roman.
    QFont::insertSubstitutions("Calibri", {"Carlito", "Noto Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    // Without the dialog face, Liberation Sans comes closest: it keeps three 8 pt lines
    // inside the small captions, though some single-line captions clip.
    QStringList dialog{"Liberation Sans", "Noto Sans", "DejaVu Sans"};
    const QString tahoma = loadDialogFace();
    if (!tahoma.isEmpty())
        dialog.prepend(tahoma);
    QFont::insertSubstitutions("MS Shell Dlg 2", dialog);
    QFont::insertSubstitutions("Viking-Normal", {"Noto Sans", "DejaVu Sans"});
    // The side panels' KaiTi lines are spaced for its short line height; Liberation
    // Serif keeps them inside their panels, Noto Serif did not.
    QFont::insertSubstitutions("KaiTi", {"Liberation Serif", "DejaVu Serif"});
    installSymbolFont();
    // The forms were laid out for the desktop's default dialog face at 8 pt; widgets
    // without a font of their own would otherwise take this desktop's larger default
    // and clip their captions.
    QApplication::setFont(QFont("MS Shell Dlg 2", 8));
}

} // namespace kv
