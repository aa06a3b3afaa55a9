#include "SupportPages.h"

#include "CBoardSettingsHelper.h"

CHomePage::CHomePage(int resourceID, QWidget* parent) : CPage(parent)
{
    m_nResourceID = resourceID;
}
