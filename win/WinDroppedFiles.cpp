/*
 * Copies the paths out of the drop before DragFinish frees it, skipping a path that cannot be read
 * whole.
 */
#include "win/WinDroppedFiles.h"

std::vector<std::string> TakeDroppedFiles(HDROP drop)
{
    std::vector<std::string> paths;
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileA(drop, i, nullptr, 0);
        // The length leaves out the terminator: 8 characters need a buffer of 9.
        std::string path(length + 1, '\0');
        if (DragQueryFileA(drop, i, &path[0], length + 1) == length) {
            path.resize(length);
            paths.push_back(path);
        }
    }
    DragFinish(drop);
    return paths;
}
