#include "CTableData.h"

#include "CoAnnotationTable.h"
#include "SDGraphicsContext.h"

void CTableData::Draw(const boost::shared_ptr<SDGraphicsContext>&, bool, float) {}
void CTableData::SetShow(bool) {}
void CTableData::SetSelCellsShow(bool) {}
void CTableData::SetShowAtPoint(PointF) {}
void CTableData::QueryShowState(tagTABLE_SHOW_STATE& state) const { state.state = 2; }
bool CTableData::QuerySelCellsShowState(tagTABLE_SHOW_STATE& state) const
{
    state.state = 0;
    return true;
}
bool CTableData::QueryShowStateAtPoint(PointF, tagTABLE_SHOW_STATE& state) const
{
    state.state = 0;
    return false;
}
