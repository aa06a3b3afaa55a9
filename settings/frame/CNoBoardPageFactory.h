#pragma once
// The tabs of a board that delivers no data: the board's own groups come up with their controls
// off; the slate, icon strip and family tabs are the ordinary ones.

#include "CPageFactory.h"

class CDeviceModelList;

class CNoBoardPageFactory : public CPageFactory {
public:
    using CPageFactory::AddPagesToList;

    boost::shared_ptr<CSettingsHardware> CreateHardwarePage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                            QWidget* parent) override;
    boost::shared_ptr<CSettingsOrient> CreateOrientPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                        QWidget* parent) override;
    boost::shared_ptr<CSettingsMouse> CreateMousePage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                      QWidget* parent) override;
    boost::shared_ptr<CSettingsOutput> CreateOutputPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                        QWidget* parent) override;
    boost::shared_ptr<CSettingsAdvanced> CreateAdvancedPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                            QWidget* parent) override;
    boost::shared_ptr<CSettingsPenTray> CreateButtonsPage(boost::shared_ptr<CZentaBoard> board, QString title,
                                                          QWidget* parent) override;

    // The fixed set: the pen tray's tab unless the overlay product is installed, then
    // orientation, mouse, output, advanced and hardware.
    virtual void AddPagesToList(boost::shared_ptr<CZentaBoard> board, CSettingsPageList pages, QWidget* parent);
};

// Appends the tabs of the board's model, or of its type when the table lacks the model (no tabs
// for other types); a board that delivers no data, or that the service no longer offers, gets the
// no-board tabs. Nothing without a board.
void AddTabsOfBoard(CDeviceModelList& models, boost::shared_ptr<CZentaBoard> board, CSettingsPageList pages,
                    QWidget* parent);
