#pragma once
// Plans and images for the camera bar wizard's tests, as the board's upgrade planner would set them.

#include "KavioFlashTestSupport.h"

namespace flashtest {

struct PlanItem {
    int index;
    unsigned char device;
    unsigned char sector;
    std::string path;
    unsigned char version1Device = 1;
};

// A complete plan of `mode` with the items enabled.
inline void SetPlan(FlashBench& bench, int mode, const std::vector<PlanItem>& items)
{
    bench.m_nMode = mode;
    for (const PlanItem& item : items) {
        CFWKavioFlashWizard::PlanEntry& entry = bench.m_Plan[item.index];
        entry.examined = 1;
        entry.enabled = 1;
        entry.device = item.device;
        entry.sector = item.sector;
        entry.imagePath = Wide(item.path);
        entry.version1Device = item.version1Device;
    }
    bench.m_bPlanComplete = true;
}

class KavioFlash : public FlashTest {
protected:
    std::unique_ptr<FlashBench> Bench(const zbtest::CSimulatedCameraBarFlash::Options& options = {})
    {
        bar = std::make_shared<zbtest::CSimulatedCameraBarFlash>(options);
        zbtest::LegacyProfile profile = BarsProfile();
        profile.barFlash.push_back(bar);
        return std::make_unique<FlashBench>(profile);
    }
    // `data` from `address` in a HEX file of the sandbox.
    static std::string Image(const std::string& name, uint32_t address, const Bytes& data)
    {
        return WriteImage(name, HexText(address, data));
    }
    // Whether the device's flash holds `data` at `address`.
    bool Holds(unsigned char device, uint32_t address, const Bytes& data) const
    {
        const Bytes flash = bar->Flash(device);
        return std::equal(data.begin(), data.end(), flash.begin() + address);
    }

    std::shared_ptr<zbtest::CSimulatedCameraBarFlash> bar;
};

}  // namespace flashtest
