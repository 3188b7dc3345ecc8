#pragma once

#include "windowlook.h"

#include <QApplication>
#include <QTest>

// The main() of a test of widgets: an application with the window's fonts.
#define PLANWICK_WIDGET_TEST_MAIN(TestClass)                                                       \
    int main(int argc, char *argv[]) {                                                             \
        QApplication app(argc, argv);                                                              \
        look::installFontSubstitutes();                                                            \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
