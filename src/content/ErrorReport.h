#pragma once
// The one seam through which the content layer reports a fault in the user's data.
// The program binds it to the tone and the message box; tests bind it to a recorder.
#include <string>

class CErrorReporter {
public:
    virtual ~CErrorReporter() = default;
    virtual void Report(const std::string& message) = 0;  // UTF-8
};

// Installs `reporter` (nullptr restores the default, which writes to standard error)
// and returns the one installed before.
CErrorReporter* SetErrorReporter(CErrorReporter* reporter);
void ReportError(const std::string& message);
