#pragma once
// The tracker's full-screen window on the board's display: the family frame as its central
// widget, stays on top, closes on Escape, Return or Enter. GUI thread only.

#include <QMainWindow>

class CTrackerFrame;
class CZBSDK2;
class CZBSDK2Advanced;

class CTrackerQt : public QMainWindow {
    Q_OBJECT
public:
    CTrackerQt(int board, CZBSDK2* sdk, CZBSDK2Advanced* advanced);
    ~CTrackerQt() override;

    CTrackerFrame* Frame() const { return m_frame; }
    CZBSDK2* Sdk() const { return m_sdk; }
    CZBSDK2Advanced* Advanced() const { return m_advanced; }

public Q_SLOTS:
    void processMessage();

private:
    CTrackerFrame* m_frame = nullptr;
    CZBSDK2* m_sdk;
    CZBSDK2Advanced* m_advanced;
};

// Whether the tracker can show the board: a Kavio or Halcyra board, or one of the camera models.
bool TrackerQualifies(CZBSDK2Advanced& advanced, unsigned char model, int board);

// Registers the window's pictures of this library (once, before the first window).
void InitTrackerPictures();
