#pragma once
// The options dialog's "Messages Menu" tab: three check boxes that decide whether Show Debug,
// Show SDK and Show File Info appear in the Messages menu. The boxes start from the program's
// settings; applyChanges() stores them (when the user changed one) and tells the workbench.
//
// Settings: bool values under ZBDIAG_SETTINGS + value name, in the user scope of the program's
// own settings (ORGANIZATIONNAME, MAINAPPLICATIONNAME; ZBDiagnosticsNames.h), false when absent.
// Threads: GUI thread only.

#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class CZBDiagWorkbench;

class CMessageMenuOptWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kDebugValueName = "/DebugMenuItem";
    static constexpr const char* kSDKValueName = "/SDKMenuItem";
    static constexpr const char* kFileInfoValueName = "/FileInfoMenuItem";

    // The full key of a value name.
    static QString settingsKey(const char* valueName);
    // The stored option; false when absent.
    static bool readOption(const char* valueName);

    // workbench: not owned; its resetMessageMenu() follows every applied change.
    CMessageMenuOptWidget(CZBDiagWorkbench* workbench, QWidget* parent);

    // Stores the three boxes (Debug, SDK, File Info) and emits messageMenuChanged() when one was
    // clicked since the last store; 0 and nothing otherwise.
    int applyChanges();

    QCheckBox* debugCheckBox() const { return m_debugCheckBox; }
    QCheckBox* sdkCheckBox() const { return m_sdkCheckBox; }
    QCheckBox* fileInfoCheckBox() const { return m_fileInfoCheckBox; }

Q_SIGNALS:
    void messageMenuChanged();
    void messageMenuCheckBoxesChanged();

public Q_SLOTS:
    void checkBoxesClicked();

private:
    bool m_changed = false;
    CZBDiagWorkbench* m_workbench;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
    QCheckBox* m_debugCheckBox = nullptr;
    QCheckBox* m_sdkCheckBox = nullptr;
    QCheckBox* m_fileInfoCheckBox = nullptr;
};
