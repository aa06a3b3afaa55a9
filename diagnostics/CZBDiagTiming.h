#pragma once
// Every timer period and pause of the diagnostics program comes from here, and the local date
// that names its files.
//
// The values come from one source: the program's own, whose values are the fixed milliseconds
// noted beside each kind, or the one a test puts in its place for its run (TestTiming: timer
// periods divided by its divisor, never below 1 ms; pauses recorded instead of slept, or slept for
// the pause divided by the divisor when the test asks so).
// Threads: period() and pause() may be called from any thread; a source is put in place and
// taken away by the test's main thread while nothing of the program runs a timer or a pause.

#include <mutex>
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

    // What a timer of this kind starts with, from the source in place.
    static int period(Period period);
    // Blocks the calling thread for the pause, as the source in place says.
    static void pause(Pause pause);

    // A local calendar date.
    struct Date {
        int year;   // four digits
        int month;  // 1 to 12
        int day;    // of the month, from 1
    };
    // Today's local date, as the source in place says.
    static Date today();

    // Where the values come from.
    class Source {
    public:
        virtual ~Source();
        virtual int period(Period period) = 0;
        virtual void pause(Pause pause) = 0;
        // The system's local date unless a source says otherwise.
        virtual Date today();
    };

    struct RecordedPause {
        Pause pause;
        int ms;  // the program's value of the pause
    };

    // A test's source, in place from construction to destruction (the one before it comes back).
    class TestTiming : public Source {
    public:
        explicit TestTiming(int divisor = 10, bool sleepPauses = false);
        ~TestTiming() override;
        TestTiming(const TestTiming&) = delete;
        TestTiming& operator=(const TestTiming&) = delete;

        int period(Period period) override;
        void pause(Pause pause) override;

        // Today's date from now on is the given one (the system's until set).
        void setToday(const Date& date);
        Date today() override;

        // The pauses asked for so far, in order.
        std::vector<RecordedPause> pauses() const;
        void clearPauses();

    private:
        const int m_divisor;
        const bool m_sleepPauses;
        Source* m_previous;
        mutable std::mutex m_lock;  // guards m_pauses, m_today, m_todaySet: any thread may ask
        std::vector<RecordedPause> m_pauses;
        Date m_today{0, 0, 0};
        bool m_todaySet = false;
    };

private:
    // Puts the source in place (null: the program's own); the one it replaces.
    static Source* replaceSource(Source* source);
};
