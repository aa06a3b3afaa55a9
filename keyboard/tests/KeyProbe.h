#pragma once
// What an application that holds the X input focus gets of the injected keys: a small window of
// its own, on its own connection to the display in DISPLAY (the test's Xvfb), that takes the
// focus and logs every key press and release it receives. Also reads the Caps Lock LED and sets
// the X keymap of the test's display. Test (GUI) thread only. No X11 header here: the Qt
// headers of its users stay whole.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace keyprobe {

// One key event as the focused window got it.
struct KeyEvent {
    bool press = false;
    int keycode = 0;
    bool operator==(const KeyEvent& other) const { return press == other.press && keycode == other.keycode; }
};
typedef std::vector<KeyEvent> KeyEvents;

inline KeyEvent Down(int keycode) { return KeyEvent{true, keycode}; }
inline KeyEvent Up(int keycode) { return KeyEvent{false, keycode}; }
// "down 50, down 38, up 38, up 50".
std::string Describe(const KeyEvents& events);

class KeyProbe {
public:
    // Opens the display, maps the window (named "KeyProbe") at the position and gives it the
    // focus. Throws std::runtime_error without a display.
    KeyProbe(int x = 1000, int y = 860, int width = 240, int height = 120);
    ~KeyProbe();
    KeyProbe(const KeyProbe&) = delete;
    KeyProbe& operator=(const KeyProbe&) = delete;

    unsigned long Window() const;
    // Gives the window the input focus again; true once the server says it holds it.
    bool TakeFocus();
    bool HasFocus() const;
    // The key events that came until `count` did or `timeoutMs` passed; `pump` (the caller's
    // event loop) runs between the looks.
    KeyEvents Take(size_t count, int timeoutMs, const std::function<void()>& pump);
    // Every key event that came within `quietMs`.
    KeyEvents TakeAll(int quietMs, const std::function<void()>& pump);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Bit 0 of the keyboard LEDs of the test's display (Caps Lock).
bool CapsLockLed();
// Presses and releases a key on the test's display through XTest, as another client would.
void PressAndRelease(int keycode);
// Runs setxkbmap for the test's display; true when it succeeded.
bool SetKeymap(const std::string& layout, const std::string& variant = std::string());
// The XKB symbols name of the test's display ("pc+us+inet(evdev)").
std::string SymbolsName();

}  // namespace keyprobe
