#pragma once
// The parsed, validated content of one cover definition file: its texts and one
// CoverInfo per cover, the cover number being the position. Read-only once the
// parser hands it out; it holds no bitmaps.
#include <memory>
#include <string>
#include <vector>

#include "cover/CoverMainWindowInfo.h"

class CoverInfo {
public:
    CoverInfo() = default;
    virtual ~CoverInfo() = default;

    const CoverMainWindowInfo* GetMainWindowInfo() const { return mainWindow.get(); }
    // Deletes the one held.
    void SetMainWindowInfo(std::unique_ptr<CoverMainWindowInfo> info);
    // Throws CoverDefValidateException when there is no main window.
    void Validate() const;

    CoverInfo(const CoverInfo&) = delete;
    CoverInfo& operator=(const CoverInfo&) = delete;

private:
    std::unique_ptr<CoverMainWindowInfo> mainWindow;
};

class CoverDef {
public:
    CoverDef() = default;
    // Deletes every cover beneath it.
    virtual ~CoverDef();

    const std::string& GetAbout() const { return about; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetDescription() const { return description; }
    void SetAbout(const std::string& text) { about = text; }
    void SetTitle(const std::string& text) { title = text; }
    void SetDescription(const std::string& text) { description = text; }

    int GetCoverCount() const { return static_cast<int>(covers.size()); }
    // Null outside 0..count-1.
    const CoverInfo* GetCoverInfo(int index) const;
    void AddCoverInfo(std::unique_ptr<CoverInfo> info);
    // Throws CoverDefValidateException when the definition has no cover.
    void Validate() const;

    CoverDef(const CoverDef&) = delete;
    CoverDef& operator=(const CoverDef&) = delete;

private:
    std::string about;
    std::string title;
    std::string description;
    std::vector<std::unique_ptr<CoverInfo>> covers;
};
