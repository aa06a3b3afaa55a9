#pragma once
// Friendly-name formats shared by the device model table and the product-id names; each takes
// the product id.

inline constexpr wchar_t kBoardOnUsbFormat[] = L"ZENTA Board (0x%x) - on USB";
inline constexpr wchar_t kBoardOnBluetoothFormat[] = L"ZENTA Board (0x%x) - on Bluetooth";
inline constexpr wchar_t kPodiumOnUsbFormat[] = L"ZENTA Podium (0x%x) - on USB";
inline constexpr wchar_t kWallOnUsbFormat[] = L"ZENTA Wall (0x%x) - on USB";
inline constexpr wchar_t kVurOnUsbFormat[] = L"VUR (0x%x) - on USB";
