#pragma once
// Paths written and compared in the portable "/" form, so that one table of
// cases reads the same on every platform.
#include <string>

#include "core/Path.h"

inline Path Portable(const std::string& text)
{
    Path path;
    path.AssignPortable(text);
    return path;
}

inline std::string PortableText(const Path& path)
{
    std::string text;
    path.GetPortable(text);
    return text;
}
