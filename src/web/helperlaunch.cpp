#include "web/helperlaunch.h"

#include "web/webprotocol.h"

#include <QProcess>

namespace kv
{

namespace
{

bool passes(const QString &name)
{
    // The locale decides the languages a page is asked in; fontconfig's own variables
    // name its configuration.
    static const QStringList exact = {
        QStringLiteral("LANG"),
        QStringLiteral("LANGUAGE"),
        QStringLiteral("TZ"),
        QStringLiteral("FONTCONFIG_FILE"),
        QStringLiteral("FONTCONFIG_PATH"),
    };
    return exact.contains(name) || name.startsWith(QLatin1String("LC_")) ||
           name.startsWith(QLatin1String("KORVELIN_WEB_"));
}

} // namespace

QProcessEnvironment helperEnvironment(const QProcessEnvironment &tutor, const QString &home)
{
    QProcessEnvironment env;
    for (const QString &name : tutor.keys())
        if (passes(name))
            env.insert(name, tutor.value(name));
    // Neither the tutor's platform nor its font DPI: the helper sets its own, whoever
    // starts it (korvelin-web's main).
    if (!home.isEmpty())
        env.insert(QStringLiteral("HOME"), home);
    return env;
}

bool keepsHelperErrors(const QProcessEnvironment &tutor)
{
    return tutor.value(QStringLiteral("KORVELIN_WEB_DEBUG")) == QLatin1String("1");
}

void prepareHelper(QProcess &process, const QProcessEnvironment &env)
{
    process.setProcessEnvironment(env);
    if (keepsHelperErrors(env))
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        process.setStandardErrorFile(QProcess::nullDevice());
}

QString confinementLine(quint32 gaps)
{
    using namespace webproto;
    QStringList missing;
    if (gaps & NoNewPrivilegesGap)
        missing << QStringLiteral("no_new_privs");
    if (gaps & SeccompGap)
        missing << QStringLiteral("seccomp");
    if (gaps & LandlockGap)
        missing << QStringLiteral("Landlock");
    if (missing.isEmpty())
        return QString();
    return QStringLiteral(
               "korvelin: the web backdrop's helper could not confine itself with %1; the backdrop "
               "works as before")
        .arg(missing.join(QStringLiteral(", ")));
}

} // namespace kv
