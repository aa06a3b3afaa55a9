#pragma once
// The settings batch of the whole-record saves of CServiceSettings (see CServiceSettings::CSaveBatch).

#include "CServiceSettings.h"
#include "SettingsStore.h"

class CServiceSettings::CSaveBatch {
public:
    CSaveBatch() = default;
    ~CSaveBatch();
    CSaveBatch(const CSaveBatch&) = delete;
    CSaveBatch& operator=(const CSaveBatch&) = delete;

private:
    SettingsBatch m_batch;
};
