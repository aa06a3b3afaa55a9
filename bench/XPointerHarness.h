#pragma once
// What a benchmark of a road to the X pointer needs: a private settings sandbox and Xvfb, a Qt
// application on it (the injector opens its connections to the application's display), the
// bench's own X connections: one that asks where the pointer is, and a watcher that hears the
// root window's MotionNotify, a plain client's warp as the floor (the injector's own X calls,
// watched the same way), and percentiles and their ratios to the floor's.

#include <benchmark/benchmark.h>
#include <poll.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Percentiles.h"
#include "TestSandbox.h"
#include "XvfbFixture.h"

// After Qt: Xlib's macros would clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

class XPointerHarness {
public:
    typedef std::chrono::steady_clock Clock;

    // Starts the sandbox, the Xvfb and the application; false (said on stderr) without an Xvfb.
    bool Start(const char* name)
    {
        m_name = name;
        m_argv[0] = &m_name[0];
        sandbox = std::make_unique<zbtest::TestSandbox>();
        xvfb = std::make_unique<zbtest::XvfbServer>();
        if (!xvfb->Running()) {
            std::fprintf(stderr, "%s: no Xvfb: %s\n", name, xvfb->Error().c_str());
            return false;
        }
        setenv("DISPLAY", xvfb->Display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        application = std::make_unique<QApplication>(m_argc, m_argv);
        display = XOpenDisplay(nullptr);
        width = DisplayWidth(display, DefaultScreen(display));
        height = DisplayHeight(display, DefaultScreen(display));
        watcher = XOpenDisplay(nullptr);
        XSelectInput(watcher, DefaultRootWindow(watcher), PointerMotionMask);
        XSync(watcher, False);
        return true;
    }

    // Lets what the main thread's loop holds run.
    void Pump() const
    {
        if (application)
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents();
    }

    // Stops in reverse order.
    void Stop()
    {
        if (display)
            XCloseDisplay(display);
        display = nullptr;
        if (watcher)
            XCloseDisplay(watcher);
        watcher = nullptr;
        application.reset();
        xvfb.reset();
        sandbox.reset();
    }

    std::pair<int, int> Pointer() const
    {
        Window root = 0, child = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
        return {x, y};
    }

    // The pixel of a position of the 0..4095 range.
    std::pair<int, int> Pixel(long x, long y) const
    {
        return {static_cast<int>((x * width) >> 12), static_cast<int>((y * height) >> 12)};
    }

    // Waits until the pointer is seen at `pixel`, running the main thread's loop when `pump`;
    // false after a second.
    bool SeenAt(std::pair<int, int> pixel, bool pump) const
    {
        const auto giveUp = Clock::now() + std::chrono::seconds(1);
        while (Clock::now() < giveUp) {
            if (pump)
                QCoreApplication::processEvents();
            if (Pointer() == pixel)
                return true;
        }
        return false;
    }

    // Forgets the motion the watcher has heard so far.
    void DropMotion() const
    {
        XSync(watcher, False);
        while (XPending(watcher)) {
            XEvent event;
            XNextEvent(watcher, &event);
        }
    }

    // Waits until the watcher hears the pointer move to `pixel`; false after a second. `*at`:
    // when it heard it.
    bool MovedTo(std::pair<int, int> pixel, Clock::time_point* at) const { return Heard(&pixel, at); }
    // The same for a move anywhere.
    bool Moved(Clock::time_point* at) const { return Heard(nullptr, at); }

    // The floor: a plain client's warp, flushed, as the injector moves; microseconds until the
    // watcher hears it, or a negative number when it did not.
    double FloorMoveUs(std::pair<int, int> pixel) const
    {
        DropMotion();
        const auto start = Clock::now();
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, pixel.first, pixel.second);
        XFlush(display);
        Clock::time_point heard;
        if (!MovedTo(pixel, &heard))
            return -1;
        return std::chrono::duration<double, std::micro>(heard - start).count();
    }

    // The floor's benchmark: a bare move to each corner of `square` in turn, into `samples`.
    void RunFloor(benchmark::State& state, const long (&square)[4][2], std::vector<double>& samples) const
    {
        int step = 0;
        for (auto _ : state) {
            const long* corner = square[step++ % 4];
            const double us = FloorMoveUs(Pixel(corner[0], corner[1]));
            if (us < 0) {
                state.SkipWithError("the pointer did not arrive");
                break;
            }
            samples.push_back(us);
            state.SetIterationTime(us / 1e6);
        }
    }

    // Waits for a MotionNotify (at `pixel` when not null).
    bool Heard(const std::pair<int, int>* pixel, Clock::time_point* at) const
    {
        const auto giveUp = Clock::now() + std::chrono::seconds(1);
        for (;;) {
            while (XPending(watcher)) {
                XEvent event;
                XNextEvent(watcher, &event);
                if (event.type == MotionNotify &&
                    (!pixel || (event.xmotion.x_root == pixel->first && event.xmotion.y_root == pixel->second))) {
                    *at = Clock::now();
                    return true;
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd readable{ConnectionNumber(watcher), POLLIN, 0};
            poll(&readable, 1, static_cast<int>(left));
        }
    }

    static double Percentile(const std::vector<double>& samples, double p) { return ::Percentile(samples, p); }

    // Prints the p50 and p99 of `samples` and, when `floor` has samples, their ratios to its own.
    static void PrintPercentiles(const char* what, const std::vector<double>& samples,
                                 const std::vector<double>& floor)
    {
        const double p50 = Percentile(samples, 0.50);
        const double p99 = Percentile(samples, 0.99);
        std::printf("%-32s p50 %8.1f   p99 %8.1f", what, p50, p99);
        const double floorP50 = Percentile(floor, 0.50);
        const double floorP99 = Percentile(floor, 0.99);
        if (floorP50 > 0 && floorP99 > 0)
            std::printf("   ratio p50 %5.2f   p99 %5.2f", p50 / floorP50, p99 / floorP99);
        std::printf("\n");
    }

    std::unique_ptr<zbtest::TestSandbox> sandbox;
    std::unique_ptr<zbtest::XvfbServer> xvfb;
    std::unique_ptr<QApplication> application;
    Display* display = nullptr;
    Display* watcher = nullptr;
    int width = 0;
    int height = 0;

private:
    std::string m_name;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
};
