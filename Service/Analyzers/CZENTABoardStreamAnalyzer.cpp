#include "CZENTABoardStreamAnalyzer.h"

#include "GuardedText.h"

CZENTABoardStreamAnalyzer::CZENTABoardStreamAnalyzer() = default;

CZENTABoardStreamAnalyzer::~CZENTABoardStreamAnalyzer() = default;

CAtlString CZENTABoardStreamAnalyzer::GetLegacyHardwareVersion()
{
    return ReadGuarded(m_csHardwareVersion, m_strHardwareVersion);
}

void CZENTABoardStreamAnalyzer::SetLegacyHardwareVersion(const CAtlString& text)
{
    WriteGuarded(m_csHardwareVersion, m_strHardwareVersion, text.GetString());
}

void CZENTABoardStreamAnalyzer::OnButtonUp(int) {}

CAtlString CZENTABoardStreamAnalyzer::GetModelString(unsigned char)
{
    return CAtlString();
}

void CZENTABoardStreamAnalyzer::OnDataOut(unsigned char*, int, bool, unsigned char) {}
