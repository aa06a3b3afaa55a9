#pragma once
// The properties tab window: it owns the tab's controls, builds the tab model from them and reports
// every edit twice, pushed into the model and then handed to the host's notifier as a property.
#include <QColor>
#include <QDialog>

#include <boost/shared_ptr.hpp>

class CAnnProp;
class CFontInfo;
class CPropertiesTab;
class IPropertiesChangeNotifier;
class PropertiesTabView;
class QComboBox;
class SDBrushConfigure;
class Ui_PropertiesDialog;
class ZMEyedropper;

class ZMPropertiesTabWindow : public QDialog {
    Q_OBJECT

public:
    explicit ZMPropertiesTabWindow(QWidget* parent = nullptr);
    ~ZMPropertiesTabWindow() override;

    // Fills the lists, connects the controls and builds the tab model on the view; the animation and
    // recording pages only with the flag.
    void Initialize(PropertiesTabView* view, bool withAnimationAndRecording);
    // Before or after Initialize.
    void Setup(boost::shared_ptr<IPropertiesChangeNotifier> notifier);

protected Q_SLOTS:
    void onOutlineColorChange(QColor color);
    void onLineThicknessChange(int thickness);
    void onLineStyleChange(int index);
    void onLineStartCapChange(int index);
    void onLineEndCapChange(int index);
    void onBrushChange(SDBrushConfigure* pBrush);
    void onFillChoiceChanged(int nType);
    void onTransparencyChange(int value);
    void onTransparencyDecrease();
    void onTransparencyIncrease();
    void onFontFaceChange(int index);
    void onFontSizeChange(int index);
    void onFontBoldChange(bool bBold);
    void onFontItalicChange(bool bItalic);
    void onFontUnderlineChange(bool bUnderline);
    void onFontSubscriptChange(bool bSubscript);
    void onFontSuperscriptChange(bool bSuperscript);
    void onAnimationTypeChange(int index);
    void onAnimationOptionsChange(int index);
    void onAnimationSpeedChange(int index);
    void onAnimationOccursChange(int index);
    void onAnimationRepeatsChange(int index);
    void onPageRecordButton();
    void onPagePlayButton();

private:
    void setupSignalSlotConnections();
    void fillLineCapComboBox(QComboBox* list, bool start);
    void fillDashStyleComboBox(QComboBox* list);
    void initializeObjectAnimationCombos();
    static int CalculateTransparencyValueFromPos(int position);

    // Both the tab model and the notifier are there.
    bool ready() const { return m_tab && m_notifier; }
    void send(const CAnnProp& property);
    void runScript(const char* script);
    // Pushes the value under the mask and sends it as a long property.
    void pushAndSendLong(unsigned long long mask, int id, int value);
    // Pushes the data of the list's item under the mask and sends it as a property of that id.
    template <class Property, class Value>
    void pushAndSendItem(QComboBox* list, int index, unsigned long long mask, int id);
    // Pushes the state under the mask and sends the font that carries it.
    void pushAndSendFont(unsigned long long mask, bool on, const CFontInfo& font);
    void enableAnimationSettings(bool enabled);

    Ui_PropertiesDialog* m_form;
    PropertiesTabView* m_view = nullptr;
    boost::shared_ptr<IPropertiesChangeNotifier> m_notifier;
    boost::shared_ptr<CPropertiesTab> m_tab;
    ZMEyedropper* m_eyedropper;
    // The animation lists hold at least one of the host's animations.
    bool m_animationsListed = false;
};
