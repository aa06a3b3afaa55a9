#include "StringSavedSetting.h"

#include "GuardedText.h"

// Values are kept as copies on buffers of their own, never sharing a caller's buffer.

StringSavedSetting::StringSavedSetting(ISaveBoardSetting* store, const CAtlString& key,
                                       const CAtlString& defaultValue)
    : CSavedSetting(store, key, CAtlString()), m_value(OwnCopy(defaultValue)), m_default(OwnCopy(defaultValue))
{
}

void StringSavedSetting::Init(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& defaultValue)
{
    Bind(store, key, CAtlString());
    m_value = OwnCopy(defaultValue);
    m_default = OwnCopy(defaultValue);
}

void StringSavedSetting::Set(const CAtlString& value)
{
    if (m_value != value) {
        m_value = OwnCopy(value);
        m_bChanged = true;
    }
}

StringSavedSetting& StringSavedSetting::operator=(const StringSavedSetting& other)
{
    Set(other.m_value);
    return *this;
}

void StringSavedSetting::Read(unsigned short board)
{
    if (BeginRead())
        m_value = OwnCopy(m_pStore->LoadBoardString(board, m_strKey, m_default, CAtlString()));
}

void StringSavedSetting::Write(unsigned short board)
{
    if (ShouldWrite())
        EndWrite(m_pStore->SaveBoardString(board, m_strKey, m_value, CAtlString()));
}
