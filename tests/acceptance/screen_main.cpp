// A gtest main whose offscreen screen has the size compiled in as
// VORKELA_SCREEN_WIDTH × VORKELA_SCREEN_HEIGHT, so a binary sees the program
// as a user with that screen does. Run on an X server of its own (the X
// platform named, a display given), the binary uses that server's screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv)
{
    const bool realDisplay = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb")
                             && !qEnvironmentVariableIsEmpty("DISPLAY");
    const QString config = QDir::temp().filePath(
        QStringLiteral("vorkela-screen-%1.json").arg(QCoreApplication::applicationPid()));
    if (!realDisplay) {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(VORKELA_SCREEN_WIDTH)
                       .arg(VORKELA_SCREEN_HEIGHT)
                       .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (!realDisplay)
        QFile::remove(config);
    return result;
}
