/*
 * Checks the one-line text that a failure leaves in the diagnostic output. DiagnosticLines is set
 * up before the write and then asked for the lines that arrived, so a test compares both their
 * wording and their number. The line is built from the step, an optional subject, the exception's
 * message, its position or file name, and the inner failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Diagnostics.h"
#include "core/FileException.h"
#include "core/XMLParseException.h"
#include "support/DiagnosticLines.h"

namespace {

TEST(DiagnosticsTest, AFailureLineCarriesTheFileNamePositionAndInnerFailures)
{
    struct Case {
        const char* expected;
        Exception* (*make)();
    };
    // A position of -1 leaves the brackets out, and a missing file name leaves out the
    // parentheses. An inner failure follows a colon in the same form, so map.bmp appears twice.
    const Case cases[] = {
        {"step: Error has occured. (C:\\a.txt)",
         [] { return (Exception*)new FileExceptions::FileNotFound("C:\\a.txt"); }},
        {"step: Error has occured.", [] { return (Exception*)new FileException(); }},
        {"step: bad tag [line 2, column 1]", [] { return (Exception*)new XMLParseException(2, 1, "bad tag"); }},
        {"step: bad tag", [] { return (Exception*)new XMLParseException(-1, -1, "bad tag"); }},
        {"step: Error has occured. (map.bmp): Error has occured. (map.bmp)",
         [] { return (Exception*)new DIBFileLoaderException("map.bmp", new FileExceptions::IOError("map.bmp")); }},
        {"step: Out of memory.", [] { return (Exception*)MemoryException::GetInstance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DiagnosticLines lines;
        ExceptionHolder<> failure(c.make());
        WriteFailureDiagnostic("step", *failure);
        EXPECT_EQ(std::vector<std::string>{c.expected}, lines.Get());
    }
}

TEST(DiagnosticsTest, TheSubjectFollowsTheStepAndLineBreaksBecomeBlanks)
{
    DiagnosticLines lines;
    ExceptionHolder<> failure(new XMLParseException(-1, -1, "two\nlines"));
    WriteFailureDiagnostic("a keymap is not listed:", *failure, "/k/a.vmkxw");
    WriteDiagnostic("one\r\nline");
    // A line break is replaced character by character, so "\r\n" leaves two blanks and "\n" leaves
    // one.
    EXPECT_EQ((std::vector<std::string>{"a keymap is not listed: /k/a.vmkxw: two lines", "one  line"}), lines.Get());
}

}  // namespace
