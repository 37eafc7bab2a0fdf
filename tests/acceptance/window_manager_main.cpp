// A gtest main on the display the environment names, with a window manager
// managing its windows as on a user's desktop: the manager decides where and
// how large the main window is, and it moves and resizes it after the
// program's own requests. Some faults show only then.
#include "acceptance/managed_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>

namespace {

// The manager has taken over once a window shown on the display gets a frame.
bool managesWindows()
{
    QWindow probe;
    probe.resize(40, 40);
    probe.show();
    return QTest::qWaitFor([&probe] { return probe.frameMargins().top() > 0; }, 10000);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return 2;
    QApplication app(argc, argv);
    QProcess manager;
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test may hold the manager stopped; should the binary die meanwhile,
    // the manager goes with it instead of keeping the test's output open.
    manager.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager.waitForStarted(5000) || !managesWindows()) {
        fprintf(stderr, "openbox does not manage the windows of display %s\n", qPrintable(qEnvironmentVariable("DISPLAY")));
        manager.kill();
        manager.waitForFinished(5000);
        return 3;
    }
    windowManagerProcess() = manager.processId();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    windowManagerProcess() = 0;
    manager.terminate();
    if (!manager.waitForFinished(5000)) {
        manager.kill();
        manager.waitForFinished(5000);
    }
    return result;
}
