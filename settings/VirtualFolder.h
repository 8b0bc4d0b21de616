#pragma once
// The virtual folders a stored path may start with: "keymapFile" in the
// settings holds "${UserKeymaps}/Mine.vmkxw", which the application expands to
// a file in the user's keymap folder. Files of every version store them so; the
// folders each name stands for are the application's to say.
#include <string>

namespace VirtualFolder {

inline constexpr char AppKeymaps[] = "AppKeymaps";
inline constexpr char UserKeymaps[] = "UserKeymaps";
inline constexpr char UserCovers[] = "UserCovers";

// A name stands in a path as "${" name "}".
inline constexpr char kOpen[] = "${";
inline constexpr char kClose = '}';

// The leading component that stands for the folder name: "${AppKeymaps}".
inline std::string Component(const char* name)
{
    return kOpen + std::string(name) + kClose;
}

}  // namespace VirtualFolder
