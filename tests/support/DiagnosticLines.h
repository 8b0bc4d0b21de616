#pragma once
// Records the diagnostic lines written while it lives, instead of the platform's
// output, so that a test can read what a fixed message left unsaid.
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Diagnostics.h"

class DiagnosticLines {
public:
    DiagnosticLines() : previous(SetDiagnosticSink(Record)) { Lines().clear(); }
    ~DiagnosticLines() { SetDiagnosticSink(previous); }

    const std::vector<std::string>& Get() const { return Lines(); }
    // Whether some line holds every one of the parts.
    bool Has(std::initializer_list<std::string> parts) const
    {
        for (const std::string& line : Lines()) {
            bool all = true;
            for (const std::string& part : parts)
                all = all && line.find(part) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }

    DiagnosticLines(const DiagnosticLines&) = delete;
    DiagnosticLines& operator=(const DiagnosticLines&) = delete;

private:
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Record(const char* line) { Lines().push_back(line); }

    DiagnosticSink previous;
};
