// One QApplication for the updater's tests, made before any test runs.
#include "child_update.h"
#include "fonts.h"
#include "installation.h"
#include "kicsom.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

class PrintedMessages final : public duzedozir::Messages {
public:
    // Each text is written as one UTF-8 line on standard output, because the child process shows
    // no boxes.
    void inform(QWidget*, const QString& text) override { std::printf("%s\n", text.toUtf8().constData()); }
};

// Interrupted-update recovery runs before the update, and the exit code is 0 whatever either call
// reports.
int runUpdateAsChild()
{
    PrintedMessages messages;
    duzedozir::Kicsom kicsom(messages);
    kicsom.RecoverInterruptedUpdate();
    kicsom.RunUpdate();
    return 0;
}

void cutOffBefore(const QString& entry)
{
    // SIGKILL cannot be caught, so the process dies just before moving that entry in, with no
    // cleanup, as a crash would leave it.
    duzedozir::beforeMovingIn() = [entry](const QString& path) {
        if (path == entry)
            std::raise(SIGKILL);
    };
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    duzedozir::substituteFonts();
    // With RunUpdateArgument, the binary acts as the child updater instead of running tests.
    if (argc >= 2 && std::strcmp(argv[1], RunUpdateArgument) == 0) {
        if (argc == 4 && std::strcmp(argv[2], CutOffBeforeArgument) == 0)
            cutOffBefore(QString::fromUtf8(argv[3]));
        return runUpdateAsChild();
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
