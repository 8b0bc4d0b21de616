/*
 * Takes paths apart and joins them as text, and creates folders along a path. Searches walk whole
 * characters from the front, because a byte looked at from the end could be the second half of a
 * character. The splitting functions share RemoveTrailingSeparator, so a path with or without a
 * final separator gives the same parent and last component, while a root keeps its separator.
 * MakeRelativePath builds on these functions, and CreateFolderWithParents climbs with
 * GetParentPath. Path holds text with native separators and converts at its portable interface.
 */
#include "core/Path.h"

#include "core/FileException.h"
#include "core/FileSystem.h"
#include "core/MultiByteText.h"
#include "core/PathException.h"
#include "core/PathRules.h"

namespace {

// Offset of the last character's first byte, or npos for the empty text.
size_t LastCharOffset(const std::string& text)
{
    size_t last = std::string::npos;
    const char* begin = text.c_str();
    for (const char* p = begin; *p; p = NextMultiByteChar(p))
        last = static_cast<size_t>(p - begin);
    return last;
}

bool EndsWithSeparator(const std::string& path)
{
    size_t last = LastCharOffset(path);
    return last != std::string::npos && path[last] == NativePathSeparator;
}

// Offset of the count-th separator (from 1), or npos.
size_t NthSeparator(const std::string& path, int count)
{
    const char* begin = path.c_str();
    for (const char* p = begin; *p; p = NextMultiByteChar(p)) {
        // The count drops at separators alone. With "/" as separator, the second one in "a/b/c" is
        // at offset 3.
        if (*p == NativePathSeparator && --count == 0)
            return static_cast<size_t>(p - begin);
    }
    return std::string::npos;
}

size_t LastSeparator(const std::string& path)
{
    const char* found = FindLastMultiByteChar(path.c_str(), NativePathSeparator);
    return found ? static_cast<size_t>(found - path.c_str()) : std::string::npos;
}

std::string Replaced(const std::string& text, char from, char to)
{
    std::string result(text);
    const char* begin = result.c_str();
    // One byte replaces one byte, so the length stays the same and the walk remains valid while
    // the text changes.
    for (const char* p = begin; *p; p = NextMultiByteChar(p)) {
        if (*p == from)
            result[static_cast<size_t>(p - begin)] = to;
    }
    return result;
}

}  // namespace

int CountPathSeparators(const std::string& path)
{
    int count = 0;
    for (const char* p = path.c_str(); *p; p = NextMultiByteChar(p)) {
        if (*p == NativePathSeparator)
            ++count;
    }
    return count;
}

std::string AddTrailingSeparator(const std::string& path)
{
    // An empty folder stays empty, so CombinePath("", "a") gives the relative "a" and not a path
    // from the root.
    if (path.empty() || EndsWithSeparator(path))
        return path;
    return path + NativePathSeparator;
}

std::string RemoveTrailingSeparator(const std::string& path)
{
    if (!EndsWithSeparator(path) || IsRootPath(path))
        return path;
    // Takes off one separator, which is a single byte, so cutting the last byte splits no
    // character.
    return path.substr(0, path.size() - 1);
}

std::string CombinePath(const std::string& folder, const std::string& name)
{
    return AddTrailingSeparator(folder) + name;
}

std::string GetDirectoryPart(const std::string& path)
{
    size_t end = LastSeparator(path);
    if (DriveColonsInPaths) {
        const char* colon = FindLastMultiByteChar(path.c_str(), ':');
        size_t colonOffset = colon ? static_cast<size_t>(colon - path.c_str()) : std::string::npos;
        // A colon after the last separator ends the directory part as well: "D:file" gives "D:".
        if (colonOffset != std::string::npos && (end == std::string::npos || colonOffset > end))
            end = colonOffset;
    }
    if (end == std::string::npos)
        return std::string();
    // The cut includes the separator so that a root is still recognised as one. Elsewhere it is
    // taken off again: "a/b" is cut to "a/" and becomes "a".
    return RemoveTrailingSeparator(path.substr(0, end + 1));
}

std::string GetParentPath(const std::string& path)
{
    // Without the trimming, "a/b/" would give "a/b" as its own parent instead of "a".
    return GetDirectoryPart(RemoveTrailingSeparator(path));
}

std::string GetLastPathComponent(const std::string& path)
{
    std::string trimmed = RemoveTrailingSeparator(path);
    size_t last = LastSeparator(trimmed);
    return last == std::string::npos ? trimmed : trimmed.substr(last + 1);
}

int ComparePaths(const std::string& a, const std::string& b)
{
    return CompareMultiByteText(RemoveTrailingSeparator(a).c_str(), RemoveTrailingSeparator(b).c_str());
}

// Brings both paths to the same depth, then climbs both until they meet, collecting ".." steps in
// up and target names in down. From base "a/b" to target "a/c/d", the cut leaves "a/c" with down
// "d". One climb makes down "c/d" and up "../", both paths are now "a", and the result is
// "../c/d".
std::string MakeRelativePath(const std::string& base, const std::string& target)
{
    std::string b = RemoveTrailingSeparator(base);
    std::string t = RemoveTrailingSeparator(target);
    std::string up;
    std::string down;

    // Cut the deeper path to the depth of the other first.
    int baseDepth = CountPathSeparators(b);
    int targetDepth = CountPathSeparators(t);
    if (baseDepth < targetDepth) {
        // The target has more separators than the base, so this one exists and cut is not npos.
        size_t cut = NthSeparator(t, baseDepth + 1);
        down = t.substr(cut + 1);
        t.erase(cut);
    } else if (targetDepth < baseDepth) {
        // One step up for each level cut from the base: "a/b/c" against "a" gives "../../".
        for (int i = targetDepth; i < baseDepth; ++i)
            up += std::string("..") + NativePathSeparator;
        b.erase(NthSeparator(b, targetDepth + 1));
    }

    for (;;) {
        // Equal paths given at the start return an empty text, as up and down are both still
        // empty.
        if (ComparePaths(b, t) == 0)
            return CombinePath(up, down);
        // Roots that differ have nothing above them to share, so no relative path exists.
        if (IsRootPath(b) || IsRootPath(t))
            throw new PathExceptions::RelativePathNotExist(base.c_str(), target.c_str());
        std::string last = GetLastPathComponent(t);
        // Combining with an empty down would leave a separator at the end of the result.
        down = down.empty() ? last : CombinePath(last, down);
        std::string parentOfTarget = GetParentPath(t);
        std::string parentOfBase = GetParentPath(b);
        // A path that is its own parent ("D:", or "" beside an absolute path) can
        // never meet the other one; without this the walk would not end.
        if (parentOfTarget == t || parentOfBase == b)
            throw new PathExceptions::RelativePathNotExist(base.c_str(), target.c_str());
        t = parentOfTarget;
        b = parentOfBase;
        up = CombinePath("..", up);
    }
}

// Works by recursion: a missing parent is created before the folder itself. The climb ends at a
// folder that exists, at a root or at an empty parent. Folders already made stay when a later step
// throws.
void CreateFolderWithParents(const std::string& path)
{
    // The empty path is the current folder, which exists.
    if (path.empty())
        return;
    bool isFolder = false;
    unsigned long error = FileSystem::QueryPathKind(path.c_str(), isFolder);
    if (error == 0) {
        if (isFolder)
            return;
        // Something other than a folder holds the name.
        throw new FileExceptions::FileAlreadyExists(path.c_str());
    }
    switch (FileSystem::ClassifyError(error)) {
    // Only a missing path goes on to creation; other errors of the query are thrown here.
    case FileSystem::NotFound:
        break;
    case FileSystem::AccessDenied:
        throw new FileExceptions::AccessDenied(path.c_str());
    default:
        throw new FileException(path.c_str());
    }

    // A missing root is left to the file operation that follows, which reports it.
    std::string parent = GetParentPath(path);
    if (IsRootPath(path))
        return;
    // A path that is its own parent would recurse without end, and an empty parent stands for the
    // current folder.
    if (parent != path && !parent.empty())
        CreateFolderWithParents(parent);

    error = FileSystem::MakeFolder(path.c_str());
    if (error == 0)
        return;
    switch (FileSystem::ClassifyError(error)) {
    case FileSystem::AccessDenied:
        throw new FileExceptions::AccessDenied(path.c_str());
    case FileSystem::IOFault:
        throw new FileExceptions::IOError(path.c_str());
    case FileSystem::SharingConflict:
        throw new FileExceptions::SharingViolation(path.c_str());
    case FileSystem::AlreadyExists:
        throw new FileExceptions::FileAlreadyExists(path.c_str());
    default:
        throw new FileException(path.c_str());
    }
}

void Path::AssignPortable(const std::string& portableText)
{
    // Where the native separator is "\", one already in the portable text is kept, and GetPortable
    // later returns it as "/".
    text = Replaced(portableText, '/', NativePathSeparator);
}

void Path::GetPortable(std::string& out) const
{
    out = Replaced(text, NativePathSeparator, '/');
}
