#pragma once
// The operating system's own name of a virtual key, for keys the key-name file
// does not name. No caching and no fallback text here: KeyNameDB does both.
#include <cstdint>
#include <string>

// Fills name and returns true when the system knows a name for the key.
bool GetSystemKeyName(uint32_t code, std::string& name);
