#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Widgets render offscreen, and the user's settings location is a throwaway folder: it is fixed
// the first time settings are opened, so it is set before anything else runs.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
