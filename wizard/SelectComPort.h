#pragma once
// The serial port selection page (id 4): lists the machine's serial ports once, when the page is
// built, and either tries every listed port in turn ("Automatic") or the one port the user names
// ("Manual"). Trying a port asks the service to add a board on it, waits, and checks in the board
// helper whether a board newly became present; the page then leads to the new-hardware page (6)
// when the last check found one, else to the technical support page (7).
// GUI thread only: the waits and the service's answers block the thread; the page only repaints.

#include <QList>
#include <QStringList>

#include "QtWizardPage.h"

class CBoardHelper;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class SelectComPort : public QtWizardPage {
    Q_OBJECT
public:
    SelectComPort(CBoardHelper* helper, QWidget* parent);

    // 6 when the helper's new board number is above 0, else 7.
    int nextId() const override;

    // Replaces the port list (the combo box keeps what it was given at construction).
    void setSerialPortsList(QStringList list);
    // Empties nothing: appends the ports the helper's device enumerator reports.
    void getAllSerialPortsList();

    // The port check: updates the helper's board lists and its new board number.
    void CheckForNewHardware();
    // Whether the board's friendly port name, as the service gives it, contains the port text.
    bool isPortNameMatched(int board, QString port);
    void startDetectSerialPorts();

    // The waits, in milliseconds: after a manual add, after each port of a detection, and after
    // each board the detection disables.
    unsigned long m_manualWaitMs = 2000;
    unsigned long m_detectWaitMs = 4000;
    unsigned long m_disableWaitMs = 2000;

    // The class-wide list of the ports the page tries, sorted once the widgets are built.
    static QStringList m_serialPortsList;

    QComboBox* portBox() const { return m_portBox; }
    QPushButton* selectButton() const { return m_selectButton; }
    QPushButton* detectButton() const { return m_detectButton; }
    QProgressBar* progressBar() const { return m_progressBar; }
    QLabel* resultLabel() const { return m_resultLabel; }
    // The service's answers to the add requests of the last detection.
    QList<int> detectionAnswers() const { return m_addAnswers; }

protected:
    // Enter in the port box only gives the box its typed name: it presses no button of the wizard.
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void addOneComPort();
    void runAutoDetecting();
    void detectingSerialPorts();

private:
    void initUI();
    void showResult(const QString& text);

    CBoardHelper* m_helper;
    QList<int> m_addAnswers;

    QVBoxLayout* m_layout = nullptr;
    QGroupBox* m_autoGroup = nullptr;
    QVBoxLayout* m_autoLayout = nullptr;
    QLabel* m_autoLabel = nullptr;
    QPushButton* m_detectButton = nullptr;
    QHBoxLayout* m_detectRow = nullptr;
    QGroupBox* m_manualGroup = nullptr;
    QVBoxLayout* m_manualLayout = nullptr;
    QLabel* m_manualLabel = nullptr;
    QHBoxLayout* m_manualRow = nullptr;
    QComboBox* m_portBox = nullptr;
    QPushButton* m_selectButton = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_resultLabel = nullptr;
};
