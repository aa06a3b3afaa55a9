#include "C2i1bStringMessage.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "TextConversion.h"

C2i1bStringMessage::C2i1bStringMessage(int id, int first, int second, int third, bool flag, const wchar_t* text)
    : CFieldsMessage(id)
{
    Field<0>() = first;
    Field<1>() = second;
    Field<2>() = third;
    Field<3>() = flag;
    Field<4>().SetW(text);
}

void C2i1bStringMessage::CreateW(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third,
                                 bool flag, const wchar_t* text)
{
    *out = new C2i1bStringMessage(id, first, second, third, flag, text);
}

void C2i1bStringMessage::CreateA(CSmartPointer<MessageIntf>* out, int id, int first, int second, int third,
                                 bool flag, const char* text)
{
    C2i1bStringMessage* message = new C2i1bStringMessage(id, first, second, third, flag);
    message->Field<4>().SetA(text);
    *out = message;
}

bool C2i1bStringMessage::CopyNumbers(int* first, int* second, int* third, bool* flag, const void* text, int length)
{
    if (!first || !second || !third || !flag || !text || length < 1)
        return false;
    *first = Field<0>();
    *second = Field<1>();
    *third = Field<2>();
    *flag = Field<3>();
    return true;
}

void C2i1bStringMessage::Get2i1bStringDataW(int* first, int* second, int* third, bool* flag, wchar_t* text,
                                            int length)
{
    if (!CopyNumbers(first, second, third, flag, text, length))
        return;
    StringNCopyW(text, Field<4>().GetW(), length);
    text[length - 1] = L'\0';
}

void C2i1bStringMessage::Get2i1bStringDataA(int* first, int* second, int* third, bool* flag, char* text, int length)
{
    if (!CopyNumbers(first, second, third, flag, text, length))
        return;
    char* narrow = nullptr;
    UnicodeToMultiByte(Field<4>().GetW(), &narrow);
    std::unique_ptr<char[]> owned(narrow);
    const size_t n = narrow ? std::min(std::strlen(narrow), static_cast<size_t>(length - 1)) : 0;
    std::memcpy(text, narrow ? narrow : "", n);
    text[n] = '\0';
}
