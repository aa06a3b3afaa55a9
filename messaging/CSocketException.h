#pragma once
// A failed socket call: carries the system error number current at construction.

#include <cerrno>

#include "CExceptionBase.h"

class CSocketException : public CExceptionBase {
public:
    CSocketException() : CExceptionBase(EXCEPTION_TYPE_SYSTEM, errno) {}
};
