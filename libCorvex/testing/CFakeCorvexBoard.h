#pragma once
// A camera board that records what is asked of it and delivers the results the test hands it to
// the attached callback, on the test's thread. Its records are safe to read from any thread.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CCorvexBoard.h"
#include "CFakeCorvexCamera.h"

class CFakeCorvexBoard : public CCorvexBoard {
public:
    // The board's cameras in index order.
    CFakeCorvexBoard(const CAtlString& id, std::vector<std::shared_ptr<ICorvexCamera>> cameras);

    // Fails for a start made to fail, a mode of 0 or a list without two entries.
    HRESULT Start(ICorvexDataCallBack* callback, OPERATING_MODE mode, CAtlArray<CFilterGraphData>& graphs,
                  FILTER_GRAPH_TYPE type) override;
    HRESULT Stop() override;
    HRESULT GetCamera(unsigned char index, ICorvexCamera** camera) override;
    // Records the format and rows; answers startRowResult and startRow.
    HRESULT CalculateStartRow(unsigned char camera, const wchar_t* videoFormat, unsigned short count,
                              unsigned short* rows, unsigned short& startRow) override;
    HRESULT SetCroppingWindow(unsigned short* left, unsigned short* top, unsigned short* width,
                              unsigned short* height) override;

    // Hands a result to the callback of a started board; false when the board is stopped. Stop
    // waits for a result being handed over.
    bool Deliver(CCallBackData& result);
    bool Deliver(CImP_CFG** results);

    // What the test makes the board answer.
    // The next `count` starts fail.
    void FailStarts(int count);
    // GetCamera(index) fails from now on.
    void RemoveCamera(unsigned char index);
    void SetStartRowAnswer(HRESULT result, unsigned short startRow);

    struct Record {
        bool started = false;
        int startCount = 0;
        int stopCount = 0;
        int lastStartMode = 0;
        int lastGraphType = -1;
        std::wstring lastVideoFormat;   // of CalculateStartRow
        std::vector<unsigned short> lastStartRowInput;
        int cropCount = 0;
        unsigned short cropLeft[2] = {}, cropTop[2] = {}, cropWidth[2] = {}, cropHeight[2] = {};
    };
    Record GetRecord() const;

private:
    ICorvexDataCallBack* StartedCallback() const;

    std::mutex m_deliveryLock;  // held while a result is handed over, and by Stop
    mutable std::mutex m_lock;  // guards every member below
    std::vector<std::shared_ptr<ICorvexCamera>> m_cameras;
    ICorvexDataCallBack* m_callback = nullptr;
    int m_failingStarts = 0;
    HRESULT m_startRowResult = S_OK;
    unsigned short m_startRow = 0;
    Record m_record;
};
