/*
 * Installs and removes covers by renaming whole folders, so that a cover comes into its place or
 * leaves it in one step. An install turns the source into archive bytes, unpacks them into a work
 * folder, has the result checked and renames it to the cover's name, moving an older cover aside
 * first. A removal renames the cover to a work name and then deletes it. The string workFolder
 * runs through the install: it names the folder still to be deleted at the end, and empty means
 * there is none.
 */
#include "ui/CoverInstaller.h"

#include <new>
#include <vector>

#include "core/CoverPackageException.h"
#include "core/FileException.h"
#include "core/FileSystem.h"
#include "core/FolderTree.h"
#include "core/MessageBoxProvider.h"
#include "core/MessageTemplate.h"
#include "core/Path.h"
#include "core/ResourceID.h"
#include "core/TextEncoding.h"
#include "cover/CoverListManager.h"
#include "cover/CoverManager.h"
#include "cover/CoverPackage.h"
#include "cover/CoverPackageWriter.h"
#include "cover/CoverCheck.h"
#include "ui/DialogFailure.h"
#include "ui/DialogHost.h"

namespace {

const char kPackageExtension[] = ".vmcover";
const char kCoverDefName[] = "CoverDef.xml";
const int kWorkFolderAttempts = 100;

// Only the text is folded, and only its ASCII letters, so the suffix must be given in lower case:
// "Blue.VMCOVER" matches ".vmcover". A text shorter than the suffix leaves an empty tail, which
// never matches.
bool EndsWithFolded(const std::string& text, const char* suffix)
{
    std::string tail = text.size() >= std::char_traits<char>::length(suffix)
                           ? text.substr(text.size() - std::char_traits<char>::length(suffix))
                           : std::string();
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return !tail.empty() && tail == suffix;
}

// Removes a work folder whatever happens; one left behind is skipped by the
// cover list and does no harm.
void Discard(const std::string& folder)
{
    // Empty is the sign that no work folder is left, as after an install without an older cover.
    if (folder.empty())
        return;
    try {
        RemoveFolderTree(folder);
    } catch (Exception* e) {
        ExceptionHolder<> dropped(e);
    }
}

// Work folders of an install or removal that was cut off (the power went).
void DiscardLeftovers(const std::string& folder)
{
    // A folder that cannot be listed is left as it is, and the install goes on.
    std::vector<FileSystem::FolderEntry> entries;
    if (FileSystem::ListFolder(folder.c_str(), entries) != 0)
        return;
    for (const FileSystem::FolderEntry& entry : entries) {
        if (CoverListManager::IsWorkFolderName(entry.name))
            Discard(CombinePath(folder, entry.name));
    }
}

bool IsInside(const std::string& path, const std::string& folder)
{
    // Climbs from the path's parent, so a path is not inside itself. With the folder
    // "/covers/Blue", the path "/covers/Blue/CoverDef.xml" matches at the first step. The root is
    // compared before the walk stops there, so a root folder can match too.
    for (std::string parent = GetParentPath(path); !parent.empty(); parent = GetParentPath(parent)) {
        if (ComparePaths(parent, folder) == 0)
            return true;
        if (IsRootPath(parent))
            break;
    }
    return false;
}

}  // namespace

CoverInstaller::CoverInstaller(DialogHost& host, MessageBoxProvider& boxes) : host(host), boxes(boxes) {}

CoverInstaller::~CoverInstaller() = default;

void CoverInstaller::RenameFolder(const std::string& from, const std::string& to)
{
    RenamePathTo(from, to);
}

std::string CoverInstaller::Format(int messageID, const std::string& name, const std::string& detail)
{
    std::string templateText;
    host.LoadMessageText(messageID, templateText);
    std::string text;
    FormatMessageTemplate(text, templateText.c_str(), {name.c_str(), detail.c_str()});
    return text;
}

bool CoverInstaller::Ask(int messageID, const std::string& name, const std::string& detail)
{
    // Any answer but Yes counts as a refusal, and No is the default button.
    return boxes.DoMessageBox(Format(messageID, name, detail).c_str(), MessageBoxProvider::kButtonsYesNo,
                              MessageBoxProvider::kAlertWarning,
                              MessageBoxProvider::kDefaultNo) == MessageBoxProvider::kResultYes;
}

void CoverInstaller::Tell(int messageID, const std::string& name, const std::string& detail)
{
    boxes.DoMessageBox(Format(messageID, name, detail).c_str(), MessageBoxProvider::kButtonsOK,
                       MessageBoxProvider::kAlertWarning, MessageBoxProvider::kDefaultFirst);
}

std::string CoverInstaller::MakeWorkFolder(const std::string& folder, const char* kind, bool create)
{
    // Tries the numbers 1 to 100 after the prefix and the kind, such as "install-1", and throws
    // when all are taken. With create false it only finds a free name and makes nothing, because
    // the name is to be the target of a rename.
    for (int n = 1; n <= kWorkFolderAttempts; ++n) {
        std::string path = CombinePath(folder, std::string(CoverListManager::GetWorkFolderPrefix()) + kind + "-" +
                                                   std::to_string(n));
        if (!create) {
            if (!PathExists(path))
                return path;
            continue;
        }
        // The attempt to make the folder is itself the test for a free name. Only "already exists"
        // leads to the next number; other failures pass on to the caller.
        try {
            MakeNewFolder(path);
            return path;
        } catch (FileExceptions::FileAlreadyExists* e) {
            ExceptionHolder<> taken(e);
        }
    }
    throw new FileException(folder.c_str());
}

std::string CoverInstaller::Install(const std::string& source)
{
    std::string workFolder;
    std::string installed;
    ExceptionHolder<> failure;
    // workFolder is passed by reference, so it is known here even when InstallChecked throws
    // half-way. The failure is held back until the folder has been deleted.
    CatchException(
        [&] {
            installed = InstallChecked(source, workFolder);
            return true;
        },
        [&](ExceptionHolder<> e) { failure = std::move(e); });
    // Gone before the user reads why: nothing of a refused package stays.
    Discard(workFolder);
    if (failure) {
        ShowDialogFailure(host, &boxes, std::move(failure), MessageBoxProvider::kAlertWarning);
        return std::string();
    }
    return installed;
}

std::string CoverInstaller::InstallChecked(const std::string& source, std::string& workFolder)
{
    std::vector<unsigned char> archive;
    std::string name = GetLastPathComponent(source);
    bool isFolder = false;
    bool exists = FileSystem::QueryPathKind(source.c_str(), isFolder) == 0;
    if (exists && isFolder) {
        // A folder is packed first, so that both kinds of source take the same way through
        // unpacking and checking.
        CoverPackageWriter::Pack(source, archive);
    } else if (exists && EndsWithFolded(name, kPackageExtension)) {
        CoverPackage::ReadFile(source, archive);
        // "Blue.vmcover" gives the name "Blue"; a folder's name is kept whole.
        name.resize(name.size() - std::char_traits<char>::length(kPackageExtension));
    } else {
        Tell(IDS_COVER_SOURCE_UNKNOWN, source);
        return std::string();
    }

    Path folder;
    host.GetUserCoversFolder(folder);
    CreateFolderWithParents(folder.GetString());
    // This must come before the new work folder is made, which has the same kind of name and would
    // be deleted with the leftovers.
    DiscardLeftovers(folder.GetString());
    workFolder = MakeWorkFolder(folder.GetString(), "install", true);
    CoverPackageFolderSink sink(workFolder);
    std::string packageFolder;
    CoverPackage::Unpack(archive, sink, packageFolder);
    if (!packageFolder.empty())
        name = packageFolder;
    // The name becomes a folder name under the covers folder. One that looks like a work folder
    // would be deleted as a leftover by the next install.
    if (!CoverPackage::IsSafeName(name) || CoverListManager::IsWorkFolderName(name))
        throw new CoverPackageException(CoverPackageException::UnsafeName, name);

    if (!AcceptFindings(workFolder, name))
        return std::string();

    std::string target = CombinePath(folder.GetString(), name);
    if (PathExists(target)) {
        if (!Ask(IDS_COVER_REPLACE, name))
            return std::string();
        // The old cover's new name lies in the same covers folder, and the folder gets it only by
        // the rename that follows.
        std::string old = MakeWorkFolder(folder.GetString(), "old", false);
        RenameFolder(target, old);
        try {
            RenameFolder(workFolder, target);
        } catch (...) {
            // The old cover goes back whole; the new one is discarded.
            try {
                RenameFolder(old, target);
            } catch (Exception* e) {
                ExceptionHolder<> dropped(e);
            }
            throw;
        }
        // From here on workFolder means the replaced cover, so Install deletes that one, now that
        // the new cover is in place.
        workFolder = old;
    } else {
        RenameFolder(workFolder, target);
        // The folder has moved to its final name, so Install has nothing left to delete.
        workFolder.clear();
    }
    return CombinePath(target, kCoverDefName);
}

bool CoverInstaller::AcceptFindings(std::string& workFolder, const std::string& name)
{
    std::string coverDef = CombinePath(workFolder, kCoverDefName);
    std::string language;
    host.GetLanguageCode(language);
    CoverFindings findings = CoverCheck::Run(coverDef, language);
    std::string errors;
    std::string warnings;
    // Each finding becomes one line with the bare file name, in the list of its severity.
    for (const CoverFinding& finding : findings) {
        std::string line = "- " + GetLastPathComponent(finding.file) + ": " + finding.text + "\n";
        (finding.severity == CoverFinding::Error ? errors : warnings) += line;
    }
    // One error is enough to refuse the cover, and the warnings are then not shown. Clearing
    // workFolder tells Install that the folder has been dealt with.
    if (!errors.empty()) {
        Discard(workFolder);
        workFolder.clear();
        Tell(IDS_COVER_INSTALL_REFUSED, name, errors);
        return false;
    }
    // Without warnings nothing is asked. When the user declines, the folder stays for Install to
    // delete.
    return warnings.empty() || Ask(IDS_COVER_INSTALL_WARNINGS, name, warnings);
}

bool CoverInstaller::Remove(const CoverListItem& item, const std::string& defaultCoverDef)
{
    std::string coverFolder = GetParentPath(item.GetPath());
    std::string name;
    UTF8ToMultiByteString(name, item.GetTitle().c_str());
    // A cover without a usable title is named by its folder in the messages.
    if (name.empty())
        name = GetLastPathComponent(coverFolder);
    if (!item.IsUserCover()) {
        Tell(IDS_COVER_REMOVE_PROGRAM, name);
        return false;
    }
    if (!Ask(IDS_COVER_REMOVE_CONFIRM, name))
        return false;
    return CatchException(
        [&] {
            CoverManager& covers = host.GetCoverManager();
            // The cover in use is swapped for the default before its folder moves. A Load that
            // throws skips the rename below.
            if (IsInside(covers.GetCoverDefPath(), coverFolder))
                covers.Load(defaultCoverDef, 0);
            // Out of the list's sight in one step, then away at leisure.
            std::string work = MakeWorkFolder(GetParentPath(coverFolder), "remove", false);
            RenameFolder(coverFolder, work);
            // Discard keeps its own failures to itself, so the removal counts as done once the
            // rename has worked.
            Discard(work);
            return true;
        },
        [&](ExceptionHolder<> e) { ShowDialogFailure(host, &boxes, std::move(e), MessageBoxProvider::kAlertWarning); });
}
