#pragma once
// The eraser's size, one of five: the pen tray's eraser of a board or an icon strip's eraser tool.

#include "CButtonCustomization.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class Ui_CustomizeEraserDialog {
public:
    QVBoxLayout* outerLayout = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* sizeRow = nullptr;
    QPushButton* eraserButton1 = nullptr;
    QPushButton* eraserButton2 = nullptr;
    QPushButton* eraserButton3 = nullptr;
    QPushButton* eraserButton4 = nullptr;
    QPushButton* eraserButton5 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void setupUi(QWidget* dialog);
};

class CustomizeEraserDialog : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CustomizeEraserDialog(QWidget* parent);

    // The empty tool stands for the pen tray's eraser.
    void SetBoard(boost::shared_ptr<CZentaBoard> board, boost::shared_ptr<CIconStripTool> tool);
    boost::shared_ptr<CIconStripTool> GetTool() const { return m_tool; }
    void ResetControls() override;

    // The stored size: the eraser tool's stroke width (50 for another tool or none given), else the
    // board's eraser thickness.
    int ReadEraserSize();
    // The selected picture on the button of that size, the plain one on the others.
    void ResetButtonIcon(int size);
    int SelectedSize() const { return m_size; }

    const Ui_CustomizeEraserDialog& form() const { return ui; }

private Q_SLOTS:
    void on_eraserButton1_clicked();
    void on_eraserButton2_clicked();
    void on_eraserButton3_clicked();
    void on_eraserButton4_clicked();
    void on_eraserButton5_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_helpButton_clicked();

private:
    void RetranslateUI();
    void SetFont();
    bool HasRecord() const;
    // The stored size again, when there is a board to read it from.
    void ShowStoredSize();
    void Select(int size);

    Ui_CustomizeEraserDialog ui;
    boost::shared_ptr<CIconStripTool> m_tool;
    int m_size = 0;
};
