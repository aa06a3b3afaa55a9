#pragma once
// The protocol-2 analyser with the operations every board must provide answered by doing nothing,
// for the tests, fuzz targets and benchmarks that drive an analyser without a board. Header only:
// its users link the service library.

#include "CSerialProtocol2StreamAnalyzer.h"

class Sp2CompleteAnalyzer : public CSerialProtocol2StreamAnalyzer {
public:
    // The start-up tests call the overrides: they end before the derived object does.
    ~Sp2CompleteAnalyzer() override { StopStartUpTests(); }

    void OnPenTrayExists(bool) override {}
    void OnXMinusVoltage(float) override {}
    void OnYMinusVoltage(float, bool) override {}
    void OnYPlusVoltage(float, bool) override {}
    void OnXPlusVoltage(float) override {}
    void OnUSBPower(float) override {}
    void OnPwrIn(float) override {}
    void OnVDD(float) override {}
    void OnResistanceX(double) override {}
    void OnResistanceY(double, bool) override {}
    void OnBoardAspectRatio(int) override {}
    void OnBoardSizeInches(int) override {}
    void OnHalcyraTestResult(unsigned char, unsigned char, unsigned char, unsigned char) override {}
    void OnBellagonCalibrationDone() override {}
};
