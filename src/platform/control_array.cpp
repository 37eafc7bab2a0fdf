/*
 * Keeps a control's Tag as a dynamic property and splits element names of the form name(i).
 */
#include "platform/control_array.h"

void setTag(QObject* control, const QString& tag) { control->setProperty("Tag", tag); }

QString tagOf(const QObject* control) { return control->property("Tag").toString(); }

// Only a trailing parenthesised integer counts. "Label(3)" gives Label and 3, while "(3)",
// "Label(x)" and "Label(3)a" keep the whole name with index -1.
ControlName parseControlName(const QString& objectName)
{
    const int open = objectName.lastIndexOf(QLatin1Char('('));
    if (open > 0 && objectName.endsWith(QLatin1Char(')'))) {
        bool ok = false;
        const int index = objectName.mid(open + 1, objectName.size() - open - 2).toInt(&ok);
        if (ok)
            return {objectName.left(open), index};
    }
    return {objectName, -1};
}
