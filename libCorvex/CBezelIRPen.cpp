#include "CBezelIRPen.h"

uint16_t CBezelIRPen::m_usBezelStartRow[2] = {50, 42};
uint16_t CBezelIRPen::m_usBezelEndRow[2] = {162, 154};
uint16_t CBezelIRPen::m_usBezelStartCol[2] = {30, 42};
uint16_t CBezelIRPen::m_usBezelEndCol[2] = {610, 622};

int CBezelIRPen::FindPen(CImP_CFG**, unsigned char**, unsigned short*, unsigned short*, bool)
{
    return 0;
}

int CBezelIRPen::DebugFindPen(CImP_CFG*, CIPTargetArray&, unsigned char, bool)
{
    return 0;
}
