#pragma once
// Panel of the display tool bar device: queries, gets and sets of the projector or display
// attached to a board (power, input, volume, brightness, contrast, operational mode). Queries
// only ask (the service logs the answers), gets read what the service last received, sets
// change a value; every control sends on each change of its value.
//
// Threads: GUI thread only; a get blocks for up to the SDK's reply time.

#include <QFrame>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSlider;
class QVBoxLayout;
class CZBDiagWorkbench;
class CZBSDK2Diag;

class CZBQuintrelWidget : public QFrame {
    Q_OBJECT

public:
    // Built once by the workbench into its central widget; workbench not owned, outlives it.
    // Sends nothing.
    CZBQuintrelWidget(CZBDiagWorkbench* workbench, QWidget* parent);
    // The board that every later request addresses.
    void setCurrentBoardNumber(int board) { m_boardNumber = board; }
    int currentBoardNumber() const { return m_boardNumber; }

    // The query group's buttons in the order of their query types 0 to 12 (none for 8: null).
    QPushButton* queryButton(int type) const;
    QPushButton* getAllButton() const { return m_getAllBtn; }
    QComboBox* inputBox() const { return m_inputBox; }
    QComboBox* opModeBox() const { return m_opModeBox; }
    QSlider* volumeSlider() const { return m_volumeSlider; }
    QSlider* brightnessSlider() const { return m_brightnessSlider; }
    QSlider* contrastSlider() const { return m_contrastSlider; }
    QCheckBox* muteBox() const { return m_muteBox; }
    QPushButton* powerOnButton() const { return m_onBtn; }
    QPushButton* powerOffButton() const { return m_offBtn; }
    QPushButton* powerToggleButton() const { return m_toggleBtn; }
    QPushButton* picMuteButton() const { return m_picMuteBtn; }

public Q_SLOTS:
    void queryPresence();
    void queryChecksum();
    void queryFWVerion();
    void queryHWMod();
    void queryPower();
    void queryLamp();
    void queryXPort20Unit();
    void queryVolume();
    void queryBrightness();
    void queryConstrast();
    void queryMode();
    void queryOpMode();
    // Reads volume, brightness, contrast, input source and operational mode and moves the
    // controls to them (a moved control sends its set).
    void getAllQBarSettings();
    void changeInputSource(int index);
    void changeOpMode(int index);
    void changeVolume(int value);
    void changeBrightness(int value);
    void changeContrast(int value);
    void setPowerOn();
    void setPowerOff();
    void setPowerToggle();
    void setPowerMute();

private:
    void initUI();
    QGroupBox* createQueryGroup();
    QGroupBox* createGetGroup();
    QGroupBox* createSetGroup();
    void createSignalSlot();
    void query(int type);
    void set(int type, int value);
    int get(int type);

    CZBDiagWorkbench* m_workbench;
    CZBSDK2Diag* m_sdkDiag;
    int m_boardNumber;
    int m_brightness = 50;
    int m_contrast = 50;
    int m_volume = 50;
    int m_inputSource = 0;
    int m_opMode = 0;
    QVBoxLayout* m_layout = nullptr;
    QGroupBox* m_queryGroup = nullptr;
    QGroupBox* m_getGroup = nullptr;
    QGroupBox* m_setGroup = nullptr;
    QPushButton* m_queryBtns[13] = {};
    QPushButton* m_getAllBtn = nullptr;
    QComboBox* m_inputBox = nullptr;
    QSlider* m_volumeSlider = nullptr;
    QCheckBox* m_muteBox = nullptr;
    QSlider* m_brightnessSlider = nullptr;
    QSlider* m_contrastSlider = nullptr;
    QPushButton* m_onBtn = nullptr;
    QPushButton* m_offBtn = nullptr;
    QPushButton* m_toggleBtn = nullptr;
    QPushButton* m_picMuteBtn = nullptr;
    QComboBox* m_opModeBox = nullptr;
};
