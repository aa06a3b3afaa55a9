#pragma once
// The settings program's one bridge to the board service: the five SDK objects on the shared
// client, the program's window as registered with the service, the device model table and the
// board the per-board operations work on (chosen with SetBoard).
//
// Threads: the GUI thread.

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>

#include "CAtlString.h"
#include "CBoardIconStrip.h"
#include "CDeviceModel.h"
#include "CRect.h"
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
    // The writers below answer false when unavailable or when the service refused a write.
    bool savePenCustomizationToService(ZB_BOARD_PEN pen);
    // The pen tray's eraser width (slot 1); 50 when unavailable or unreadable.
    int getPenAndButtonEraserThickness();
    bool saveEraserThicknessToService();
    // The five pen-tray buttons for the record's projection mode, then the room-control program.
    bool saveButtonCustomizationToService();
    // The wireless pen's default action and its pen and finger mode.
    bool saveHalcyraPenSettingsToService();
    // The root element's "stroke-width"; 50 without a root or a readable attribute.
    static int getStrokeWidthFromXML(CAtlString xml);
    // A pen button choosing the pen at index 1 to 3 is kept as "pen mode" (14) with that pen
    // moved to the front of the record's pens; other actions pass unchanged.
    int UpdateSlateButtonActions(int action);

    // Asks the service for every setting of the selected board and stores the answers in its
    // record; the one-way requests are answered later as service events.
    void fillBoardWithSettings();

    // Writes the groups whose changed mark is set and clears each mark after its writes, whether
    // or not the service took them. False when a write was refused or the bridge is unavailable,
    // which leaves every mark.
    bool saveBoardSettingsToService();
    bool saveBoardStatusToService();
    bool saveOrientSettingsToService();
    bool saveVideoOutputSettingsToService();
    bool saveAdvancedSettingsToService();
    bool SaveSwitchModeEnable(int board, bool on);
    bool SaveSwitchModeSettings(int board, int penValue, int eraserValue);

    // Icon strips as the service holds them: at most three, by their service names.
    enum { MAX_STRIP_TOOLS = 11 };
    // The selected board's strips in the order pen tray, display, custom; absent slots (a zero
    // rectangle) are left out. Empty pointer when unavailable.
    CBoardIconStripList getIconStripArray();
    ZB_BOARD_ICON_STRIP_TYPE getIconStripType(CAtlString serviceName);
    // Empty when list is empty or the type unknown.
    CAtlString getIconStripTitle(ZB_BOARD_ICON_STRIP_TYPE type, CBoardIconStripList list, CAtlString serviceName);
    // Empties tools and fills it with the strip's buttons, at most MAX_STRIP_TOOLS; a button
    // without a type is skipped, a catalogue that cannot be read ends the strip.
    void getIconStripButtonList(CAtlString serviceName, int buttonCount, CIconStripToolList tools);
    // All zero when unavailable or nothing came back.
    CRect getIconStripPosition(CAtlString serviceName);
    // Every strip of the record, the strips the model lost, the underlay settings and values.
    bool saveIconStripSettings();
    // Rectangle (a slate's first strip's, else the one the service holds), count and buttons.
    bool saveIconStripToService(CBoardIconStripPtr strip);
    bool saveIconStripButtons(CBoardIconStripPtr strip);
    // The strip's own rectangle and tool count.
    bool saveIconStripPosition(CBoardIconStripPtr strip);
    // Removes the strips the service holds beyond the model's whose names the model lacks.
    bool checkForRemovedStrips();
    bool removeIconStripFromService(CBoardIconStripPtr strip);
    // base, a blank and the first number from n on that no strip of list has as its title.
    static CAtlString getUniqueTitle(int n, CAtlString base, CBoardIconStripList list);
    // Index of the first strip titled exactly so; -1 when none.
    static int getIndexOfObjectWithTitle(CAtlString title, CBoardIconStripList list);
    int findIconStripWithTitle(CAtlString title, CBoardIconStripList list);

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
    // The rectangle and count the service holds under a strip's name; zeros when none came back.
    CRect ServiceStripRect(const CAtlString& name, int& count);
    // Writes the rectangle and count under a strip's name in the service's order.
    bool WriteStripDimensions(const CAtlString& name, const CRect& r, int count);
    // Where the program-wide underlay values are kept.
    struct UnderlayStore {
        int scope;
        CAtlString key;
    };
    static UnderlayStore underlayStore();
    void getUnderlayPreferences(boost::shared_ptr<CSettings> settings);
    // The pen and button group's writes by the board's family.
    bool savePenAndButtonGroup();
    // The name under which records hold the service's calligraphic-ink default (one for all boards).
    static constexpr char kCalligraphicInkName[] = "calligraphic ink";
    // Makes the SDK call `write` (0 on success) unless the record says the service holds `value`
    // under `name` already (for all boards when `programWide`); a call that succeeded makes
    // `value` the one held. False when the call failed.
    static bool WriteChanged(CSettings& settings, const std::string& name, const std::string& value,
                             const std::function<int()>& write, bool programWide = false);
    // A pen-tray button's action, read and recorded as held by the service.
    ZBSDK_BUTTON_ACTION ReadButtonAction(CSettings& settings, int button, bool projected);
    bool WriteButtonAction(CSettings& settings, int button, bool projected, ZBSDK_BUTTON_ACTION action);
    // The pens of the tray's slots into `pens`; with `held`, what each slot holds is recorded there.
    void ReadPenSlots(const boost::shared_ptr<CAnnotationArray>& pens, CSettings* held);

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
