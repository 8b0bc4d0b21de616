#include "core/Path.h"
#include "core/PathRules.h"

const char NativePathSeparator = '\\';
const bool DriveColonsInPaths = true;

bool IsRootPath(const std::string& path)
{
    // "\" or a drive root such as "C:\".
    return path == "\\" || (path.size() == 3 && path[1] == ':' && path[2] == '\\');
}
