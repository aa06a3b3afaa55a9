#pragma once
// A protocol-2 board of the service on line on the controller simulator's pty, projected on a
// display of the given size, as a benchmark of a road from a board's line needs: its record, its
// connection, the router bringing it on line (the port's I/O thread and the board's data thread
// then run), and the times the simulator wrote its position frames. The caller has the service's
// settings in a sandbox. Threads: the benchmark's.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "CGlobals.h"
#include "CZBConnection.h"
#include "ControllerSimulator.h"
#include "Eventually.h"
#include "SimulatorPositions.h"

class LineBoard {
public:
    ~LineBoard() { Stop(); }

    // Brings the board on line; with `monitorOnly`, its contacts go to the monitoring clients but
    // not to the pointer (the board's "KillProjectedEvents"). False, said on stderr, when it did
    // not open.
    bool Start(int width, int height, bool monitorOnly)
    {
        simulator = std::make_unique<zbtest::CControllerSimulator>(Controller(), std::getenv("TMPDIR"));
        CServiceSettings& s = theApp_G.m_serviceSettings;
        const CAtlString link(simulator->LinkPath().c_str());
        number = AddRecord(link.GetString(), width, height);
        s.SetKillProjectedEvents(number, monitorOnly);
        tagZBCONNECTIONINFO info;
        info.m_nPortType = ZB_PORT_SERIAL;
        info.m_strDevicePath = link;
        info.m_strFriendlyPortName = link;
        s.SetBoardIZBConnectionPtr(number, new CZBConnection(info));
        s.SetBoardIsSerialProtocol2(number, true);
        s.SetBoardIsDoAutoDetectCommStateNextOpen(number, false);
        theApp_G.m_boardRouter.BringBoardOnline(number);
        if (!zbtest::Eventually([&] { return s.GetBoardStatus(number) == BOARD_STATUS_OPEN; }, 20000)) {
            std::fprintf(stderr, "the board on the pty did not open\n%s", simulator->Log().Text().c_str());
            return false;
        }
        return true;
    }

    // Ends the contact and takes the board off line.
    void Stop()
    {
        if (!simulator)
            return;
        simulator->Up(0);
        theApp_G.m_boardRouter.TakeBoardOffline(number, BOARD_STATUS_CLOSED);
        simulator.reset();
        number = 0;
    }

    // A record for the board of `path`, projected on the whole display.
    static int AddRecord(const wchar_t* path, int width, int height)
    {
        CServiceSettings& s = theApp_G.m_serviceSettings;
        const int board = s.FoundZENTABoard(path, false, false, false, path, BOARD_STATUS_CLOSED, 0, 0x0001,
                                            CAtlString(), ZB_FAMILY_LEGACY);
        s.SetBoardIsProjected(board, true);
        s.SetBoardDisplayRectangle(board, {0, 0, width, height}, 0);
        return board;
    }

    // How many entries the simulator's log has.
    size_t LogSize() const { return simulator_positions::LogSize(simulator->Log()); }

    // Waits until a position frame follows the log's first `from` entries; when the last one was
    // written (microseconds of the monotonic clock), or -1.
    int64_t PositionWrittenAfter(size_t from, int timeoutMs) const
    {
        return simulator_positions::WrittenAfter(simulator->Log(), PositionCommand(), from, timeoutMs);
    }

    // When each position frame after the log's first `from` entries was written, in order, once
    // `count` of them are there or after `timeoutMs`.
    std::vector<int64_t> PositionsWrittenAfter(size_t from, size_t count, int timeoutMs) const
    {
        return simulator_positions::AllWrittenAfter(simulator->Log(), PositionCommand(), from, count, timeoutMs);
    }

    std::unique_ptr<zbtest::CControllerSimulator> simulator;
    int number = 0;

private:
    // A single-pointer protocol-2 controller that answers at whatever rate the host sets.
    static zbtest::Protocol2Profile Controller()
    {
        zbtest::Protocol2Profile profile = zbtest::QuickStandardProtocol2Profile();
        profile.contactFormat = 0;
        return profile;
    }

    static int PositionCommand()
    {
        static const int command = Controller().deviceDataCommand;
        return command;
    }
};
