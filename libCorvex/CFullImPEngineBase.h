#pragma once
// What the full-image engines share: the board's operating mode, the reset flag that makes the
// next frame pair seed the pen finder, both cameras' infrared-pen configurations, the upkeep of
// their tracked targets and the infrared-pen search on a frame pair. Frame pairs arrive on the
// board's capture thread; the reset comes from the board while capture is stopped.

#include <cstdint>

#include "CAtlArray.h"
#include "CCorvexEngineBase.h"
#include "CElementTraits.h"

class CImP_CFG;
class CIPTarget;

// One camera's tracked targets as orientation data: at most ten entries.
struct CCandTargetList {
    static constexpr int kCapacity = 10;

    struct Entry {
        uint32_t m_nID = 0;
        int16_t m_sLeft = 0;
        int16_t m_sRight = 0;
        int16_t m_sTop = 0;
        int16_t m_sBottom = 0;
        int16_t m_sCenX = 0;
        int16_t m_sCenY = 0;
        uint8_t m_bActive = 0;
        int16_t m_sEnergy = 0;
        uint32_t m_ulReserved1 = 0;
        uint32_t m_ulReserved2 = 0;
    };

    uint8_t m_ucCount = 0;
    uint64_t m_ullTimeStamp = 0;
    uint32_t m_ulReserved1 = 0xFFFFFFFFu;
    uint32_t m_ulReserved2 = 0;
    Entry m_aEntries[kCapacity];
};

typedef CAtlArray<CIPTarget*, CElementTraits<CIPTarget*>> CIPTargetArray;

class CFullImPEngineBase : public CCorvexEngineBase {
    Q_OBJECT

public:
    // Operating mode 0, reset set, two empty configurations; `settings` as for the base.
    explicit CFullImPEngineBase(ICorvexSettingsReader* settings = nullptr);
    ~CFullImPEngineBase() override;

    // Stores the mode; unless the mode is exactly the default one, sets the reset flag and sizes
    // the camera's image data to width x height.
    void ResetImageProcessingState(unsigned char camera, unsigned short width, unsigned short height,
                                   CCorvexBoard::OPERATING_MODE mode) override;
    using CCorvexEngineBase::ResetImageProcessingState;
    // One matched frame pair, camera 0 first; this base does nothing and returns 0.
    HRESULT EngineProcessing(unsigned char** images, unsigned short* widths, unsigned short* heights) override;
    using CCorvexEngineBase::EngineProcessing;

    // Keeps the seven most energetic tracked targets, in descending energy (ties keep their
    // order); the others are deleted.
    static void GetValidTargets(CImP_CFG* configuration);
    // Deletes every inactive tracked target; the others keep their order.
    static void RemoveDeadTarget(CImP_CFG* configuration);
    // Appends new copies of the configuration's stored targets; the caller deletes them.
    static void CopyToTempList(CIPTargetArray& copies, CImP_CFG* configuration);
    // The tracked targets as orientation data; targets past the tenth are left out, and the count
    // names the entries filled.
    static void FillOrientData(CCandTargetList* list, CImP_CFG* configuration, unsigned long long timeStamp);

    int GetOperatingModeValue() const { return m_eOperatingMode; }
    bool IsResetPending() const { return m_bReset != 0; }
    CImP_CFG* GetConfiguration(unsigned char camera) const { return camera < 2 ? m_pImPCfg[camera] : nullptr; }

protected:
    // Whether a frame of that size fits a configuration's image.
    static bool FitsImage(unsigned short width, unsigned short height);
    // Both frames into the configurations' current images, camera 0 first; E_INVALIDARG at the
    // first frame that does not fit.
    HRESULT CopyIntoConfigurations(unsigned char** images, const unsigned short* widths, const unsigned short* heights);
    // The pen finder on the pair under the library lock, the reset flag cleared, then each
    // camera's valid targets kept.
    void FindPenAndKeepValid(unsigned char** images, unsigned short* widths, unsigned short* heights);
    // Both configurations' dead targets removed.
    void RemoveDeadTargets();

    int m_eOperatingMode = 0;
    uint8_t m_bReset = 1;
    CImP_CFG* m_pImPCfg[2] = {};
};
