/*
 * Loads a cover definition, runs the lint and the skin builder on each of its covers and gathers
 * the outcome as findings. A definition that does not parse ends the run with a single error,
 * while a refused cover leaves the following ones still to be checked. Exceptions are caught as
 * pointers and passed to AddRefusal, which takes them over. The lint writes to the same list,
 * which is sorted once at the end.
 */
#include "cover/CoverCheck.h"

#include <algorithm>
#include <memory>

#include "core/Exception.h"
#include "core/FileException.h"
#include "core/Path.h"
#include "cover/ColorCodedSkin.h"
#include "cover/CoverDef.h"
#include "cover/CoverDefParser.h"
#include "cover/CoverSkinBuilder.h"
#include "cover/CoverLint.h"
#include "cover/ProgramMessage.h"

namespace {

// Names the file the failure is about (a bitmap that does not load) or else the
// definition, with the program's message on one line. Deletes e.
void AddRefusal(CoverFindings& findings, const std::string& coverDefPath, const std::string& label,
                ExceptionHolder<> e)
{
    std::string file = coverDefPath;
    // Goes from the outermost exception inwards and stops at the first that names a file; the
    // definition's path stands if none does.
    for (Exception* level = e.get(); level; level = level->GetInnerException()) {
        auto* fileError = dynamic_cast<FileException*>(level);
        if (fileError && *fileError->GetFileName()) {
            file = fileError->GetFileName();
            break;
        }
    }
    // The message is read, and the file name copied, before the exception is deleted.
    std::string message = ProgramMessage(e.get());
    e.reset();
    // One line: the message's line breaks and the spaces around them become one space.
    std::string text;
    // Leading blanks vanish because text is still empty: " a \n b " becomes "a b ", and the last
    // space is popped below.
    for (char c : message) {
        bool space = c == '\n' || c == ' ';
        if (!space)
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    }
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    findings.push_back(CoverFinding{CoverFinding::Error, file, label + text});
}

}  // namespace

namespace CoverCheck {

CoverFindings Run(const std::string& coverDefPath, const std::string& languageCode)
{
    CoverFindings findings;
    std::unique_ptr<CoverDef> def;
    try {
        CoverDefParser parser(languageCode);
        parser.Parse(coverDefPath.c_str());
        def = parser.DetachCoverDef();
    } catch (Exception* e) {
        AddRefusal(findings, coverDefPath, std::string(), ExceptionHolder<>(e));
        return findings;
    }
    std::string folder = CoverFolder(coverDefPath);
    for (int coverNo = 0; coverNo < def->GetCoverCount(); ++coverNo) {
        const CoverMainWindowInfo& window = *def->GetCoverInfo(coverNo)->GetMainWindowInfo();
        // The number is the index, so the second of two covers gets "cover 1: ".
        std::string label = def->GetCoverCount() > 1 ? "cover " + std::to_string(coverNo) + ": " : std::string();
        CoverLint lint(coverDefPath, folder, window, findings, label);
        lint.CheckToolTips();
        try {
            // False skips building the skin and goes on to the next cover.
            if (!lint.CheckImages())
                continue;
            std::unique_ptr<ColorCodedSkin> skin(CoverSkinBuilder::Build(folder, window));
            lint.CheckSkin(*skin);
        } catch (Exception* e) {
            AddRefusal(findings, coverDefPath, label, ExceptionHolder<>(e));
        }
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

int ExitStatus(const CoverFindings& findings)
{
    for (const CoverFinding& finding : findings) {
        if (finding.severity == CoverFinding::Error)
            return 2;
    }
    return findings.empty() ? 0 : 1;
}

std::string CoverFolder(const std::string& coverDefPath)
{
    std::string folder = GetDirectoryPart(coverDefPath);
    // A bare file name has no directory part; "." keeps image paths relative to the current
    // directory.
    return folder.empty() ? "." : folder;
}

}  // namespace CoverCheck
