/*
 * Moves settings between plain member variables and an XML document that is kept from load to
 * save, so unknown elements under the expected root survive a rewrite. Load parses the file, sets
 * the defaults and lets the document override them; Save copies the members back into the document
 * and writes it. Both run through the one table in TransferSettings, which reaches the elements
 * through ReadSetting and WriteSetting. Without a loaded document, the first write creates one.
 */
#include "settings/AppSettings.h"

#include "core/AtomicFileWriter.h"
#include "core/CoverZoom.h"
#include "settings/SettingValue.h"
#include "xml/DOMUtils.h"
#include "xml/FormatDirectors.h"
#include "xml/MirelleDOMImpl.h"
#include "xml/XMLDocumentLoader.h"

namespace {

// FindRoot repeats this name in its path, and the two must change together. Otherwise FindRoot
// would not recognise the root that WriteSetting made, and each further write would replace it,
// leaving only the last setting.
const char kRootName[] = "vemoraSettings";
const char kBaseFolderKey[] = "baseFolder";

MRDText* FirstText(MRDNode* node)
{
    FirstTextNodeFinder finder;
    DOMUtils::VisitChildren(node, finder);
    return finder.GetFoundNode();
}

// The element child of parent named key, ignoring case.
MRDElement* FindKeyElement(MRDNode* parent, const char* key)
{
    MRDNode* first = parent->GetFirstChild();
    return first ? DOMUtils::FindElement(first, key, true) : nullptr;
}

}  // namespace

AppSettings::AppSettings() = default;

AppSettings::~AppSettings() = default;

void AppSettings::Init()
{
    // Without the old document, a later Save builds new content instead of updating what was
    // loaded.
    document.reset();
    filePath = Path();
    ResetToDefaults();
}

void AppSettings::ResetToDefaults()
{
    baseFolder = Path();
    lastCoverDef = Path("Covers").Append("default").Append("CoverDef.xml");
    lastCoverNo = 0;
    lastMainWindowX = 100;
    lastMainWindowY = 100;
    lastCoverBrowserX = 200;
    lastCoverBrowserY = 200;
    coverBrowserVisible = false;
    mainWindowAlwaysOnTop = false;
    mainWindowLocked = false;
    mainWindowOpacity = 255;
    mainWindowEdgeSmoothing = 0;
    languageFile = Path();
    keymapFile = Path();
    mainWindowZoom = CoverZoom::Auto;
}

void AppSettings::Load(const Path& path)
{
    document.reset();
    // Set before the file is read, so the path is known even when loading throws. In that case no
    // document is held and the settings keep their earlier values.
    filePath = path;
    document = XMLDocumentLoader::LoadFile(path.GetText());
    // Comes after a successful parse and before the transfer, so a setting the file lacks gets its
    // default, not the value of an earlier load.
    ResetToDefaults();
    TransferSettings(FromDocument);
}

void AppSettings::Save(const Path& path)
{
    filePath = path;
    // With an empty path the members are not even copied into the document.
    if (path.IsEmpty())
        return;
    TransferSettings(ToDocument);
    if (!document)
        return;
    SettingFormatDirector director;
    DOMUtils::FormatDocument(document.get(), director);
    std::string bytes;
    DOMUtils::WriteOutAsXML(document.get(), bytes);
    AtomicFileWriter::WriteWholeFile(path.GetText(), bytes.data(),
                                     static_cast<unsigned int>(bytes.size()));
}

void AppSettings::TransferSettings(Direction direction)
{
    // The kind decides which of the three member pointers is used; the others are null and must
    // not be followed. KindZoom shares the number pointer, because the zoom is an integer in
    // memory and text in the file. A new setting needs a row in the table and a default in
    // ResetToDefaults.
    enum Kind { KindPath, KindNumber, KindFlag, KindZoom };
    struct Entry {
        const char* key;
        Kind kind;
        Path AppSettings::*path;
        int32_t AppSettings::*number;
        bool AppSettings::*flag;
    };
    // The order of this table is the order of a file written from defaults.
    static const Entry entries[] = {
        {kBaseFolderKey, KindPath, &AppSettings::baseFolder, nullptr, nullptr},
        {"lastCoverDef", KindPath, &AppSettings::lastCoverDef, nullptr, nullptr},
        {"lastCoverNo", KindNumber, nullptr, &AppSettings::lastCoverNo, nullptr},
        {"lastMainWindowX", KindNumber, nullptr, &AppSettings::lastMainWindowX, nullptr},
        {"lastMainWindowY", KindNumber, nullptr, &AppSettings::lastMainWindowY, nullptr},
        {"lastCoverBrowserX", KindNumber, nullptr, &AppSettings::lastCoverBrowserX, nullptr},
        {"lastCoverBrowserY", KindNumber, nullptr, &AppSettings::lastCoverBrowserY, nullptr},
        {"coverBrowserVisible", KindFlag, nullptr, nullptr, &AppSettings::coverBrowserVisible},
        {"mainWindowAlwaysOnTop", KindFlag, nullptr, nullptr, &AppSettings::mainWindowAlwaysOnTop},
        {"mainWindowLocked", KindFlag, nullptr, nullptr, &AppSettings::mainWindowLocked},
        {"mainWindowOpacity", KindNumber, nullptr, &AppSettings::mainWindowOpacity, nullptr},
        {"mainWindowEdgeSmoothing", KindNumber, nullptr, &AppSettings::mainWindowEdgeSmoothing, nullptr},
        {"languageFile", KindPath, &AppSettings::languageFile, nullptr, nullptr},
        {"keymapFile", KindPath, &AppSettings::keymapFile, nullptr, nullptr},
        {"mainWindowZoom", KindZoom, nullptr, &AppSettings::mainWindowZoom, nullptr},
    };

    for (const Entry& entry : entries) {
        if (direction == FromDocument) {
            SettingValue value;
            if (!ReadSetting(entry.key, value))
                continue;
            switch (entry.kind) {
            case KindPath: value.GetPath(this->*entry.path); break;
            case KindNumber: this->*entry.number = value.GetInteger(); break;
            case KindFlag: this->*entry.flag = value.GetBoolean(); break;
            case KindZoom: this->*entry.number = CoverZoom::Parse(value.GetString()); break;
            }
            continue;
        }
        if (entry.kind == KindPath && entry.path == &AppSettings::baseFolder && baseFolder.IsEmpty()) {
            // A file written from defaults has no base folder. One that names a
            // base folder still gets the empty value, or the folder it names would
            // come back at the next start.
            SettingValue stored;
            if (ReadSetting(entry.key, stored) && !stored.GetString().empty())
                WriteSetting(entry.key, SettingValue());
            // Skips the general write below, which would add an empty baseFolder element.
            continue;
        }
        switch (entry.kind) {
        case KindPath: WriteSetting(entry.key, SettingValue(this->*entry.path)); break;
        case KindNumber: WriteSetting(entry.key, SettingValue(this->*entry.number)); break;
        case KindFlag: WriteSetting(entry.key, SettingValue(this->*entry.flag)); break;
        case KindZoom: {
            SettingValue zoom;
            zoom.SetString(CoverZoom::Text(this->*entry.number).c_str());
            WriteSetting(entry.key, zoom);
            break;
        }
        }
    }
}

MRDElement* AppSettings::FindRoot() const
{
    if (!document)
        return nullptr;
    MRDElement* root = document->GetDocumentElement();
    if (!root)
        return nullptr;
    // A root of another name counts as no root: reads then find nothing, and the next write
    // replaces it.
    MRDNode* found = DOMUtils::SelectSingleNode(document.get(), "/vemoraSettings", true);
    return found == root ? root : nullptr;
}

bool AppSettings::ReadSetting(const char* key, SettingValue& value) const
{
    MRDElement* root = FindRoot();
    if (!root)
        return false;
    MRDElement* element = FindKeyElement(root, key);
    if (!element)
        return false;
    // An element without text counts as missing, so after a load its setting stays at the default.
    MRDText* text = FirstText(element);
    if (!text)
        return false;
    std::string data;
    text->GetData(data);
    value.SetString(data.c_str());
    return true;
}

// Builds whatever is missing from the top down: document, root, element, text node. An existing
// element keeps its place and its attributes.
void AppSettings::WriteSetting(const char* key, const SettingValue& value)
{
    if (!document)
        document.reset(MirelleDOMImpl::CreateDocument());
    MRDElement* root = FindRoot();
    if (!root) {
        NodeHolder<MRDElement> created(document->CreateElement(kRootName));
        if (MRDElement* other = document->GetDocumentElement()) {
            // A root of another name is dropped with everything in it.
            document->ReplaceChild(created.get(), other);
            other->Release();
        } else {
            document->AppendChild(created.get());
        }
        root = created.release();
    }
    // The same lookup as in ReadSetting, so of repeated keys the first is both read and written,
    // and a key in other letter case is reused instead of added again.
    MRDElement* element = FindKeyElement(root, key);
    if (!element) {
        NodeHolder<MRDElement> created(document->CreateElement(key));
        root->AppendChild(created.get());
        element = created.release();
    }
    if (MRDText* text = FirstText(element)) {
        // Only the first text node changes, the one ReadSetting reads.
        text->SetNodeValue(value.GetString().c_str());
        return;
    }
    NodeHolder<MRDText> text(document->CreateTextNode(value.GetString().c_str()));
    element->AppendChild(text.get());
    text.release();
}
