#include "CNoBoardPageFactory.h"

#include "AppInfoHelper.h"
#include "CResourceManager.h"
#include "CSettingsAdvanced.h"
#include "CSettingsHardware.h"
#include "CSettingsMouse.h"
#include "CSettingsOrient.h"
#include "CSettingsOutput.h"
#include "CSettingsPenTray.h"

namespace {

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
