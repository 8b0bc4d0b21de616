#pragma once
// The installed covers: every subfolder of a covers folder that holds a
// "CoverDef.xml" that parses, with its title and description. A bad cover is
// left out, never reported to the user (only to the diagnostic output). The list
// keeps the order of the folder listing.
#include <memory>
#include <string>
#include <vector>

class CoverListItem {
public:
    explicit CoverListItem(const std::string& path) : path(path) {}
    virtual ~CoverListItem() = default;

    // Full path of the folder's "CoverDef.xml".
    const std::string& GetPath() const { return path; }
    // UTF-8; may be empty.
    const std::string& GetTitle() const { return title; }
    const std::string& GetDescription() const { return description; }
    void SetTexts(const std::string& newTitle, const std::string& newDescription)
    {
        title = newTitle;
        description = newDescription;
    }

private:
    std::string path;
    std::string title;
    std::string description;
};

class CoverListManager {
public:
    CoverListManager() = default;
    virtual ~CoverListManager();

    // Replaces the list with the covers found in folder; never fails because of a
    // bad cover. Titles are read in the language of SetLanguageCode.
    void Load(const std::string& folder);
    int GetCount() const { return static_cast<int>(items.size()); }
    // Stays owned by the manager; null outside 0..count-1.
    const CoverListItem* GetItem(int index) const;

    void SetLanguageCode(const std::string& code) { languageCode = code; }

    CoverListManager(const CoverListManager&) = delete;
    CoverListManager& operator=(const CoverListManager&) = delete;

private:
    std::vector<std::unique_ptr<CoverListItem>> items;
    std::string languageCode;
};
