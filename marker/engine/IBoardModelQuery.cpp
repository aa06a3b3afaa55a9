#include "IBoardModelQuery.h"

#include "CZBSDK2.h"
#include "CZBSDK2BoardSettings.h"

namespace {

// Asks the cached board settings of the process's shared client core.
class CServiceBoardModelQuery : public IBoardModelQuery {
public:
    unsigned char GetBoardModelNumber(int board) override
    {
        CZBSDK2 sdk(false);
        CZBSDK2BoardSettings settings(&sdk);
        return settings.ZBSDKGetBoardModelNumber(board);
    }
};

IBoardModelQuery*& InstalledBoardModelQuery()
{
    static IBoardModelQuery* installed = nullptr;
    return installed;
}

}  // namespace

IBoardModelQuery& CurrentBoardModelQuery()
{
    static CServiceBoardModelQuery service;
    IBoardModelQuery* installed = InstalledBoardModelQuery();
    return installed ? *installed : service;
}

CScopedBoardModelQuery::CScopedBoardModelQuery(IBoardModelQuery& source)
    : m_previous(InstalledBoardModelQuery())
{
    InstalledBoardModelQuery() = &source;
}

CScopedBoardModelQuery::~CScopedBoardModelQuery()
{
    InstalledBoardModelQuery() = m_previous;
}
