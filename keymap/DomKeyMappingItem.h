#pragma once
// Key bindings read straight from the "key" elements of a keymap document, and
// the enumerator that walks the keys of one category. Both point into the
// document: they must not outlive it or a change of the category they walk.
#include "keymap/KeyMappingItem.h"

class MRDElement;

class DomKeyMappingItem : public KeyMappingItem {
public:
    // The element is borrowed; null gives an item without values.
    explicit DomKeyMappingItem(MRDElement* element = nullptr) : element(element) {}

    bool GetCode(std::string& code) override;
    bool GetModifiers(std::string& modifiers) override;
    bool GetFunction(std::string& function) override;

    MRDElement* GetElement() const { return element; }
    void SetElement(MRDElement* value) { element = value; }

private:
    bool GetValue(const char* attribute, std::string& value);

    MRDElement* element;
};

class DomKeyMappingItemEnumerator : public Enumerator<KeyMappingItem> {
public:
    // The category element is borrowed; null enumerates nothing.
    explicit DomKeyMappingItemEnumerator(MRDElement* category) : category(category) {}

    KeyMappingItem* GetCurrent() override;
    // Keeps the last key current when there is no further one.
    bool MoveNext() override;
    bool Reset() override;

private:
    MRDElement* category;
    DomKeyMappingItem current;
};
