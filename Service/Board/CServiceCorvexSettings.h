#pragma once
// The camera engine's board settings in the service: read from the service's own settings
// database, the record whose device path is the camera board's id.
//
// Lock order: the camera engine asks while a camera port opens or switches modes, on the port's
// own thread, while the board's data thread waits for that open. The reader therefore takes the
// settings database's list lock only, briefly, as every settings accessor does; it never takes
// the board router's lock, which a router operation may hold while it waits for a board.

#include "ICorvexSettingsReader.h"

class CServiceSettings;

class CServiceCorvexSettings : public ICorvexSettingsReader {
public:
    explicit CServiceCorvexSettings(CServiceSettings& settings) : m_settings(settings) {}

    using ICorvexSettingsReader::GetBoardIntSetting;
    // The calibration type or the difference threshold of the record whose device path is
    // `boardId` (compared without case), the present one before one of an absent board; 0 when
    // there is none.
    int GetBoardIntSetting(SETTING setting, const CAtlString& boardId) override;

private:
    CServiceSettings& m_settings;
};
