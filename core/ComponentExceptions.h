#pragma once
// The smaller exception families of the subsystems: each carries at most one
// code, identifier or text. They live here so that the error messages can tell
// them apart without depending on the subsystems that raise them.
#include <string>

#include "core/Exception.h"

// The calculator engine raises and catches this itself; it never leaves the engine.
class CalcCoreException : public Exception {
public:
    enum { DivisionByZero = 1, Overflow = 2 };
    explicit CalcCoreException(int errorCode) : errorCode(errorCode) {}
    int GetErrorCode() const { return errorCode; }

private:
    int errorCode;
};

class MessageFormatException : public Exception {
public:
    explicit MessageFormatException(const char* templateText)
        : templateText(templateText ? templateText : "") {}
    const char* GetErrorMessage() const override;
    const char* GetTemplate() const { return templateText.c_str(); }

private:
    std::string templateText;
};

// Carries one of the W3C DOM exception codes.
class MRDException : public Exception {
public:
    explicit MRDException(int code) : code(code) {}
    ~MRDException() override = default;
    int GetCode() const { return code; }

private:
    int code;
};

class KeyMappingsException : public Exception {};

namespace KeyMappingsExceptions {
class LoadFailed : public KeyMappingsException {
public:
    explicit LoadFailed(const char* detail = "") : detail(detail ? detail : "") {}
    const char* GetErrorMessage() const override;
    const char* GetDetail() const { return detail.c_str(); }

private:
    std::string detail;
};

class NotReady : public KeyMappingsException {
public:
    const char* GetErrorMessage() const override;
};
}  // namespace KeyMappingsExceptions

class LangFileException : public Exception {};

namespace LangFileExceptions {
class LoadFailed : public LangFileException {
public:
    explicit LoadFailed(const char* filePath) : filePath(filePath ? filePath : "") {}
    const char* GetErrorMessage() const override;
    const char* GetFilePath() const { return filePath.c_str(); }

private:
    std::string filePath;
};
}  // namespace LangFileExceptions

class ColorCodedSkinException : public Exception {};

namespace ColorCodedSkinExceptions {
class BadInitParams : public ColorCodedSkinException {};
}  // namespace ColorCodedSkinExceptions

class WinBitmapDCException : public Exception {};

namespace WinBitmapDCExceptions {
class AlreadyCreated : public WinBitmapDCException {};
}  // namespace WinBitmapDCExceptions

class UIControllerException : public Exception {};

namespace UIControllerExceptions {
class FailedToShowDialog : public UIControllerException {
public:
    explicit FailedToShowDialog(int dialogID) : dialogID(dialogID) {}
    int GetDialogID() const { return dialogID; }

private:
    int dialogID;
};

class FailedToShowContextMenu : public UIControllerException {
public:
    explicit FailedToShowContextMenu(int menuID) : menuID(menuID) {}
    int GetMenuID() const { return menuID; }

private:
    int menuID;
};

// The system's clipboard could not be opened, read or written.
class ClipboardFailed : public UIControllerException {};
}  // namespace UIControllerExceptions
