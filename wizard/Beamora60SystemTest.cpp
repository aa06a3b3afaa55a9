#include "Beamora60SystemTest.h"

#include <algorithm>
#include <iterator>

namespace beamora60_system_test {

constexpr unsigned char kDeviceType = 0x68;

enum Flag { kContactSupport, kOrient, kCalibrate, kRoomLight, kPressReset, kPowerCycle };

struct Code {
    const char* text;
    Flag flag;
};

#define B60_T(text) QT_TRANSLATE_NOOP("Beamora60SystemTest", text)
const Code kCodes[] = {
    {B60_T("The touch camera did not respond."), kPowerCycle},
    {B60_T("The touch camera responded incorrectly."), kPowerCycle},
    {B60_T("The touch camera did not produce frames."), kPressReset},
    {B60_T("Internal touch system error."), kPressReset},
    {B60_T("USB connection failure."), kContactSupport},
    {B60_T("Flash memory failure."), kPressReset},
    {B60_T("Touch camera memory failure."), kContactSupport},
    {B60_T("The touch camera temperature sensor did not respond."), kContactSupport},
    {B60_T("The DSP board temperature sensor did not respond."), kContactSupport},
    {B60_T("Touch system core function failed."), kPressReset},
    {B60_T("Touch system internal error."), kPressReset},
    {B60_T("Failed to allocate memory for automatic orientation."), kPressReset},
    {B60_T("DSP failed to communicate with the projector."), kPowerCycle},
    {B60_T("The light curtain appears incorrectly aligned."), kCalibrate},
    {B60_T("The light curtain appears dimmer than expected."), kCalibrate},
    {B60_T("The room light is too bright for correct operation."), kRoomLight},
    {B60_T("The touch camera is not pointing at the display."), kOrient},
};
#undef B60_T

}  // namespace beamora60_system_test

Beamora60SystemTest::Beamora60SystemTest(CBoardHelper* helper, QWidget* parent) : SystemTestPage(helper, parent, "Beamora60SystemTest")
{
    ClearFlags();
}

void Beamora60SystemTest::ClearFlags()
{
    m_bContactSupport = false;
    m_bOrient = false;
    m_bCalibrate = false;
    m_bRoomLight = false;
    m_bPressReset = false;
    m_bPowerCycle = false;
}

int Beamora60SystemTest::nextId() const
{
    if (m_bOrient)
        return 26;
    return m_bCalibrate ? 31 : 7;
}

void Beamora60SystemTest::ExecutePage()
{
    RegisterPage();
    setTitle(tr("Beamora 70xe interactive projector"));
    ResetPage();
}

bool Beamora60SystemTest::DeviceType(unsigned char& type) const
{
    type = beamora60_system_test::kDeviceType;
    return true;
}

void Beamora60SystemTest::OnCheckErrors(QByteArray byteArr, int nLen)
{
    const int length = std::min(nLen, static_cast<int>(byteArr.size()));
    for (int at = 2; at < length; at += 2) {
        const unsigned short code = static_cast<unsigned char>(byteArr[at]);
        const unsigned char type = static_cast<unsigned char>(byteArr[0]);
        const unsigned char id = static_cast<unsigned char>(byteArr[1]);
        SetSolutionFlag(code, type, id);
        Append(tr("Error ID: 0x%1").arg(QString::number(code, 16)));
        Append(tr("Error description: %1 \n").arg(GetBeamora60ErrorString(code, type, id)));
    }
    RunErrorsTestDone();
}

void Beamora60SystemTest::OnRunErrorsTimer()
{
    m_bPressReset = true;
    RunErrorsTestDone();
}

void Beamora60SystemTest::RunErrorsTestDone()
{
    QString verdict;
    if (m_bOrient)
        verdict = tr("<b>Solution: Press Next to go to the orientation page.</b>");
    else if (m_bCalibrate)
        verdict = tr("<b>Solution: Press Next to go to the calibration page.</b>");
    else if (m_bPressReset)
        verdict = tr("<b>Solution: Press Reset.</b>");
    else if (m_bRoomLight)
        verdict = tr("<b>Solution: Close any open blinds or curtains and turn off any incandescent lights.</b>");
    else if (m_bPowerCycle)
        verdict = tr("<b>Solution: Turn the system off and then on. If the issue persists, contact Technical "
                     "Support.</b>");
    else if (m_bContactSupport)
        verdict = tr("<b>Solution: Contact technical support and provide the error information above.</b>");
    EndQuery(verdict);
}

QString Beamora60SystemTest::GetBeamora60ErrorString(unsigned short code, unsigned char deviceType,
                                                     unsigned char deviceId)
{
    (void)deviceType;
    (void)deviceId;
    return code < std::size(beamora60_system_test::kCodes) ? tr(beamora60_system_test::kCodes[code].text) : QString();
}

void Beamora60SystemTest::SetSolutionFlag(unsigned short code, unsigned char deviceType, unsigned char deviceId)
{
    using namespace beamora60_system_test;
    (void)deviceType;
    (void)deviceId;
    const Flag flag = code < std::size(kCodes) ? kCodes[code].flag : kContactSupport;
    switch (flag) {
    case kContactSupport: m_bContactSupport = true; break;
    case kOrient: m_bOrient = true; break;
    case kCalibrate: m_bCalibrate = true; break;
    case kRoomLight: m_bRoomLight = true; break;
    case kPressReset: m_bPressReset = true; break;
    case kPowerCycle: m_bPowerCycle = true; break;
    }
}
