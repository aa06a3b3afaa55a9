#include "CInkLayerOptionsDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CInkLayerOptionsMdl.h"

namespace {

constexpr int kSectionSpace = 15;

// A label of one space: keeps a section label level with the first check box of its section.
QLabel* Filler(QWidget* parent)
{
    return new QLabel(QStringLiteral(" "), parent);
}

}  // namespace

CInkLayerOptionsDlg::CInkLayerOptionsDlg(CInkLayerOptionsMdl* model, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    if (!model)
        return;
    m_pModel = model;
    setWindowTitle(tr("Ink Layer Options"));
    InitUI();
    ReloadSettings();
    LayoutUI();
}

void CInkLayerOptionsDlg::InitUI()
{
    m_pShowBorder = new QCheckBox(tr("Show border around ink layer"), this);
    m_pPopupBalloons = new QCheckBox(tr("Allow pop-up balloon messages"), this);
    m_pShowButtons = new QCheckBox(tr("Show the Screen Capture, Clear, and Close buttons"), this);
    m_pCloseWithPointer = new QCheckBox(tr("Close ink layer with pointer"), this);
    m_pAlwaysSaveInk = new QCheckBox(tr("Always Save Ink"), this);
    m_pAppearance = new QLabel(tr("Appearance:"), this);
    m_pBehavior = new QLabel(tr("Behavior:"), this);
    m_pOk = new QPushButton(QStringLiteral("Ok"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_pOk, &QPushButton::clicked, this, &CInkLayerOptionsDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CInkLayerOptionsDlg::reject);
}

void CInkLayerOptionsDlg::LayoutUI()
{
    // The two columns row by row: the section labels and fillers on the left, the check boxes and
    // their helper texts on the right; a row without widgets is a space of both columns. Each left
    // label takes the height of the widget beside it, since a check box is taller than a label.
    struct Row {
        QLabel* left;
        QWidget* right;
    };
    const Row rows[] = {
        {m_pAppearance, m_pShowBorder},
        {Filler(this), m_pPopupBalloons},
        {Filler(this), m_pShowButtons},
        {nullptr, nullptr},
        {m_pBehavior, m_pCloseWithPointer},
        {Filler(this), new QLabel(tr("When enabled, a single non-pen touch will close the ink layer."), this)},
        {nullptr, nullptr},
        {Filler(this), m_pAlwaysSaveInk},
        {Filler(this), new QLabel(tr("Automatically save ink notes when you close the ink layer."), this)},
    };
    auto* labels = new QVBoxLayout;
    auto* boxes = new QVBoxLayout;
    for (const Row& row : rows) {
        if (!row.left) {
            labels->addSpacing(kSectionSpace);
            boxes->addSpacing(kSectionSpace);
            continue;
        }
        row.left->setFixedHeight(row.right->sizeHint().height());
        labels->addWidget(row.left);
        boxes->addWidget(row.right);
    }
    // Room the dialog gains goes below both columns, which keeps their rows level.
    labels->addStretch();
    boxes->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(labels);
    columns->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(buttons);
}

bool CInkLayerOptionsDlg::HasModelAndBoxes() const
{
    return m_pModel && m_pShowBorder && m_pPopupBalloons && m_pShowButtons && m_pCloseWithPointer && m_pAlwaysSaveInk;
}

void CInkLayerOptionsDlg::ReloadSettings()
{
    if (!HasModelAndBoxes())
        return;
    m_pShowBorder->setChecked(m_pModel->IsShowBorder());
    m_pPopupBalloons->setChecked(m_pModel->IsShowPopupBallons());
    m_pShowButtons->setChecked(m_pModel->IsShowButtons());
    m_pCloseWithPointer->setChecked(m_pModel->IsCloseWithPointer());
    m_pAlwaysSaveInk->setChecked(m_pModel->IsAlwaysSaveInk());
    update();
}

void CInkLayerOptionsDlg::SaveSettings()
{
    if (!HasModelAndBoxes())
        return;
    m_pModel->SetShowBorder(m_pShowBorder->isChecked());
    m_pModel->SetShowPopupBallons(m_pPopupBalloons->isChecked());
    m_pModel->SetShowButtons(m_pShowButtons->isChecked());
    m_pModel->SetCloseInkLayerWithPointer(m_pCloseWithPointer->isChecked());
    m_pModel->SetAlwaysSaveInk(m_pAlwaysSaveInk->isChecked());
}

void CInkLayerOptionsDlg::accept()
{
    SaveSettings();
    QDialog::accept();
}
