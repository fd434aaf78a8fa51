#include <QGuiApplication>

#include <gtest/gtest.h>

// Painting text and receiving the cache's signals need an application object.
// Offscreen unless told otherwise, so the tests can also be listed where there is no screen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
