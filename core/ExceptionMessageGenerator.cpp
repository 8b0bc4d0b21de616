/*
 * Builds the text for an exception by walking constant tables instead of a chain of catches.
 * GenerateMessage hands the exception to ApplyRules, which finds the first family whose test
 * matches and appends its leading text, the text of the first matching detail row and its suffix,
 * in that order. Tests accept derived classes too, so a derived class has to stand before its base
 * in both kinds of table. Text that stays empty or breaks off on the way is replaced through
 * FallbackMessage. The provider is needed for the translated texts but not for the last resort.
 */
#include "core/ExceptionMessageGenerator.h"

#include <new>

#include "core/ComponentExceptions.h"
#include "core/CoverDefException.h"
#include "core/CoverPackageException.h"
#include "core/FileException.h"
#include "core/MessageBoxProvider.h"
#include "core/PathException.h"
#include "core/ResourceID.h"
#include "core/UIMessageProvider.h"
#include "core/XMLParseException.h"

namespace {

using ClassTest = bool (*)(const Exception*);
using ArgumentOf = MessageArg (*)(const Exception*);
using AppendSuffix = void (*)(UIMessageProvider&, const Exception*, std::string&);

// Matches T and everything derived from it, and is false for null. A row for a base class
// therefore also catches its subclasses and belongs below their rows.
template <class T>
bool Is(const Exception* e)
{
    return dynamic_cast<const T*>(e) != nullptr;
}

// Declared without a body because it is used only inside decltype, to deduce the class from a
// getter's pointer. For an inherited getter that is the class declaring it, which the exception
// can still be cast to.
template <class T, class R>
const T* ClassOf(R (T::*)() const);

// The value of one of the exception's getters as a template argument; only
// called once the row's class test has matched.
template <auto Getter>
MessageArg Argument(const Exception* e)
{
    using Class = decltype(ClassOf(Getter));
    return MessageArg((static_cast<Class>(e)->*Getter)());
}

// Gives the inner exception's technical text, which is not translated. Without an inner exception
// the argument is an empty string, so the template still gets the one argument it is filled with.
MessageArg InnerErrorMessage(const Exception* e)
{
    const Exception* inner = e->GetInnerException();
    return MessageArg(inner ? inner->GetErrorMessage() : "");
}

// Loads the text of the ID, filled with args when there are any, onto message.
// A text without arguments is not a template, so a lone "%" in it is kept.
void AppendText(UIMessageProvider& provider, std::string& message, int messageID, const MessageArgs& args)
{
    // Loaded into a separate string because the provider's calls fill their target, while message
    // may already hold the leading text.
    std::string text;
    if (args.GetCount() == 0)
        provider.LoadMessageText(messageID, text);
    else
        provider.FormatMessageText(text, messageID, args);
    message += text;
}

// The cast is unchecked, so a family may name this suffix only if its class is an
// XMLParseException.
void AppendPosition(UIMessageProvider& provider, const Exception* e, std::string& message)
{
    const XMLParseException* x = static_cast<const XMLParseException*>(e);
    if (x->GetLineNumber() != -1)
        AppendText(provider, message, IDS_POSITION_SUFFIX, {x->GetLineNumber(), x->GetColumnNumber()});
}

// Serves the bitmap family as well, since DIBFileLoaderException derives from FileException. An
// exception made without a name gets no suffix.
void AppendFileName(UIMessageProvider& provider, const Exception* e, std::string& message)
{
    const char* fileName = static_cast<const FileException*>(e)->GetFileName();
    if (*fileName)
        AppendText(provider, message, IDS_FILE_NAME_SUFFIX, {fileName});
}

// One subclass and its text; the first row whose class matches wins.
struct DetailRule {
    ClassTest test;
    int messageID;
    // Their order is the order in which the template receives them. A row written with {} has two
    // nulls, and its text is then loaded as plain text.
    ArgumentOf arguments[2];  // null past the last
};

// The detail tables differ in length, so a family refers to its table by first row and row count.
struct DetailRows {
    const DetailRule* first;
    std::size_t count;
};

// Takes the count from the array type, so a new row needs no other change; coverDefDetails gives
// 7. The rows are not copied, so the array must outlive the result.
template <std::size_t N>
DetailRows Rows(const DetailRule (&rows)[N])
{
    return DetailRows{rows, N};
}

// A family of exceptions: an optional leading text, the text of the first
// matching subclass (none when no row matches) and an optional suffix.
struct FamilyRule {
    ClassTest test;
    int prefixID;  // 0: none
    DetailRows details;
    // Null when nothing follows the detail text.
    AppendSuffix suffix;
};

namespace C = CoverDefParseExceptions;
namespace X = XMLParseExceptions;
namespace F = FileExceptions;
namespace D = DIBFileLoaderExceptions;
namespace U = UIControllerExceptions;
namespace P = PathExceptions;

// There is no row for the base class: an exception of another subclass gets just the family's
// leading text and, if known, the position.
const DetailRule coverDefDetails[] = {
    {Is<C::UnknownID>, IDS_COVERDEF_UNKNOWN_ID, {Argument<&C::UnknownID::GetID>}},
    {Is<C::UnknownClass>, IDS_COVERDEF_UNKNOWN_CLASS, {Argument<&C::UnknownClass::GetClassText>}},
    {Is<C::UnknownType>, IDS_COVERDEF_UNKNOWN_TYPE, {Argument<&C::UnknownType::GetTypeText>}},
    {Is<C::ValidationFailed>, IDS_COVERDEF_VALIDATION_FAILED, {InnerErrorMessage}},
    {Is<C::ColorStringNotUnderstood>, IDS_COVERDEF_BAD_COLOR,
     {Argument<&C::ColorStringNotUnderstood::GetColorString>}},
    {Is<C::UnsupportedCoverDefVersion>, IDS_COVERDEF_UNSUPPORTED_VERSION,
     {Argument<&C::UnsupportedCoverDefVersion::GetVersion>}},
    {Is<C::InvalidDocumentElement>, IDS_COVERDEF_NOT_A_COVER, {}},
};

const DetailRule xmlDetails[] = {
    {Is<X::NoMatchStartTag>, IDS_XML_NO_MATCH_START_TAG, {Argument<&X::NoMatchStartTag::GetTagName>}},
    {Is<X::InvalidParentEntity>, IDS_XML_INVALID_PARENT,
     {Argument<&X::InvalidParentEntity::GetTagName>, Argument<&X::InvalidParentEntity::GetParentTagName>}},
    {Is<X::MissingAttribute>, IDS_XML_MISSING_ATTRIBUTE,
     {Argument<&X::MissingAttribute::GetTagName>, Argument<&X::MissingAttribute::GetAttributeName>}},
    {Is<X::UnknownTag>, IDS_XML_UNKNOWN_TAG, {Argument<&X::UnknownTag::GetTagName>}},
};

// The last row tests the family's own class and catches what the rows above did not. This family
// has no leading text, so without that row a plain DIBFileLoaderException would get a file name at
// most. The family must also precede the FileException one, which would match these classes too.
const DetailRule bitmapDetails[] = {
    {Is<D::BrokenFile>, IDS_BITMAP_BROKEN, {}},
    {Is<D::UnknownFileFormat>, IDS_BITMAP_UNKNOWN_FORMAT, {}},
    {Is<DIBFileLoaderException>, IDS_BITMAP_ERROR, {}},
};

const DetailRule fileDetails[] = {
    {Is<F::AccessDenied>, IDS_FILE_ACCESS_DENIED, {}},
    {Is<F::DeviceFull>, IDS_FILE_DEVICE_FULL, {}},
    {Is<F::FileAlreadyExists>, IDS_FILE_ALREADY_EXISTS, {}},
    {Is<F::FileNotFound>, IDS_FILE_NOT_FOUND, {}},
    {Is<F::IOError>, IDS_FILE_IO_ERROR, {}},
    {Is<F::SharingViolation>, IDS_FILE_SHARING_VIOLATION, {}},
    {Is<FileException>, IDS_FILE_ERROR, {}},
};

const DetailRule uiDetails[] = {
    {Is<U::FailedToShowContextMenu>, IDS_UI_MENU_FAILED, {Argument<&U::FailedToShowContextMenu::GetMenuID>}},
    {Is<U::FailedToShowDialog>, IDS_UI_DIALOG_FAILED, {Argument<&U::FailedToShowDialog::GetDialogID>}},
    {Is<UIControllerException>, IDS_UI_ERROR, {}},
};

const DetailRule skinDetails[] = {
    {Is<ColorCodedSkinExceptions::BadInitParams>, IDS_SKIN_BAD_INIT, {}},
    {Is<ColorCodedSkinException>, IDS_SKIN_ERROR, {}},
};

const DetailRule pathDetails[] = {
    {Is<P::RelativePathNotExist>, IDS_PATH_NOT_RELATIVE,
     {Argument<&P::RelativePathNotExist::GetTargetPath>, Argument<&P::RelativePathNotExist::GetBasePath>}},
    {Is<PathException>, IDS_PATH_ERROR, {}},
};

// Package refusals share one class and differ in their reason, so the reason is a template
// argument. Each instance is then an ordinary function that fits ClassTest, like Is<T>.
template <CoverPackageException::Reason R>
bool IsPackageRefusal(const Exception* e)
{
    const CoverPackageException* x = dynamic_cast<const CoverPackageException*>(e);
    return x && x->GetReason() == R;
}

using Package = CoverPackageException;
const ArgumentOf EntryName = Argument<&Package::GetEntryName>;

// Rows that concern a single entry pass its name; those about the archive as a whole pass nothing.
// A reason without a row would leave the family's leading text alone.
const DetailRule packageDetails[] = {
    {IsPackageRefusal<Package::Damaged>, IDS_PACKAGE_DAMAGED, {}},
    {IsPackageRefusal<Package::ArchiveTooLarge>, IDS_PACKAGE_ARCHIVE_TOO_LARGE, {}},
    {IsPackageRefusal<Package::TooManyEntries>, IDS_PACKAGE_TOO_MANY_ENTRIES, {}},
    {IsPackageRefusal<Package::TotalTooLarge>, IDS_PACKAGE_TOTAL_TOO_LARGE, {}},
    {IsPackageRefusal<Package::EntryTooLarge>, IDS_PACKAGE_ENTRY_TOO_LARGE, {EntryName}},
    {IsPackageRefusal<Package::RatioTooHigh>, IDS_PACKAGE_RATIO_TOO_HIGH, {}},
    {IsPackageRefusal<Package::SizeMismatch>, IDS_PACKAGE_SIZE_MISMATCH, {EntryName}},
    {IsPackageRefusal<Package::UnsafeName>, IDS_PACKAGE_UNSAFE_NAME, {EntryName}},
    {IsPackageRefusal<Package::DeviceName>, IDS_PACKAGE_DEVICE_NAME, {EntryName}},
    {IsPackageRefusal<Package::CaseConflict>, IDS_PACKAGE_CASE_CONFLICT, {EntryName}},
    {IsPackageRefusal<Package::DuplicateName>, IDS_PACKAGE_DUPLICATE_NAME, {EntryName}},
    {IsPackageRefusal<Package::NotRegularFile>, IDS_PACKAGE_NOT_REGULAR, {EntryName}},
    {IsPackageRefusal<Package::Encrypted>, IDS_PACKAGE_ENCRYPTED, {EntryName}},
    {IsPackageRefusal<Package::UnsupportedMethod>, IDS_PACKAGE_UNSUPPORTED_METHOD, {EntryName}},
    {IsPackageRefusal<Package::WrongFileType>, IDS_PACKAGE_WRONG_TYPE, {EntryName}},
    {IsPackageRefusal<Package::NoCover>, IDS_PACKAGE_NO_COVER, {}},
};

// Tried in this order after the lack of memory; the first matching family
// makes the text. Classes of no family get the general text.
const FamilyRule families[] = {
    {Is<CoverDefParseException>, IDS_COVERDEF_ERROR, Rows(coverDefDetails), AppendPosition},
    {Is<XMLParseException>, IDS_XML_ERROR, Rows(xmlDetails), AppendPosition},
    {Is<DIBFileLoaderException>, 0, Rows(bitmapDetails), AppendFileName},
    {Is<FileException>, 0, Rows(fileDetails), AppendFileName},
    {Is<UIControllerException>, 0, Rows(uiDetails), nullptr},
    {Is<ColorCodedSkinException>, 0, Rows(skinDetails), nullptr},
    {Is<PathException>, 0, Rows(pathDetails), nullptr},
    {Is<CoverPackageException>, IDS_PACKAGE_ERROR, Rows(packageDetails), nullptr},
};

// Shown when not even the general text can be loaded.
const char BuiltInFallback[] = "An error has occurred.";

}  // namespace

void ExceptionMessageGenerator::GenerateMessage(Exception* ex, std::string& message) const
{
    // Nothing may leave: this runs inside handlers that are already reporting a failure.
    try {
        message.clear();
        try {
            // Without a provider or an exception, message stays empty and the fallback below takes
            // over.
            if (provider && ex)
                ApplyRules(ex, message);
        } catch (Exception* e) {
            // Ends the exception thrown while making the text, not ex, which remains the caller's.
            ExceptionHolder<> ended(e);
            // Drops a half-built text, such as a leading text whose detail failed to load; being
            // empty is also what sends control to the fallback.
            message.clear();
        } catch (...) {
            message.clear();
        }
        // Also reached without any failure, when ex belongs to no family.
        if (message.empty())
            FallbackMessage(ex, message);
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
    } catch (...) {
    }
}

int ExceptionMessageGenerator::ShowExceptionMessage(MessageBoxProvider* box, Exception* ex, int buttons,
                                                    int alert, int defaultButton) const
{
    std::string message;
    GenerateMessage(ex, message);
    // With no box to show it in, the caller gets the code for no particular button.
    if (!box)
        return MessageBoxProvider::kResultOther;
    return box->DoMessageBox(message.c_str(), buttons, alert, defaultButton);
}

// Needs a non-null provider and ex, which GenerateMessage checks before the call. Leaves message
// empty when no family matches.
void ExceptionMessageGenerator::ApplyRules(const Exception* ex, std::string& message) const
{
    if (Is<MemoryException>(ex)) {
        MemoryMessage(ex, message);
        return;
    }
    for (const FamilyRule& family : families) {
        if (!family.test(ex))
            continue;
        if (family.prefixID)
            AppendText(*provider, message, family.prefixID, MessageArgs());
        for (std::size_t i = 0; i < family.details.count; ++i) {
            const DetailRule& rule = family.details.first[i];
            if (!rule.test(ex))
                continue;
            // For MissingAttribute this collects the tag name and then the attribute name; for
            // BrokenFile it stays empty.
            MessageArgs args;
            for (ArgumentOf argument : rule.arguments) {
                if (argument)
                    args.Add(argument(ex));
            }
            AppendText(*provider, message, rule.messageID, args);
            // Without this stop a BrokenFile would get the general bitmap text after its own.
            break;
        }
        if (family.suffix)
            family.suffix(*provider, ex, message);
        // Ends at the first family even if no detail row matched; going on would give a bitmap
        // failure the file family's text as well.
        return;
    }
}

void ExceptionMessageGenerator::MemoryMessage(const Exception* ex, std::string& message) const
{
    // Loading may need the very memory that is missing; the technical text is
    // a literal and always at hand.
    try {
        // Only a MemoryException is handled here. Any other failure passes to GenerateMessage,
        // which clears the text and falls back.
        provider->LoadMessageText(IDS_OUT_OF_MEMORY, message);
    } catch (MemoryException* e) {
        ExceptionHolder<> ended(e);
        // Copying the literal into message may itself need memory; if that fails too,
        // GenerateMessage still tries the fallback should message be empty.
        try {
            message = ex->GetErrorMessage();
        } catch (const std::bad_alloc&) {
        }
    }
}

void ExceptionMessageGenerator::FallbackMessage(const Exception* ex, std::string& message) const
{
    try {
        if (provider)
            provider->LoadMessageText(IDS_ERROR_OCCURRED, message);
    } catch (Exception* e) {
        ExceptionHolder<> ended(e);
        // Removes whatever a failed load left behind, so that the built-in text is chosen below.
        message.clear();
    }
    // A pack without the text would otherwise leave only the technical one.
    if (message.empty())
        message = BuiltInFallback;
    // The technical text goes on a second line, below the general one. With a null ex, or an empty
    // technical text, the general line stands alone.
    const char* own = ex ? ex->GetErrorMessage() : nullptr;
    if (own && *own) {
        message += '\n';
        message += own;
    }
}
