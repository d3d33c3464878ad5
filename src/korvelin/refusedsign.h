#pragma once
// The sign on a line edit whose text the tutor refused (a custom colour, an address the
// backdrop did not show), where the learner looks after Go: a red frame, the text
// selected so that typing replaces it (unless the caller knows the learner is at it),
// and a tooltip that says what was refused and why. It stays until the entry is next
// taken.
class QLineEdit;
class QString;

namespace kv
{

// What the sign does to the refused text: selects it, or leaves the text, the cursor and
// any selection as the learner has them.
enum class RefusedText { Selected, LeftAlone };
// Marks edit, with tip as its tooltip, shown as plain text.
void markRefused(QLineEdit *edit, const QString &tip, RefusedText text = RefusedText::Selected);
// Gives edit its own sheet and tooltip back; nothing happens to an edit not marked.
void clearRefused(QLineEdit *edit);

} // namespace kv
