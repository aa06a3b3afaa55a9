#include "CDeviceModel.h"

#include <algorithm>
#include <iterator>

CDeviceModel::CDeviceModel(unsigned short modelNumber, ZB_BOARD_TYPE type, unsigned int imageProjected,
                           unsigned int imageNonProjected, bool hardware, unsigned char orient, bool mouse,
                           bool video, bool advanced, unsigned char buttons, bool iconStrip, bool,
                           bool proximity)
    : m_modelNumber(modelNumber), m_type(type), m_hardware(hardware), m_orient(orient), m_mouse(mouse),
      m_video(video), m_advanced(advanced), m_buttons(buttons), m_iconStrip(iconStrip), m_videoToUsb(false),
      m_proximity(proximity), m_imageProjected(imageProjected), m_imageNonProjected(imageNonProjected)
{
}

CDeviceModel::~CDeviceModel() = default;

bool CDeviceModel::operator==(const CDeviceModel& other) const
{
    return m_modelNumber == other.m_modelNumber && m_type == other.m_type;
}

CDeviceModelSearch::~CDeviceModelSearch() = default;

void CDeviceModelSearch::SetModelTypeID(unsigned short modelNumber)
{
    m_modelNumber = modelNumber;
    m_hasModelNumber = true;
}

bool CDeviceModelSearch::GetModelTypeID(unsigned short& modelNumber) const
{
    modelNumber = m_modelNumber;
    return m_hasModelNumber;
}

void CDeviceModelSearch::SetBoardType(ZB_BOARD_TYPE type)
{
    m_type = type;
    m_hasType = true;
}

bool CDeviceModelSearch::GetBoardType(ZB_BOARD_TYPE& type) const
{
    type = m_type;
    return m_hasType;
}

namespace {

// Model, type, projected and non-projected picture, then the tabs: hardware, orientation, mouse,
// output, advanced, buttons, icon strip, video to USB, proximity.
struct Row {
    unsigned short model;
    int type;
    unsigned int projected, nonProjected;
    unsigned char hardware, orient, mouse, output, advanced, buttons, strips, videoToUsb, proximity;
};

const Row kSsp2Rows[] = {
    {143, 3, 152, 153, 1, 1, 1, 1, 1, 1, 0, 0, 0},   {152, 3, 152, 153, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {154, 3, 152, 153, 1, 1, 1, 1, 1, 1, 0, 0, 0},   {142, 6, 150, 151, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {144, 8, 158, 158, 1, 1, 1, 1, 1, 4, 0, 0, 0},   {146, 0, 152, 153, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {151, 0, 152, 153, 1, 1, 1, 1, 1, 1, 0, 0, 0},   {153, 12, 152, 153, 1, 1, 1, 1, 1, 6, 0, 0, 0},
    {157, 12, 413, 413, 1, 1, 1, 1, 1, 6, 0, 1, 0},  {165, 12, 413, 413, 1, 1, 1, 1, 1, 6, 0, 0, 1},
    {168, 12, 413, 413, 1, 1, 1, 1, 1, 6, 0, 0, 1},  {160, 15, 149, 149, 1, 1, 1, 1, 1, 7, 0, 0, 0},
    {161, 15, 149, 149, 1, 1, 1, 1, 1, 7, 0, 0, 0},  {163, 15, 149, 149, 1, 1, 1, 1, 1, 7, 0, 0, 0},
    {164, 15, 149, 149, 1, 1, 1, 1, 1, 7, 0, 0, 0},  {167, 17, 415, 415, 1, 0, 1, 0, 1, 1, 0, 0, 0},
    {171, 20, 152, 153, 1, 1, 1, 1, 1, 8, 0, 0, 0},
};

const Row kNonSsp2Rows[] = {
    {139, 1, 159, 159, 1, 1, 1, 1, 1, 1, 0, 0, 0},   {135, 4, 150, 151, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {65, 5, 150, 151, 1, 1, 1, 1, 1, 1, 0, 0, 0},    {66, 5, 150, 151, 1, 1, 1, 1, 1, 1, 0, 0, 0},
    {67, 5, 150, 151, 1, 1, 1, 1, 1, 1, 0, 0, 0},    {69, 5, 150, 151, 1, 1, 1, 1, 1, 5, 0, 0, 0},
    {64, 2, 154, 154, 1, 2, 1, 1, 1, 2, 1, 0, 0},    {70, 2, 173, 173, 1, 2, 1, 1, 1, 3, 1, 0, 0},
    {150, 10, 152, 153, 1, 1, 1, 1, 1, 0, 0, 0, 0},  {159, 13, 152, 153, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    {162, 14, 152, 153, 1, 0, 0, 0, 0, 0, 0, 0, 0},  {166, 16, 412, 412, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {68, 18, 414, 414, 1, 0, 1, 0, 1, 0, 0, 0, 0},
};

template <size_t N>
void AddRows(CDeviceModelList& list, const Row (&rows)[N])
{
    for (const Row& r : rows)
        list.Add(CDeviceModel(r.model, ZB_BOARD_TYPE(r.type), r.projected, r.nonProjected, r.hardware, r.orient,
                              r.mouse, r.output, r.advanced, r.buttons, r.strips, r.videoToUsb, r.proximity));
}

}  // namespace

CDeviceModelList::~CDeviceModelList() = default;

void CDeviceModelList::InitWithAllDevices()
{
    Clear();
    AddSSP2Devices();
    AddNonSSP2Devices();
}

void CDeviceModelList::AddSSP2Devices()
{
    AddRows(*this, kSsp2Rows);
}

void CDeviceModelList::AddNonSSP2Devices()
{
    AddRows(*this, kNonSsp2Rows);
}

bool CDeviceModelList::Add(const CDeviceModel& row)
{
    if (std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end())
        return false;
    m_rows.push_back(row);
    return true;
}

bool CDeviceModelList::Remove(unsigned short modelNumber)
{
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        if (it->GetModelTypeID() == modelNumber) {
            m_rows.erase(it);
            return true;
        }
    }
    return false;
}

bool CDeviceModelList::GetAt(int index, CDeviceModel& row) const
{
    if (index < 0 || index >= Count())
        return false;
    row = m_rows[static_cast<size_t>(index)];
    return true;
}

int CDeviceModelList::Find(CDeviceModelSearch& search, CDeviceModel& row)
{
    iterator position;
    return Find(search, row, position);
}

int CDeviceModelList::Find(CDeviceModelSearch& search, CDeviceModel& row, iterator& position)
{
    unsigned short modelNumber = 0;
    ZB_BOARD_TYPE type = ZB_BOARD_TYPE_NONE;
    const bool byModel = search.GetModelTypeID(modelNumber);
    const bool byType = search.GetBoardType(type);
    const int start = search.GetSearchIndex();
    if (start < 0)
        return -1;
    const int count = Count();
    int found = std::min(start, count);
    for (; found < count; ++found) {
        const CDeviceModel& candidate = m_rows[static_cast<size_t>(found)];
        if ((!byModel || candidate.GetModelTypeID() == modelNumber) && (!byType || candidate.GetBoardType() == type)) {
            row = candidate;
            position = m_rows.begin() + found;
            break;
        }
    }
    search.SetSearchIndex(found + 1 < count ? found + 1 : -1);
    return found < count ? found : -1;
}
