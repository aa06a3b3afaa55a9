#include "CFakeCorvexBoard.h"

CFakeCorvexBoard::CFakeCorvexBoard(const CAtlString& id, std::vector<std::shared_ptr<ICorvexCamera>> cameras)
    : CCorvexBoard(id), m_cameras(std::move(cameras))
{
}

HRESULT CFakeCorvexBoard::Start(ICorvexDataCallBack* callback, OPERATING_MODE mode,
                                CAtlArray<CFilterGraphData>& graphs, FILTER_GRAPH_TYPE type)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_record.startCount;
    m_record.lastStartMode = mode;
    m_record.lastGraphType = type;
    if (m_failingStarts > 0) {
        --m_failingStarts;
        return E_FAIL;
    }
    if (mode == OPERATING_MODE_NONE || graphs.GetCount() != 2)
        return E_INVALIDARG;
    m_callback = callback;
    m_record.started = true;
    return S_OK;
}

HRESULT CFakeCorvexBoard::Stop()
{
    std::lock_guard<std::mutex> delivery(m_deliveryLock);
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_record.stopCount;
    m_record.started = false;
    m_callback = nullptr;
    return S_OK;
}

HRESULT CFakeCorvexBoard::GetCamera(unsigned char index, ICorvexCamera** camera)
{
    if (!camera)
        return E_POINTER;
    std::lock_guard<std::mutex> guard(m_lock);
    if (index >= 2 || index >= m_cameras.size() || !m_cameras[index])
        return E_INVALIDARG;
    *camera = m_cameras[index].get();
    return S_OK;
}

HRESULT CFakeCorvexBoard::CalculateStartRow(unsigned char, const wchar_t* videoFormat, unsigned short count,
                                            unsigned short* rows, unsigned short& startRow)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_record.lastVideoFormat = videoFormat ? videoFormat : L"";
    m_record.lastStartRowInput.assign(rows, rows + count);
    if (SUCCEEDED(m_startRowResult))
        startRow = m_startRow;
    return m_startRowResult;
}

HRESULT CFakeCorvexBoard::SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                                            unsigned short* height)
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_record.cropCount;
    for (int k = 0; k < 2; ++k) {
        m_record.cropLeft[k] = left[k];
        m_record.cropTop[k] = top[k];
        m_record.cropWidth[k] = width[k];
        m_record.cropHeight[k] = height[k];
    }
    return S_OK;
}

ICorvexDataCallBack* CFakeCorvexBoard::StartedCallback() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_record.started ? m_callback : nullptr;
}

bool CFakeCorvexBoard::Deliver(CCallBackData& result)
{
    std::lock_guard<std::mutex> delivery(m_deliveryLock);
    ICorvexDataCallBack* callback = StartedCallback();
    if (callback)
        callback->OnData(&result);
    return callback != nullptr;
}

bool CFakeCorvexBoard::Deliver(CImP_CFG** results)
{
    std::lock_guard<std::mutex> delivery(m_deliveryLock);
    ICorvexDataCallBack* callback = StartedCallback();
    if (callback)
        callback->OnData(results);
    return callback != nullptr;
}

void CFakeCorvexBoard::FailStarts(int count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_failingStarts = count;
}

void CFakeCorvexBoard::RemoveCamera(unsigned char index)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (index < m_cameras.size())
        m_cameras[index].reset();
}

void CFakeCorvexBoard::SetStartRowAnswer(HRESULT result, unsigned short startRow)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_startRowResult = result;
    m_startRow = startRow;
}

CFakeCorvexBoard::Record CFakeCorvexBoard::GetRecord() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_record;
}
