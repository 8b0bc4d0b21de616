/*
 * Flattens a failure and its chain of inner exceptions into one line and hands it to the installed
 * sink, or to the platform's output when none is set. Both writers swallow std::bad_alloc, because
 * they are noexcept and an escaping exception would end the program.
 */
#include "core/Diagnostics.h"

#include <new>

#include "core/Exception.h"
#include "core/FileException.h"
#include "core/XMLParseException.h"

namespace {

DiagnosticSink currentSink = nullptr;

}  // namespace

void WriteDiagnostic(const std::string& text) noexcept
{
    try {
        std::string line = text;
        for (char& c : line) {
            if (c == '\r' || c == '\n')
                c = ' ';
        }
        (currentSink ? currentSink : WritePlatformDiagnostic)(line.c_str());
    } catch (const std::bad_alloc&) {
        // Nothing is lost that the user was told of.
    }
}

void WriteFailureDiagnostic(const char* what, const Exception& failure, const char* subject) noexcept
{
    try {
        std::string text = what;
        if (subject)
            text += std::string(" ") + subject;
        // Walks from the outermost failure inward, so the root cause comes last in the line.
        for (const Exception* level = &failure; level; level = level->GetInnerException()) {
            text += ": ";
            const char* own = level->GetErrorMessage();
            text += own ? own : "";
            if (auto* file = dynamic_cast<const FileException*>(level)) {
                if (*file->GetFileName())
                    text += std::string(" (") + file->GetFileName() + ")";
            } else if (auto* xml = dynamic_cast<const XMLParseException*>(level)) {
                // -1 marks an XML failure raised without a position, as when it only wraps an
                // inner one.
                if (xml->GetLineNumber() != -1)
                    text += " [line " + std::to_string(xml->GetLineNumber()) + ", column " +
                            std::to_string(xml->GetColumnNumber()) + "]";
            }
        }
        WriteDiagnostic(text);
    } catch (const std::bad_alloc&) {
    }
}

DiagnosticSink SetDiagnosticSink(DiagnosticSink sink)
{
    // Handed back so that a caller can restore it later.
    DiagnosticSink previous = currentSink;
    currentSink = sink;
    return previous;
}
