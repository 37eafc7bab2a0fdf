/*
 * Builds the main frame: a multiple-document area as central widget and five status labels, the
 * first stretching on the left and the others permanent on the right. The window makes itself the
 * mdi host and the status sink, and on destruction gives up the sink only while it still holds it.
 */
#include "core/main_window.h"

#include "core/globals.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("f_MDIForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);
    setMdiHost(mdiArea_);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbrMDIForm"));
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(bar);
        // Panels are named from 1, so panels_[0] is sbrMDIForm(1).
        panels_[i]->setObjectName(QStringLiteral("sbrMDIForm(%1)").arg(i + 1));
        if (i == 0)
            bar->addWidget(panels_[i], 1);
        else
            bar->addPermanentWidget(panels_[i]);
    }
    panels_[1]->setText(TodayText);
    setStatusSink(this);
}

MainWindow::~MainWindow()
{
    // Another window may have taken the sink since; it is left in place.
    if (statusSink() == this)
        setStatusSink(nullptr);
}

QLabel* MainWindow::statusPanel(int panel) const { return panel >= 1 && panel <= 5 ? panels_[panel - 1] : nullptr; }

void MainWindow::setStatusText(const QString& text) { panels_[0]->setText(text); }

void MainWindow::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
