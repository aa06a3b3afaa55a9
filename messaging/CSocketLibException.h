#pragma once
// An error of the framework itself (a refusal, a closed peer); code DEFAULT_ERROR_CODE in practice.

#include "CExceptionBase.h"

class CSocketLibException : public CExceptionBase {
public:
    explicit CSocketLibException(int code) : CExceptionBase(EXCEPTION_TYPE_INTERNAL, code) {}
};
