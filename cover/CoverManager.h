#pragma once
// Holds the cover definition in use, where it came from and which cover of it
// is chosen, and tells the registered handlers when it changes. A change that a
// handler refuses is rolled back, so handlers always see a whole, consistent
// state. It does not build skins; handlers do.
#include <memory>
#include <string>
#include <vector>

class CoverChangeEventHandler;
class CoverDef;
class CoverMainWindowInfo;

class CoverManager {
public:
    CoverManager();
    // Deletes the current definition; the handlers are not owned.
    virtual ~CoverManager();

    // Makes the definition at path current with cover coverNo (0 when out of
    // range) and tells every handler. A parse failure passes on with nothing
    // changed and nobody told; a failing handler brings the previous state back,
    // tells the handlers it is restored and its exception passes on, whatever was
    // thrown.
    void Load(const std::string& path, int coverNo);

    // Null before the first load.
    const CoverDef* GetCoverDef() const { return coverDef.get(); }
    const std::string& GetCoverDefPath() const { return coverDefPath; }
    int GetCurrentCoverNo() const { return currentCoverNo; }
    // The main window of the current cover, or null.
    const CoverMainWindowInfo* GetCurrentMainWindowInfo() const;

    // Appends without checking for duplicates.
    void AddCoverChangeEventHandler(CoverChangeEventHandler* handler);
    // Removes every occurrence.
    void RemoveCoverChangeEventHandler(CoverChangeEventHandler* handler);

    // Texts of loaded definitions are read in this language.
    void SetLanguageCode(const std::string& code) { languageCode = code; }

    CoverManager(const CoverManager&) = delete;
    CoverManager& operator=(const CoverManager&) = delete;

private:
    // Tells every handler in list order; the first throw ends the round.
    void NotifyCoverDefChanged();
    // Tells every handler, after a refused change, that the previous state is back.
    void NotifyCoverDefRestored();

    std::unique_ptr<CoverDef> coverDef;
    std::string coverDefPath;
    int currentCoverNo;
    std::vector<CoverChangeEventHandler*> handlers;
    std::string languageCode;
};
