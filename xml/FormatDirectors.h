#pragma once
// The two ways the program lays out the XML files it saves: the settings file
// (children of the root on lines of their own, every value kept as set) and
// keymap files (tab indentation, every text on its own line except "title").
#include "xml/DOMUtils.h"

class SettingFormatDirector : public DOMUtils::NodeFormatDirector {
public:
    int LineBreakBefore(MRDElement* childElement) override;
    int GetContentFlags(MRDElement* element) override;
    const char* GetIndentUnit() override;
};

class FormatDirector : public DOMUtils::NodeFormatDirector {
public:
    int LineBreakBefore(MRDElement* childElement) override;
    int GetContentFlags(MRDElement* element) override;
    const char* GetIndentUnit() override;
};
