#pragma once
// How the tutor starts its web helper. The helper runs an engine that gets no security
// fixes; whatever a page gets to run in it sees only what these hand it.
#include <QProcessEnvironment>

class QProcess;

namespace kv
{

// The helper's environment: of the tutor's, only the locale and the helper's own
// KORVELIN_WEB_* settings; off-screen rendering at the tutor's 96 DPI; HOME the given
// folder (none when empty). Nothing that leads to the learner's display, session bus,
// ssh agent or runtime folder, and nothing the dynamic loader acts on.
QProcessEnvironment helperEnvironment(const QProcessEnvironment &tutor, const QString &home);

// Whether the helper's stderr is kept (KORVELIN_WEB_DEBUG=1): otherwise it goes nowhere,
// as what the helper's libraries print there (decoders, the style sheet engine) is the
// page's choosing and the tutor's stderr is the learner's terminal.
bool keepsHelperErrors(const QProcessEnvironment &tutor);

// Sets process up to start as the helper with env.
void prepareHelper(QProcess &process, const QProcessEnvironment &env);

// The tutor's one line for a helper that could not confine itself with all it tries
// (webproto::ConfinementGap bits); empty when it could.
QString confinementLine(quint32 gaps);

} // namespace kv
