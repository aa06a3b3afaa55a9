#pragma once
// A failed system call: carries the system error number current at construction.

#include <cerrno>

#include "CExceptionBase.h"

class CSystemException : public CExceptionBase {
public:
    CSystemException() : CExceptionBase(EXCEPTION_TYPE_SYSTEM, errno) {}
};
