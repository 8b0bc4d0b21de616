/*
 * Answers the formatter's questions for two layouts. Both want every child element on its own line
 * and differ in indent unit and in which elements keep their content.
 */
#include "xml/FormatDirectors.h"

#include <cstring>
#include <string>

#include "xml/NameMatch.h"

int SettingFormatDirector::LineBreakBefore(MRDElement*)
{
    return 1;
}

int SettingFormatDirector::GetContentFlags(MRDElement* element)
{
    std::string name;
    element->GetTagName(name);
    if (DOMUtils::NamesMatch(name.data(), name.size(), "vemoraSettings", true))
        return 0;
    // Below the matched element nothing is tidied or broken, so only its direct children get new
    // lines.
    return KeepContent | InlineText;
}

const char* SettingFormatDirector::GetIndentUnit()
{
    return "  ";
}

int FormatDirector::LineBreakBefore(MRDElement*)
{
    return 1;
}

int FormatDirector::GetContentFlags(MRDElement* element)
{
    std::string name;
    element->GetTagName(name);
    return name == "title" ? KeepContent | InlineText : 0;
}

const char* FormatDirector::GetIndentUnit()
{
    return "\t";
}
