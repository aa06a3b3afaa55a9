#pragma once
// A text setting; always stored in the board's own section (no subsection).

#include "CSavedSetting.h"

class StringSavedSetting : public CSavedSetting {
public:
    StringSavedSetting() = default;
    // Unbound, holding value.
    explicit StringSavedSetting(const CAtlString& value) : m_value(value), m_default(value) {}
    StringSavedSetting(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& defaultValue);

    void Init(ISaveBoardSetting* store, const CAtlString& key, const CAtlString& defaultValue);

    operator CAtlString() const { return m_value; }
    const CAtlString& Get() const { return m_value; }
    const CAtlString& GetDefault() const { return m_default; }

    // Takes value (as a buffer of its own) and marks the setting changed when it differs.
    void Set(const CAtlString& value);
    StringSavedSetting& operator=(const StringSavedSetting& other);

    void Read(unsigned short board) override;
    void Write(unsigned short board) override;

private:
    CAtlString m_value;
    CAtlString m_default;
};
