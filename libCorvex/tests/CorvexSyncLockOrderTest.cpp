#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "CCorvexBoard.h"
#include "CCorvexCamera.h"
#include "CCorvexEngineBase.h"
#include "CFakeCameraNodes.h"
#include "CSyncFilterBase.h"
#include "CYUY2ToGrayscale.h"

namespace {

const char* const kSyncLockNodes[2] = {"/dev/video60", "/dev/video61"};
const uint32_t kSyncLockPreview = CFilterGraphData::FILTER_MODE_PREVIEW | CFilterGraphData::FILTER_MODE_RENDER;

class CSyncLockBoard : public CCorvexBoard {
public:
    HRESULT GetCamera(unsigned char index, ICorvexCamera** camera) override
    {
        if (index > 1 || !cameras[index])
            return E_UNEXPECTED;
        *camera = cameras[index].get();
        return S_OK;
    }
    std::unique_ptr<CCorvexCamera> cameras[2];
};

// Counts the pairs; the full filter hands them over under its own lock.
class CSyncLockEngine : public CCorvexEngineBase {
public:
    HRESULT EngineProcessing(unsigned char**, unsigned short*, unsigned short*) override
    {
        ++pairs;
        return S_OK;
    }
    std::atomic<int> pairs{0};
};

class CSyncLockFullSync : public CFullImpSyncFilter {
public:
    CSyncLockFullSync(CCorvexBoard* board, CCorvexEngineBase* engine) : CFullImpSyncFilter(board), m_engine(engine) {}

protected:
    CCorvexEngineBase* GetEngine() override { return m_engine; }

private:
    CCorvexEngineBase* m_engine;
};

// Two streaming cameras on fake nodes, each behind its converter, both feeding one full filter
// in full view.
struct CSyncLockRig {
    CSyncLockRig()
    {
        CFakeV4L2NodeSetup setup;
        setup.bufferLength = 640 * 80 * 2;
        board.SetOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
        for (unsigned char c = 0; c < 2; ++c) {
            device.AddNode(kSyncLockNodes[c], setup);
            board.cameras[c] = std::make_unique<CCorvexCamera>(kSyncLockNodes[c], "0b8c_b000_1", "/sys/hub");
            CCorvexCamera& camera = *board.cameras[c];
            camera.OpenDevice();
            ok = ok && camera.SetResolution(640, 80) == S_OK && camera.InitMMap() && camera.StartStreaming();
            converters[c] = std::make_unique<CYUY2ToGrayscale>(c);
            converters[c]->AttachFilter(&sync);
            camera.AttachFilter(converters[c].get());
        }
    }
    ~CSyncLockRig()
    {
        for (auto& camera : board.cameras) {
            camera->StopStreaming();
            camera->UninitMMap();
            camera.reset();
        }
    }

    // Camera `c`'s frames, each followed by a change of its own description, until `frames`
    // were delivered or one failed.
    void Drive(unsigned char c, int frames)
    {
        CCorvexCamera& camera = *board.cameras[c];
        for (int n = 1; n <= frames; ++n) {
            if (!device.Capture(kSyncLockNodes[c], n, 1, n) || !camera.OnReceiveFrame()) {
                failed = true;
                return;
            }
            CFilterGraphData* description = camera.GetFilterGraphData();
            if ((n + c) % 3 == 0)
                description->SetFilterMode(kSyncLockPreview);
            else
                description->ClearFilterMode(kSyncLockPreview);
        }
    }

    CFakeV4L2Device device;
    CSyncLockBoard board;
    CSyncLockEngine engine;
    CSyncLockFullSync sync{&board, &engine};
    std::unique_ptr<CYUY2ToGrayscale> converters[2];
    bool ok = true;
    std::atomic<bool> failed{false};
};

TEST(CorvexSyncLockOrderTest, BothCamerasDeliveringWhileTheirDescriptionsChangeNeverDeadlock)
{
    // Held on the heap: should the threads deadlock, the test fails and leaves them blocked.
    auto rig = std::make_unique<CSyncLockRig>();
    ASSERT_TRUE(rig->ok);
    const int kFrames = 400;
    std::mutex lock;  // guards finished
    std::condition_variable done;
    int finished = 0;
    auto drive = [&](unsigned char c) {
        rig->Drive(c, kFrames);
        std::lock_guard<std::mutex> hold(lock);
        ++finished;
        done.notify_all();
    };
    std::thread threads[2] = {std::thread(drive, 0), std::thread(drive, 1)};
    bool ended;
    {
        std::unique_lock<std::mutex> hold(lock);
        ended = done.wait_for(hold, std::chrono::seconds(120), [&] { return finished == 2; });
    }
    if (!ended) {
        for (auto& thread : threads)
            thread.detach();
        rig.release();
        FAIL() << "the two cameras' deliveries deadlocked";
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(rig->failed);
    EXPECT_GT(rig->engine.pairs.load(), 0);
}

}  // namespace
