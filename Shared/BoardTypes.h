#pragma once
// Value types of the board settings: board status, button actions, eraser sizes, orientation
// points, full-scale calibration data and serial port parameters.

#include <cstdint>

// A board's connection state; the settings database stores it as "BoardStatus".
enum BOARD_STATUS : int32_t {
    BOARD_STATUS_OPEN = 0,                   // on line
    BOARD_STATUS_CLOSED = 1,                 // registered, not open (the record default)
    BOARD_STATUS_DEVICE_IN_USE = 2,
    BOARD_STATUS_DEVICE_NOT_FOUND = 3,
    BOARD_STATUS_DEVICE_NOT_PRESENT = 4,     // also marks automatic boards until found again
    BOARD_STATUS_NO_DATA = 5,
    BOARD_STATUS_ANALYSING_DATA = 6,
    BOARD_STATUS_NOT_RESPONDING = 7,
    BOARD_STATUS_DISABLED = 8,
    BOARD_STATUS_USB_UNPLUGGED = 9,
    BOARD_STATUS_ERROR = 10,
    BOARD_STATUS_CALIBRATION_NEEDED = 11,
    BOARD_STATUS_OPEN_PRIVATE = 12,
    BOARD_STATUS_LIMITED_FUNCTIONALITY = 13,
};

namespace ZENTABoardPrivate {
// A pen-tray button's action; the settings keep and store it as a number.
enum BUTTONACTION : int32_t {
    BUTTONACTION_NONE = 0,
};
}  // namespace ZENTABoardPrivate

// The pen-tray eraser size; the settings keep it as a number (3 by default).
enum ERASERSIZE : int32_t {
    ERASERSIZE_DEFAULT = 3,
};

// One orientation point: expected (display) x and y, raw x and y.
struct tagCORRECTINFO {
    int32_t x;
    int32_t y;
    int32_t rx;
    int32_t ry;
};

// The controller's raw range used in manufacturing mode.
struct tagFULLSCALECALDATA {
    int32_t XOffset;
    int32_t YOffset;
    int32_t XSize;
    int32_t YSize;
};

// Serial line parameters of a board (Win32 meanings of parity and stop bits).
struct tagPORTINFO {
    uint32_t BaudRate;
    uint8_t ByteSize;
    uint8_t Parity;
    uint8_t StopBits;
    uint8_t FlowControl;
};

// The board object of the router; the settings only hold a pointer to it.
class CZENTABoard;
