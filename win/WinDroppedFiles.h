#pragma once
// The paths of files dropped from Explorer; the drop's handle is released.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

std::vector<std::string> TakeDroppedFiles(HDROP drop);
