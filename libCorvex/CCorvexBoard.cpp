#include "CCorvexBoard.h"

#include <algorithm>
#include <cwchar>

#include "CAnnotationImPEngine.h"
#include "CCorvexEngineBase.h"
#include "CCorvexManager.h"
#include "CFramePairingImPEngine.h"
#include "CFilterGraphBase.h"
#include "CFullViewImPEngine.h"
#include "CKVBCFullImPEngine.h"
#include "CUMBCFullImPEngine.h"

namespace {

const wchar_t kBoardSource[] = L"libCorvex/release/Linux/CorvexBoard";
const unsigned short kSensorRows = 480;
const unsigned short kFullWidth = 640;
const unsigned short kFullHeight = 256;
const unsigned short kStripHeight = 7;

const wchar_t* Side(unsigned char camera)
{
    return camera == 0 ? L"Left" : L"Right";
}

// The bezel points of a camera, copied out of its parameters.
struct BezelPoints {
    std::vector<unsigned short> x, y;
};

BezelPoints BezelPointsOf(const CCorvexCameraParameters& parameters)
{
    unsigned short count = 0;
    unsigned short* columns = nullptr;
    unsigned short* rows = nullptr;
    parameters.GetBezelPoints(count, &columns, &rows);
    BezelPoints points;
    if (count > 0) {
        points.x.assign(columns, columns + count);
        points.y.assign(rows, rows + count);
    }
    delete[] columns;
    delete[] rows;
    return points;
}

void Log(unsigned long line, unsigned char level, const wchar_t* format, ...);

}  // namespace

#include <cstdarg>

namespace {

void Log(unsigned long line, unsigned char level, const wchar_t* format, ...)
{
    ILogProducer* producer = CCorvexManager::GetLogProducer();
    if (!producer->WantsLevel(level))
        return;
    CAtlString text;
    va_list arguments;
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    producer->SendLog(kBoardSource, line, level, L"%s", static_cast<const wchar_t*>(text));
}

}  // namespace

CCorvexBoard::CCorvexBoard(const CAtlString& id) : m_id(id), m_pBoardParameters(new CCorvexBoardParameters(this)) {}

CCorvexBoard::~CCorvexBoard()
{
    // The graph's thread reaches the cameras and the engine: it goes first.
    m_pFilterGraph.reset();
    m_cameras.clear();
    m_pBoardParameters.reset();
    m_pEngine.reset();
}

HRESULT CCorvexBoard::Initialize(const std::vector<std::shared_ptr<ICorvexCamera>>& cameras)
{
    if (cameras.size() != 2 || !cameras[0] || !cameras[1])
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED, nullptr);
    unsigned char ids[2] = {};
    for (unsigned char i = 0; i < 2; ++i) {
        const HRESULT loaded = cameras[i]->LoadParameters();
        if (FAILED(loaded)) {
            Log(__LINE__, 1, L"Failed to read camera memory. hr = 0x%x", static_cast<unsigned int>(loaded));
            return loaded;
        }
        ids[i] = cameras[i]->GetCameraParameters().GetCameraID();
        if (ids[i] > 1)
            return E_FAIL;
    }
    if (ids[0] == 0 && ids[1] == 1)
        m_cameras = {cameras[0], cameras[1]};
    else if (ids[0] == 1 && ids[1] == 0)
        m_cameras = {cameras[1], cameras[0]};
    else
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED, nullptr);

    CAtlStringA first, second;
    if (SUCCEEDED(m_cameras[0]->GetParentDevicePath(first)) && SUCCEEDED(m_cameras[1]->GetParentDevicePath(second)))
        m_id = CAtlString(first.CompareNoCase(second) <= 0 ? first : second);

    for (unsigned char i = 0; i < 2; ++i) {
        unsigned int version = 0;
        if (FAILED(m_cameras[i]->GetFirmwareVersion(version))) {
            CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED,
                                         L"Failed to get %s camera firmware version.", Side(i));
            continue;
        }
        Log(__LINE__, 1, L"%s Camera Firmware application version %x.%x.%x.%x", Side(i), (version >> 24) & 0xFF,
            (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF);
    }
    return S_OK;
}

HRESULT CCorvexBoard::GetCamera(unsigned char index, ICorvexCamera** camera)
{
    if (m_cameras.size() != 2 || index > 1 || !camera)
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED, nullptr);
    *camera = m_cameras[index].get();
    return S_OK;
}

int CCorvexBoard::JudgeCamera(unsigned char index)
{
    ICorvexCamera* camera = nullptr;
    if (FAILED(GetCamera(index, &camera)) || !camera)
        return OPERATING_MODE_NONE;
    const CCorvexCameraParameters& parameters = camera->GetCameraParameters();
    float lens[7] = {};
    parameters.GetLensParameters(lens[0], lens[1], lens[2], lens[3], lens[4], lens[5], lens[6]);
    if (std::any_of(lens, lens + 7, [](float value) { return value == 0.0f; }))
        return OPERATING_MODE_NONE;
    float matrix[6] = {};
    parameters.GetCalibrationMatrix(matrix);
    if (std::any_of(matrix, matrix + 6, [](float value) { return value == 0.0f; }))
        return OPERATING_MODE_DEFAULT;
    const BezelPoints points = BezelPointsOf(parameters);
    if (std::find(points.x.begin(), points.x.end(), 0) != points.x.end())
        return OPERATING_MODE_DEFAULT;
    return OPERATING_MODE_NORMAL;
}

int CCorvexBoard::CheckOperatingMode()
{
    const int mode = std::min(JudgeCamera(0), JudgeCamera(1));
    m_nMode.store(mode);
    return mode;
}

int CCorvexBoard::ReadBoardSetting(ICorvexSettingsReader::SETTING setting) const
{
    return m_pSettings ? m_pSettings->GetBoardIntSetting(setting, m_id) : 0;
}

const wchar_t* CCorvexBoard::Subtype()
{
    return m_pBoardParameters->GetVideoSubtype() == CCorvexBoardParameters::VIDEO_SUBTYPE_MJPG ? L"MJPG" : L"YUY2";
}

HRESULT CCorvexBoard::Start(ICorvexDataCallBack* callback, OPERATING_MODE mode, CAtlArray<CFilterGraphData>& graphs,
                            FILTER_GRAPH_TYPE type)
{
    m_pFilterGraph.reset();
    m_pEngine.reset();
    if (graphs.GetCount() != 2)
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED, nullptr);
    if (mode == OPERATING_MODE_NONE)
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_FAIL,
                                            L"Either Camera Doesn't Exist or Invalid Lens Paramters");
    CFilterGraphData descriptions[2] = {graphs[0], graphs[1]};
    ICorvexCamera* cameras[2] = {};
    for (unsigned char i = 0; i < 2; ++i) {
        const HRESULT had = GetCamera(i, &cameras[i]);
        if (FAILED(had))
            return had;
        cameras[i]->SetExposure(m_pBoardParameters->GetExposure());
        cameras[i]->SetGain(m_pBoardParameters->GetGain());
    }
    Log(__LINE__, 1, L"Gain:%d,Exposure:%d", m_pBoardParameters->GetGain(), m_pBoardParameters->GetExposure());

    const bool fullImP = type == FILTER_GRAPH_TYPE_IMP && (mode & (OPERATING_MODE_DEFAULT | OPERATING_MODE_CALIBRATION));
    if (fullImP) {
        m_nCalibrationType = ReadBoardSetting(ICorvexSettingsReader::SETTING_CALIBRATION_TYPE);
        Log(__LINE__, 1, L"Veraze Algorithm:%s", m_nCalibrationType == 0 ? L"Standard" : L"Advanced");
    }
    m_pFilterGraph.reset(CreateFilterGraph(type, mode));
    if (!m_pFilterGraph)
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_FAIL, L"No filter graph for this mode");
    m_pFilterGraph->Initialize();
    m_pEngine.reset(CreateEngine(type, mode));
    if (!m_pEngine) {
        m_pFilterGraph.reset();
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_FAIL, L"No engine for this mode");
    }
    // The set-up's failure is logged and does not stop the start.
    if (fullImP || (type == FILTER_GRAPH_TYPE_VIEW && (mode & OPERATING_MODE_FULL_VIEW)))
        SetDefaultCalibrationState(descriptions, mode);
    else
        SetNormalModeState(descriptions);
    m_pEngine->SetCallbackInterface(callback);

    graphs.RemoveAll();
    for (unsigned char i = 0; i < 2; ++i) {
        graphs.Add(descriptions[i]);
        *cameras[i]->GetFilterGraphData() = descriptions[i];
    }
    return m_pFilterGraph->StartGraph();
}

HRESULT CCorvexBoard::Stop()
{
    if (!m_pFilterGraph)
        return E_FAIL;
    return m_pFilterGraph->StopGraph();
}

HRESULT CCorvexBoard::SetDefaultCalibrationState(CFilterGraphData* descriptions, int mode)
{
    const CFilterGraphData::CVideoFormat format(kFullWidth, kFullHeight, 30, Subtype());
    m_usCalibrationWindowHeight = kFullHeight;
    unsigned short startRows[2] = {};
    for (unsigned char i = 0; i < 2; ++i) {
        descriptions[i].SetVideoFormat(format);
        m_pEngine->ResetImageProcessingState(i, kFullWidth, kFullHeight, static_cast<OPERATING_MODE>(mode));
        startRows[i] = (kSensorRows - kFullHeight) / 2;
        m_cameras[i]->SetStartRow(startRows[i]);
    }
    Log(__LINE__, 1, L"Mode:%s(Format:%s, Framerate:%d, Start Row(CL:%d, CR:%d), Window(CL:%d,CR:%d)",
        mode == OPERATING_MODE_DEFAULT ? L"DEFAULT" : L"CALIBRATION", format.GetSubtype(), 10, startRows[0],
        startRows[1], descriptions[0].GetVideoFormat()->m_height, descriptions[1].GetVideoFormat()->m_height);
    return S_OK;
}

HRESULT CCorvexBoard::SetNormalModeState(CFilterGraphData* descriptions)
{
    const wchar_t* subtype = Subtype();
    unsigned short heights[2] = {}, startRows[2] = {};
    for (unsigned char i = 0; i < 2; ++i) {
        const CCorvexCameraParameters& parameters = m_cameras[i]->GetCameraParameters();
        const BezelPoints points = BezelPointsOf(parameters);
        if (points.x.size() != 3)
            return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED,
                                                L"The number of Bezel Points is invalid.");
        Log(__LINE__, 16, L"Mode:NORMAL(Bezel Points:%s camera:((%d,%d),(%d,%d),(%d,%d))", i == 0 ? L"left" : L"right",
            points.x[0], points.y[0], points.x[1], points.y[1], points.x[2], points.y[2]);
        unsigned short first = kSensorRows, last = 0;
        for (unsigned short row : points.y) {
            first = std::min(first, row);
            last = std::max(last, row);
        }
        CFilterGraphData::CVideoFormat format;
        const HRESULT chosen = ChooseVideoWindow(i, &format, subtype, first, last);
        if (FAILED(chosen))
            return chosen;
        m_pEngine->ResetImageProcessingState(i, format.m_width, kStripHeight, parameters);
        descriptions[i].SetVideoFormat(format);
        heights[i] = format.m_height;
        startRows[i] = parameters.GetStartRow();
        m_cameras[i]->SetStartRow(startRows[i]);
        m_cameras[i]->SetFrameRate(m_pBoardParameters->GetFrameRate());
    }
    Log(__LINE__, 1, L"Mode:NORMAL(Format:%s, Framerate:%d, StartRow(CL:%d, CR:%d), Window(CL:%d,CR:%d)", subtype,
        m_pBoardParameters->GetFrameRate(), startRows[0], startRows[1], heights[0], heights[1]);
    return S_OK;
}

HRESULT CCorvexBoard::ChooseVideoWindow(unsigned char camera, CFilterGraphData::CVideoFormat* format,
                                        const wchar_t* subtype, unsigned short firstRow, unsigned short lastRow)
{
    ICorvexCamera* device = nullptr;
    HRESULT result = GetCamera(camera, &device);
    if (FAILED(result) || !format)
        return FAILED(result) ? result : E_INVALIDARG;
    CAtlArray<CFilterGraphData::CVideoFormat> formats;
    result = CFilterGraphBase::GetSupportedVideoFormats(camera, device->GetCameraXUHandle(), subtype, formats);
    if (FAILED(result))
        return result;
    format->m_height = kSensorRows;
    const int needed = static_cast<int>(lastRow) - static_cast<int>(firstRow) + 19;
    for (size_t i = 0; i < formats.GetCount(); ++i) {
        if (static_cast<int>(formats[i].m_height) > needed && formats[i].m_height < format->m_height)
            *format = formats[i];
    }
    if (format->m_height == kSensorRows)
        return CCorvexManager::SendErrorLog(kBoardSource, __LINE__, 1, E_UNEXPECTED,
                                            L"Unable to find appropriate Video format.");
    return S_OK;
}

HRESULT CCorvexBoard::ChooseMinVideoFormat(unsigned char camera, CFilterGraphData::CVideoFormat* format,
                                           const wchar_t* subtype)
{
    ICorvexCamera* device = nullptr;
    HRESULT result = GetCamera(camera, &device);
    if (FAILED(result) || !format)
        return FAILED(result) ? result : E_INVALIDARG;
    CAtlArray<CFilterGraphData::CVideoFormat> formats;
    result = CFilterGraphBase::GetSupportedVideoFormats(camera, device->GetCameraHandle(), subtype, formats);
    if (FAILED(result))
        return result;
    format->m_height = kSensorRows;
    for (size_t i = 0; i < formats.GetCount(); ++i) {
        if (formats[i].m_height < format->m_height)
            *format = formats[i];
    }
    return S_OK;
}

HRESULT CCorvexBoard::CalculateStartRow(unsigned char camera, const wchar_t* videoFormat, unsigned short count,
                                        unsigned short* rows, unsigned short& startRow)
{
    if (count == 0 || !rows)
        return E_INVALIDARG;
    const int offset = (static_cast<int>(kSensorRows) - static_cast<int>(m_usCalibrationWindowHeight)) >> 1;
    unsigned short first = kSensorRows, last = 0;
    for (unsigned short i = 0; i < count; ++i) {
        rows[i] = static_cast<unsigned short>(rows[i] + offset);
        first = std::min(first, rows[i]);
        last = std::max(last, rows[i]);
    }
    CFilterGraphData::CVideoFormat format;
    const HRESULT chosen = ChooseVideoWindow(camera, &format, videoFormat, first, last);
    if (FAILED(chosen))
        return chosen;
    const int height = format.m_height;
    if (height > last || height == kSensorRows)
        return E_FAIL;
    startRow = static_cast<unsigned short>(first - ((first + height - last) / 2));
    return S_OK;
}

HRESULT CCorvexBoard::SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                        unsigned short* height)
{
    if (!m_pEngine)
        return E_FAIL;
    return m_pEngine->SetCroppingWindow(left, top, width, height);
}

HRESULT CCorvexBoard::CaptureImage(unsigned char camera, unsigned short& width, unsigned short& height,
                                   unsigned char** image)
{
    if (image)
        *image = nullptr;
    if (camera > 1)
        return E_INVALIDARG;
    if (!m_pEngine)
        return E_FAIL;
    return m_pEngine->CaptureImage(camera, width, height, image);
}

CFilterGraphBase* CCorvexBoard::CreateFilterGraph(FILTER_GRAPH_TYPE type, int mode)
{
    if (type == FILTER_GRAPH_TYPE_IMP && (mode & (OPERATING_MODE_DEFAULT | OPERATING_MODE_CALIBRATION)))
        return new CFullImPFilterGraph(this);
    if (type == FILTER_GRAPH_TYPE_IMP && (mode & OPERATING_MODE_NORMAL))
        return new CNormalImPFilterGraph(this);
    if (type == FILTER_GRAPH_TYPE_VIEW && (mode & OPERATING_MODE_FULL_VIEW))
        return new CFullViewFilterGraph(this);
    if (type == FILTER_GRAPH_TYPE_VIEW && (mode & OPERATING_MODE_NORMAL_VIEW))
        return new CNormalViewFilterGraph(this);
    return nullptr;
}

CCorvexEngineBase* CCorvexBoard::CreateEngine(FILTER_GRAPH_TYPE type, int mode)
{
    // --- full-image rows -------------------------------------------------------------------------
    // Image processing in the default and calibration modes by calibration type (read by Start):
    // 0 the standard engine, any other the advanced one, as the start's log names them.
    if (type == FILTER_GRAPH_TYPE_IMP && (mode & (OPERATING_MODE_DEFAULT | OPERATING_MODE_CALIBRATION))) {
        if (m_nCalibrationType == 0)
            return new CUMBCFullImPEngine(GetBoardSettings());
        return new CKVBCFullImPEngine(GetBoardSettings());
    }
    // --- strip rows ------------------------------------------------------------------------------
    if (type == FILTER_GRAPH_TYPE_IMP && (mode & OPERATING_MODE_NORMAL))
        return new CFramePairingImPEngine(GetBoardSettings());
    // --- full-image rows -------------------------------------------------------------------------
    if (type == FILTER_GRAPH_TYPE_VIEW && (mode & OPERATING_MODE_FULL_VIEW))
        return new CFullViewImPEngine(GetBoardSettings());
    // --- strip rows ------------------------------------------------------------------------------
    if (type == FILTER_GRAPH_TYPE_VIEW && (mode & OPERATING_MODE_NORMAL_VIEW))
        return new CAnnotationImPEngine(GetBoardSettings());
    return nullptr;
}

