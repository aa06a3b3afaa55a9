#pragma once
// The path of the built controller-simulator program (link zbcontrollersim_program, which also
// builds the program first).

namespace zbtest {

const char* ControllerSimulatorProgram();

}  // namespace zbtest
