#include "CCameraTargetListsMessage.h"

#include <algorithm>

#include "CContentReader.h"
#include "CSerializer.h"

namespace {

bool ReadList(CContentReader& reader, CZBSDKCameraTargetList& list)
{
    int count = 0;
    if (!reader.ReadCount(count, CCameraTargetListsMessage::GetTouchSize()))
        return false;
    CZBSDKCameraTarget target;
    for (int i = 0; i < count; ++i) {
        reader.ReadInt(target.m_index);
        reader.ReadFloat(target.m_firstPosition);
        reader.ReadFloat(target.m_secondPosition);
        reader.ReadInt(target.m_value);
        list.Add(target);
    }
    return true;
}

}  // namespace

CCameraTargetListsMessage::CCameraTargetListsMessage(int id, int board,
                                                     const std::vector<CZBSDKCameraTargetList>& lists)
    : CAsyncMessageBase(id), m_boardNumber(board), m_lists(lists)
{
}

void CCameraTargetListsMessage::Create(CSmartPointer<MessageIntf>* out, int id, int board,
                                       const std::vector<CZBSDKCameraTargetList>& lists)
{
    *out = new CCameraTargetListsMessage(id, board, lists);
}

int CCameraTargetListsMessage::GetBoardNumber()
{
    return m_boardNumber;
}

void CCameraTargetListsMessage::GetCameraTargetLists(std::vector<CZBSDKCameraTargetList>& lists)
{
    lists = m_lists;
}

unsigned long CCameraTargetListsMessage::GetTouchSize()
{
    return 2 * CSerializer::GetIntSize() + 2 * CSerializer::GetFloatSize();
}

unsigned long CCameraTargetListsMessage::GetContentSize()
{
    unsigned long size = 2 * CSerializer::GetIntSize();
    for (const CZBSDKCameraTargetList& list : m_lists)
        size += CSerializer::GetIntSize() + GetTouchSize() * static_cast<unsigned long>(list.GetCount());
    return size;
}

void CCameraTargetListsMessage::SerializeContent(char** cursor)
{
    CSerializer::SerializeInt(cursor, m_boardNumber);
    CSerializer::SerializeInt(cursor, static_cast<int>(m_lists.size()));
    for (const CZBSDKCameraTargetList& list : m_lists) {
        CSerializer::SerializeInt(cursor, list.GetCount());
        CZBSDKCameraTarget target;
        for (int i = 0; list.GetAt(i, target); ++i) {
            CSerializer::SerializeInt(cursor, target.m_index);
            CSerializer::SerializeFloat(cursor, target.m_firstPosition);
            CSerializer::SerializeFloat(cursor, target.m_secondPosition);
            CSerializer::SerializeInt(cursor, target.m_value);
        }
    }
}

bool CCameraTargetListsMessage::DeserializeContent(char** cursor)
{
    m_lists.clear();
    CContentReader reader(cursor, GetContentEnd());
    int count = 0;
    if (!reader.ReadInt(m_boardNumber) || !reader.ReadCount(count, CSerializer::GetIntSize()))
        return false;
    m_lists.resize(static_cast<size_t>(std::max(count, 0)));
    for (CZBSDKCameraTargetList& list : m_lists)
        if (!ReadList(reader, list)) {
            m_lists.clear();
            return false;
        }
    return true;
}
