#include "CW510CameraAccess.h"

#include <QMessageBox>

#include "CCorvexBoard.h"
#include "CCorvexManager.h"
#include "CZBDiagTiming.h"
#include "CZBDiagUtils.h"
#include "CZBSDK2Test.h"
#include "ICorvexCamera.h"

namespace w510_camera_access {

constexpr unsigned char kSensorCommand = 0xA6;
constexpr unsigned char kBoardCode = 0x35;  // of the two-camera board in the sensor command

void Warn(QWidget* parent, const char* text)
{
    QMessageBox::warning(parent, QStringLiteral("WARNING"), QString::fromLatin1(text), QMessageBox::Ok);
}

}  // namespace w510_camera_access

CW510CameraAccess::CW510CameraAccess(std::unique_ptr<CCorvexManager> manager)
    : m_service([] { CZBDiagTiming::pause(CZBDiagTiming::CameraServiceStopped); }), m_manager(std::move(manager))
{
}

CW510CameraAccess::~CW510CameraAccess()
{
    m_cameras.clear();
    m_manager.reset();
}

CCorvexBoard* CW510CameraAccess::firstBoard(QWidget* boxParent)
{
    if (m_manager->EnumerateBoards() != 0) {
        w510_camera_access::Warn(boxParent, "Failed to enumerate boards.\n");
        return nullptr;
    }
    CCorvexBoard* board = m_manager->GetBoard(static_cast<unsigned short>(1));
    if (!board)
        w510_camera_access::Warn(boxParent, "Failed to get correct board.\n");
    return board;
}

void CW510CameraAccess::saveBothCameras(CCorvexBoard& board)
{
    for (unsigned char index = 0; index < 2; ++index) {
        ICorvexCamera* camera = nullptr;
        if (board.GetCamera(index, &camera) < 0 || !camera)
            return;
        camera->SaveParameters();
    }
}

namespace W510Sensor {

void query(CZBSDK2Test* test, int board, unsigned char camera, unsigned char item)
{
    unsigned char packet[5] = {w510_camera_access::kSensorCommand, w510_camera_access::kBoardCode, camera, 0x00, item};
    if (test)
        test->ZBSDKSendRawDataToController(board, 0, packet, 5);
}

bool read(const unsigned char* bytes, int count, unsigned char& camera, unsigned short& item, unsigned short& value)
{
    // A reply of five bytes lacks the value's second byte.
    if (!bytes || count < 6 || bytes[0] != w510_camera_access::kBoardCode)
        return false;
    camera = bytes[1];
    item = CZBDiagUtils::ConvertBytes2UnsignedShort(const_cast<unsigned char*>(bytes) + 2);
    value = CZBDiagUtils::ConvertBytes2UnsignedShort(const_cast<unsigned char*>(bytes) + 4);
    return true;
}

}  // namespace W510Sensor

namespace W510Scales {

int exposureOf(int position)
{
    return position <= 1 ? 5 : 5 * position;
}

int exposurePosition(int exposure)
{
    return exposure % 5 == 0 && exposure >= 5 && exposure <= 60 ? exposure / 5 : kDefaultExposurePosition;
}

int thresholdOf(int position)
{
    return 20 + 5 * position;
}

bool isThresholdStep(int threshold)
{
    return threshold >= 20 && threshold <= 60 && threshold % 5 == 0;
}

int thresholdPosition(int threshold)
{
    return isThresholdStep(threshold) ? (threshold - 20) / 5 : kDefaultThresholdPosition;
}

int frameRateOf(int position)
{
    switch (position) {
    case 1: return 30;
    case 2: return 40;
    case 3: return 50;
    default: return 60;
    }
}

int frameRatePosition(int rate)
{
    switch (rate) {
    case 30: return 1;
    case 40: return 2;
    case 50: return 3;
    default: return kDefaultFrameRatePosition;
    }
}

}  // namespace W510Scales
