#include "app/program.h"
#include "platform/database.h"
#include "platform/qt_messages.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtMessages messages;
    if (!StartProgram(QDir::cleanPath(QCoreApplication::applicationDirPath()), &messages))
        return 1;
    const int code = app.exec();
    // The last close folds the write-ahead log back into the working database.
    resetDatabaseState();
    return code;
}
