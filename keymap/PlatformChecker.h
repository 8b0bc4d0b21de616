#pragma once
// Answers whether a platform name found in a keymap or key-name file is the
// platform the program runs on. The application provides the real answer; the
// key-name database only asks.

class PlatformChecker {
public:
    virtual ~PlatformChecker() {}
    virtual bool CheckPlatform(const char* platform) = 0;
};

// The program's own platform: "Windows", compared ignoring letter case.
class WindowsPlatformChecker : public PlatformChecker {
public:
    bool CheckPlatform(const char* platform) override;
};
