#pragma once
// The small dialog that edits the ink layer options of a model: "Ok" writes the check boxes to the
// model, "Cancel" writes nothing. Users call ReloadSettings before running it modally.
//
// Threads: the GUI thread.

#include <QDialog>

class CInkLayerOptionsMdl;
class QCheckBox;
class QLabel;
class QPushButton;

class CInkLayerOptionsDlg : public QDialog {
    Q_OBJECT

public:
    // Without a model the dialog stays empty. The model is not owned and must outlive the dialog.
    explicit CInkLayerOptionsDlg(CInkLayerOptionsMdl* model, QWidget* parent = nullptr);

    // The check boxes from the model (when both exist).
    void ReloadSettings();
    // The check boxes to the model (when both exist).
    void SaveSettings();

    // SaveSettings, then closes the dialog accepted (QDialog's slot).
    void accept() override;

private:
    void InitUI();
    void LayoutUI();
    bool HasModelAndBoxes() const;

    QCheckBox* m_pShowBorder = nullptr;
    QCheckBox* m_pPopupBalloons = nullptr;
    QCheckBox* m_pShowButtons = nullptr;
    QCheckBox* m_pCloseWithPointer = nullptr;
    QCheckBox* m_pAlwaysSaveInk = nullptr;
    QLabel* m_pAppearance = nullptr;
    QLabel* m_pBehavior = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    CInkLayerOptionsMdl* m_pModel = nullptr;
};
