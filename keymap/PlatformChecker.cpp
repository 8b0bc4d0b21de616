/*
 * Compares the name character by character with "Windows"; a null pointer matches nothing.
 */
#include "keymap/PlatformChecker.h"

#include <cctype>
#include <cstddef>

bool WindowsPlatformChecker::CheckPlatform(const char* platform)
{
    static const char name[] = "Windows";
    if (!platform)
        return false;
    std::size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(platform[i]);
        if (c == '\0' || std::tolower(c) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    // "Windows NT" passes the loop and fails here on its extra characters.
    return platform[i] == '\0';
}
