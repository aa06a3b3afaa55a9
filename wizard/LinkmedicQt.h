#pragma once
// The connection wizard's window: a wizard in the Modern style that owns the board helper, holds
// the 39 pages under their fixed ids, registers its window with the board service for mouse
// events and opens the maker's contact-support page from its Help button.
// Threads: GUI thread only.

#include <QString>

#include "QtWizard.h"

class CBoardHelper;
class CZBSDKWnd;
class IntroPage;

class LinkmedicQt : public QtWizard {
    Q_OBJECT
public:
    explicit LinkmedicQt(QWidget* parent = nullptr);
    // Detaches the SDK window and deletes it, then the board helper.
    ~LinkmedicQt() override;

    // For tests: the helper, and the intro page whose scan timings they shorten.
    CBoardHelper* boardHelper() const { return m_pBoardHelper; }
    IntroPage* introPage() const;

    // Registers the compiled-in pictures (":/Resources/..."); again is harmless.
    static void InitPictures();

    // The address the Help button opens: "<support site>/contactsupport".
    static QString helpAddress();
    // Opens the support address in the desktop's browser; when none starts, says so in one line
    // on standard error.
    static void openSupportAddress(const QString& address);

private Q_SLOTS:
    void showHelp();

private:
    CBoardHelper* m_pBoardHelper = nullptr;  // owned
    CZBSDKWnd* m_pSDKWnd = nullptr;          // owned; null until registered
};
