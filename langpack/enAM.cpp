// The English (US) language pack: an entry point and the four functions that
// name the pack. Everything the program takes from it is in its resources.
// Built without the C runtime, so it imports nothing at all.
#include <windows.h>

#include "settings/LangPackExports.h"

namespace {

const char kLanguageCode[] = "enAM";
const char kLanguageName[] = "English (US)";
const int kLangID = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// The program asks with a null buffer first, then with one of length + 1 bytes.
template <int size>
int AnswerText(const char (&text)[size], char* buffer)
{
    if (buffer) {
        for (int i = 0; i < size; ++i)
            buffer[i] = text[i];
    }
    return size - 1;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

int VMNL_CALL VMNLGetVersion(void)
{
    return VMNL_INTERFACE_VERSION;
}

int VMNL_CALL VMNLGetLanguageCode(char* buffer)
{
    return AnswerText(kLanguageCode, buffer);
}

int VMNL_CALL VMNLGetLanguageName(char* buffer)
{
    return AnswerText(kLanguageName, buffer);
}

int VMNL_CALL VMNLGetLangID(void)
{
    return kLangID;
}
