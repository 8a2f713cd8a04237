#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // The view is painted without a display; listing the tests needs none either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
