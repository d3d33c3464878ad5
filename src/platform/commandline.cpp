#include "platform/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace kv
{

namespace
{

// The options Qt reads from the command line of a widget application on X (QApplication,
// QGuiApplication and the xcb platform). Qt takes them out of argv only once the
// application object is made, which is after the tutor has answered: the tutor must know
// them, or it would refuse what Qt accepts. The value's name is null for a switch.
struct QtOption {
    const char *name;
    const char *value;
};
constexpr QtOption kQtOptions[] = {
    {"platformpluginpath", "path"},
    {"platformtheme", "theme"},
    {"plugin", "plugin"},
    {"qwindowgeometry", "geometry"},
    {"qwindowicon", "icon"},
    {"qwindowtitle", "title"},
    {"reverse", nullptr},
    {"session", "session"},
    {"geometry", "geometry"},
    {"icon", "icon"},
    {"title", "title"},
    {"name", "name"},
    {"visual", "id"},
    {"nograb", nullptr},
    {"dograb", nullptr},
    {"style", "style"},
    {"stylesheet", "file"},
    {"widgetcount", nullptr},
};

int refuse(const QString &why)
{
    std::fprintf(stderr, "korvelin: %s\n", qPrintable(why));
    return 1;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char **argv, const char *version)
{
    QCommandLineParser parser;
    // Qt's options are words after one dash (-platform): not a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Typing tutor for the Korvelin letters on an InScript keyboard.\n"
                       "Qt's other options, such as -style, -geometry and -reverse, are taken too."));
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Prints this help and exits."));
    const QCommandLineOption showVersion({"v", "version"}, QStringLiteral("Prints the version and exits."));
    // Qt's too, shown because the tutor reads them itself before Qt does (screenscale.h).
    const QCommandLineOption display(QStringLiteral("display"),
                                     QStringLiteral("The X server to show the tutor on, instead of DISPLAY."),
                                     QStringLiteral("display"));
    const QCommandLineOption platform(
        QStringLiteral("platform"),
        QStringLiteral(
            "The Qt platform, instead of QT_QPA_PLATFORM; one that is not installed gives way to X."),
        QStringLiteral("name"));
    parser.addOptions({help, showVersion, display, platform});
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  qt.value ? QString::fromLatin1(qt.value) : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // The tutor opens no files.
    const QStringList extra = parser.positionalArguments();
    if (extra.size() == 1)
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()));
    if (extra.size() > 1)
        return refuse(QStringLiteral("Unexpected arguments: %1.").arg(extra.join(QStringLiteral(", "))));
    if (parser.isSet(help)) {
        // The usage line names the program as it was called, which the parser reads from
        // an application object; a core one needs no display.
        int count = argc;
        const QCoreApplication app(count, argv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(showVersion)) {
        std::printf("korvelin %s\n", version);
        return 0;
    }
    return std::nullopt;
}

} // namespace kv
