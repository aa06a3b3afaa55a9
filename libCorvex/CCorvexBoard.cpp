#include "CCorvexBoard.h"

#include "CCorvexEngineBase.h"
#include "CFilterGraphBase.h"

CCorvexBoard::CCorvexBoard(const CAtlString& id) : m_id(id), m_pBoardParameters(new CCorvexBoardParameters(this)) {}

CCorvexBoard::~CCorvexBoard() = default;

HRESULT CCorvexBoard::Initialize(const std::vector<std::shared_ptr<ICorvexCamera>>&) { return E_NOTIMPL; }
HRESULT CCorvexBoard::Start(ICorvexDataCallBack*, OPERATING_MODE, CAtlArray<CFilterGraphData>&, FILTER_GRAPH_TYPE) { return E_NOTIMPL; }
HRESULT CCorvexBoard::Stop() { return E_FAIL; }
HRESULT CCorvexBoard::GetCamera(unsigned char index, ICorvexCamera** camera)
{
    if (m_cameras.size() != 2 || index > 1 || !camera)
        return E_UNEXPECTED;
    *camera = m_cameras[index].get();
    return S_OK;
}
HRESULT CCorvexBoard::CalculateStartRow(unsigned char, const wchar_t*, unsigned short, unsigned short*, unsigned short&) { return E_NOTIMPL; }
HRESULT CCorvexBoard::SetCroppingWindow(unsigned short*, unsigned short*, unsigned short*, unsigned short*) { return E_NOTIMPL; }
HRESULT CCorvexBoard::CaptureImage(unsigned char, unsigned short&, unsigned short&, unsigned char*) { return E_NOTIMPL; }
HRESULT CCorvexBoard::ChooseMinVideoFormat(unsigned char, CFilterGraphData::CVideoFormat*, const wchar_t*) { return E_NOTIMPL; }
HRESULT CCorvexBoard::ChooseVideoWindow(unsigned char, CFilterGraphData::CVideoFormat*, const wchar_t*, unsigned short, unsigned short) { return E_NOTIMPL; }
int CCorvexBoard::JudgeCamera(unsigned char) { return 0; }
int CCorvexBoard::CheckOperatingMode() { return 0; }
int CCorvexBoard::ReadBoardSetting(ICorvexSettingsReader::SETTING setting) const { return m_pSettings ? m_pSettings->GetBoardIntSetting(setting) : 0; }
CFilterGraphBase* CCorvexBoard::CreateFilterGraph(FILTER_GRAPH_TYPE, int) { return nullptr; }
CCorvexEngineBase* CCorvexBoard::CreateEngine(FILTER_GRAPH_TYPE, int) { return new CCorvexEngineBase(); }
HRESULT CCorvexBoard::SetDefaultCalibrationState(CFilterGraphData*, int) { return E_NOTIMPL; }
HRESULT CCorvexBoard::SetNormalModeState(CFilterGraphData*) { return E_NOTIMPL; }
const wchar_t* CCorvexBoard::Subtype() { return L"YUY2"; }
