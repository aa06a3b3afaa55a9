// The bridge's icon strips as the service stores them, and the slate underlay values.

#include "CBoardSettingsHelper.h"

#include "CBoardIconStrip.h"
#include "CBoardToolsLauncher.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CXmlManager.h"
#include "CZBSDK2BoardSettings.h"
#include "CZentaBoard.h"
#include "SettingsStore.h"

namespace {

const wchar_t kPenTrayStrip[] = L"PenTrayStrip";
const wchar_t kDisplayStrip[] = L"DisplayStrip";
const wchar_t kCustomStrip[] = L"CustomStrip";
const wchar_t* const kStripNames[] = {kPenTrayStrip, kDisplayStrip, kCustomStrip};

const int kToolStripTitleId = 505;
const int kCustomStripTitleId = 506;
const int kDisplayStripTitleId = 507;
const unsigned int kWebLinkImage = 125;

const wchar_t kUnderlayKey[] = L"Software\\ZENTA Technologies\\ZENTA Board Drivers\\Tunewell";
const wchar_t kTethronUnderlayKey[] = L"Software\\ZENTA Technologies\\Tethron\\HKLM\\ZENTA Board Drivers\\Tunewell";
const wchar_t kStripsDomain[] = L"com.zentatechnologies";

CAtlString StringOf(int id)
{
    return CAtlString(CResourceManager::LoadStringFromID(id));
}

CAtlString Numbered(const CAtlString& base, int n)
{
    CAtlString text = base;
    text.AppendFormat(L" %d", n);
    return text;
}

bool IsZero(const CRect& r)
{
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

size_t CountOf(const CBoardIconStripList& list)
{
    return list ? list->GetCount() : 0;
}

int ToolCount(const CBoardIconStripPtr& strip)
{
    const CIconStripToolList tools = strip->getToolsList();
    return tools ? static_cast<int>(tools->GetCount()) : 0;
}

}  // namespace

CBoardSettingsHelper::UnderlayStore CBoardSettingsHelper::underlayStore()
{
    if (IsTethronStarted())
        return UnderlayStore{1, CAtlString(kTethronUnderlayKey)};
    return UnderlayStore{0, CAtlString(kUnderlayKey)};
}

CRect CBoardSettingsHelper::ServiceStripRect(const CAtlString& name, int& count)
{
    int top = 0, left = 0, bottom = 0, right = 0;
    count = 0;
    m_zbsdkBoardSettings->ZBSDKGetBoardStripDimensionsW(BoardNumber(), name.GetString(), top, left, bottom, right,
                                                        count);
    return CRect(left, top, right, bottom);
}

bool CBoardSettingsHelper::WriteStripDimensions(const CAtlString& name, const CRect& r, int count)
{
    return m_zbsdkBoardSettings->ZBSDKSetBoardStripDimensionsW(BoardNumber(), name.GetString(), r.top, r.left, r.bottom,
                                                               r.right, count) == 0;
}

CBoardIconStripList CBoardSettingsHelper::getIconStripArray()
{
    if (!HasBoard())
        return NULL_CBoardIconStripList;
    CBoardIconStripList list(new CAtlArray<CBoardIconStripPtr>);
    for (const wchar_t* name : kStripNames) {
        int count = 0;
        const CRect position = ServiceStripRect(name, count);
        if (IsZero(position))
            continue;
        CBoardIconStripPtr strip(new CBoardIconStrip);
        const ZB_BOARD_ICON_STRIP_TYPE type = getIconStripType(name);
        strip->setType(type);
        strip->setPosition(position);
        strip->setTitle(getIconStripTitle(type, list, name));
        strip->setServiceTitle(name);
        getIconStripButtonList(name, count, strip->getToolsList());
        list->Add(strip);
    }
    return list;
}

ZB_BOARD_ICON_STRIP_TYPE CBoardSettingsHelper::getIconStripType(CAtlString serviceName)
{
    if (!m_board)
        return ZB_ICON_STRIP_CUSTOM;
    if (serviceName == kPenTrayStrip && m_board->getType() != ZB_BOARD_TYPE_PEDAGON)
        return ZB_ICON_STRIP_PENTRAY;
    return ZB_ICON_STRIP_CUSTOM;
}

CAtlString CBoardSettingsHelper::getIconStripTitle(ZB_BOARD_ICON_STRIP_TYPE type, CBoardIconStripList list,
                                                   CAtlString serviceName)
{
    if (!list)
        return CAtlString();
    switch (type) {
    case ZB_ICON_STRIP_PENTRAY:
        return StringOf(kToolStripTitleId);
    case ZB_ICON_STRIP_DISPLAY:
        return StringOf(kDisplayStripTitleId);
    case ZB_ICON_STRIP_CUSTOM: {
        CAtlString title = StringOf(kCustomStripTitleId);
        title += L" ";
        if (serviceName == kDisplayStrip)
            title += L"1";
        else if (serviceName == kCustomStrip)
            title += L"2";
        return title;
    }
    }
    return CAtlString();
}

void CBoardSettingsHelper::getIconStripButtonList(CAtlString serviceName, int buttonCount, CIconStripToolList tools)
{
    if (!tools)
        return;
    tools->RemoveAll();
    if (!HasBoard())
        return;
    // A count beyond what a strip holds is not the service's: it would hold the GUI thread in
    // two requests per button.
    if (buttonCount > MAX_STRIP_TOOLS)
        buttonCount = MAX_STRIP_TOOLS;
    const int board = BoardNumber();
    for (int i = 0; i < buttonCount; ++i) {
        CZBSDKStringT<wchar_t> type, properties;
        m_zbsdkBoardSettings->ZBSDKGetBoardStripButtonTypeW(board, serviceName.GetString(), i, type);
        m_zbsdkBoardSettings->ZBSDKGetBoardStripButtonPropertiesW(board, serviceName.GetString(), i, properties);
        if (!type.m_pszString)
            continue;
        const CAtlString command(type.m_pszString);
        unsigned long catalogueRead = 1;
        boost::shared_ptr<CIconStripTool> tool =
            CXmlManager::createToolFromCommand(command, CAtlString(properties.m_pszString), m_board, catalogueRead);
        if (!catalogueRead)
            return;
        if (!tool) {
            if (command.Find(L"http") >= 0)
                tool.reset(new CIconStripTool(command, command, kWebLinkImage, ZB_BOARD_ICON_WEBSITE, CAtlString()));
            else
                tool = MakeFileTool(command);
        }
        tools->Add(tool);
    }
}

CRect CBoardSettingsHelper::getIconStripPosition(CAtlString serviceName)
{
    if (!HasBoard())
        return CRect(0, 0, 0, 0);
    int count = 0;
    return ServiceStripRect(serviceName, count);
}

bool CBoardSettingsHelper::saveIconStripSettings()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const tag_ICON_STRIP_SETTINGS group = settings->getIconStripSettings();
    bool ok = true;
    for (size_t i = 0; i < CountOf(group.IconStripsList); ++i)
        if (group.IconStripsList->GetAt(i))
            ok = saveIconStripToService(group.IconStripsList->GetAt(i)) && ok;
    ok = checkForRemovedStrips() && ok;
    const int board = BoardNumber();
    CZBSDK2BoardSettings& sdk = *m_zbsdkBoardSettings;
    ok = sdk.ZBSDKSetBoardIntSetting(ZBSDK_BIS_SKYQUILL_TEMPLATE, board, group.IconStripsTemplate) == 0 && ok;
    ok = sdk.ZBSDKSetBoardIntSetting(ZBSDK_BIS_SKYQUILL_BORDER_COLOR, board, group.UnderlayBorderColour) == 0 && ok;
    ok = sdk.ZBSDKSetBoardIntSetting(ZBSDK_BIS_SKYQUILL_CENTER_COLOR, board, group.UnderlayCentreColour) == 0 && ok;
    ok = sdk.ZBSDKSetBoardIntSetting(ZBSDK_BIS_SKYQUILL_BACKGROUND_COLOR, board, group.UnderlayStripColour) == 0 &&
         ok;
    const UnderlayStore store = underlayStore();
    auto writeInt = [&](const wchar_t* name, int value) {
        return WritePreferenceInt(store.scope, store.key, name, value, kStripsDomain) == 0;
    };
    ok = writeInt(L"Horizontal", group.UnderlayHasHorizontalLines ? 1 : 0) && ok;
    ok = writeInt(L"Vertical", group.UnderlayHasVerticalLines ? 1 : 0) && ok;
    ok = writeInt(L"Position", group.UnderlayHasStretchedImage ? 1 : 0) && ok;
    ok = writeInt(L"Transparency", group.UnderlayTransparency) && ok;
    ok = WritePreferenceString(store.scope, store.key, L"Image", group.UnderlayImagePath, kStripsDomain) == 0 && ok;
    return ok;
}

void CBoardSettingsHelper::getUnderlayPreferences(boost::shared_ptr<CSettings> settings)
{
    const UnderlayStore store = underlayStore();
    unsigned long status = 0;
    auto readInt = [&](const wchar_t* name, int fallback) {
        return GetPreferenceInt(store.scope, store.key, name, fallback, status, kStripsDomain);
    };
    settings->setUnderlayHasHorizontalLines(readInt(L"Horizontal", 0) == 1);
    settings->setUnderlayHasVerticalLines(readInt(L"Vertical", 0) == 1);
    settings->setUnderlayTransparency(readInt(L"Transparency", 255));
    settings->setUnderlayHasStretchedImage(readInt(L"Position", 0) == 1);
    settings->setUnderlayImagePath(GetPreferenceString(store.scope, store.key, L"Image", CAtlString(), status, kStripsDomain));
}

bool CBoardSettingsHelper::saveIconStripToService(CBoardIconStripPtr strip)
{
    if (!strip || !HasBoard())
        return false;
    CRect position(0, 0, 0, 0);
    if (getBoardType() == ZB_BOARD_TYPE_SKYQUILL) {
        // A slate's strips all lie where its first one does.
        boost::shared_ptr<CSettings> settings = m_board->getSettings();
        const CBoardIconStripList list = settings ? settings->getIconStripSettings().IconStripsList
                                                  : NULL_CBoardIconStripList;
        if (CountOf(list) && list->GetAt(0))
            position = list->GetAt(0)->getPosition();
    } else {
        int count = 0;
        position = ServiceStripRect(strip->getServiceTitle(), count);
    }
    strip->setPosition(position);
    const bool ok = WriteStripDimensions(strip->getServiceTitle(), position, ToolCount(strip));
    return saveIconStripButtons(strip) && ok;
}

bool CBoardSettingsHelper::saveIconStripButtons(CBoardIconStripPtr strip)
{
    if (!strip || !HasBoard())
        return false;
    const CIconStripToolList tools = strip->getToolsList();
    const int board = BoardNumber();
    const CAtlString name = strip->getServiceTitle();
    bool ok = true;
    for (size_t i = 0; tools && i < tools->GetCount(); ++i) {
        const boost::shared_ptr<CIconStripTool> tool = tools->GetAt(i);
        if (!tool)
            continue;
        // The catalogue tells the flourish pen from the pen again by its properties.
        CAtlString type = tool->CommandID();
        if (type == L"WB_FLOURISH_PEN")
            type = L"WB_PEN";
        const int button = static_cast<int>(i);
        ok = m_zbsdkBoardSettings->ZBSDKSetBoardStripButtonTypeW(board, name.GetString(), button, type.GetString()) == 0 &&
             ok;
        ok = m_zbsdkBoardSettings->ZBSDKSetBoardStripButtonPropertiesW(board, name.GetString(), button,
                                                                      tool->Properties().GetString()) == 0 &&
             ok;
    }
    return ok;
}

bool CBoardSettingsHelper::saveIconStripPosition(CBoardIconStripPtr strip)
{
    if (!strip || !HasBoard())
        return false;
    return WriteStripDimensions(strip->getServiceTitle(), strip->getPosition(), ToolCount(strip));
}

bool CBoardSettingsHelper::checkForRemovedStrips()
{
    boost::shared_ptr<CSettings> settings = Record();
    if (!settings)
        return false;
    const CBoardIconStripList model = settings->getIconStripSettings().IconStripsList;
    const CBoardIconStripList service = getIconStripArray();
    if (CountOf(model) >= CountOf(service))
        return true;
    bool ok = true;
    for (size_t i = 0; i < CountOf(service); ++i) {
        const CBoardIconStripPtr held = service->GetAt(i);
        bool kept = false;
        for (size_t j = 0; j < CountOf(model) && !kept; ++j)
            kept = model->GetAt(j) && model->GetAt(j)->getServiceTitle() == held->getServiceTitle();
        if (!kept)
            ok = removeIconStripFromService(held) && ok;
    }
    return ok;
}

bool CBoardSettingsHelper::removeIconStripFromService(CBoardIconStripPtr strip)
{
    if (!strip || !HasBoard())
        return false;
    return WriteStripDimensions(strip->getServiceTitle(), CRect(0, 0, 0, 0), 0);
}

CAtlString CBoardSettingsHelper::getUniqueTitle(int n, CAtlString base, CBoardIconStripList list)
{
    for (;; ++n) {
        const CAtlString title = Numbered(base, n);
        if (getIndexOfObjectWithTitle(title, list) < 0)
            return title;
    }
}

int CBoardSettingsHelper::getIndexOfObjectWithTitle(CAtlString title, CBoardIconStripList list)
{
    for (size_t i = 0; i < CountOf(list); ++i)
        if (list->GetAt(i) && list->GetAt(i)->getTitle() == title)
            return static_cast<int>(i);
    return -1;
}

int CBoardSettingsHelper::findIconStripWithTitle(CAtlString title, CBoardIconStripList list)
{
    return getIndexOfObjectWithTitle(title, list);
}
