#pragma once
// The edition flag of the lesson-document product: the student edition uses its own folders.

class CQuillonEditionHelper {
public:
    static void SetQuillonStudentMode(bool studentMode);
    static bool IsQuillonStudentMode();

private:
    // False at start-up; plain static, set before other threads read it.
    static bool m_bQuillonStudentMode;
};
