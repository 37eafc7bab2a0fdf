/*
 * Starts the updater: installs the font substitutes, builds the start window with real message
 * boxes, and takes back any cut-off update before showing it.
 */
#include "fonts.h"
#include "kicsom.h"
#include "messages.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("duzedozir"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    duzedozir::substituteFonts();

    duzedozir::BoxMessages messages;
    duzedozir::Kicsom kicsom(messages);
    kicsom.RecoverInterruptedUpdate();
    kicsom.show();
    return app.exec();
}
