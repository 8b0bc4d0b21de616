#pragma once
// The user's interface language as a Windows LANGID, for the automatic choice
// of a language pack. One side per platform.

// On Windows GetUserDefaultLangID(); elsewhere taken from the locale variables
// ("ja..." 1041, "en..." 1033) and 0, which matches no pack, for any other.
unsigned short GetUserLangID();
