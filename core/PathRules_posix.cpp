/*
 * The POSIX path rules; "" and "//" do not count as roots.
 */
#include "core/Path.h"
#include "core/PathRules.h"

const char NativePathSeparator = '/';
const bool DriveColonsInPaths = false;

bool IsRootPath(const std::string& path)
{
    return path == "/";
}
