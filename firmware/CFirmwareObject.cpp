#include "CFirmwareObject.h"

CFirmwareObject::CFirmwareObject()
    : m_usDeviceType(0), m_eFirmwareType(NONE), m_nDataByteCount(0), m_nAddressUnit(1), m_bNormalImage(true)
{
}
QString CFirmwareObject::kindPrefix(FirmwareType) { return QString(); }
int CFirmwareObject::kindBit(FirmwareType) { return 0; }
bool CFirmwareObject::parse(const QString&) { return false; }
bool CFirmwareObject::loadResource() { return false; }
int CFirmwareObject::getData(int, int, QByteArray&) const { return -1; }
int CFirmwareObject::getInitialOffset() const { return -1; }
bool CFirmwareObject::fromHex(const QByteArray&, int, int, unsigned int&) { return false; }
void CFirmwareObject::cleanup() {}
bool CFirmwareObject::operator==(const CFirmwareObject&) const { return false; }
bool CFirmwareObject::operator==(const CFirmwareObject*) const { return false; }
bool CFirmwareObject::loadRaw() { return false; }
bool CFirmwareObject::loadHex() { return false; }
