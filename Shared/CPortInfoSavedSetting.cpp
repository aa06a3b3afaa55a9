#include "CPortInfoSavedSetting.h"

CPortInfoSavedSetting::CPortInfoSavedSetting(const tagPORTINFO& value)
    : m_baudRate(static_cast<int>(value.BaudRate)),
      m_byteSize(value.ByteSize),
      m_parity(value.Parity),
      m_stopBits(value.StopBits),
      m_flowControl(value.FlowControl)
{
}

CPortInfoSavedSetting::CPortInfoSavedSetting(ISaveBoardSetting* store, const CAtlString& baudRateKey,
                                             const CAtlString& byteSizeKey, const CAtlString& parityKey,
                                             const CAtlString& stopBitsKey, const CAtlString& flowControlKey,
                                             const tagPORTINFO& defaultValue)
    : m_baudRate(store, baudRateKey, static_cast<int>(defaultValue.BaudRate)),
      m_byteSize(store, byteSizeKey, defaultValue.ByteSize),
      m_parity(store, parityKey, defaultValue.Parity),
      m_stopBits(store, stopBitsKey, defaultValue.StopBits),
      m_flowControl(store, flowControlKey, defaultValue.FlowControl)
{
}

tagPORTINFO CPortInfoSavedSetting::Get() const
{
    return tagPORTINFO{static_cast<uint32_t>(m_baudRate.Get()), m_byteSize, m_parity, m_stopBits, m_flowControl};
}

void CPortInfoSavedSetting::Set(const tagPORTINFO& value)
{
    m_baudRate.Set(static_cast<int>(value.BaudRate));
    m_byteSize.Set(value.ByteSize);
    m_parity.Set(value.Parity);
    m_stopBits.Set(value.StopBits);
    m_flowControl.Set(value.FlowControl);
}

CPortInfoSavedSetting& CPortInfoSavedSetting::operator=(const CPortInfoSavedSetting& other)
{
    Set(other.Get());
    return *this;
}

void CPortInfoSavedSetting::Read(int board)
{
    ReadParts(board, m_baudRate, m_byteSize, m_parity, m_stopBits, m_flowControl);
}

void CPortInfoSavedSetting::Write(int board)
{
    WriteParts(board, m_baudRate, m_byteSize, m_parity, m_stopBits, m_flowControl);
}
