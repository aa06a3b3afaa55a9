#include "CTableData.h"

int CTableData::GetSeperatorLimits(PointF, PointF&, PointF&, PointF&, PointF&) const { return E_INVALIDARG; }
void CTableData::MoveSeperator(PointF, PointF) {}
void CTableData::RecalculateCellHeightsAfterSeperatorMove(const CVerticalSeperatorPtr&) {}
