#include "KeyboardWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QLayout>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <QX11Info>

#include "CAtlString.h"
#include "CaptionButtons.h"
#include "CaptionModel.h"
#include "FakeWnd.h"
#include "KeyboardController.h"
#include "KeyboardSettings.h"
#include "LayoutModel.h"
#include "SettingDialog.h"
#include "SettingsPanel.h"
#include "ToolCaption.h"

// Last: its macros clash with Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const int kFocusSampleMs = 500;
const int kCaptionThickness = 20;
const int kLeadingCaption = 2;
const int kCloseButtonIndex = 1;
const int kMinimizeButtonIndex = 2;
const int kCLanguage = 1;

// The window's own X name: the focus sampler passes over it.
const char kOwnName[] = "Keyboard";

bool g_xErrorSeen = false;

int NoteXError(Display*, XErrorEvent*)
{
    g_xErrorSeen = true;
    return 0;
}

// Another application's window may go at any moment: while one of these lives, an error of a
// request about it is noted instead of ending the program. GUI thread only.
class CXErrorTrap {
public:
    explicit CXErrorTrap(Display* display) : m_display(display)
    {
        XSync(m_display, False);
        g_xErrorSeen = false;
        m_previous = XSetErrorHandler(NoteXError);
    }
    ~CXErrorTrap() { XSetErrorHandler(m_previous); }
    CXErrorTrap(const CXErrorTrap&) = delete;
    CXErrorTrap& operator=(const CXErrorTrap&) = delete;

    // Whether a request made meanwhile failed; waits for the server's answers.
    bool Failed()
    {
        XSync(m_display, False);
        return g_xErrorSeen;
    }

private:
    Display* m_display;
    XErrorHandler m_previous = nullptr;
};

// A window of this program (the settings dialog, a message box): never the one to give the
// focus back to.
bool IsOwnWindow(Window window)
{
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->testAttribute(Qt::WA_WState_Created) && widget->internalWinId() == window)
            return true;
    return false;
}

}  // namespace

CKeyboardWnd::CKeyboardWnd(CKeyboardController* controller)
    : CZENTAToolWindow(controller, true)
{
    m_configMode = false;
    setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Keyboard"));
    setWindowOpacity(0.85);

    m_focusTimer = new QTimer(this);
    connect(m_focusTimer, &QTimer::timeout, this, &CKeyboardWnd::updateWindowFocus);

    m_xDisplay = QX11Info::isPlatformX11() ? QX11Info::display() : nullptr;
    if (m_xDisplay) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_xDisplay, &focus, &revert);
        m_lastFocusWindow = focus;
        CXErrorTrap trap(m_xDisplay);
        XSetInputFocus(m_xDisplay, focus, revert, CurrentTime);
        if (trap.Failed())
            m_lastFocusWindow = 0;
    }

    m_settingsPanel = new CSettingsPanel(controller);
    // The dialog took the focus when the user clicked in it: the application gets it back.
    connect(m_settingsPanel->SettingDialog(), &QDialog::finished, this, [this] {
        if (!m_configMode)
            GiveupFocus();
    });

    m_fakeWnd = new CFakeWnd(this);
    m_fakeWnd->setWindowTitle(windowTitle());
    m_fakeWnd->setWindowIcon(QIcon(QStringLiteral(":200")));

    m_dropdownFixDisabled = ReadKeyboardSetting(L"DisableDropdownFix", 1) != 0;
}

CKeyboardController* CKeyboardWnd::KeyboardController() const
{
    return static_cast<CKeyboardController*>(m_controller);
}

CKeyboardWnd::~CKeyboardWnd()
{
    delete m_settingsPanel;
    m_settingsPanel = nullptr;
    m_focusTimer->stop();
    delete m_focusTimer;
    m_focusTimer = nullptr;
    delete m_fakeWnd;
    m_fakeWnd = nullptr;
}

void CKeyboardWnd::CreateToolWindow(CLayoutModel* model)
{
    if (!model)
        return;
    delete layout();
    auto* box = new QVBoxLayout();
    box->setSpacing(1);
    box->setMargin(3);
    setLayout(box);

    if (model->m_captions.GetCount() > 0) {
        QString title = windowTitle();
        m_caption = new CToolCaption(kCaptionThickness, this, model->m_captions[0], m_controller, &title);
        m_caption->SetCaptionPosition(kLeadingCaption);
        AddCaption(m_caption);
        m_caption->EnableMinimizeButton(kMinimizeButtonIndex);
        connect(m_caption->m_minimizeButton, SIGNAL(clicked()), this, SLOT(OnMinimizedClicked()));
        m_caption->EnableCloseButton(kCloseButtonIndex);
        box->addWidget(m_caption);
    }
    box->addWidget(m_settingsPanel);
    if (model->m_panels.GetCount() > 0)
        InitToolPanelView(&model->m_panels);
}

void CKeyboardWnd::ResizeLayout()
{
    if (!layout())
        return;
    const QSize size = layout()->minimumSize();
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

void CKeyboardWnd::ChangeKeyboardLayout(CLayoutModel* model)
{
    if (!model)
        return;
    hide();
    InitToolPanelView(&model->m_panels);
    ResizeLayout();
    show();
}

void CKeyboardWnd::UpdateWindowTitle(CKeyboardLayoutName name)
{
    QString title = tr("Keyboard");
    if (name.country != 0 && name.language != kCLanguage)
        title = tr("Keyboard -- %1 (%2)")
                    .arg(QLocale::languageToString(static_cast<QLocale::Language>(name.language)),
                         QLocale::countryToString(static_cast<QLocale::Country>(name.country)));
    if (m_caption)
        m_caption->SetCaptionTitle(title);
}

void CKeyboardWnd::StartFindingFocus()
{
    m_focusTimer->start(kFocusSampleMs);
}

void CKeyboardWnd::updateWindowFocus()
{
    if (!m_xDisplay)
        return;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_xDisplay, &focus, &revert);
    // No window holds the focus (None): nothing to give it back to.
    if (focus == PointerRoot || focus == None || IsOwnWindow(focus))
        return;
    char* name = nullptr;
    bool gone = false;
    {
        CXErrorTrap trap(m_xDisplay);
        if (!XFetchName(m_xDisplay, focus, &name))
            name = nullptr;
        gone = trap.Failed();
    }
    if (gone) {
        if (name)
            XFree(name);
        return;
    }
    if (!name) {
        m_lastFocusWindow = focus;
        return;
    }
    const bool own = qstrcmp(name, kOwnName) == 0;
    XFree(name);
    if (!own)
        m_lastFocusWindow = focus;
}

void CKeyboardWnd::GiveupFocus()
{
    if (!m_xDisplay || m_lastFocusWindow == 0)
        return;
    CXErrorTrap trap(m_xDisplay);
    XRaiseWindow(m_xDisplay, m_lastFocusWindow);
    XSync(m_xDisplay, False);
    XSetInputFocus(m_xDisplay, m_lastFocusWindow, RevertToParent, CurrentTime);
    XSync(m_xDisplay, False);
    if (trap.Failed())
        m_lastFocusWindow = 0;
}

void CKeyboardWnd::DismissDropdowns()
{
    if (m_dropdownFixDisabled || !m_xDisplay)
        return;
    XSetInputFocus(m_xDisplay, None, RevertToNone, CurrentTime);
}

void CKeyboardWnd::OnMinimizedClicked()
{
    if (m_fakeWnd)
        m_fakeWnd->DoMinimizeFakeWindow();
}

bool CKeyboardWnd::IsMinimized() const
{
    return m_fakeWnd && m_fakeWnd->isMinimized();
}

void CKeyboardWnd::ShowWindow()
{
    if (m_configMode)
        close();
    else
        ResizeLayout();
    if (IsMinimized()) {
        show();
        m_fakeWnd->hide();
    }
}

void CKeyboardWnd::StartConfigMode()
{
    m_configMode = true;
    LaunchSettingDialog();
}

void CKeyboardWnd::LaunchSettingDialog()
{
    if (m_settingsPanel)
        m_settingsPanel->LaunchSettingDialog();
}

void CKeyboardWnd::closeEvent(QCloseEvent* event)
{
    CZENTAToolWindow::closeEvent(event);
    if (m_settingsPanel)
        m_settingsPanel->CloseDialog();
    if (KeyboardController())
        KeyboardController()->ReleaseAllModifierKeys(nullptr);
    event->accept();
}
