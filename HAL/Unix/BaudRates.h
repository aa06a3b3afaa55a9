#pragma once
// The termios line-speed codes and the baud rates they stand for.

#include <termios.h>

// The speed code of a rate in baud; false when the system has none for it.
bool BaudRateToSpeed(int rate, speed_t* speed);
// The rate in baud of a speed code; false for B0 and unknown codes.
bool SpeedToBaudRate(speed_t speed, int* rate);
