#include "CPageFactory.h"

#include "CDefaultManager.h"
#include "CResourceManager.h"
#include "CSettingsAdvanced.h"
#include "CSettingsFulcraPenTray.h"
#include "CSettingsHardware.h"
#include "CSettingsMouse.h"
#include "CSettingsOrient.h"
#include "CSettingsOutput.h"
#include "CSettingsPellionPenTray.h"
#include "CSettingsPenTray.h"
#include "CSettingsPodiumPenTray.h"
#include "CSettingsProximity.h"
#include "CSettingsQT410PenTray.h"
#include "CSettingsRK315PenTray.h"
#include "CSettingsSlateIconStrips.h"
#include "CSettingsSlateOrient.h"
#include "CSettingsSlatePenTray.h"
#include "CSettingsZBRPenTray.h"
#include "CVideoToUSBPage.h"
#include "CZentaBoard.h"
#include "SettingsGroups.h"

namespace {

const int kHardwareTitle = 50;
const int kOrientTitle = 51;
const int kMouseTitle = 52;
const int kOutputTitle = 53;
const int kAdvancedTitle = 54;
const int kPenAndButtonTitle = 55;
const int kIconStripTitle = 58;
const int kVideoToUSBTitle = 4207;
const int kProximityTitle = 4234;

void Adjust(CSettingsPage& tab, const boost::shared_ptr<CZentaBoard>& board)
{
    if (board)
        tab.AdjustControls(board->getType());
}

template <class Tab>
boost::shared_ptr<Tab> Make(const boost::shared_ptr<CZentaBoard>& board, const QString& title, QWidget* parent)
{
    return boost::shared_ptr<Tab>(new Tab(board, title, parent));
}

// A family's pen and button tab, with the board's factory pens and buttons.
template <class Tab>
boost::shared_ptr<Tab> MakeWithPens(const boost::shared_ptr<CZentaBoard>& board, const QString& title, QWidget* parent)
{
    boost::shared_ptr<Tab> tab = Make<Tab>(board, title, parent);
    tab->SetDefaultSettings(CDefaultManager().getDefaultPenAndButtonSettings(board));
    return tab;
}

void Append(const CSettingsPageList& pages, boost::shared_ptr<CSettingsPage> tab)
{
    pages->Add(tab);
}

}  // namespace

CPageFactory::~CPageFactory() = default;

void CPageFactory::AddPagesToList(boost::shared_ptr<CZentaBoard> board, CSettingsPageList pages, QWidget* parent,
                                  bool hardware, unsigned char orient, bool mouse, bool output, bool advanced,
                                  unsigned char buttons, bool iconStrip, bool videoToUSB, bool proximity)
{
    if (!pages)
        return;
    auto title = [](int id) { return CResourceManager::LoadStringFromID(id); };
    if (buttons != 0) {
        if (boost::shared_ptr<CSettingsPage> tab = CreatePenAndButtonsPage(buttons, board, title(kPenAndButtonTitle), parent))
            Append(pages, tab);
    } else if (hardware) {
        Append(pages, CreateHardwarePage(board, title(kHardwareTitle), parent));
    }
    if (orient == 1)
        Append(pages, CreateOrientPage(board, title(kOrientTitle), parent));
    else if (orient == 2)
        Append(pages, CreateSlateOrientPage(board, title(kOrientTitle), parent));
    if (mouse)
        Append(pages, CreateMousePage(board, title(kMouseTitle), parent));
    if (output)
        Append(pages, CreateOutputPage(board, title(kOutputTitle), parent));
    if (advanced)
        Append(pages, CreateAdvancedPage(board, title(kAdvancedTitle), parent));
    if (iconStrip)
        Append(pages, CreateSlateIconStripPage(board, title(kIconStripTitle), parent));
    if (videoToUSB)
        Append(pages, CreateVideoToUSBPage(board, title(kVideoToUSBTitle), parent));
    if (proximity)
        Append(pages, CreateProximitySettingsPage(board, title(kProximityTitle), parent));
    if (hardware && buttons != 0)
        Append(pages, CreateHardwarePage(board, title(kHardwareTitle), parent));
}

boost::shared_ptr<CSettingsPage> CPageFactory::CreatePenAndButtonsPage(unsigned char buttons,
                                                                      boost::shared_ptr<CZentaBoard> board,
                                                                      QString title, QWidget* parent)
{
    switch (buttons) {
    case 1: return CreateButtonsPage(board, title, parent);
    case 2: return CreateSlateButtonsPage(board, title, parent);
    case 3: return CreateQT410ButtonsPage(board, title, parent);
    case 4: return CreateFulcraButtonsPage(board, title, parent);
    case 5: return CreateRK315PenAndButtonsPage(board, title, parent);
    case 6: return CreatePellionPenAndButtonsPage(board, title, parent);
    case 7: return CreatePodiumPenAndButtonsPage(board, title, parent);
    case 8: return CreateZBRPenAndButtonsPage(board, title, parent);
    default: return boost::shared_ptr<CSettingsPage>();
    }
}

boost::shared_ptr<CSettingsHardware> CPageFactory::CreateHardwarePage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                      QWidget* parent)
{
    boost::shared_ptr<CSettingsHardware> tab = Make<CSettingsHardware>(board, title, parent);
    Adjust(*tab, board);
    return tab;
}

boost::shared_ptr<CSettingsOrient> CPageFactory::CreateOrientPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                  QWidget* parent)
{
    boost::shared_ptr<CSettingsOrient> tab = Make<CSettingsOrient>(board, title, parent);
    tab->SetDefaultSettings(CDefaultManager().getDefaultOrientSettings(board));
    Adjust(*tab, board);
    return tab;
}

boost::shared_ptr<CSettingsMouse> CPageFactory::CreateMousePage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                QWidget* parent)
{
    boost::shared_ptr<CSettingsMouse> tab = Make<CSettingsMouse>(board, title, parent);
    tab->SetDefaultSettings(CDefaultManager().getDefaultMouseSettings(board));
    Adjust(*tab, board);
    return tab;
}

boost::shared_ptr<CSettingsOutput> CPageFactory::CreateOutputPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                  QWidget* parent)
{
    boost::shared_ptr<CSettingsOutput> tab = Make<CSettingsOutput>(board, title, parent);
    tab->SetDefaultSettings(CDefaultManager().getDefaultOutputSettings(board));
    Adjust(*tab, board);
    return tab;
}

boost::shared_ptr<CSettingsAdvanced> CPageFactory::CreateAdvancedPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                      QWidget* parent)
{
    boost::shared_ptr<CSettingsAdvanced> tab = Make<CSettingsAdvanced>(board, title, parent);
    tab->SetDefaultSettings(CDefaultManager().getDefaultAdvancedSettings(board));
    Adjust(*tab, board);
    return tab;
}

boost::shared_ptr<CSettingsPenTray> CPageFactory::CreateButtonsPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                    QWidget* parent)
{
    boost::shared_ptr<CSettingsPenTray> tab = MakeWithPens<CSettingsPenTray>(board, title, parent);
    Adjust(*tab, board);
    return tab;
}

boost::shared_ptr<CSettingsSlateIconStrips> CPageFactory::CreateSlateIconStripPage(boost::shared_ptr<CZentaBoard> board,
                                                                                   QString title, QWidget* parent)
{
    return Make<CSettingsSlateIconStrips>(board, title, parent);
}

boost::shared_ptr<CSettingsSlateOrient> CPageFactory::CreateSlateOrientPage(boost::shared_ptr<CZentaBoard> board,
                                                                            QString title, QWidget* parent)
{
    return Make<CSettingsSlateOrient>(board, title, parent);
}

boost::shared_ptr<CSettingsSlatePenTray> CPageFactory::CreateSlateButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                              QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsSlatePenTray>(board, title, parent);
}

boost::shared_ptr<CSettingsQT410PenTray> CPageFactory::CreateQT410ButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                              QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsQT410PenTray>(board, title, parent);
}

boost::shared_ptr<CSettingsRK315PenTray> CPageFactory::CreateRK315PenAndButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                                    QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsRK315PenTray>(board, title, parent);
}

boost::shared_ptr<CSettingsPodiumPenTray> CPageFactory::CreatePodiumPenAndButtonsPage(
    boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsPodiumPenTray>(board, title, parent);
}

boost::shared_ptr<CSettingsFulcraPenTray> CPageFactory::CreateFulcraButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                                QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsFulcraPenTray>(board, title, parent);
}

boost::shared_ptr<CSettingsPellionPenTray> CPageFactory::CreatePellionPenAndButtonsPage(
    boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsPellionPenTray>(board, title, parent);
}

boost::shared_ptr<CSettingsZBRPenTray> CPageFactory::CreateZBRPenAndButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                                QString title, QWidget* parent)
{
    return MakeWithPens<CSettingsZBRPenTray>(board, title, parent);
}

boost::shared_ptr<CVideoToUSBPage> CPageFactory::CreateVideoToUSBPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                      QWidget* parent)
{
    return Make<CVideoToUSBPage>(board, title, parent);
}

boost::shared_ptr<CSettingsProximity> CPageFactory::CreateProximitySettingsPage(boost::shared_ptr<CZentaBoard> board,
                                                                                QString title, QWidget* parent)
{
    boost::shared_ptr<CSettingsProximity> tab = Make<CSettingsProximity>(board, title, parent);
    tab->SetDefaultSettings(CDefaultManager().getDefaultProximitySettings(board));
    return tab;
}
