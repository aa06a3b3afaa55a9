#pragma once
// Every timer period and pause of the diagnostics program comes from here.
//
// In the program each value is the fixed number of milliseconds noted beside it. A test installs
// a CZBDiagTiming::TestTiming for its run: timer periods are then divided by its divisor (never
// below 1 ms), and pauses are recorded instead of slept (or slept for the pause divided by the
// divisor, when the test asks so).
// Threads: period() and pause() may be called from any thread; a TestTiming is made and dropped
// by the test's main thread while nothing of the program runs a timer or a pause.

#include <vector>

class CZBDiagTiming {
public:
    enum Period {
        MainWindowUpdate,       // 500: the main window's update tick (log view, service watch)
        SdkConnectionCheck,     // 200: the main window's SDK connection check
        ManufacturingModeOff,   // 5000: single shot after the 350-series default orientation starts
        PenDisplayRegisterRead, // 700: pen-display camera settings, one request per tick
        PenDisplayVersionRead,  // 500: pen-display and camera-bar versions, one request per tick
        CameraVersionFirst,     // 1000: camera-board version steps
        CameraVersionLater,     // 3000: camera-board version steps from the serial numbers on
        TwoCameraInfoRead,      // 500: two-camera information, one item per tick
        LargeCameraRegisterRead // 700: large camera-board register dialogs, one request per tick
    };
    enum Pause {
        ServiceStarted,         // 1000: after starting the board service
        ServiceStopped,         // 2000: after stopping the board service
        ReportRetry,            // 1000: between two looks for the service's end of the report
        CameraVersionRequest,   // 160: between two camera-board version requests
        CameraServiceStopped    // 2500: after the service stopped for a two-camera write
    };

    // The program's values.
    static int defaultMs(Period period);
    static int defaultMs(Pause pause);

    // What a timer of this kind starts with.
    static int period(Period period);
    // Blocks the calling thread for the pause (under a TestTiming: records it, and sleeps only
    // when asked).
    static void pause(Pause pause);

    struct RecordedPause {
        Pause pause;
        int ms;  // the program's value of the pause
    };

    // The test's timing, from construction to destruction; one at a time.
    class TestTiming {
    public:
        explicit TestTiming(int divisor = 10, bool sleepPauses = false);
        ~TestTiming();
        TestTiming(const TestTiming&) = delete;
        TestTiming& operator=(const TestTiming&) = delete;

        // The pauses asked for so far, in order.
        std::vector<RecordedPause> pauses() const;
        void clearPauses();
    };
};
