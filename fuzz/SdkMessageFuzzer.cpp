// Feeds arbitrary contents to every board SDK message reader. The first input byte picks the
// class; the message's id and kind are put in front of the rest, so that the reader gets past
// the header. A message that is read must then serialise and be read back by a fresh reader.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "C1i1StringMessage.h"
#include "C1i1bMessage.h"
#include "C2IBufMessage.h"
#include "C2IntMessage.h"
#include "C2i1StringMessage.h"
#include "C2i1bStringMessage.h"
#include "C3IntMessage.h"
#include "C3UCMessage.h"
#include "C5DMessage.h"
#include "C5i1uiMessage.h"
#include "CBoardSettingsMessage.h"
#include "CBoardSettingsResponseMessage.h"
#include "CBooleanMessage.h"
#include "CBuf2UCMessage.h"
#include "CCameraTargetListsMessage.h"
#include "CEdgeOrientPtsMessage.h"
#include "CEmptyMessage.h"
#include "CEmptyRequestMessage.h"
#include "CEmptyResponseMessage.h"
#include "CFloatArrayMessage.h"
#include "CIntArrayResponseMessage.h"
#include "CIntMessage.h"
#include "CLongMessage.h"
#include "CMessageBuffer.h"
#include "CMulitPointContactMessage.h"
#include "COrientDataMessage.h"
#include "CStringMessage.h"
#include "CStringRequestMessage.h"
#include "CStringResponseMessage.h"
#include "CToolMessage.h"
#include "CVariableDataAsyncMessage.h"
#include "CVariableDataRequestMessage.h"
#include "CVariableDataResponseMessage.h"
#include "CVariableIntMessage.h"
#include "CVariableIntRequestMessage.h"
#include "CVariableIntResponseMessage.h"

namespace {

constexpr int kId = 77;

// Reads the first argument of a list with every type tag.
void ReadFirstArgument(CVariableData* data)
{
    using VD = CVariableData;
    unsigned char byte;
    bool flag;
    char c;
    unsigned short s;
    uint32_t i;
    float f;
    double d;
    wchar_t w;
    data->GetData(1, VD::DATA_TYPE_BYTE, &byte);
    data->GetData(1, VD::DATA_TYPE_BOOLEAN, &flag);
    data->GetData(1, VD::DATA_TYPE_CHAR_A, &c);
    data->GetData(1, VD::DATA_TYPE_INT16, &s);
    data->GetData(1, VD::DATA_TYPE_INT32, &i);
    data->GetData(1, VD::DATA_TYPE_FLOAT, &f);
    data->GetData(1, VD::DATA_TYPE_DOUBLE, &d);
    data->GetData(1, VD::DATA_TYPE_CHAR_W, &w);
    char* narrow = nullptr;
    wchar_t* wide = nullptr;
    char* bytes = nullptr;
    long length = 0;
    data->GetData(1, VD::DATA_TYPE_STRING_A, &narrow);
    data->GetData(1, VD::DATA_TYPE_STRING_W, &wide);
    data->GetData(1, VD::DATA_TYPE_MEMORYBUFFER, &bytes, &length);
    delete[] narrow;
    delete[] wide;
    delete[] bytes;
}

template <class T>
void ReadText(MessageIntf* message)
{
    auto* typed = static_cast<T*>(message);
    typed->GetStringW();
    typed->GetStringA();
}

template <class T>
void ReadInts(MessageIntf* message)
{
    int v[4];
    static_cast<T*>(message)->GetVariableIntData(4, &v[0], &v[1], &v[2], &v[3]);
}

struct Reader {
    std::function<MessageIntf*()> make;
    std::function<void(MessageIntf*)> use;
};

const std::vector<Reader>& Readers()
{
    static const std::vector<Reader> readers = {
        {[] { return new CEmptyMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new CIntMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new CLongMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new CBooleanMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new C2IntMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new C3IntMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new C3UCMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new C5DMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new C1i1bMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new C5i1uiMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new CStringMessage(kId); }, ReadText<CStringMessage>},
        {[] { return new C1i1StringMessage(kId); }, ReadText<C1i1StringMessage>},
        {[] { return new C2i1StringMessage(kId); }, ReadText<C2i1StringMessage>},
        {[] { return new C2i1bStringMessage(kId); },
         [](MessageIntf* m) {
             int a, b, c;
             bool flag;
             char narrow[8];
             wchar_t wide[8];
             static_cast<C2i1bStringMessage*>(m)->Get2i1bStringDataA(&a, &b, &c, &flag, narrow, 8);
             static_cast<C2i1bStringMessage*>(m)->Get2i1bStringDataW(&a, &b, &c, &flag, wide, 8);
         }},
        {[] { return new CFloatArrayMessage(kId); },
         [](MessageIntf* m) {
             float values[16];
             static_cast<CFloatArrayMessage*>(m)->GetFloatArray(values, 16);
         }},
        {[] { return new CVariableIntMessage(kId, 4, 0, 0, 0, 0); }, ReadInts<CVariableIntMessage>},
        {[] { return new C2IBufMessage(kId); },
         [](MessageIntf* m) {
             unsigned char bytes[64];
             int length = 64;
             static_cast<C2IBufMessage*>(m)->Get2IBufData(nullptr, nullptr, bytes, &length);
         }},
        {[] { return new CBuf2UCMessage(kId); },
         [](MessageIntf* m) {
             unsigned char bytes[64], a, b;
             int length = 64;
             static_cast<CBuf2UCMessage*>(m)->GetBuf2UCData(bytes, &length, &a, &b);
         }},
        {[] { return new CEmptyRequestMessage(kId, 1); }, [](MessageIntf*) {}},
        {[] { return new CStringRequestMessage(kId, 1); }, ReadText<CStringRequestMessage>},
        {[] { return new CVariableIntRequestMessage(kId, 1, 4, 0, 0, 0, 0); }, ReadInts<CVariableIntRequestMessage>},
        {[] { return new CEmptyResponseMessage(kId, 0ul); }, [](MessageIntf*) {}},
        {[] { return new CStringResponseMessage(kId, 0ul); }, ReadText<CStringResponseMessage>},
        {[] { return new CIntArrayResponseMessage(kId); },
         [](MessageIntf* m) {
             int values[16];
             static_cast<CIntArrayResponseMessage*>(m)->GetIntArray(values, 16);
         }},
        {[] { return new CVariableIntResponseMessage(kId, 0ul, 4, 0, 0, 0, 0); }, ReadInts<CVariableIntResponseMessage>},
        {[] { return new CVariableDataAsyncMessage(kId); },
         [](MessageIntf* m) { ReadFirstArgument(static_cast<CVariableDataAsyncMessage*>(m)->GetVariableData()); }},
        {[] { return new CVariableDataRequestMessage(kId, 1); },
         [](MessageIntf* m) { ReadFirstArgument(static_cast<CVariableDataRequestMessage*>(m)->GetVariableData()); }},
        {[] { return new CVariableDataResponseMessage(kId, 0ul); },
         [](MessageIntf* m) { ReadFirstArgument(static_cast<CVariableDataResponseMessage*>(m)->GetVariableData()); }},
        {[] { return new CToolMessage(kId); }, [](MessageIntf*) {}},
        {[] { return new CBoardSettingsMessage(kId); },
         [](MessageIntf* m) { static_cast<CBoardSettingsMessage*>(m)->GetData(); }},
        {[] { return new CBoardSettingsResponseMessage(kId); },
         [](MessageIntf* m) { static_cast<CBoardSettingsResponseMessage*>(m)->GetData(); }},
        {[] { return new CMulitPointContactMessage(kId); },
         [](MessageIntf* m) {
             CZBSDKContactList list;
             static_cast<CMulitPointContactMessage*>(m)->GetMulitPointContact(list);
         }},
        {[] { return new CEdgeOrientPtsMessage(kId); },
         [](MessageIntf* m) {
             CEdgeOrientPoints points;
             int board;
             static_cast<CEdgeOrientPtsMessage*>(m)->GetEdgeOrientData(&board, &points);
             CEdgeOrientPoints copy;
             copy.CopyPoints(&points);
         }},
        {[] { return new COrientDataMessage(kId); },
         [](MessageIntf* m) { static_cast<COrientDataMessage*>(m)->GetOrientDataW(); }},
        {[] { return new CCameraTargetListsMessage(kId); },
         [](MessageIntf* m) {
             std::vector<CZBSDKCameraTargetList> lists;
             static_cast<CCameraTargetListsMessage*>(m)->GetCameraTargetLists(lists);
         }},
    };
    return readers;
}

CSmartPointer<MessageBufferIntf> BufferOf(const std::string& bytes)
{
    CSmartPointer<MessageBufferIntf> buffer;
    CMessageBuffer::Create(&buffer, bytes.size());
    char* data = nullptr;
    buffer->GetInternalBuffer(&data, nullptr);
    bytes.copy(data, bytes.size());
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const Reader& reader = Readers()[data[0] % Readers().size()];
    CSmartPointer<MessageIntf> message(reader.make());
    std::string frame = {0, 0, 0, static_cast<char>(kId), static_cast<char>(message->GetMessageType())};
    frame.append(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!message->Deserialize(BufferOf(frame)))
        return 0;
    reader.use(message);

    CSmartPointer<MessageBufferIntf> written;
    message->Serialize(&written);
    if (written->GetBufferSize() != message->GetMessageSize())
        std::abort();
    CSmartPointer<MessageIntf> again(reader.make());
    if (!again->Deserialize(written))
        std::abort();
    return 0;
}
