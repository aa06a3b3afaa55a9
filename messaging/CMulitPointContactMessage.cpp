#include "CMulitPointContactMessage.h"

#include <cstring>

#include "CContentReader.h"
#include "CSerializer.h"

namespace {

// Window id, state, time stamp, pointer id and ten floats, 4 bytes each.
constexpr int kContactFields = 14;
constexpr unsigned long kFieldBytes = 4;

float FloatOf(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One contact of `size` bytes; false when it does not fit.
bool ReadContact(CContentReader& reader, int size, CZBSDKContact& contact)
{
    uint32_t field[kContactFields] = {};
    uint64_t used = 0;
    for (int i = 0; i < kContactFields && used + kFieldBytes <= static_cast<uint64_t>(size); ++i, used += kFieldBytes)
        if (!reader.ReadRaw32(field[i]))
            return false;
    if (!reader.Skip(static_cast<uint64_t>(size) - used))
        return false;
    contact = CZBSDKContact(CZBSDKWnd(field[0]), static_cast<ZBSDK_CONTACT_STATE>(static_cast<int32_t>(field[1])),
                            field[2], static_cast<int32_t>(field[3]), FloatOf(field[4]), FloatOf(field[5]),
                            FloatOf(field[6]), FloatOf(field[7]), FloatOf(field[8]), FloatOf(field[9]),
                            FloatOf(field[10]), FloatOf(field[11]), FloatOf(field[12]), FloatOf(field[13]));
    return true;
}

void WriteContact(char** c, const CZBSDKContact& contact)
{
    CZBSDKWnd window;
    ZBSDK_CONTACT_STATE state;
    unsigned long timeStamp = 0;
    int pointerId = 0;
    float values[10];
    contact.GetContactData(window, state, timeStamp, pointerId, values[0], values[1], values[2], values[3],
                           values[4], values[5], values[6], values[7], values[8], values[9]);
    CSerializer::SerializeUnsignedInt(c, static_cast<unsigned int>(window.GetWindow()));
    CSerializer::SerializeInt(c, state);
    CSerializer::SerializeUnsignedInt(c, static_cast<unsigned int>(timeStamp));
    CSerializer::SerializeInt(c, pointerId);
    for (float value : values)
        CSerializer::SerializeFloat(c, value);
}

}  // namespace

CMulitPointContactMessage::CMulitPointContactMessage(int id) : CAsyncMessageBase(id) {}

CMulitPointContactMessage::CMulitPointContactMessage(int id, const CZBSDKContactList& contacts)
    : CAsyncMessageBase(id)
{
    m_contacts = contacts;
}

void CMulitPointContactMessage::Create(CSmartPointer<MessageIntf>* out, int id, const CZBSDKContactList& contacts)
{
    *out = new CMulitPointContactMessage(id, contacts);
}

void CMulitPointContactMessage::GetMulitPointContact(CZBSDKContactList& contacts)
{
    contacts = m_contacts;
}

unsigned long CMulitPointContactMessage::GetContactSize()
{
    return kContactFields * kFieldBytes;
}

unsigned long CMulitPointContactMessage::GetContentSize()
{
    return 2 * CSerializer::GetIntSize() + GetContactSize() * static_cast<unsigned long>(m_contacts.GetCount());
}

void CMulitPointContactMessage::SerializeContent(char** cursor)
{
    CSerializer::SerializeInt(cursor, m_contacts.GetCount());
    CSerializer::SerializeInt(cursor, static_cast<int>(GetContactSize()));
    CZBSDKContact contact;
    for (int i = 0; m_contacts.GetAt(i, contact); ++i)
        WriteContact(cursor, contact);
}

bool CMulitPointContactMessage::DeserializeContent(char** cursor)
{
    m_contacts.Clear();
    CContentReader reader(cursor, GetContentEnd());
    int count = 0;
    int size = 0;
    if (!reader.ReadInt(count) || !reader.ReadInt(size))
        return false;
    if (count < 1)
        return true;
    if (size < 1 || !reader.Fits(count, static_cast<uint64_t>(size)))
        return false;
    CZBSDKContact contact;
    for (int i = 0; i < count; ++i) {
        if (!ReadContact(reader, size, contact)) {
            m_contacts.Clear();
            return false;
        }
        m_contacts.Add(contact);
    }
    return true;
}
