#pragma once
// Font metrics and painting need a QGuiApplication; the tests run on the
// offscreen platform that ctest sets.
#include <QGuiApplication>

inline void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "excel_render_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}
