#pragma once
// What the wizard's test pages share: how a page is dressed (title and watermark), the picture
// rule, the small layout pieces the pages are made of, the five SDK event-handler bases and their
// registration, starting the orientation and video-to-USB programs, and the hardware re-check.
//
// Threads: the GUI thread, except CTestPageEventHandlers::OnMessageReceived (see there).

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <atomic>

#include "ZBSDKEventHandlers.h"

class CBoardHelper;
class QGridLayout;
class QIcon;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QObject;
class QSpacerItem;
class QWidget;
class QtWizardPage;

namespace TestPageSupport {

// The watermark (pixmap kind 0) of every test page.
extern const char kSidePicture[];  // ":/Resources/GenericSide.png"

// The constructor pattern's dressing: sets the page's title and its watermark. The page then
// builds its widgets (initUI) and sets the layout it built.
void DressPage(QtWizardPage& page, const QString& title);

// The picture rule: the resource picture as an icon, drawn as the icon's pixmap (normal mode, off
// state) for the bounding size: it fits inside `bound` with its proportions kept and is never
// enlarged. Null when the resource is missing.
QPixmap PagePicture(const QString& resource, const QSize& bound);
// Shows PagePicture on the label; a missing picture leaves the label empty.
void ShowPicture(QLabel& label, const QString& resource, const QSize& bound);
// A label of `parent` showing PagePicture; empty when the picture is missing.
QLabel* PictureLabel(QWidget* parent, const QString& resource, const QSize& bound);
// The icon's pixmap (normal mode, off state) for `size`, at the screen's pixel ratio.
QPixmap IconPicture(const QIcon& icon, const QSize& size);

// A word-wrapped label of the text (the instruction texts carry their own bold markup).
QLabel* WrappedLabel(const QString& text, QWidget* parent = nullptr);
// A spacer of fixed width and height.
QSpacerItem* FixedSpacer(int width, int height);
// The launch page shape: heading, fixed spacer 30 x 10, the texts, fixed spacer 30 x 10, the
// button, which keeps its natural size (fixed size policy).
QVBoxLayout* LaunchPageLayout(QLabel* heading, const QList<QLabel*>& texts, QPushButton* button);
// The instruction page's grid form: the instruction across columns 0 to 3 of row 0, the picture
// (when there is one) in column 1 of row 2.
QGridLayout* InstructionGrid(QLabel* instruction, QLabel* picture);

// The model of the helper's selected board (133 for a board the service does not list).
unsigned char SelectedModel(const CBoardHelper& helper);
// The title of the large camera-board family for `model`, translated in `context`: the 520
// series for 153 and 156, the 4200 series for 157, 165 and 168; empty for any other model.
QString FamilyTitle(const char* context, unsigned char model);

// The hardware re-check of the instruction pages: compares the SDK client's cached board list
// with the helper's snapshot (m_boardCount, m_boardStatusList) and leaves the result in
// m_newBoardNumber: 0 nothing new; the new board count when the count changed and is not 0; else
// the highest board whose status changed to a present one. Never waits for the service once the
// client holds a board list, and never changes the snapshot. True when m_newBoardNumber > 0.
bool CheckForNewHardware(CBoardHelper& helper);

// Starts the orientation program Veraze with the arguments `type` and `board`, both made with
// "%d", without waiting. The launcher's result, which the pages ignore; a start that fails
// writes one line naming the program and its path on standard error.
int StartOrient(int type, int board);
// Starts the video-to-USB setup program without arguments, as above.
int StartVideoToUSB();

}  // namespace TestPageSupport

// The five SDK event-handler interfaces, in the order the test pages derive from them, with their
// default (empty) bodies. A page that derives from this registers itself on every entry; the
// latest registration wins and leaving a page does not take it back.
//
// Events reach the handlers in the GUI thread: OnMessageReceived (the SDK's messaging thread)
// posts one drain of the queue to the page's thread, dropped when the page is gone. The window
// destroys the helper before the pages, with no event loop between, so a posted drain never meets
// a destroyed helper.
class CTestPageEventHandlers : public CZBSDK2EventHandler,
                               public CZBSDK2BoardSettingsEventHandler,
                               public CZBSDK2DiagEventHandler,
                               public CZBSDK2AdvancedEventHandler,
                               public CZBSDK2TestEventHandler {
public:
    ~CTestPageEventHandlers() override = default;

    // Messaging thread.
    bool OnMessageReceived() override;

protected:
    // Registers this object with the helper's five SDK objects (SetEventHandler on m_pSDK,
    // m_pSDKAdvanced, m_pSDKBoardSettings, m_pSDKDiag, m_pSDKTest). `page` is the page itself:
    // the drains run in its thread and die with it.
    void RegisterEventHandlers(CBoardHelper& helper, QObject& page);

private:
    void Drain();

    // Set by the registration (GUI thread), read by the messaging thread.
    std::atomic<CBoardHelper*> m_pEventHelper{nullptr};
    std::atomic<QObject*> m_pEventPage{nullptr};
    std::atomic<bool> m_drainPosted{false};  // a drain waits in the page's event queue
};
