#pragma once

#include <QCoreApplication>
#include <QPointer>

// Installs one `Filter` (a QObject constructed from its parent) on the
// application, owned by it, so that it sees every event of every window
// before its receiver. Installing again is harmless; a later application
// gets its own.
template <class Filter>
void installApplicationFilter()
{
    static QPointer<Filter> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (installed || !application)
        return;
    installed = new Filter(application);
    application->installEventFilter(installed);
}
