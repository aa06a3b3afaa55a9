#pragma once
// Model numbers of the boards that the service treats apart.

constexpr unsigned char kPodiumModel = 135;
constexpr unsigned char kCameraBarModel = 139;
constexpr unsigned char kPenDisplayCameraModel = 142;
constexpr unsigned char kCameraSystemModel = 145;
constexpr unsigned char kTouchFrameModel = 159;
constexpr unsigned char kTouchOverlayModel = 162;

// The boards whose touch is sensed by electrodes.
inline bool IsElectrodeModel(unsigned char model)
{
    return model == 143 || model == 152 || model == 154;
}
