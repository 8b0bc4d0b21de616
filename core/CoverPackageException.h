#pragma once
// A cover package (a zip archive from anyone) that is refused before or while
// it is unpacked: why, and the entry the refusal is about (empty when it is
// about the whole archive).
#include <string>

#include "core/Exception.h"

class CoverPackageException : public Exception {
public:
    enum Reason {
        Damaged,            // not a zip archive, truncated or corrupt
        ArchiveTooLarge,    // the package file itself
        TooManyEntries,
        TotalTooLarge,
        EntryTooLarge,
        RatioTooHigh,
        SizeMismatch,       // the inflated size is not the declared one
        UnsafeName,         // absolute, drive, UNC, "..", colon, trailing dot or blank, bad character
        DeviceName,
        CaseConflict,
        DuplicateName,
        NotRegularFile,     // link, device or other special entry
        Encrypted,
        UnsupportedMethod,
        WrongFileType,      // not XML, BMP or plain text
        NoCover,            // no CoverDef.xml at the top or inside one folder
    };

    CoverPackageException(Reason reason, const std::string& entryName = std::string())
        : reason(reason), entryName(entryName) {}

    Reason GetReason() const { return reason; }
    const char* GetEntryName() const { return entryName.c_str(); }
    const char* GetErrorMessage() const override;

private:
    Reason reason;
    std::string entryName;
};
