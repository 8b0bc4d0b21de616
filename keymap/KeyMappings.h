#pragma once
// A keymap file as a document: loading with validation, the title, the platform,
// the bindings of a category one by one, and rewriting a category before saving.
// It does not interpret codes, modifiers or function names; KeyMappingManager does.
// Elements it does not know and comments are kept and written back.
#include <string>

#include "keymap/KeyMappingItem.h"
#include "xml/NodeHolder.h"

class Path;

class KeyMappings {
public:
    KeyMappings() = default;
    // Releases the document.
    virtual ~KeyMappings();

    // Errors of reading and parsing pass on, and a file that is not a keymap of a
    // known version raises KeyMappingsExceptions::LoadFailed; either way no
    // document is held afterwards.
    void Load(const Path& path);
    // Re-indents and writes the document. The file is replaced only once the new
    // content is complete, so a failed save leaves the old file as it was.
    void Save(const Path& path);

    // Every operation below raises KeyMappingsExceptions::NotReady without a document.

    // The first "title", whitespace tidied; false when there is none.
    bool GetTitle(std::string& title);
    // Null removes the title; otherwise it becomes the only text of the first
    // "title", made as the root's first child when there is none.
    void SetTitle(const char* title);
    // The "target" of the first "platform"; false when missing or empty.
    bool GetPlatformTarget(std::string& target);

    // The caller deletes the enumerator; it walks nothing for a missing category.
    Enumerator<KeyMappingItem>* CreateItemEnumerator(const char* category);
    // Appends a "key" with the values the item has, making the category (as the
    // root's last child) when it does not exist.
    void AddItem(const char* category, KeyMappingItem& item);
    // Removes every category of that name.
    void RemoveCategory(const char* category);

    KeyMappings(const KeyMappings&) = delete;
    KeyMappings& operator=(const KeyMappings&) = delete;

private:
    MRDElement* GetRoot() const;
    MRDElement* FindCategory(const char* category) const;

    NodeHolder<MRDDocument> document;
};
