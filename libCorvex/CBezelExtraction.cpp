#include "CBezelExtraction.h"

bool CBezelExtraction::BuildStripMidLine(CImPData* data, CCorvexCameraParameters* parameters)
{
    (void)data, (void)parameters;
    return false;
}

void CBezelExtraction::StripTranslation(CImPData* data, const unsigned char* frame, unsigned short rows)
{
    (void)data, (void)frame, (void)rows;
}

void CBezelExtraction::DownsamplingImage(CImPData* data)
{
    (void)data;
}
