#include "CPropertiesTabDlg.h"

#include "IAnnotation4Base.h"

CPropertiesTabDlg::CPropertiesTabDlg(QObject* parent) : QObject(parent)
{
}

bool CPropertiesTabDlg::LaunchPropertiesTab(CComPtr<IAnnotation4Base>, QRect)
{
    return false;
}
