#pragma once
// Where a failure that the user hears of only by a fixed text, or not at all,
// leaves its particulars (the file, the inner error) for a maintainer: the
// debugger's output on Windows, the standard error stream elsewhere. It shows
// the user nothing and never throws.
#include <string>

class Exception;

// Receives one line without its line end.
using DiagnosticSink = void (*)(const char* line);

// Line breaks inside text become blanks, so that one failure is one line.
void WriteDiagnostic(const std::string& text) noexcept;

// what (and the subject it concerns, when given), then the failure's technical
// text with its file name or position, then the same of each inner failure:
// what a fixed text left unsaid.
void WriteFailureDiagnostic(const char* what, const Exception& failure, const char* subject = nullptr) noexcept;

// Sends the lines to sink instead (null: back to the platform's output) and
// returns the sink that was set; for tests.
DiagnosticSink SetDiagnosticSink(DiagnosticSink sink);

// The platform's side of the seam.
void WritePlatformDiagnostic(const char* line) noexcept;
