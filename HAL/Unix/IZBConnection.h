#pragma once
// The connection interface of the device layer, its record, and the port-type and product-family
// values.

#include <cstdint>

#include "CAtlString.h"
#include "CSEventBase.h"

class CZBIOPacket;

// Device family of a connection; selects the protocol analyser of the board.
enum ZB_PRODUCT_FAMILY : int32_t {
    ZB_FAMILY_LEGACY = 0,              // legacy 6-byte protocol controllers
    ZB_FAMILY_PROTOCOL2 = 3,           // serial protocol 2 on USB
    ZB_FAMILY_PEN_DISPLAY = 4,         // pen display, first interface
    ZB_FAMILY_PEN_DISPLAY_SECOND = 5,  // pen display, second interface
    ZB_FAMILY_SLATE = 6,               // wireless slate over Bluetooth
    ZB_FAMILY_CAMERA = 8,              // camera-based board
    ZB_FAMILY_TABLE = 9,               // interactive table
    ZB_FAMILY_TOUCH_FRAME = 10,        // optical touch frame
    ZB_FAMILY_PROJECTOR = 11,          // interactive projector
};

// Which port carries a device (m_nPortType). Values above 8 behave like ZB_PORT_NONE.
enum ZB_PORT_TYPE : int {
    ZB_PORT_DEFAULT = 0,      // the serial port, exactly as ZB_PORT_SERIAL
    ZB_PORT_SERIAL = 1,       // serial line
    ZB_PORT_PROLIFIC = 2,     // USB-serial adapter driven over USB
    ZB_PORT_HID = 3,          // USB HID through hiddev
    ZB_PORT_USB = 4,          // raw USB
    ZB_PORT_BLUETOOTH = 5,    // Bluetooth HID over L2CAP
    ZB_PORT_CAMERA = 6,       // camera-based board
    ZB_PORT_NONE = 7,         // no port: every operation fails or does nothing
    ZB_PORT_TOUCH_FRAME = 8,  // touch-frame daemon pipes
};

// Describes one device the service can talk to; a plain value, copied field by field.
struct tagZBCONNECTIONINFO {
    ZB_PRODUCT_FAMILY m_eProductFamily = ZB_FAMILY_LEGACY;
    int m_nPortType = 0;
    CAtlString m_strDevicePath;            // what the port opens
    CAtlString m_strReserved;              // always empty
    CAtlString m_strFriendlyPortName;      // shown to users and in the log
    CAtlString m_strUSBSerialNumber;       // empty when unknown
    bool m_bIsAutoDetected = false;        // found by enumeration rather than configured
    bool m_bIsHID = false;
    bool m_bIsUSB = false;
    bool m_bIsConnectedToPoweredHub = false;
    uint16_t m_nUSBVersion = 0;            // bcdDevice
    uint16_t m_nUSBProductID = 0;
    uint16_t m_nHIDUsagePage = 0;
    uint16_t m_nHIDUsage = 0;
    CAtlString m_strAssociatedDevicePath;  // the sibling device of the same product
    bool m_bReserved1 = false;             // true in a default connection
    bool m_bReserved2 = false;
    CAtlString m_strModelName;             // from the device model table (protocol 2)
    uint16_t m_nModelTypeID = 0;
    uint16_t m_nDeviceTypeID = 0;
};
typedef tagZBCONNECTIONINFO ZBCONNECTIONINFO;

// A device connection: opened, read and written without knowing how the device is attached.
// Read packets belong to the caller; written packets to the connection.
class IZBConnection {
public:
    IZBConnection() = default;
    explicit IZBConnection(const tagZBCONNECTIONINFO& info) : m_ConnectionInfo(info) {}
    virtual ~IZBConnection() = default;
    IZBConnection(const IZBConnection&) = delete;
    IZBConnection& operator=(const IZBConnection&) = delete;

    // 0 success, 1 failure, 2 no such device, 3 permission denied.
    virtual int Open() = 0;
    virtual bool IsOpen() = 0;
    virtual void Close() = 0;
    // The oldest packet read from the device, or null; the caller owns it.
    virtual CZBIOPacket* Read() = 0;
    // Set while packets wait to be read, until a Read finds none; for CThreadBase::WaitForEvents.
    virtual tagLINUX_EVENT_HANDLE* GetReadEvent() = 0;
    // Queues a packet for the device; the connection owns it from now on.
    virtual void Write(CZBIOPacket* packet) = 0;
    // Waits up to about 640 ms for the write queue to drain.
    virtual bool Flush() = 0;
    virtual CAtlString PlugNPlayEnumerate() = 0;
    virtual int SetPortBaudRate(int baudRate, unsigned char byteSize, unsigned char parity,
                                unsigned char stopBits) = 0;
    virtual int GetPortBaudRate(int* baudRate, unsigned char* byteSize, unsigned char* parity,
                                unsigned char* stopBits) = 0;
    virtual int CycleNextPortBaudRate(int* baudRate, unsigned char* byteSize, unsigned char* parity,
                                      unsigned char* stopBits) = 0;
    virtual bool AutoDetectPortBaudRate(bool pulseRTS) = 0;
    // An event whose setting ends a line speed detection or a plug-and-play identification under
    // way at once, as if nothing (more) had answered (null: none); it must outlive its use. Connections without the detection ignore it.
    virtual void SetDetectionStopEvent(tagLINUX_EVENT_HANDLE*) {}
    virtual bool IsUVCFilterInstalled() = 0;
    virtual bool IsUVCFilterNeeded() = 0;
    virtual bool IsUVCFilterReinstallNeeded() = 0;
    virtual void SetBoardNumber(int boardNumber) = 0;
    virtual int GetBoardNumber() = 0;
    virtual int GetUSBHIDInputReportByteLength() = 0;
    virtual int GetUSBHIDOutputReportByteLength() = 0;

    ZB_PRODUCT_FAMILY GetProductFamily() const { return m_ConnectionInfo.m_eProductFamily; }
    int GetPortType() const { return m_ConnectionInfo.m_nPortType; }
    CAtlString GetDevicePath() const { return m_ConnectionInfo.m_strDevicePath; }
    CAtlString GetFriendlyPortName() const { return m_ConnectionInfo.m_strFriendlyPortName; }
    CAtlString GetUSBSerialNumber() const { return m_ConnectionInfo.m_strUSBSerialNumber; }
    bool GetIsAutoDetected() const { return m_ConnectionInfo.m_bIsAutoDetected; }
    bool GetIsHID() const { return m_ConnectionInfo.m_bIsHID; }
    bool GetIsUSB() const { return m_ConnectionInfo.m_bIsUSB; }
    bool IsConnectedToPoweredHub() const { return m_ConnectionInfo.m_bIsConnectedToPoweredHub; }
    uint16_t GetUSBVersion() const { return m_ConnectionInfo.m_nUSBVersion; }
    uint16_t GetUSBProductID() const { return m_ConnectionInfo.m_nUSBProductID; }
    uint16_t GetHIDUsagePage() const { return m_ConnectionInfo.m_nHIDUsagePage; }
    uint16_t GetHIDUsage() const { return m_ConnectionInfo.m_nHIDUsage; }
    CAtlString GetAssociatedDevicePath() const { return m_ConnectionInfo.m_strAssociatedDevicePath; }

protected:
    tagZBCONNECTIONINFO m_ConnectionInfo;
};
