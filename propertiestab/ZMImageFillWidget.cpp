#include "ZMImageFillWidget.h"

#include <QBoxLayout>
#include <QPushButton>

#include "CZentaFilePath.h"
#include "IPropertiesChangeNotifier.h"
#include "ZMImagePicker.h"

ZMImageFillWidget::ZMImageFillWidget(QWidget* parent) : ZMFillPage(parent, QSize(250, 250), eSDBrushTypeTexture)
{
    m_picker = new ZMImagePicker(this);
    m_picker->setObjectName(QStringLiteral("ImageFillPicker"));
    m_picker->setFixedSize(m_picker->sizeHint());
    m_browseButton = MakePageButton(this, "ImageBrowseButton", 50, 21, tr("Browse"), true);

    QBoxLayout* layout = MakeFixedBox(true, this);
    layout->setContentsMargins(10, 10, 10, 10);
    QBoxLayout* pictureRow = MakeFixedBox(false);
    pictureRow->addStretch();
    pictureRow->addWidget(m_picker);
    pictureRow->addStretch();
    layout->addLayout(pictureRow);
    layout->addSpacing(0);
    QBoxLayout* buttonRow = MakeFixedBox(false);
    buttonRow->addStretch();
    buttonRow->addWidget(m_browseButton);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    connect(m_browseButton, &QPushButton::clicked, this, &ZMImageFillWidget::onBrowse);
}

ZMImageFillWidget::~ZMImageFillWidget() { m_notifier = nullptr; }

void ZMImageFillWidget::setImageFillBrush(const SDBrushConfigure& fill)
{
    *brush() = fill;
    SetLayout();
}

void ZMImageFillWidget::SetLayout()
{
    const SDBrushConfigure* fill = brush();
    QString path;
    if (fill && fill->GetActiveBrushType() == eSDBrushTypeTexture)
        path = fill->texture.GetPathToTempFile().GetFilePathString();
    m_picker->setImage(path);
}

void ZMImageFillWidget::onBrowse()
{
    SDBrushConfigure* fill = brush();
    if (!m_notifier || !fill)
        return;
    if (!m_notifier->OnQueryBrush(eSDBrushTypeTexture, *fill))
        return;
    SetLayout();
    announce();
}
