#pragma once
// Puts a cover package (or a cover folder) into the user's covers folder and
// takes user covers out again. Nothing is ever half there: a package is
// unpacked into a new work folder inside the user's covers folder, checked
// with the cover check's rules (errors refuse it, warnings are the user's
// choice), and only then renamed into place; a cover of the same name is
// replaced only after the user agrees, and stays whole until the new one is in
// place. Work folders are removed on every road. Questions and refusals go to
// the message boxes given; nothing passes on to the caller.
#include <string>

class CoverListItem;
class DialogHost;
class MessageBoxProvider;

class CoverInstaller {
public:
    // Both are borrowed and must outlive the installer.
    CoverInstaller(DialogHost& host, MessageBoxProvider& boxes);
    virtual ~CoverInstaller();

    // Installs the ".vmcover" file or the cover folder at source. The path of
    // the installed "CoverDef.xml", or empty when it was refused (the reason has
    // been shown) or the user declined.
    std::string Install(const std::string& source);

    // Removes a user cover after asking; a program cover is refused with a
    // message. When it is the cover in use, defaultCoverDef becomes current
    // first; if that fails, nothing is removed. True when it is gone.
    bool Remove(const CoverListItem& item, const std::string& defaultCoverDef);

    CoverInstaller(const CoverInstaller&) = delete;
    CoverInstaller& operator=(const CoverInstaller&) = delete;

protected:
    // Moves a folder to a free name; a seam for the tests of failures half-way.
    virtual void RenameFolder(const std::string& from, const std::string& to);

private:
    std::string InstallChecked(const std::string& source, std::string& workFolder);
    // A new, empty folder of the given kind ("install", "old", "remove") in folder.
    std::string MakeWorkFolder(const std::string& folder, const char* kind, bool create);
    // Errors refuse the cover, the work folder going before the user is told;
    // warnings are the user's choice.
    bool AcceptFindings(std::string& workFolder, const std::string& name);
    bool Ask(int messageID, const std::string& name, const std::string& detail = std::string());
    void Tell(int messageID, const std::string& name, const std::string& detail = std::string());
    std::string Format(int messageID, const std::string& name, const std::string& detail);

    DialogHost& host;
    MessageBoxProvider& boxes;
};
