#include "CNoBoardPageFactory.h"

#include <memory>

#include "AppInfoHelper.h"
#include "CBoardSettingsHelper.h"
#include "CDeviceModel.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsAdvanced.h"
#include "CSettingsHardware.h"
#include "CSettingsMouse.h"
#include "CSettingsOrient.h"
#include "CSettingsOutput.h"
#include "CSettingsPenTray.h"
#include "CZentaBoard.h"

namespace {

// The status of a board whose port receives no data.
const int kNoDataStatus = 5;

template <class Tab>
boost::shared_ptr<Tab> Disabled(boost::shared_ptr<Tab> tab)
{
    if (tab)
        tab->EnableAllControls(false);
    return tab;
}

}  // namespace

boost::shared_ptr<CSettingsHardware> CNoBoardPageFactory::CreateHardwarePage(boost::shared_ptr<CZentaBoard> board,
                                                                             QString title, QWidget* parent)
{
    return Disabled(CPageFactory::CreateHardwarePage(board, title, parent));
}

boost::shared_ptr<CSettingsOrient> CNoBoardPageFactory::CreateOrientPage(boost::shared_ptr<CZentaBoard> board,
                                                                         QString title, QWidget* parent)
{
    return Disabled(CPageFactory::CreateOrientPage(board, title, parent));
}

boost::shared_ptr<CSettingsMouse> CNoBoardPageFactory::CreateMousePage(boost::shared_ptr<CZentaBoard> board,
                                                                       QString title, QWidget* parent)
{
    return Disabled(CPageFactory::CreateMousePage(board, title, parent));
}

boost::shared_ptr<CSettingsOutput> CNoBoardPageFactory::CreateOutputPage(boost::shared_ptr<CZentaBoard> board,
                                                                         QString title, QWidget* parent)
{
    return Disabled(CPageFactory::CreateOutputPage(board, title, parent));
}

boost::shared_ptr<CSettingsAdvanced> CNoBoardPageFactory::CreateAdvancedPage(boost::shared_ptr<CZentaBoard> board,
                                                                             QString title, QWidget* parent)
{
    return Disabled(CPageFactory::CreateAdvancedPage(board, title, parent));
}

boost::shared_ptr<CSettingsPenTray> CNoBoardPageFactory::CreateButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                           QString title, QWidget* parent)
{
    boost::shared_ptr<CSettingsPenTray> tab = Disabled(CPageFactory::CreateButtonsPage(board, title, parent));
    if (tab)
        tab->AdjustControlsForNoBoard();
    return tab;
}

void CNoBoardPageFactory::AddPagesToList(boost::shared_ptr<CZentaBoard> board, CSettingsPageList pages, QWidget* parent)
{
    if (!pages)
        return;
    auto title = [](int id) { return CResourceManager::LoadStringFromID(id); };
    if (!IsPedagonInstalled())
        pages->Add(CreateButtonsPage(board, title(55), parent));
    pages->Add(CreateOrientPage(board, title(51), parent));
    pages->Add(CreateMousePage(board, title(52), parent));
    pages->Add(CreateOutputPage(board, title(53), parent));
    pages->Add(CreateAdvancedPage(board, title(54), parent));
    pages->Add(CreateHardwarePage(board, title(50), parent));
}

void AddTabsOfBoard(CDeviceModelList& models, boost::shared_ptr<CZentaBoard> board, CSettingsPageList pages,
                    QWidget* parent)
{
    if (!board)
        return;
    const boost::shared_ptr<CSettings> settings = board->getSettings();
    bool hardware = false, mouse = false, output = false, advanced = false;
    bool iconStrip = false, videoToUSB = false, proximity = false;
    unsigned char orient = 0, buttons = 0;
    CDeviceModelSearch search;
    search.SetModelTypeID(settings ? settings->getHardwareSettings().ModelNumber : 0);
    CDeviceModel row(0, ZB_BOARD_TYPE_TOUCH, 152, 153, false, 0, false, false, false, 0, false, false, false);
    const ZB_BOARD_TYPE type = board->getType();
    if (models.Find(search, row) >= 0) {
        hardware = row.GetHardwarePage();
        orient = row.GetOrientPage();
        mouse = row.GetMouseSettingsPage();
        output = row.GetVideoPage();
        advanced = row.GetAdvancedPage();
        buttons = row.GetButtonsPage();
        iconStrip = row.GetIconStripPage();
        videoToUSB = row.GetVideoToUSBPage();
        proximity = row.GetProximityPage();
    } else if (type == ZB_BOARD_TYPE_TOUCH || type == ZB_BOARD_TYPE_PEDAGON) {
        hardware = mouse = output = advanced = true;
        orient = 1;
        buttons = type == ZB_BOARD_TYPE_TOUCH && !IsPedagonInstalled() ? 1 : 0;
    } else {
        return;
    }
    std::unique_ptr<CPageFactory> factory;
    // A board that delivers no data, and one the service no longer offers (gone, disabled, or
    // the service itself gone), comes up with its controls off.
    const int status = settings ? int(settings->getHardwareSettings().BoardStatus) : 0;
    if (status == kNoDataStatus || !CBoardSettingsHelper::isBoardPresent(status))
        factory.reset(new CNoBoardPageFactory);
    else
        factory.reset(new CPageFactory);
    factory->AddPagesToList(board, pages, parent, hardware, orient, mouse, output, advanced, buttons, iconStrip,
                            videoToUSB, proximity);
}
