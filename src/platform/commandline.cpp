#include "platform/commandline.h"

#include "platform/stderrlines.h"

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
// them, or it would refuse what Qt accepts. The value's name is null for a switch. Qt
// reads most values only as the next argument: the parser would take "-title=t" as
// well, and Qt would then pass over it without a word.
struct QtOption {
    const char *name;
    const char *value;
    bool afterEquals = false; // Qt reads "-name=value" too
    // Shown in the help: the options the tutor reads itself before Qt does (screenscale.h).
    const char *help = nullptr;
};
constexpr QtOption kQtOptions[] = {
    {"display", "display", false, "The X server to show the tutor on, instead of DISPLAY."},
    {"platform", "name", false,
     "The Qt platform, instead of QT_QPA_PLATFORM; one that is not installed gives way to X."},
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
    {"style", "style", true},
    {"stylesheet", "file", true},
    {"widgetcount", nullptr},
};

// What to say where one of Qt's options is given as "-name=value" and Qt reads only
// "-name value"; empty where none is.
QString valueAfterEquals(const QCommandLineParser &parser, const QStringList &arguments)
{
    for (const QtOption &qt : kQtOptions) {
        if (!qt.value || qt.afterEquals)
            continue;
        const QString name = QString::fromLatin1(qt.name);
        const QStringList values = parser.values(name);
        for (const QString &value : values)
            for (const QString &dashes : {QStringLiteral("-"), QStringLiteral("--")})
                if (arguments.contains(dashes + name + '=' + value))
                    return QStringLiteral("Qt reads '%1%2 %3', not '%1%2=%3'.").arg(dashes, name, value);
    }
    return {};
}

// Where a word is not one the tutor reads, what to read instead.
const char kSeeHelp[] = " 'korvelin --help' lists the options.";

int refuse(const QString &why)
{
    sayOnStderr("korvelin: " + why.toLocal8Bit());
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
    parser.addOptions({help, showVersion});
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString::fromLatin1(qt.help),
                                  qt.value ? QString::fromLatin1(qt.value) : QString());
        if (!qt.help)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments))
        return refuse(parser.unknownOptionNames().isEmpty() ? parser.errorText()
                                                            : parser.errorText() + QLatin1String(kSeeHelp));
    const QString equals = valueAfterEquals(parser, arguments);
    if (!equals.isEmpty())
        return refuse(equals);
    // The tutor opens no files.
    const QStringList extra = parser.positionalArguments();
    if (extra.size() == 1)
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(extra.first()) +
                      QLatin1String(kSeeHelp));
    if (extra.size() > 1)
        return refuse(QStringLiteral("Unexpected arguments: %1.").arg(extra.join(QStringLiteral(", "))) +
                      QLatin1String(kSeeHelp));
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
