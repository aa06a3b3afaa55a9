#pragma once
// The build's texts for about pages and wizards.

#include <QString>

class CAboutBoxUtil {
public:
    // "<time> <date>" of the build, e.g. "20:10:47 Sep 11 2012".
    static QString getBuildDate();
    // Four dotted numbers, e.g. "11.0.379.1".
    static QString getBuildVersionNumber();
};
