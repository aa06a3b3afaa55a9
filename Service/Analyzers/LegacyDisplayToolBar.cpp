// The display tool bar beside a legacy controller: its answers (command 0x80 from the bar, 0x81 from
// its boot loader), the state they leave, and the commands that query and set it.

#include "CZENTABoardStreamAnalyzer.h"

namespace {

const wchar_t* const kProjectors[] = {L"No Projector",
                                      L"Everest EX-1200",
                                      L"Mitsubishi LVP-X250",
                                      L"NEC MT1040/MT1050/MT1055",
                                      L"NEC MT1060",
                                      L"NEC MT860",
                                      L"NEC VT465/560",
                                      L"Epson ESC VP21",
                                      L"NEC VT470/570/670",
                                      L"Columbia F2"};
const int kKnownProjectors = sizeof(kProjectors) / sizeof(kProjectors[0]);
const int kUnknownProjector = 255;

CAtlString SourceName(unsigned source)
{
    static const wchar_t* const kNamed[] = {L"DVD",      L"PC CARD",  L"COMPONENT", L"SOURCE A", L"SOURCE B",
                                            L"SOURCE C", L"SOURCE D", L"DVI",       L"BNC"};
    CAtlString name;
    if (source >= 1 && source <= 3)
        name.Format(L"RGB %d", int(source));
    else if (source == 4 || source == 5)
        name.Format(L"VIDEO %d", int(source - 3));
    else if (source >= 6 && source <= 14)
        name = kNamed[source - 6];
    else
        name = L"UNKNOWN SOURCE";
    return name;
}

} // namespace

bool CZENTABoardStreamAnalyzer::IsQuintrelVerGtOrEqTo3() const
{
    std::lock_guard<std::recursive_mutex> lock(m_csDecode);
    return m_nQBarFWVersion >= 0x0300 || (m_nQBarHWModel >= 0x2000 && m_nQBarHWModel <= 0x2F00);
}

void CZENTABoardStreamAnalyzer::DecodeQBarMessage(unsigned char d1, unsigned char d2, unsigned char d3)
{
    m_bQBarPresent = true;
    const bool noValueTest = d1 == 0x00 || d1 == 0x0A || d1 == 0x0D;
    if (!noValueTest && (d2 == 0xFF || d3 == 0xFF)) {
        OnQBarNotPresent();
        return;
    }
    const unsigned short value = static_cast<unsigned short>((d3 << 8) | d2);
    switch (d1) {
    case 0x00:
        if (d2 != 1) {
            m_bQBarPresent = false;
            m_nQBarProjector = 0;
            OnQBarNotPresent();
        } else if (d3 < kKnownProjectors) {
            m_nQBarProjector = d3;
            OnQBarPresent(kProjectors[d3], d3);
        } else {
            m_nQBarProjector = kUnknownProjector;
            OnQBarPresent(L"Unknown projector", kUnknownProjector);
        }
        break;
    case 0x01: OnQBarChecksum(value); break;
    case 0x02:
        m_nQBarFWVersion = value;
        OnQBarFWVersion(d3, d2);
        break;
    case 0x03:
        m_nQBarHWModel = value;
        OnQBarHWModel(d3, d2);
        break;
    case 0x04: {
        unsigned source = d2;
        bool active = d3 != 0;
        if (!IsQuintrelVerGtOrEqTo3()) {
            source = d3 >> 4;
            active = ((((d3 & 0x0F) << 8) | d2) >> source) & 1;
        }
        m_nQBarInputMode = static_cast<unsigned char>(source);
        OnQBarSource(SourceName(source).GetString(), active);
        break;
    }
    case 0x05:
        m_nQBarBrightness = d2;
        OnQBarBrightness(d2);
        break;
    case 0x06:
        m_nQBarContrast = d2;
        OnQBarContrast(d2);
        break;
    case 0x07:
        m_nQBarVolume = d2;
        OnQBarVolume(d2);
        break;
    case 0x08: OnQBarXPortState(d2 == 1); break;
    case 0x09:
        m_bQBarPowerOn = d2 == 1;
        OnQBarPowerState(d2 == 1);
        break;
    case 0x0A: OnQBarFanOffTimer(d2); break;
    case 0x0B:
        // The only answer whose d2 is the high byte.
        m_nQBarLampHours = (d2 << 8) | d3;
        OnQBarLampHours(static_cast<unsigned short>(m_nQBarLampHours));
        break;
    case 0x0C: OnQBarXPort20State(d2); break;
    case 0x0D: OnZENTABoardCommand(d2, d3, 0); break;
    case 0x11:
        m_nQBarOperationalMode = d2;
        OnQBarOperationalMode(d2);
        break;
    case 0x12:
        OnQBarEventNotify(d2);
        switch (d2) {
        case 4: m_nQBarOperationalMode = 1; break;
        case 8: m_nQBarOperationalMode = 2; break;
        case 16: m_nQBarOperationalMode = 3; break;
        case 32: m_nQBarOperationalMode = 4; break;
        default: break;
        }
        break;
    default: break;
    }
}

void CZENTABoardStreamAnalyzer::DecodeQBar2Message(unsigned char d1, unsigned char d2, unsigned char d3)
{
    const bool valid = d2 < 0xFF && d3 < 0xFF;
    if (IsQuintrelVerGtOrEqTo3()) {
        if (d1 == 0x00 && valid)
            OnQBarBootVersion(d3, d2);
        else if (d1 == 0x06 && valid)
            OnQBarUserChecksum(static_cast<unsigned short>((d3 << 8) | d2));
        else if (d1 == 0x00 || d1 == 0x06)
            OnQBarNotPresent();
        return;
    }
    if (d1 != 0x01)
        return;
    if (valid)
        OnQBarBootVersion(d3, d2);
    else
        OnQBarNotPresent();
    SendSetQBarQuitBootloader();
}

void CZENTABoardStreamAnalyzer::SendQueryQBarBootVersion()
{
    FrameAndSendData(0x81, IsQuintrelVerGtOrEqTo3() ? 0x00 : 0x01, 0, 0);
}

void CZENTABoardStreamAnalyzer::SendSetQBarXPortState(unsigned char v)
{
    if (v <= 2)
        FrameAndSendData(0x80, 0x08, 0x01, v);
}

void CZENTABoardStreamAnalyzer::SendSetQBarPowerState(unsigned char v)
{
    if (v > 3)
        return;
    if (!m_bQBarPresent.load() || m_nQBarProjector.load() == 0)
        return;
    FrameAndSendData(0x80, 0x09, 0x01, v);
}

#define QBAR_ACCESSOR(type, name, field)                            \
    type CZENTABoardStreamAnalyzer::name() const                    \
    {                                                               \
        std::lock_guard<std::recursive_mutex> lock(m_csDecode);     \
        return field;                                               \
    }

#define QBAR_ATOMIC_ACCESSOR(type, name, field) \
    type CZENTABoardStreamAnalyzer::name() const  \
    {                                             \
        return field.load();                      \
    }

QBAR_ATOMIC_ACCESSOR(bool, GetBoardIsQuintrel, m_bQBarPresent)
QBAR_ATOMIC_ACCESSOR(unsigned char, GetQBarInputMode, m_nQBarInputMode)
QBAR_ATOMIC_ACCESSOR(bool, GetQBarPowerState, m_bQBarPowerOn)
QBAR_ATOMIC_ACCESSOR(unsigned short, GetQBarFWVersion, m_nQBarFWVersion)
QBAR_ATOMIC_ACCESSOR(int, GetQBarProjector, m_nQBarProjector)
QBAR_ACCESSOR(int, GetQBarVolume, m_nQBarVolume)
QBAR_ACCESSOR(int, GetQBarBrightness, m_nQBarBrightness)
QBAR_ACCESSOR(int, GetQBarContrast, m_nQBarContrast)
QBAR_ACCESSOR(int, GetQBarOperationalMode, m_nQBarOperationalMode)
QBAR_ACCESSOR(int, GetQBarLampHours, m_nQBarLampHours)

#undef QBAR_ACCESSOR
#undef QBAR_ATOMIC_ACCESSOR
