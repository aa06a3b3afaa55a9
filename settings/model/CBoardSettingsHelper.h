#pragma once
// The settings program's one bridge to the board service: the five SDK objects on the shared
// client, the program's window as registered with the service, the device model table and the
// board the per-board operations work on (chosen with SetBoard).
//
// Threads: the GUI thread.

#include <boost/shared_ptr.hpp>

#include <functional>

#include "CAtlString.h"
#include "CDeviceModel.h"
#include "SettingsGroups.h"

class CAnnotationArray;
class CBoardList;
class CSettings;
class CZentaBoard;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;
class CZBSDK2Test;
class CZBSDKWnd;
class CZBSDK2EventHandler;
class CZBSDK2AdvancedEventHandler;
class CZBSDK2BoardSettingsEventHandler;
class CZBSDK2DiagEventHandler;
class CZBSDK2TestEventHandler;

class CBoardSettingsHelper {
public:
    // A model the table lacks counts as an overlay (type 7) when unknownModelIsOverlay, else 0.
    explicit CBoardSettingsHelper(bool unknownModelIsOverlay);
    virtual ~CBoardSettingsHelper();
    CBoardSettingsHelper(const CBoardSettingsHelper&) = delete;
    CBoardSettingsHelper& operator=(const CBoardSettingsHelper&) = delete;

    void SetBoard(boost::shared_ptr<CZentaBoard> board);

    // Installed only while the objects are valid; the test handler whenever its object exists.
    void setZBSDKEventHandler(CZBSDK2EventHandler* handler);
    void setZBSDKAdvancedEventHandler(CZBSDK2AdvancedEventHandler* handler);
    void setZBSDKDiagEventHandler(CZBSDK2DiagEventHandler* handler);
    void setZBSDKBoardSettingsEventHandler(CZBSDK2BoardSettingsEventHandler* handler);
    void setZBSDKTestEventHandler(CZBSDK2TestEventHandler* handler);

    // Keeps the window; attaches it and asks for every board's mouse events when valid.
    void setupZBSDKWindow(unsigned long window);
    // Detaches the window and drops every SDK object; nothing re-creates them.
    void releaseZBSDKObjects();
    bool IsZBSDKValid() const;

    boost::shared_ptr<CZBSDK2BoardSettings> getZBSDKBoardSettings() const { return m_zbsdkBoardSettings; }
    boost::shared_ptr<CZBSDK2> getZBSDK() const { return m_zbsdk; }
    boost::shared_ptr<CZBSDK2Advanced> getZBSDKAdvanced() const { return m_zbsdkAdvanced; }
    boost::shared_ptr<CZBSDK2Diag> getZBSDKDiag() const { return m_zbsdkDiag; }
    boost::shared_ptr<CZBSDK2Test> getZBSDKTest() const { return m_zbsdkTest; }

    // Readers of the selected board; each gives its unavailable value without valid objects or
    // a selected board (and, where the record is read, without a record).
    int getBoardStatus();
    int getBoardModelNumber();
    int getBoardType();
    int getBoardImage();
    int getBoardOrientPrecision();
    int getBoardOrientSpotlight();
    int getBoardHardwareConnection();
    CAtlString getHardwareConnectionDetails();
    CAtlString getUSBDongleVersion();
    CAtlString getProductID();
    CAtlString getCOMPortName();
    int getBoardFirmwareVersion();
    CAtlString getBoardSerialNumber();
    CAtlString getBoardTypeString();
    bool getMouseHoverIsOn();
    // Stores the five pen-tray button actions in the record.
    void getButtonSettings();

    // The interactive projector's firmware word as text: 0x0C05 is "1.2.0.5".
    static CAtlString getSpikeFirmwareVersionString(unsigned short version);
    // The projector named in the table software's configuration; empty when none is found.
    static CAtlString GetTable154iProjector();

    // Queries across the boards the service reports. The walks leave the last board they visit
    // selected.
    // Each present board as a new board object with a fresh record; empty without valid objects.
    boost::shared_ptr<CBoardList> getListOfAllActiveBoards();
    static bool isBoardPresent(int status);
    bool areAllConnectedBoardsSlate();
    // True when a camera board waits for its orientation (status 11).
    bool uncalibratedCorvexConnected();
    // Starts the orientation program with the type and the board as its arguments.
    void launchOrient(int boardNumber, int orientType);

    // Reads the pens, the eraser and the buttons of the board's family into settings and clears
    // the group's mark; nothing for overlays and camera boards.
    void getPenAndButtongSettings(boost::shared_ptr<CSettings> settings, int boardNumber);
    // The wireless pen's room-control program; empty when unavailable or none came back.
    CAtlString getPenAndButtonRoomControlPath();
    // Empties pens and fills it with the pen tray's pens, slots 2 to 5 in order.
    void getPenAndButtonPenArray(boost::shared_ptr<CAnnotationArray> pens);
    // Appends the pen xml describes; an empty slot ("<no_tool />") or a text that makes no
    // annotation adds nothing.
    void initializePen(CAtlString xml, boost::shared_ptr<CAnnotationArray> pens);
    // Writes the record's pen at that index to its tray slot; nothing for an index past the pens.
    void savePenCustomizationToService(ZB_BOARD_PEN pen);
    // The pen tray's eraser width (slot 1); 50 when unavailable or unreadable.
    int getPenAndButtonEraserThickness();
    void saveEraserThicknessToService();
    // The five pen-tray buttons for the record's projection mode, then the room-control program.
    void saveButtonCustomizationToService();
    // The root element's "stroke-width"; 50 without a root or a readable attribute.
    static int getStrokeWidthFromXML(CAtlString xml);
    // A pen button choosing the pen at index 1 to 3 is kept as "pen mode" (14) with that pen
    // moved to the front of the record's pens; other actions pass unchanged.
    int UpdateSlateButtonActions(int action);

    // Writes the groups whose changed mark is set and clears each mark once sent. The pen and
    // button and the icon strip groups are not written yet and keep their marks.
    void saveBoardSettingsToService();
    void saveBoardStatusToService();
    void saveOrientSettingsToService();
    void saveVideoOutputSettingsToService();
    void saveAdvancedSettingsToService();
    void SaveSwitchModeEnable(int board, bool on);
    void SaveSwitchModeSettings(int board, int penValue, int eraserValue);

    // The fixed waits between requests go through here; by default the GUI thread sleeps.
    typedef std::function<void(int milliseconds)> Delay;
    void setDelay(Delay delay) { m_delay = delay; }

private:
    void init();
    bool HasBoard() const;
    // The selected board's record; empty when unavailable.
    boost::shared_ptr<CSettings> Record() const;
    int BoardNumber() const;
    // The row's type of a model number; false when the table lacks it.
    bool FindModel(int modelNumber, CDeviceModel& row);
    CAtlString PortName();

    boost::shared_ptr<CZentaBoard> m_board;
    bool m_unknownModelIsOverlay;
    boost::shared_ptr<CZBSDK2BoardSettings> m_zbsdkBoardSettings;
    boost::shared_ptr<CZBSDK2> m_zbsdk;
    boost::shared_ptr<CZBSDK2Advanced> m_zbsdkAdvanced;
    boost::shared_ptr<CZBSDK2Diag> m_zbsdkDiag;
    boost::shared_ptr<CZBSDK2Test> m_zbsdkTest;
    boost::shared_ptr<CZBSDKWnd> m_zbsdkWnd;
    CDeviceModelList m_deviceModels;
    Delay m_delay;
};
