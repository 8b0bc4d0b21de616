#pragma once
// A native file or folder path as a small value type, and the free functions that
// join, split, compare and relate paths. On Windows the separator is the backslash,
// roots are "\" and drive roots such as "C:\", and every search and comparison walks
// the text character by character in the system code page, ignoring letter case.
// On POSIX the separator is "/", "/" is the only root and comparison is exact.
// Files store paths in a portable form with "/" separators on every platform.
// Only CreateFolderWithParents touches the file system.
#include <string>

// The separator of native paths on this platform: '\\' on Windows, '/' elsewhere.
extern const char NativePathSeparator;

int CountPathSeparators(const std::string& path);
bool IsRootPath(const std::string& path);
// Appends a separator unless the path is empty or already ends in one.
std::string AddTrailingSeparator(const std::string& path);
// Drops a final separator unless the path is a root.
std::string RemoveTrailingSeparator(const std::string& path);
std::string CombinePath(const std::string& folder, const std::string& name);
// The text up to the last separator (or, on Windows, drive colon), without a
// trailing separator unless that leaves a root; empty when there is neither.
std::string GetDirectoryPart(const std::string& path);
std::string GetParentPath(const std::string& path);
// The last component; a trailing separator is ignored, a root gives "".
std::string GetLastPathComponent(const std::string& path);
// 0 when equal (trailing separators ignored), negative or positive otherwise.
int ComparePaths(const std::string& a, const std::string& b);
// The relative path leading from the folder base to target; equal paths give "".
// Throws PathExceptions::RelativePathNotExist (base, target) when the two share
// no folder below a root.
std::string MakeRelativePath(const std::string& base, const std::string& target);
// Makes sure the folder exists, creating missing parents from the top down.
// Throws FileExceptions (FileAlreadyExists when a file is in the way) carrying the
// path handled at the level that failed; a missing root is left alone.
void CreateFolderWithParents(const std::string& path);

class Path {
public:
    Path() = default;
    explicit Path(const char* text) : text(text ? text : "") {}
    explicit Path(const std::string& text) : text(text) {}

    void Assign(const char* newText) { text = newText ? newText : ""; }
    void Assign(const std::string& newText) { text = newText; }
    // Takes a path in the portable "/" form.
    void AssignPortable(const std::string& portableText);
    // Fills out with the portable "/" form.
    void GetPortable(std::string& out) const;

    Path Append(const char* name) const { return Path(CombinePath(text, name ? name : "")); }
    Path Append(const std::string& name) const { return Path(CombinePath(text, name)); }
    Path Append(const Path& name) const { return Path(CombinePath(text, name.text)); }
    Path GetParent() const { return Path(GetParentPath(text)); }
    void GetFileName(std::string& out) const { out = GetLastPathComponent(text); }
    // Fills out with the path leading from this folder to target; throws as MakeRelativePath.
    void MakeRelative(const Path& target, Path& out) const { out.text = MakeRelativePath(text, target.text); }
    bool IsRoot() const { return IsRootPath(text); }
    bool IsEmpty() const { return text.empty(); }
    int Compare(const Path& other) const { return ComparePaths(text, other.text); }

    // The native text, for system calls.
    const char* GetText() const { return text.c_str(); }
    const std::string& GetString() const { return text; }

private:
    std::string text;
};
