#pragma once
// The five ink layer options. Four are the marker's own integers in the user's settings files, under
// the marker's key; the fifth, the hardware pop-ups, is the board service's and goes through the SDK.
// The model keeps no copy: every question reads the store or asks the service anew, so all models
// of the process (and other processes) see one value.
//
// Threads: the GUI thread (the pop-ups question blocks it for up to 10 s without a service answer).

#include "CAtlString.h"
#include "CZBSDK2BoardSettings.h"

class CInkLayerOptionsMdl {
public:
    // The marker's settings key and the domain argument of its settings calls.
    static const wchar_t kKey[];
    static const wchar_t kDomain[];
    // The board whose hardware pop-ups the model asks and sets.
    static constexpr int kPopupsBoard = 2;

    CInkLayerOptionsMdl();
    CInkLayerOptionsMdl(const CInkLayerOptionsMdl&) = delete;
    CInkLayerOptionsMdl& operator=(const CInkLayerOptionsMdl&) = delete;

    // The stored value under the key (the default when absent or unreadable), true when not 0.
    bool InnerRegGet(CAtlString name, int defaultValue);
    void InnerRegSet(CAtlString name, int value);

    bool IsAlwaysSaveInk();
    void SetAlwaysSaveInk(bool on);
    bool IsCloseWithPointer();
    void SetCloseInkLayerWithPointer(bool on);
    bool IsShowButtons();
    void SetShowButtons(bool on);
    bool IsShowBorder();
    void SetShowBorder(bool on);

    // False when the service does not answer.
    bool IsShowPopupBallons();
    // A message without reply; nothing happens without the service.
    void SetShowPopupBallons(bool on);

private:
    CZBSDK2BoardSettings m_settings;  // over the process's shared client core
};
