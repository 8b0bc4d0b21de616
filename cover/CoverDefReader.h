#pragma once
// The rules of reading one cover definition document into the model, in the
// order that decides which of several faults is reported. Internal to the
// parser; exposed only so that its pieces (colors, numbers, texts) are testable.
#include <memory>
#include <string>

#include "bitmap/ColorValue.h"

class CoverDef;
class CoverMainWindowInfo;
class MRDDocument;
class MRDElement;
class MRDNode;

namespace CoverDefReader {

// The whole document.
std::unique_ptr<CoverDef> ReadDocument(MRDDocument* document, const std::string& languageCode);

// The "button" class that binds a button number, or null for a number that
// has none.
const char* ButtonClassName(int number);
// "#" and six hex digits, anything after them ignored; otherwise
// ColorStringNotUnderstood carrying the text.
ColorValue ParseColor(const std::string& text);
// Optional sign and leading digits; anything after is ignored, no digits give 0.
int ParseInteger(const std::string& text);
// The text of an element's children: text nodes with white space collapsed,
// "br" as a line feed, "pre" with its white space kept, everything else dropped.
void AssembleText(MRDNode* element, std::string& text);

}  // namespace CoverDefReader
