#pragma once
// The updater window. It holds the state every page reads: the firmware list (owned), the models of
// the boards that were open at start, the model names of the device types, the command line, the
// result code (the exit status) and the flash engine (a child). The constructor runs init(): it
// reads the boards, checks the command line, stops the board service, gathers the firmware and
// starts the engine, then puts up the first page, or a final page that says why nothing can be done.
// Destruction stops the engine's thread, deletes the firmware and starts the board service again.
//
// Threads: the GUI thread; the engine's flashDeviceBegin/Done reach the slots queued.

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

#include "CWizardTemplate.h"

class CDeviceFlashEngine;
class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CFirmwareObject;
class QCloseEvent;
class QKeyEvent;

class CDeviceFlashWizardQt : public CWizardTemplate {
    Q_OBJECT

public:
    // Any of the strings may be null.
    CDeviceFlashWizardQt(const char* deviceArgument, const char* mainFirmwareFile,
                         const char* secondFirmwareFile, bool force, bool quiet,
                         QWidget* parent = nullptr);
    ~CDeviceFlashWizardQt() override;

    // Appends unless an equal object (device type, kind, version) is listed; the caller deletes a
    // rejected object.
    bool addFirmwareObject(CFirmwareObject* firmware);
    // The listed objects fitting a device type (same type, or both of one Pellion family), in list
    // order; still owned by the window.
    QList<CFirmwareObject*> determineSupportedFirmware(unsigned char deviceType) const;
    QList<unsigned char> getConnectedBoardModelList() const { return m_connectedModels; }
    QMap<unsigned char, QString> getDeviceModelMap() const { return m_deviceModelMap; }

    bool ValidateFWFiles(QString& error);
    bool ValidateDevicePath(QString& error);
    // Stop succeeds at once without installed drivers, else when the launcher answers 0 or 2.
    bool StopService();
    bool StartService();

    QList<CFirmwareObject*> m_firmwareList;
    QList<unsigned char> m_connectedModels;
    bool m_bFlashing;
    QMap<unsigned char, QString> m_deviceModelMap;
    int m_nResultCode;
    bool m_bAutoMode;
    QString m_sMainFirmwareFile;
    QString m_sSecondFirmwareFile;
    QString m_sDeviceArgument;
    QString m_sDevicePath;
    bool m_bForce;
    bool m_bQuiet;
    CDeviceFlashEngine* m_pFlashEngine;

    static const char* const kWindowTitle;
    // The folder searched as the program's own; the program's folder when empty.
    static QString m_sProgramFolder;
    static QString programFolder();

public Q_SLOTS:
    void flashDeviceBegin();
    void flashDeviceDone(bool bSuccess);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void init();
    void fillDeviceModelMap();
    void readConnectedModels();
    void LoadResources();
    void loadFolder(const QString& folder, const QStringList& filters);
    QString driversFirmwareFolder() const;
    // The only page is a final page with `heading`; Back and Cancel hidden when asked.
    void showFailure(const QString& heading, bool hideButtons);

    // The board list at start; released before the service is stopped.
    std::unique_ptr<CZBSDK2> m_pSdk;
    std::unique_ptr<CZBSDK2Advanced> m_pSdkAdvanced;
    std::unique_ptr<CZBSDK2BoardSettings> m_pBoardSettings;
};
