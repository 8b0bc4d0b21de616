/*
 * Narrow text is UTF-8 here, so every text fits unchanged.
 */
#include "support/NarrowText.h"

bool InNarrowEncoding(const std::string& utf8, std::string& narrow)
{
    narrow = utf8;
    return true;
}
