#pragma once
// One board as the wizard shows it: number, status, model number, USB, projected and working
// flags, friendly port name, the short model name and long product name of the board model
// table, and the icons and labels that display it. The board is read from the service once, when
// the property is built (blocking requests for the USB flag and the port name).
// Threads: GUI thread only.

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QString>

#include "ZBSDKTypes.h"

class CZBSDK2;
class CZBSDK2Advanced;
class CZBSDK2BoardSettings;
class CZBSDK2Diag;
class CZBSDK2Test;

class CBoardProperty {
public:
    CBoardProperty(int boardNumber, CZBSDK2* sdk, CZBSDK2Advanced* advanced, CZBSDK2BoardSettings* boardSettings,
                   CZBSDK2Diag* diag, CZBSDK2Test* test);
    virtual ~CBoardProperty();
    CBoardProperty(const CBoardProperty&) = delete;
    CBoardProperty& operator=(const CBoardProperty&) = delete;

    // Model 0, status 1, both flags false, the icons and labels made; then getBoardProperties().
    bool init();
    // Reads the board from the service; false, nothing changed, when the client is not connected.
    bool getBoardProperties();

    int boardNumber() const { return m_boardNumber; }
    ZB_BOARD_STATUS boardStatus() const { return m_boardStatus; }
    bool boardIsUsb() const { return m_isUsb; }
    bool boardIsProjected() const { return m_isProjected; }
    bool boardIsWorking() const { return m_isWorking; }
    unsigned char getBoardQCModel() const { return m_model; }
    QString getBoardPortName() const { return m_portName; }
    QString getBoardModelName() const { return m_modelName; }
    QString getBoardProductName() const { return m_productName; }
    QLabel* getIcon() const { return m_iconLabel; }
    QLabel* getLabel() const { return m_textLabel; }
    QLabel* getStatus() const { return m_statusLabel; }

    // Adds the picture file to the icon and shows it at 70 x 50 in the icon label.
    void setIcon(QString path) const;
    // Adds the picture file to the status icon and shows it at 20 x 20 in the status label.
    void setStatus(QString path) const;
    void setLabel(QString text) const;

    // The short model name and the translated product name of a model; empty for a model the
    // table does not hold.
    static QString modelNameOf(unsigned char model);
    static QString productNameOf(unsigned char model);

private:
    CZBSDK2* m_pSDK;
    CZBSDK2BoardSettings* m_pSDKBoardSettings;
    CZBSDK2Advanced* m_pSDKAdvanced;
    [[maybe_unused]] CZBSDK2Diag* m_pSDKDiag;
    [[maybe_unused]] CZBSDK2Test* m_pSDKTest;
    int m_boardNumber;
    unsigned char m_model = 0;
    ZB_BOARD_STATUS m_boardStatus = ZB_BOARD_CLOSED;
    bool m_isProjected = false;
    bool m_isUsb = false;
    bool m_isWorking = false;
    QString m_portName;
    QString m_modelName;
    QString m_productName;
    // Mutable: the const setters add files to them.
    mutable QIcon m_icon;
    mutable QIcon m_statusIcon;
    // Without a parent; a page that lays one out deletes it with itself, so they are watched.
    QPointer<QLabel> m_iconLabel;
    QPointer<QLabel> m_textLabel;
    QPointer<QLabel> m_statusLabel;
};
