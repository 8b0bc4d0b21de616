/*
 * Fills and paints the about box. WM_INITDIALOG lets the base class go first, then creates the
 * brush and the picture and sets the texts; the erase and static colour messages use that brush
 * until WM_DESTROY releases both. GetVersionText reads the version resource step by step and
 * returns the bare prefix as soon as a step finds nothing, while a failed buffer allocation
 * throws.
 */
#include "win/WinAboutDlg.h"

#include <cwchar>
#include <vector>

#include "VemoraVersion.h"
#include "core/Exception.h"
#include "core/ResourceID.h"
#include "core/WideText.h"
#include "win/WinScreenDpi.h"

namespace {

// The about picture's side in pixels at 96 DPI.
const int kPictureSide = 48;

const COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);
const COLORREF kText = RGB(0x00, 0x40, 0x80);
const char kProduct[] = "Vemora for Windows";
const char kCopyright[] = VEMORA_COPYRIGHT;

}  // namespace

WinAboutDlg::WinAboutDlg(WinDialogHost& host) : WinDialog(IDD_ABOUT, host) {}

WinAboutDlg::~WinAboutDlg()
{
    ReleaseResources();
}

std::string WinAboutDlg::GetVersionText(HMODULE module)
{
    std::string text = "Version ";
    // The wide calls, so a folder of any name and length is found.
    std::vector<wchar_t> path;
    try {
        path.resize(32768);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    DWORD pathLength = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer size means the path was cut off, so it counts as a failure too.
    if (pathLength == 0 || pathLength >= path.size())
        return text;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.data(), &ignored);
    if (size == 0)
        return text;
    std::vector<char> block;
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        throw MemoryException::GetInstance();
    }
    if (!GetFileVersionInfoW(path.data(), 0, size, block.data()))
        return text;
    struct Translation {
        WORD language;
        WORD codePage;
    }* translations = nullptr;
    UINT length = 0;
    // The length is in bytes here, and translations points into block, so block has to outlive it.
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length) ||
        length < sizeof(Translation))
        return text;
    // The string table is named by language and code page, four hex digits each: 0x0409 and 0x04B0
    // give \StringFileInfo\040904b0\ProductVersion, 39 characters, which fit the 64.
    wchar_t query[64];
    std::swprintf(query, sizeof query / sizeof query[0], L"\\StringFileInfo\\%04x%04x\\ProductVersion",
                  translations[0].language, translations[0].codePage);
    wchar_t* version = nullptr;
    if (VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&version), &length) && version && length > 0) {
        std::string narrow;
        WideToMultiByteString(narrow, version);
        text += narrow;
    }
    return text;
}

LRESULT WinAboutDlg::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        OnInitDialog(window);
        return result;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, background);
        // A dialog procedure's return value only says that the message was handled; the message's
        // own result, 1 for erased, goes through DWLP_MSGRESULT.
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, kBackground);
        SetTextColor(dc, kText);
        // For this message a dialog procedure returns the brush itself instead of TRUE; the brush
        // still belongs to this object.
        return reinterpret_cast<LRESULT>(background);
    }
    case WM_DESTROY: {
        LRESULT result = WinDialog::WindowProc(window, message, wParam, lParam);
        ReleaseResources();
        return result;
    }
    }
    return WinDialog::WindowProc(window, message, wParam, lParam);
}

void WinAboutDlg::OnInitDialog(HWND window)
{
    background = CreateSolidBrush(kBackground);
    HMODULE program = GetModuleHandleA(nullptr);
    SetDlgItemTextA(window, IDC_ABOUT_VERSION, GetVersionText(program).c_str());
    SetDlgItemTextA(window, IDC_ABOUT_PRODUCT, kProduct);
    SetDlgItemTextA(window, IDC_ABOUT_COPYRIGHT, kCopyright);
    // The picture is the program's own, whatever language the dialog is in, and
    // as large on the screen as its text is at any DPI.
    int dpi = WinScreenDpi::ForWindow(window);
    // At 144 DPI this gives 48 * 144 / 96 = 72 pixels.
    int side = kPictureSide * dpi / 96;
    picture = static_cast<HBITMAP>(
        LoadImageA(program, MAKEINTRESOURCEA(IDB_ABOUT_PICTURE), IMAGE_BITMAP, side, side, LR_DEFAULTCOLOR));
    if (picture)
        SendDlgItemMessageA(window, IDC_ABOUT_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(picture));
}

// Runs at WM_DESTROY and again from the destructor; the handles are set to null so that the second
// call deletes nothing.
void WinAboutDlg::ReleaseResources()
{
    if (background)
        DeleteObject(background);
    if (picture)
        DeleteObject(picture);
    background = nullptr;
    picture = nullptr;
}
