#pragma once
// The four functions by which a language pack names itself, shared by the
// program that calls them and the pack that exports them. They are exported by
// name, undecorated, from a 32-bit Windows DLL; nothing else crosses.
//
// The two text functions answer twice: called with a null buffer they return the
// length of the text in bytes without its NUL; called with a buffer of length + 1
// bytes they copy the text and a NUL into it and return the length again.

#if defined(_WIN32)
#define VMNL_CALL __cdecl
#else
#define VMNL_CALL
#endif

// The only interface version the program accepts.
#define VMNL_INTERFACE_VERSION 6

#ifdef __cplusplus
extern "C" {
#endif

int VMNL_CALL VMNLGetVersion(void);
int VMNL_CALL VMNLGetLanguageCode(char* buffer);
int VMNL_CALL VMNLGetLanguageName(char* buffer);
int VMNL_CALL VMNLGetLangID(void);

typedef int(VMNL_CALL* VMNLNumberProc)(void);
typedef int(VMNL_CALL* VMNLTextProc)(char* buffer);

#ifdef __cplusplus
}
#endif

#define VMNL_GET_VERSION_NAME "VMNLGetVersion"
#define VMNL_GET_LANGUAGE_CODE_NAME "VMNLGetLanguageCode"
#define VMNL_GET_LANGUAGE_NAME_NAME "VMNLGetLanguageName"
#define VMNL_GET_LANG_ID_NAME "VMNLGetLangID"
