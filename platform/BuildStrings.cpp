#include "BuildStrings.h"

const char* buildString()
{
    return "[:built " __TIME__ " " __DATE__ ":]";
}

const char* buildDate()
{
    return __TIME__ " " __DATE__;
}

const char* buildVersion()
{
    return BUILD_ID;
}

const char* buildVersionNumber()
{
    return BUILD_ID_NUM;
}

const char* applicationVersion()
{
    return APP_VERSION;
}
