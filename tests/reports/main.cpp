#include <gtest/gtest.h>

#include <QGuiApplication>

// Report layouts need fonts, so the tests run inside a (headless) Qt application.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
