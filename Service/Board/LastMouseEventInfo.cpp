#include "LastMouseEventInfo.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "ServiceLog.h"
#include "SettingsStore.h"
#include "SharedMemoryOf.h"

namespace {

typedef SharedMemoryOf<LastMouseEventInfo> RecordView;

std::mutex g_setupLock;  // guards g_view's creation and release
std::unique_ptr<RecordView> g_view;
// The attached record, or null; setters read only this.
std::atomic<LastMouseEventInfo*> g_record{nullptr};

}  // namespace

const char LastMouseEventInfoSharedMem::kName[] = "/#ZENTABoardService.LastMouseEventInfo";

void LastMouseEventInfoSharedMem::Init()
{
    // A redirected settings root (a sandboxed run) keys the record on that folder instead of "/",
    // so such a run never shares the machine's record.
    const char* root = std::getenv(kSettingsRootEnvironment);
    Init(root && *root ? std::string(root) + std::strchr(kName, '#') : std::string(kName));
}

void LastMouseEventInfoSharedMem::Init(const std::string& name)
{
    std::lock_guard<std::mutex> lock(g_setupLock);
    if (g_view)
        return;
    const LastMouseEventInfo initial = {sizeof(LastMouseEventInfo), 0, 0, 0};
    g_view.reset(new RecordView(name, RecordView::kCreate | RecordView::kWritable, initial));
    if (*g_view) {
        g_record.store(g_view.operator->()->operator->());
        return;
    }
    const open_exception* error = g_view->GetError();
    const std::string reason = error ? error->what() : "";
    const std::wstring text(reason.begin(), reason.end());
    ZBDEBUGLOG(ZBLOG_SERVICE, L"Last mouse event record is off: %s", text.c_str());
}

void LastMouseEventInfoSharedMem::Release()
{
    std::lock_guard<std::mutex> lock(g_setupLock);
    g_record.store(nullptr);
    g_view.reset();
}

bool LastMouseEventInfoSharedMem::IsAttached()
{
    return g_record.load() != nullptr;
}

void LastMouseEventInfoSharedMem::SetPointerId(int32_t id)
{
    if (LastMouseEventInfo* record = g_record.load())
        record->pointerId = id;
}

void LastMouseEventInfoSharedMem::SetInputType(int32_t type)
{
    if (LastMouseEventInfo* record = g_record.load())
        record->inputType = type;
}

void LastMouseEventInfoSharedMem::SetTimeStamp(uint32_t time)
{
    if (LastMouseEventInfo* record = g_record.load())
        record->timeStamp = time;
}
