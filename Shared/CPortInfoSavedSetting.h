#pragma once
// Serial port parameters: baud rate (int) and byte size, parity, stop bits, flow control (one
// byte each), assigned part by part.

#include "BoardTypes.h"
#include "CSavedSetting.h"

class CPortInfoSavedSetting {
public:
    explicit CPortInfoSavedSetting(const tagPORTINFO& value);
    CPortInfoSavedSetting(ISaveBoardSetting* store, const CAtlString& baudRateKey, const CAtlString& byteSizeKey,
                          const CAtlString& parityKey, const CAtlString& stopBitsKey,
                          const CAtlString& flowControlKey, const tagPORTINFO& defaultValue);
    virtual ~CPortInfoSavedSetting() = default;

    tagPORTINFO Get() const;
    operator tagPORTINFO() const { return Get(); }
    void Set(const tagPORTINFO& value);
    CPortInfoSavedSetting& operator=(const CPortInfoSavedSetting& other);

    void Read(int board);
    void Write(int board);

    CSavedSettingT<int> m_baudRate;
    CSavedSettingT<unsigned char> m_byteSize;
    CSavedSettingT<unsigned char> m_parity;
    CSavedSettingT<unsigned char> m_stopBits;
    CSavedSettingT<unsigned char> m_flowControl;
};
