#include "CCorvexManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "CAtlStringA.h"

ILogProducer corvexLogProducer_G;

namespace {

const wchar_t kManagerSource[] = L"libCorvex/release/CorvexManager";

CAtlStringA ParentPath(ICorvexCamera& camera)
{
    CAtlStringA path;
    if (FAILED(camera.GetParentDevicePath(path)))
        return CAtlStringA();
    return path;
}

// The lower of the two cameras' parent paths, without regard to case.
CAtlString BoardIdOf(ICorvexCamera& first, ICorvexCamera& second)
{
    const CAtlStringA a = ParentPath(first), b = ParentPath(second);
    return CAtlString(a.CompareNoCase(b) <= 0 ? a : b);
}

}  // namespace

CCorvexManager::~CCorvexManager()
{
    ClearBoards();
}

void CCorvexManager::SetEngine(ICorvexEngine* engine)
{
    CCriticalSectionProtectScope scope(&m_lock);
    m_pEngine = engine;
}

void CCorvexManager::SetSettingsReader(ICorvexSettingsReader* reader)
{
    CCriticalSectionProtectScope scope(&m_lock);
    m_pSettings = reader;
}

ICorvexEngine& CCorvexManager::Engine()
{
    CCriticalSectionProtectScope scope(&m_lock);
    return m_pEngine ? *m_pEngine : SystemCorvexEngine();
}

CCorvexManager::Boards::iterator CCorvexManager::FindBoard(const char* id)
{
    const CAtlString wanted(id ? id : "");
    return std::find_if(m_boards.begin(), m_boards.end(), [&](const std::unique_ptr<CCorvexBoard>& board) {
        return board->GetBoardID().CompareNoCase(wanted) == 0;
    });
}

void CCorvexManager::AddBoard(std::unique_ptr<CCorvexBoard> board)
{
    CCriticalSectionProtectScope scope(&m_lock);
    board->SetSettingsReader(m_pSettings);
    m_boards.push_back(std::move(board));
}

HRESULT CCorvexManager::EnumerateCorvexCameras(std::vector<std::shared_ptr<ICorvexCamera>>& cameras)
{
    std::vector<std::shared_ptr<ICorvexCamera>> found;
    const HRESULT result = Engine().EnumerateCameras(found);
    cameras.insert(cameras.end(), found.begin(), found.end());
    if (FAILED(result))
        return result;
    return cameras.empty() ? E_FAIL : S_OK;
}

HRESULT CCorvexManager::CreateBoard(const char* id)
{
    if (!id)
        return E_INVALIDARG;
    DestroyBoard(id);
    std::vector<std::shared_ptr<ICorvexCamera>> cameras;
    const HRESULT found = EnumerateCorvexCameras(cameras);
    if (FAILED(found))
        return found;
    if (cameras.size() < 2)
        return E_FAIL;
    auto chosen = std::find_if(cameras.begin(), cameras.end(), [&](const std::shared_ptr<ICorvexCamera>& camera) {
        CAtlStringA parent;
        return camera && SUCCEEDED(camera->GetParentDevicePath(parent)) && parent.CompareNoCase(id) == 0;
    });
    if (chosen == cameras.end())
        return E_INVALIDARG;
    CAtlStringA hub;
    if (FAILED((*chosen)->GetGrandparentHubInstanceID(hub)))
        return E_FAIL;
    auto partner = std::find_if(cameras.begin(), cameras.end(), [&](const std::shared_ptr<ICorvexCamera>& camera) {
        CAtlStringA other;
        return camera && camera != *chosen && SUCCEEDED(camera->GetGrandparentHubInstanceID(other)) &&
               other.CompareNoCase(hub) == 0;
    });
    if (partner == cameras.end())
        return E_NOINTERFACE;
    std::unique_ptr<CCorvexBoard> board = Engine().MakeBoard(CAtlString(id), {*chosen, *partner});
    if (!board)
        return E_FAIL;
    AddBoard(std::move(board));
    return S_OK;
}

HRESULT CCorvexManager::EnumerateBoards()
{
    ClearBoards();
    std::vector<std::shared_ptr<ICorvexCamera>> remaining;
    const HRESULT found = EnumerateCorvexCameras(remaining);
    if (FAILED(found))
        return SendErrorLog(kManagerSource, __LINE__, 1, found, nullptr);
    if (remaining.size() < 2)
        return SendErrorLog(kManagerSource, __LINE__, 1, E_UNEXPECTED, L"The number of W510 cameras is less than required");
    while (!remaining.empty()) {
        CAtlStringA hub;
        const HRESULT read = remaining.front()->GetGrandparentHubInstanceID(hub);
        if (FAILED(read))
            return SendErrorLog(kManagerSource, __LINE__, 1, read, nullptr);
        size_t partner = 0;
        for (size_t i = 1; i < remaining.size() && partner == 0; ++i) {
            CAtlStringA other;
            const HRESULT otherRead = remaining[i]->GetGrandparentHubInstanceID(other);
            if (FAILED(otherRead))
                return SendErrorLog(kManagerSource, __LINE__, 1, otherRead, L"Fail to get parent instance ID");
            if (other.CompareNoCase(hub) == 0)
                partner = i;
        }
        if (partner == 0) {
            remaining.erase(remaining.begin());
            continue;
        }
        const std::shared_ptr<ICorvexCamera> first = remaining.front(), second = remaining[partner];
        std::unique_ptr<CCorvexBoard> board = Engine().MakeBoard(BoardIdOf(*first, *second), {first, second});
        if (!board)
            return SendErrorLog(kManagerSource, __LINE__, 1, E_UNEXPECTED, L"Fail to create a board instance");
        AddBoard(std::move(board));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(partner));
        remaining.erase(remaining.begin());
    }
    return S_OK;
}

CCorvexBoard* CCorvexManager::GetBoard(const char* id)
{
    CCriticalSectionProtectScope scope(&m_lock);
    auto found = FindBoard(id);
    return found == m_boards.end() ? nullptr : found->get();
}

CCorvexBoard* CCorvexManager::GetBoard(unsigned short number)
{
    CCriticalSectionProtectScope scope(&m_lock);
    if (number == 0 || number > m_boards.size())
        return nullptr;
    return m_boards[number - 1].get();
}

unsigned short CCorvexManager::GetNumberOfBoards()
{
    CCriticalSectionProtectScope scope(&m_lock);
    return static_cast<unsigned short>(m_boards.size());
}

void CCorvexManager::DestroyBoard(const char* id)
{
    std::unique_ptr<CCorvexBoard> doomed;
    {
        CCriticalSectionProtectScope scope(&m_lock);
        auto found = FindBoard(id);
        if (found == m_boards.end())
            return;
        doomed = std::move(*found);
        m_boards.erase(found);
        if (m_boards.empty())
            Boards().swap(m_boards);
    }
}

void CCorvexManager::ClearBoards()
{
    Boards doomed;
    {
        CCriticalSectionProtectScope scope(&m_lock);
        doomed.swap(m_boards);
    }
}

ILogProducer* CCorvexManager::GetLogProducer()
{
    return &corvexLogProducer_G;
}

HRESULT CCorvexManager::SendErrorLog(const wchar_t* file, unsigned long line, unsigned char level, HRESULT code,
                                     const wchar_t* format, ...)
{
    if (!corvexLogProducer_G.WantsLevel(level))
        return code;
    CAtlString text;
    text.Format(L"Error: (0x%08x). ", static_cast<unsigned int>(code));
    if (format) {
        CAtlString message;
        va_list arguments;
        va_start(arguments, format);
        message.FormatV(format, arguments);
        va_end(arguments);
        text.Append(message);
    }
    corvexLogProducer_G.SendLog(file, line, level, L"%s", static_cast<const wchar_t*>(text));
    return code;
}
