// The web helper starts with an environment of its own: only the locale, fontconfig's
// settings and the helper's own knobs pass from the tutor's; the display, the session
// bus, the ssh agent, the runtime folder, the learner's home and anything the dynamic
// loader reads stay behind. The helper's word on what it could not confine itself with
// becomes one line of the tutor's.
#include "web/helperlaunch.h"
#include "web/webprotocol.h"

#include <QtTest>

namespace
{

using Vars = QMap<QString, QString>;

// The map is copied into a default-constructed QProcessEnvironment, which starts empty, so nothing
// from the machine running the test gets in and a row's outcome depends on its own variables
// alone.
QProcessEnvironment environment(const Vars &vars)
{
    QProcessEnvironment env;
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

// Turns an environment back into a map. QMap keeps its keys sorted, so two environments with the
// same variables compare equal in whatever order they were filled.
Vars vars(const QProcessEnvironment &env)
{
    Vars out;
    for (const QString &name : env.keys())
        out.insert(name, env.value(name));
    return out;
}

// A learner's desktop session, as the tutor inherits it.
const Vars kSession = {
    {"DISPLAY", ":0"},
    {"XAUTHORITY", "/home/learner/.Xauthority"},
    {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus"},
    {"SSH_AUTH_SOCK", "/tmp/ssh-agent.sock"},
    {"XDG_RUNTIME_DIR", "/run/user/1000"},
    {"WAYLAND_DISPLAY", "wayland-0"},
    {"LD_PRELOAD", "/tmp/evil.so"},
    {"LD_LIBRARY_PATH", "/tmp"},
    {"HOME", "/home/learner"},
    {"XDG_CONFIG_HOME", "/home/learner/.config"},
    {"PATH", "/usr/bin:/bin"},
    {"SHELL", "/bin/bash"},
    {"QT_SCALE_FACTOR", "2"},
    {"QT_QPA_PLATFORM", "xcb"},
    {"QT_FONT_DPI", "120"},
    {"QT_PLUGIN_PATH", "/tmp/plugins"},
    {"http_proxy", "http://proxy:3128"},
    {"LANG", "hi_IN.UTF-8"},
    {"LANGUAGE", "hi:en"},
    {"LC_ALL", "C.UTF-8"},
    {"LC_TIME", "en_GB.UTF-8"},
    {"TZ", "Asia/Kolkata"},
    {"FONTCONFIG_FILE", "/etc/fonts/fonts.conf"},
    {"KORVELIN_WEB_DEBUG", "1"},
    {"KORVELIN_WEB_ADDRESS_SPACE_MB", "440"},
    {"KORVELIN_OTHER", "x"},
};

} // namespace

class TestHelperLaunch : public QObject
{
    Q_OBJECT

private slots:
    void theHelperGetsOnlyWhatItNeeds_data();
    void theHelperGetsOnlyWhatItNeeds();
    void theHelpersErrorsAreKeptOnlyWhenDebugging_data();
    void theHelpersErrorsAreKeptOnlyWhenDebugging();
    void gapsBecomeOneLine_data();
    void gapsBecomeOneLine();
};

// Each row pairs the tutor's environment and a home folder with the complete environment the
// helper must get.
void TestHelperLaunch::theHelperGetsOnlyWhatItNeeds_data()
{
    QTest::addColumn<Vars>("tutor");
    QTest::addColumn<QString>("home");
    QTest::addColumn<Vars>("helper");
    QTest::newRow("empty") << Vars() << QString() << Vars();
    // The expected values are looked up in the session itself, so a variable that passes must
    // arrive unchanged. KORVELIN_OTHER is not in this list: sharing the start of a name with the
    // helper's knobs is not enough to pass.
    Vars fromSession;
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_TIME", "TZ", "FONTCONFIG_FILE",
                             "KORVELIN_WEB_DEBUG", "KORVELIN_WEB_ADDRESS_SPACE_MB"})
        fromSession.insert(name, kSession.value(name));
    QTest::newRow("a desktop session, no home") << kSession << QString() << fromSession;
    // The session's own HOME is /home/learner. With an empty home argument the helper gets no HOME
    // at all; with a folder given, HOME is that folder and never the learner's.
    fromSession.insert("HOME", "/tmp/korvelin-home");
    QTest::newRow("a desktop session, a private home") << kSession << "/tmp/korvelin-home" << fromSession;
}

void TestHelperLaunch::theHelperGetsOnlyWhatItNeeds()
{
    QFETCH(Vars, tutor);
    QFETCH(QString, home);
    QFETCH(Vars, helper);
    // Whole maps are compared, so one variable too many fails the row just as a missing one does.
    QCOMPARE(vars(kv::helperEnvironment(environment(tutor), home)), helper);
}

void TestHelperLaunch::theHelpersErrorsAreKeptOnlyWhenDebugging_data()
{
    QTest::addColumn<Vars>("tutor");
    QTest::addColumn<bool>("kept");
    QTest::newRow("unset") << Vars() << false;
    QTest::newRow("1") << Vars{{"KORVELIN_WEB_DEBUG", "1"}} << true;
    // Being set is not enough: both "0" and an empty value count as off, as an unset variable
    // does.
    QTest::newRow("0") << Vars{{"KORVELIN_WEB_DEBUG", "0"}} << false;
    QTest::newRow("empty") << Vars{{"KORVELIN_WEB_DEBUG", ""}} << false;
}

void TestHelperLaunch::theHelpersErrorsAreKeptOnlyWhenDebugging()
{
    QFETCH(Vars, tutor);
    QFETCH(bool, kept);
    QCOMPARE(kv::keepsHelperErrors(environment(tutor)), kept);
}

void TestHelperLaunch::gapsBecomeOneLine_data()
{
    using namespace kv::webproto;
    QTest::addColumn<quint32>("gaps");
    QTest::addColumn<QString>("line");
    // Each row fills %1 with the names of its gaps, so the wording around them is the same for one
    // gap as for several.
    const QString line =
        "korvelin: the web backdrop's helper could not confine itself with %1; the backdrop works as before";
    // Without gaps there is no line at all, so the expected string is empty rather than a sentence
    // with no names.
    QTest::newRow("none") << quint32(0) << QString();
    // The casts matter: QTest checks each value's type against its column, and an enumerator is
    // not a quint32.
    QTest::newRow("Landlock") << quint32(LandlockGap) << line.arg("Landlock");
    QTest::newRow("seccomp") << quint32(SeccompGap) << line.arg("seccomp");
    // With several gaps the names are joined by commas in a fixed order: no_new_privs, then
    // seccomp, then Landlock.
    QTest::newRow("all") << kAllConfinementGaps << line.arg("no_new_privs, seccomp, Landlock");
}

void TestHelperLaunch::gapsBecomeOneLine()
{
    QFETCH(quint32, gaps);
    QFETCH(QString, line);
    QCOMPARE(kv::confinementLine(gaps), line);
}

// Nothing here needs a window, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestHelperLaunch)
#include "test_helperlaunch.moc"
