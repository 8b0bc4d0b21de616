/*
 * Steps through the "key" elements of a category and presents each through one reused item, whose
 * getters read its attributes by way of GetValue.
 */
#include "keymap/DomKeyMappingItem.h"

#include "xml/DOMUtils.h"

bool DomKeyMappingItem::GetValue(const char* attribute, std::string& value)
{
    if (!element) {
        value.clear();
        return false;
    }
    element->GetAttribute(attribute, value);
    // An attribute that reads as empty counts as having no value.
    return !value.empty();
}

bool DomKeyMappingItem::GetCode(std::string& code)
{
    return GetValue("code", code);
}

bool DomKeyMappingItem::GetModifiers(std::string& modifiers)
{
    return GetValue("modifiers", modifiers);
}

bool DomKeyMappingItem::GetFunction(std::string& function)
{
    return GetValue("function", function);
}

KeyMappingItem* DomKeyMappingItemEnumerator::GetCurrent()
{
    return current.GetElement() ? &current : nullptr;
}

bool DomKeyMappingItemEnumerator::MoveNext()
{
    if (!category)
        return false;
    MRDElement* element = current.GetElement();
    // After the first key the search starts behind the current one, or it would find the same key
    // again.
    MRDNode* start = element ? element->GetNextSibling() : category->GetFirstChild();
    MRDElement* next = start ? DOMUtils::FindElement(start, "key", false) : nullptr;
    if (!next)
        return false;
    current.SetElement(next);
    return true;
}

bool DomKeyMappingItemEnumerator::Reset()
{
    // Without a current element, the next MoveNext starts again at the first child.
    current.SetElement(nullptr);
    return true;
}
