#include "app/program.h"
#include "platform/qt_messages.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtMessages messages;
    if (!StartProgram(QDir::cleanPath(QCoreApplication::applicationDirPath()), &messages))
        return 1;
    return app.exec();
}
