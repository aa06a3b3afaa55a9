#pragma once
// The interactive table's dialogs against the real service with the simulated table on a
// 1920 x 1080 screen: the table taken as model 169, a manual device clock, the engine's records,
// and dialogs that count the device data packets they were handed, so that a case waits until
// a packet it sent has been handled.

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <memory>

#include "CZBSDK2Diag.h"
#include "ManualClock.h"
#include "OrientServiceFixture.h"
#include "TableAnswers.h"
#include "coenginemodes.h"

namespace tabletest {

constexpr int kServiceWaitMs = 30000;
constexpr int kTableModel = 169;

// A table dialog that counts the device data packets (raw data 4) handed to it and keeps the
// report mode of the last report mode reply (raw data 2) it was handed.
template <class Dialog>
class CountingDlg : public Dialog {
public:
    using Dialog::Dialog;
    void OnRawDataFromController(int board, int id, unsigned char* data, int length) override
    {
        Dialog::OnRawDataFromController(board, id, data, length);
        if (id == 4)
            ++m_packets;
        else if (id == 2 && length >= 1)
            m_reporting = (data[0] & 0x08) != 0;
    }
    int m_packets = 0;
    bool m_reporting = false;
};

// A table mode whose dialogs are `Dialog`s.
template <class Mode, class Dialog>
class OpenTableMode : public Mode {
public:
    using Mode::Mode;
    CCODlgBase* createCODialog(QRect rect, int index, QWidget* parent) override
    {
        return new Dialog(this->m_matrices, this->m_cameraMap, this->m_points, this->m_profiles,
                          this->m_nBoardNumber, this->m_nModelNumber, this->m_precision, rect, parent, index);
    }
    Dialog* Dialog0() const { return static_cast<Dialog*>(this->m_dialogs.value(0, nullptr)); }
};

inline void FireTimer(QTimer* timer)
{
    ASSERT_TRUE(timer && timer->isActive());
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

class TableServiceTest : public orienttest::OrientClientTest {
protected:
    void StartService()
    {
        ASSERT_NO_FATAL_FAILURE(PrepareScreens(zbtest::XvfbScreens{{"1920x1080"}, true}));
        auto simulator = Simulator(zbtest::QuickTableProfile());
        m_table.Install(*simulator);
        EnterBoard(std::move(simulator));
        ASSERT_NO_FATAL_FAILURE(StartAndAwaitBoards(kServiceWaitMs));
        OpenClient();
        // The service's device table does not know the table's controller, so status reports
        // leave the model as it is: the table's model is given through the diagnostics call.
        CZBSDK2Diag diag(m_core.get());
        diag.ZBSDKSetBoardModelNumber(1, kTableModel);
        ASSERT_NO_FATAL_FAILURE(WaitForModel(kTableModel));
    }

    // A packet of a finger at (x, y) (display heights), or of none, waited for until `dialog`
    // has been handed it.
    template <class Dialog>
    void Contact(Dialog* dialog, double x, double y, bool single = true)
    {
        const int before = dialog->m_packets;
        m_table.SendContact(Board(), x, y, single);
        ASSERT_TRUE(orienttest::Within([&] { return dialog->m_packets > before; })) << x << "," << y << Log();
    }
    template <class Dialog>
    void NoContact(Dialog* dialog)
    {
        const int before = dialog->m_packets;
        m_table.SendNoContact(Board());
        ASSERT_TRUE(orienttest::Within([&] { return dialog->m_packets > before; })) << Log();
    }

    // Waits until `dialog` was handed the reply that switched reporting on. A dialog follows each
    // reply; the reply to an earlier dialog's switching off, arriving after this one asked for
    // the data, turns the data off until this one's reply comes: a contact sent in between is
    // never handed to it.
    template <class Dialog>
    void AwaitReporting(Dialog* dialog)
    {
        ASSERT_TRUE(orienttest::Within([&] { return dialog->m_reporting; })) << Log();
    }

    // Whether the simulator heard the report mode command switching reporting on or off.
    bool HeardReportMode(bool on)
    {
        const std::vector<uint8_t> payload = {0x08, static_cast<uint8_t>(on ? 0x08 : 0x00)};
        return Board().Log().WaitForCount(
            [&](const zbtest::LoggedFrame& f) { return f.IsFrom(0x02) && f.payload == payload; }, 1, kServiceWaitMs);
    }

    CManualClock m_clock;
    DeviceClockSeam::CScopedOverride m_useClock{m_clock};
    zbtest::CTableAnswers m_table;
    CCOTableData m_records;
};

}  // namespace tabletest
