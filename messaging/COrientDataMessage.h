#pragma once
// Asynchronous message of a board's display and orientation data. Content: board number,
// display top, left, bottom, right and display number (ints), the display name, the vertical
// and then the horizontal point count, and the used orientation points (vertical x horizontal,
// at most 80), each X, Y, RX, RY.
//
// The declared size counts 80 points; the bytes after the written content, up to that size,
// are zeros.

#include "CAsyncMessageBase.h"
#include "ZBSDKTypes.h"

class COrientDataMessage : public CAsyncMessageBase {
public:
    // Holds a copy of the record.
    explicit COrientDataMessage(int id, const ZBSDK_DISPLAY_INFO_W& info = ZBSDK_DISPLAY_INFO_W());
    static void CreateW(CSmartPointer<MessageIntf>* out, int id, const ZBSDK_DISPLAY_INFO_W& info);
    // A copy of the record.
    ZBSDK_DISPLAY_INFO_W GetOrientDataW();

    // 32 + 1,280 + 2 + the UTF-8 length of the name.
    unsigned long GetContentSize() override;
    void SerializeContent(char** cursor) override;
    // Replaces the held record (name cut to 31 characters, only the carried points set).
    bool DeserializeContent(char** cursor) override;

private:
    ZBSDK_DISPLAY_INFO_W m_info;
};
