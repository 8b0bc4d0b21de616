#pragma once
// Failures of path operations.
#include <string>

#include "core/Exception.h"

class PathException : public Exception {};

namespace PathExceptions {

class VirtualPathNameNotInterpreted : public PathException {
public:
    explicit VirtualPathNameNotInterpreted(const char* name) : name(name ? name : "") {}
    const char* GetVirtualPathName() const { return name.c_str(); }

private:
    std::string name;
};

class RelativePathNotExist : public PathException {
public:
    RelativePathNotExist(const char* basePath, const char* targetPath)
        : basePath(basePath ? basePath : ""), targetPath(targetPath ? targetPath : "") {}
    const char* GetBasePath() const { return basePath.c_str(); }
    const char* GetTargetPath() const { return targetPath.c_str(); }

private:
    std::string basePath;
    std::string targetPath;
};

// A virtual path whose remainder climbs out of the folder the virtual name
// stands for ("${UserKeymaps}/../../x").
class VirtualPathOutsideFolder : public PathException {
public:
    explicit VirtualPathOutsideFolder(const char* path) : path(path ? path : "") {}
    const char* GetPath() const { return path.c_str(); }

private:
    std::string path;
};

}  // namespace PathExceptions
