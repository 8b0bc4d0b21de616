#pragma once
// The user's interface language as a Windows LANGID, for the automatic choice
// of a language pack. One side per platform.

// On Windows GetUserDefaultLangID(); elsewhere taken from the locale variables
// ("ja..." 1041, "en..." 1033) and 0, which matches no pack, for any other.
unsigned short GetUserLangID();

// The ANSI code page of a language (932 for 1041, 1252 for 1033), or 0 when the
// system does not know the language. On Windows GetLocaleInfo's
// LOCALE_IDEFAULTANSICODEPAGE; elsewhere a table of the common languages.
unsigned int GetAnsiCodePageOfLanguage(unsigned short langID);
