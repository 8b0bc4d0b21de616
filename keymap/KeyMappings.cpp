/*
 * Keeps one parsed document and answers each request by searching the root's children anew;
 * nothing is cached, so edits show up at once. Load must succeed first: it stores only a validated
 * document, which is why the other methods use the root without a null check. New nodes stay in a
 * NodeHolder until they are attached to the tree, and removed ones are released by hand. Edits
 * stay in memory until Save.
 */
#include "keymap/KeyMappings.h"

#include <cstdlib>
#include <utility>

#include "core/AtomicFileWriter.h"
#include "core/ComponentExceptions.h"
#include "core/Path.h"
#include "keymap/DomKeyMappingItem.h"
#include "xml/DOMUtils.h"
#include "xml/FormatDirectors.h"
#include "xml/XMLDocumentLoader.h"

namespace {

const char kRootName[] = "keyMappings";

// Read like atoi, without its undefined behaviour on overflow.
long ReadVersion(const std::string& text)
{
    // "1.2" reads as 1 and passes Validate; text without a leading number reads as 0 and is
    // refused.
    return std::strtol(text.c_str(), nullptr, 10);
}

void Validate(MRDDocument* document)
{
    MRDElement* root = document->GetDocumentElement();
    if (!root)
        throw new KeyMappingsExceptions::LoadFailed("missing apex element.");
    std::string text;
    root->GetTagName(text);
    if (text != kRootName)
        throw new KeyMappingsExceptions::LoadFailed("not a key-mappings file.");
    root->GetAttribute("version", text);
    long version = ReadVersion(text);
    if (version == 0 || version > 1)
        throw new KeyMappingsExceptions::LoadFailed("unsupported version.");
}

MRDElement* FindChild(MRDElement* parent, const char* name)
{
    MRDNode* first = parent->GetFirstChild();
    return first ? DOMUtils::FindElement(first, name, false) : nullptr;
}

// The search starts behind the element; started at the element itself it would find the same one
// again, and the loop in FindCategory would never end.
MRDElement* FindNextSibling(MRDElement* element, const char* name)
{
    MRDNode* next = element->GetNextSibling();
    return next ? DOMUtils::FindElement(next, name, false) : nullptr;
}

}  // namespace

KeyMappings::~KeyMappings() = default;

void KeyMappings::Load(const Path& path)
{
    // The old document goes first and the new one is checked in a local holder, so a failed load
    // leaves none behind.
    document.reset();
    NodeHolder<MRDDocument> loaded(XMLDocumentLoader::LoadFile(path.GetText()));
    Validate(loaded.get());
    document = std::move(loaded);
}

void KeyMappings::Save(const Path& path)
{
    // Called only for its NotReady exception, before the document pointer is used.
    GetRoot();
    FormatDirector director;
    DOMUtils::FormatDocument(document.get(), director);
    std::string bytes;
    DOMUtils::WriteOutAsXML(document.get(), bytes);
    AtomicFileWriter::WriteWholeFile(path.GetText(), bytes.data(),
                                     static_cast<unsigned int>(bytes.size()));
}

MRDElement* KeyMappings::GetRoot() const
{
    if (!document)
        throw new KeyMappingsExceptions::NotReady();
    return document->GetDocumentElement();
}

bool KeyMappings::GetTitle(std::string& title)
{
    MRDElement* element = FindChild(GetRoot(), "title");
    if (!element)
        return false;
    DOMUtils::GetTextContent(element, false, title);
    return true;
}

void KeyMappings::SetTitle(const char* title)
{
    MRDElement* root = GetRoot();
    MRDElement* element = FindChild(root, "title");
    // An empty text is not null: it keeps the element and gives it an empty text node.
    if (!title) {
        if (element) {
            root->RemoveChild(element);
            element->Release();
        }
        return;
    }
    if (!element) {
        NodeHolder<MRDElement> created(document->CreateElement("title"));
        root->InsertBefore(created.get(), root->GetFirstChild());
        element = created.release();
    }
    // Everything inside goes, not only text, so no old child can add to the new title; the element
    // itself and its attributes stay.
    while (MRDNode* child = element->GetFirstChild()) {
        element->RemoveChild(child);
        child->Release();
    }
    NodeHolder<MRDText> text(document->CreateTextNode(title));
    element->AppendChild(text.get());
    text.release();
}

bool KeyMappings::GetPlatformTarget(std::string& target)
{
    MRDElement* element = FindChild(GetRoot(), "platform");
    if (!element) {
        // Cleared so that earlier content of the string cannot pass for a target.
        target.clear();
        return false;
    }
    element->GetAttribute("target", target);
    return !target.empty();
}

MRDElement* KeyMappings::FindCategory(const char* category) const
{
    std::string name;
    for (MRDElement* element = FindChild(GetRoot(), "category"); element;
         element = FindNextSibling(element, "category")) {
        element->GetAttribute("name", name);
        if (name == category)
            return element;
    }
    return nullptr;
}

Enumerator<KeyMappingItem>* KeyMappings::CreateItemEnumerator(const char* category)
{
    return new DomKeyMappingItemEnumerator(FindCategory(category));
}

void KeyMappings::AddItem(const char* category, KeyMappingItem& item)
{
    MRDElement* root = GetRoot();
    MRDElement* categoryElement = FindCategory(category);
    if (!categoryElement) {
        NodeHolder<MRDElement> created(document->CreateElement("category"));
        created->SetAttribute("name", category);
        root->AppendChild(created.get());
        categoryElement = created.release();
    }
    NodeHolder<MRDElement> key(document->CreateElement("key"));
    std::string value;
    // A value the item lacks leaves its attribute out instead of writing it empty.
    if (item.GetCode(value))
        key->SetAttribute("code", value.c_str());
    if (item.GetModifiers(value))
        key->SetAttribute("modifiers", value.c_str());
    if (item.GetFunction(value))
        key->SetAttribute("function", value.c_str());
    categoryElement->AppendChild(key.get());
    key.release();
}

void KeyMappings::RemoveCategory(const char* category)
{
    // Only the first of repeated categories is read; every copy goes, so that a
    // stale one never takes the place of the one rewritten after it.
    while (MRDElement* element = FindCategory(category)) {
        // The search starts over after each removal, because the element it returned is released
        // here and cannot lead to the next one.
        GetRoot()->RemoveChild(element);
        element->Release();
    }
}
