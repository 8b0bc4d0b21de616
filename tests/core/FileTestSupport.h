#pragma once
// Names the FileExceptions class of a caught exception, so tables of file
// failures can say which class they expect.
#include <string>

#include "core/FileException.h"

namespace CoreTest {

inline std::string ClassOf(FileException* e)
{
    if (dynamic_cast<FileExceptions::FileNotFound*>(e))
        return "FileNotFound";
    if (dynamic_cast<FileExceptions::FileAlreadyExists*>(e))
        return "FileAlreadyExists";
    if (dynamic_cast<FileExceptions::SharingViolation*>(e))
        return "SharingViolation";
    if (dynamic_cast<FileExceptions::AccessDenied*>(e))
        return "AccessDenied";
    if (dynamic_cast<FileExceptions::DeviceFull*>(e))
        return "DeviceFull";
    if (dynamic_cast<FileExceptions::IOError*>(e))
        return "IOError";
    return "FileException";
}

// Runs action and tells which file exception it threw and with which name:
// "Class name", or "no exception".
template <typename Action>
std::string FailureOf(Action action)
{
    try {
        action();
    } catch (FileException* e) {
        std::string result = ClassOf(e) + " " + e->GetFileName();
        e->Delete();
        return result;
    }
    return "no exception";
}

}  // namespace CoreTest
