#pragma once
// The text form of one setting as the settings file stores it (UTF-8), with the
// conversions to and from paths, numbers and flags. Text that does not convert
// is not an error: numbers read as 0 and flags as false.
#include <cstdint>
#include <string>

class Path;

class SettingValue {
public:
    SettingValue() = default;
    // The portable "/" form of the path, in UTF-8.
    explicit SettingValue(const Path& path);
    explicit SettingValue(int32_t number);
    explicit SettingValue(bool flag);
    virtual ~SettingValue() = default;

    void SetString(const char* text) { this->text = text ? text : ""; }
    const std::string& GetString() const { return text; }

    // Takes the text as a portable path in the system's narrow encoding.
    void GetPath(Path& path) const;
    // Leading whitespace is skipped and reading stops at the first character that
    // is not part of the number; 0 when there is none.
    int32_t GetInteger() const;
    // Exactly "true"; any other text, also "True" or " true", is false.
    bool GetBoolean() const;

private:
    std::string text;
};
