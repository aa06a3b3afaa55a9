#pragma once
// The image fill page: a preview of the texture's picture, and "Browse", which asks the host.
#include "ZMFillPage.h"

class IPropertiesChangeNotifier;
class QPushButton;
class ZMImagePicker;

class ZMImageFillWidget : public ZMFillPage {
    Q_OBJECT

public:
    explicit ZMImageFillWidget(QWidget* parent = nullptr);
    ~ZMImageFillWidget() override;

    void setImageFillBrush(const SDBrushConfigure& fill);
    SDBrushConfigure* getImageFillBrush() const { return brush(); }
    // Borrowed: the page never frees it.
    void setChangeNotifier(IPropertiesChangeNotifier* notifier) { m_notifier = notifier; }

private Q_SLOTS:
    void onBrowse();

private:
    void SetLayout();

    ZMImagePicker* m_picker;
    QPushButton* m_browseButton;
    IPropertiesChangeNotifier* m_notifier = nullptr;
};
