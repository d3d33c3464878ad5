#pragma once
// The sign on a line edit whose text the tutor refused (a custom colour, an address the
// backdrop did not show), where the learner looks after Go: a red frame, the text
// selected so that typing replaces it, and a tooltip that says what was refused and why.
// It stays until the entry is next taken.
class QLineEdit;
class QString;

namespace kv
{

// Marks edit, with tip as its tooltip, shown as plain text.
void markRefused(QLineEdit *edit, const QString &tip);
// Gives edit its own sheet and tooltip back; nothing happens to an edit not marked.
void clearRefused(QLineEdit *edit);

} // namespace kv
