#include "BellagonCamera.h"

namespace bellagon_camera {

constexpr unsigned char kRequestType = 0x36;
constexpr unsigned char kReplyType = 0x36;
constexpr int kOffsets[4] = {7, 11, 15, 31};
constexpr int kPencilTestPage = 15;

}  // namespace bellagon_camera

BellagonCamera::BellagonCamera(CBoardHelper* helper, QWidget* parent)
    : CameraLensPage(helper, parent, tr("ZENTA Board Interactive Display Frame"),
                     Look{tr("<b>Camera Test</b>"), {tr("Camera 0"), tr("Camera 1")}, QString()})
{
}

void BellagonCamera::ExecutePage()
{
    RegisterEventHandlers(*m_pBoardHelper, *this);
    CheckCamera();
}

int BellagonCamera::nextId() const
{
    return bellagon_camera::kPencilTestPage;
}

void BellagonCamera::CheckCamera()
{
    SendLensRequests(bellagon_camera::kRequestType);
}

void BellagonCamera::OnRawDataFromController(int, int rawId, unsigned char* data, int length)
{
    if (rawId == kLensCommand)
        CheckLensValues(data, length);
}

void BellagonCamera::CheckLensValues(unsigned char* data, int length)
{
    using namespace bellagon_camera;
    if (!data || length < 2 || data[0] != kReplyType)
        return;
    float values[4];
    if (!ReadLensValues(data, length, kOffsets, values))
        return;
    bool passed = true;
    for (float value : values)
        if (value == 0.0f)  // not a number compares unequal and passes
            passed = false;
    ShowCameraStatus(data[1], passed);
}
