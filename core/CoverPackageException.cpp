/*
 * Turns a refusal reason into a fixed text by using its numeric value as a table index, so the
 * table must keep the order of the enum.
 */
#include "core/CoverPackageException.h"

namespace {

// Indexed by Reason.
const char* const kTechnicalTexts[] = {
    "The archive is damaged or incomplete.",
    "The archive is too large.",
    "The archive holds too many entries.",
    "The archive unpacks to too many bytes.",
    "An entry unpacks to too many bytes.",
    "An entry is compressed beyond the allowed ratio.",
    "An entry inflates to another size than it declares.",
    "An entry name is not safe.",
    "An entry name is a device name.",
    "Two entry names differ only in letter case.",
    "An entry name appears twice.",
    "An entry is not a regular file.",
    "An entry is encrypted.",
    "An entry uses an unsupported compression method.",
    "An entry is not an XML, BMP or text file.",
    "The archive holds no cover definition.",
};

}  // namespace

const char* CoverPackageException::GetErrorMessage() const
{
    // The unsigned cast makes a negative value huge, so one comparison guards both ends: 0 to 15
    // pick a text, while 16 or -1 gets the base class text.
    unsigned index = static_cast<unsigned>(reason);
    if (index < sizeof kTechnicalTexts / sizeof kTechnicalTexts[0])
        return kTechnicalTexts[index];
    return Exception::GetErrorMessage();
}
