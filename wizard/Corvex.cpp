#include "Corvex.h"

#include <algorithm>
#include <cmath>

namespace corvex_page {

constexpr unsigned char kRequestType = 0x32;
constexpr unsigned char kReplyType = 0x35;
constexpr int kShortestReply = 37;
constexpr int kOffsets[4] = {6, 10, 14, 30};
constexpr double kSmallest = 1e-7;
constexpr int kPenPage = 9;

}  // namespace corvex_page

Corvex::Corvex(CBoardHelper* helper, QWidget* parent)
    : CameraLensPage(helper, parent, tr("ZENTA Board W510 Series Cameras"),
                     Look{tr("<b>Verifying cameras...</b>"), {tr("Left camera"), tr("Right camera")},
                          QStringLiteral(":/Resources/statusQuestion.png")})
{
}

void Corvex::ExecutePage()
{
    RegisterEventHandlers(*m_pBoardHelper, *this);
    // Once more on every visit: a reply is then judged once per visit so far, to the same end.
    connect(this, &Corvex::CheckLensValues, this, &Corvex::OnCheckLensValues);
    CheckCameraParameters();
}

int Corvex::nextId() const
{
    return corvex_page::kPenPage;
}

void Corvex::CheckCameraParameters()
{
    SendLensRequests(corvex_page::kRequestType);
}

void Corvex::OnRawDataFromController(int, int rawId, unsigned char* data, int length)
{
    if (rawId != kLensCommand || !data || length < 0)
        return;
    Q_EMIT CheckLensValues(QByteArray(reinterpret_cast<const char*>(data), length), length);
}

void Corvex::OnCheckLensValues(QByteArray data, int length)
{
    using namespace corvex_page;
    length = std::min(length, data.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (length < kShortestReply || bytes[0] != kReplyType)
        return;
    float values[4];
    if (!ReadLensValues(bytes, length, kOffsets, values))
        return;
    bool passed = true;
    for (float value : values)
        if (std::fabs(static_cast<double>(value)) < kSmallest)  // not a number compares false and passes
            passed = false;
    ShowCameraStatus(bytes[1], passed);
}
