#include "app/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QtGlobal>

void installToolkitTranslation()
{
    // StartProgram runs more than once in one process (tests start the program
    // again and again); one translator, owned by the application, serves them all.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral("qtbase_hu"), folder)) {
        // Without the file the toolkit keeps its English texts; the program still works.
        qWarning("qtbase_hu.qm not found in %s: the toolkit's own texts stay English", qPrintable(folder));
        delete loaded;
        return;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
}
