#pragma once
// The installed covers: every subfolder of a covers folder that holds a
// "CoverDef.xml" that parses, with its title and description; then the same of
// the user's covers folder, whose items say they are the user's. A bad cover is
// left out, never reported to the user (only to the diagnostic output). Each
// group keeps the order of the folder listing.
#include <memory>
#include <string>
#include <vector>

class CoverListItem {
public:
    CoverListItem(const std::string& path, bool userCover = false) : path(path), userCover(userCover) {}
    virtual ~CoverListItem() = default;

    // Full path of the folder's "CoverDef.xml".
    const std::string& GetPath() const { return path; }
    // UTF-8; may be empty.
    const std::string& GetTitle() const { return title; }
    const std::string& GetDescription() const { return description; }
    // Installed by the user (and so removable), not delivered with the program.
    bool IsUserCover() const { return userCover; }
    void SetTexts(const std::string& newTitle, const std::string& newDescription)
    {
        title = newTitle;
        description = newDescription;
    }

private:
    std::string path;
    std::string title;
    std::string description;
    bool userCover;
};

class CoverListManager {
public:
    CoverListManager() = default;
    virtual ~CoverListManager();

    // Replaces the list with the covers found in folder; never fails because of a
    // bad cover. Titles are read in the language of SetLanguageCode.
    void Load(const std::string& folder);
    // The program's covers of folder, then the user's of userFolder, skipping
    // the installer's work folders there.
    void Load(const std::string& folder, const std::string& userFolder);
    // How many items come from the program's folder; they come first.
    int GetProgramCoverCount() const { return programCount; }
    // The installer's temporary folders in the user's covers folder start so.
    static const char* GetWorkFolderPrefix() { return "~vemora-"; }
    static bool IsWorkFolderName(const std::string& name);
    int GetCount() const { return static_cast<int>(items.size()); }
    // Stays owned by the manager; null outside 0..count-1.
    const CoverListItem* GetItem(int index) const;

    void SetLanguageCode(const std::string& code) { languageCode = code; }

    CoverListManager(const CoverListManager&) = delete;
    CoverListManager& operator=(const CoverListManager&) = delete;

private:
    void Clear();
    void Append(const std::string& folder, bool userCovers);

    std::vector<std::unique_ptr<CoverListItem>> items;
    std::string languageCode;
    int programCount = 0;
};
