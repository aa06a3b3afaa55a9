#pragma once
// The widget application of the annotation tests, on the offscreen platform. Qt holds one
// application at a time, and one made over another leaks the first one's state: the first case
// that needs it makes it, and it lives as long as the process (the offscreen platform would
// leave its screens behind).
#include <QCoreApplication>

#include "QtTestApplication.h"

namespace offscreen_application {

// Makes the process's application unless one exists.
inline void EnsureApplication()
{
    if (!QCoreApplication::instance())
        new QtTestApplication("offscreen", "annotations_tests");
}

}  // namespace offscreen_application
