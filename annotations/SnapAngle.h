#pragma once
// An angle brought into [0, 360] and snapped to the nearest right angle when close.
float SnapAngle(float degrees);
