#pragma once
// Builds a board's tabs from the device model table's nine flags, in the order the board
// settings page shows them.

#include <QString>

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"

class QWidget;
class CSettingsPage;
class CZentaBoard;
class CSettingsHardware;
class CSettingsOrient;
class CSettingsMouse;
class CSettingsOutput;
class CSettingsAdvanced;
class CSettingsPenTray;
class CSettingsSlateIconStrips;
class CSettingsSlateOrient;
class CSettingsSlatePenTray;
class CSettingsQT410PenTray;
class CSettingsRK315PenTray;
class CSettingsPodiumPenTray;
class CSettingsFulcraPenTray;
class CSettingsPellionPenTray;
class CSettingsZBRPenTray;
class CVideoToUSBPage;
class CSettingsProximity;

typedef boost::shared_ptr<CAtlArray<boost::shared_ptr<CSettingsPage>>> CSettingsPageList;

class CPageFactory {
public:
    virtual ~CPageFactory();

    // Appends the tabs the flags name to pages (nothing without a list): the pen and button tab
    // first when there is one and the hardware tab then last, else the hardware tab first.
    virtual void AddPagesToList(boost::shared_ptr<CZentaBoard> board, CSettingsPageList pages, QWidget* parent,
                                bool hardware, unsigned char orient, bool mouse, bool output, bool advanced,
                                unsigned char buttons, bool iconStrip, bool videoToUSB, bool proximity);

    // Each makes its tab with (board, title, parent) and hands it the board's factory values of
    // its group and, for a board that is given, the board's family.
    virtual boost::shared_ptr<CSettingsHardware> CreateHardwarePage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                    QWidget* parent);
    virtual boost::shared_ptr<CSettingsOrient> CreateOrientPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                QWidget* parent);
    virtual boost::shared_ptr<CSettingsMouse> CreateMousePage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                              QWidget* parent);
    virtual boost::shared_ptr<CSettingsOutput> CreateOutputPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                QWidget* parent);
    virtual boost::shared_ptr<CSettingsAdvanced> CreateAdvancedPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                    QWidget* parent);
    virtual boost::shared_ptr<CSettingsPenTray> CreateButtonsPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                                  QWidget* parent);
    virtual boost::shared_ptr<CSettingsSlateIconStrips> CreateSlateIconStripPage(boost::shared_ptr<CZentaBoard> board,
                                                                                 QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsSlateOrient> CreateSlateOrientPage(boost::shared_ptr<CZentaBoard> board,
                                                                          QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsSlatePenTray> CreateSlateButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                            QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsQT410PenTray> CreateQT410ButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                            QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsRK315PenTray> CreateRK315PenAndButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                                  QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsPodiumPenTray> CreatePodiumPenAndButtonsPage(
        boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsFulcraPenTray> CreateFulcraButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                              QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsPellionPenTray> CreatePellionPenAndButtonsPage(
        boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
    virtual boost::shared_ptr<CSettingsZBRPenTray> CreateZBRPenAndButtonsPage(boost::shared_ptr<CZentaBoard> board,
                                                                              QString title, QWidget* parent);
    boost::shared_ptr<CVideoToUSBPage> CreateVideoToUSBPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                            QWidget* parent);
    boost::shared_ptr<CSettingsProximity> CreateProximitySettingsPage(boost::shared_ptr<CZentaBoard> board,
                                                                      QString title, QWidget* parent);

private:
    // The pen and button tab of that family; empty for a value no family has.
    boost::shared_ptr<CSettingsPage> CreatePenAndButtonsPage(unsigned char buttons, boost::shared_ptr<CZentaBoard> board,
                                                             QString title, QWidget* parent);
};
