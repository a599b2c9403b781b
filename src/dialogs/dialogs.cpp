#include "dialogs/dialogs.h"

namespace quendle {

void Dialogs::showError(const QString& text)
{
    message(text, MessageIcon::Warning, MessageButtons::Ok, QStringLiteral("Error"));
}

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // Qt reads the patterns from the parentheses at the end of a filter.
        if (!description.endsWith(u'(' + pattern + u')'))
            description += QStringLiteral(" (") + pattern.replace(u';', u' ') + u')';
        result.append(description);
    }
    return result;
}

}  // namespace quendle
