#include "CQuillonEditionHelper.h"

bool CQuillonEditionHelper::m_bQuillonStudentMode = false;

void CQuillonEditionHelper::SetQuillonStudentMode(bool studentMode)
{
    m_bQuillonStudentMode = studentMode;
}

bool CQuillonEditionHelper::IsQuillonStudentMode()
{
    return m_bQuillonStudentMode;
}
