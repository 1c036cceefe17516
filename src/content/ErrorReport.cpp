#include "ErrorReport.h"

#include <cstdio>

namespace {

class CStderrReporter : public CErrorReporter {
public:
    void Report(const std::string& message) override {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
};

CStderrReporter g_defaultReporter;
CErrorReporter* g_reporter = &g_defaultReporter;

}  // namespace

CErrorReporter* SetErrorReporter(CErrorReporter* reporter) {
    CErrorReporter* previous = g_reporter;
    g_reporter = reporter ? reporter : &g_defaultReporter;
    return previous == &g_defaultReporter ? nullptr : previous;
}

void ReportError(const std::string& message) { g_reporter->Report(message); }
