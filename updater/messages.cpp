/*
 * Shows each message in a modal box that blocks until the user clicks OK.
 */
#include "messages.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace duzedozir {

void BoxMessages::inform(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace duzedozir
