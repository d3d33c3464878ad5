#include "korvelin/refusedsign.h"

#include "korvelin/sheets.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QVariant>

namespace kv
{

namespace
{

// The line edit's own sheet and tooltip are kept on it while it is marked, and come back
// as they were.
const char kOwnSheet[] = "kvOwnSheet";
const char kOwnToolTip[] = "kvOwnToolTip";
// The frame only for the line edit: the tooltip shown for a widget takes the widget's
// sheet, and a bare declaration would frame the tooltip as well.
const QString kRefusedFrame = QStringLiteral("border: 2px solid red;");

// The frame over the line edit's own sheet: one more rule where the sheet holds rules;
// else the own declarations and the frame in one rule.
QString framedSheet(const QString &own)
{
    const QString trimmed = own.trimmed();
    if (trimmed.contains(QLatin1Char('{')))
        return own + QStringLiteral("\nQLineEdit { ") + kRefusedFrame + QStringLiteral(" }");
    QString declarations = trimmed;
    if (!declarations.isEmpty())
        declarations += declarations.endsWith(QLatin1Char(';')) ? QStringLiteral(" ") : QStringLiteral("; ");
    return QStringLiteral("QLineEdit { ") + declarations + kRefusedFrame + QStringLiteral(" }");
}

} // namespace

void markRefused(QLineEdit *edit, const QString &tip, RefusedText text)
{
    if (!edit->property(kOwnSheet).isValid()) {
        edit->setProperty(kOwnSheet, edit->styleSheet());
        edit->setProperty(kOwnToolTip, edit->toolTip());
    }
    kv::setSheet(edit, framedSheet(edit->property(kOwnSheet).toString()));
    // Typed text that looks like markup is shown as typed, not rendered.
    edit->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
    if (text == RefusedText::Selected)
        edit->selectAll();
}

void clearRefused(QLineEdit *edit)
{
    if (!edit->property(kOwnSheet).isValid())
        return;
    edit->setStyleSheet(edit->property(kOwnSheet).toString());
    edit->setToolTip(edit->property(kOwnToolTip).toString());
    edit->setProperty(kOwnSheet, QVariant());
    edit->setProperty(kOwnToolTip, QVariant());
}

} // namespace kv
