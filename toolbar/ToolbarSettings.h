#pragma once
// The settings names of the toolbar's own values ("WindowPosition", "collapse"): the organisation
// and application names the program gave its Qt application. The store's short forms take an
// application name equal to the executable's for Qt's default, that is for none, and would file
// these values in the organisation's file; this program's name is its executable's.

#include <QCoreApplication>

#include "SettingsStore.h"

inline SettingsNames ToolbarSettingsNames()
{
    return SettingsNames{QCoreApplication::organizationName(), QCoreApplication::applicationName()};
}
