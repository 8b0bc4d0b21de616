/*
 * Checks the exception classes themselves: who ends an exception, which text it carries and
 * through which base it can be caught. Exceptions are thrown as pointers, so the handler that
 * catches one has to call Delete(). That call also ends an inner exception through the inner one's
 * own Delete(), which lets the shared memory exception be nested without being freed.
 * CountedException makes such an end visible by raising a counter that lives in the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ComponentExceptions.h"
#include "core/CoverDefException.h"
#include "core/FileException.h"
#include "core/PathException.h"
#include "core/ResourceID.h"
#include "core/XMLParseException.h"

namespace {

// Counts its own destruction, so a test can see who ended it.
class CountedException : public Exception {
public:
    // Keeps the address and not the value, so the counter has to outlive the exception; the test
    // reads it after the object is gone.
    explicit CountedException(int* destroyed) : destroyed(destroyed) {}
    ~CountedException() override { ++*destroyed; }

private:
    int* destroyed;
};

TEST(MemoryExceptionTest, StaticInstanceSurvivesAnyNumberOfDeletes)
{
    MemoryException* first = MemoryException::GetInstance();
    // Repeated because a single Delete() might go unnoticed: later rounds throw and read the same
    // instance again after it was "deleted".
    for (int i = 0; i < 3; ++i) {
        try {
            throw MemoryException::GetInstance();
        } catch (Exception* e) {
            EXPECT_STREQ("Out of memory.", e->GetErrorMessage());
            e->Delete();
        }
    }
    EXPECT_EQ(first, MemoryException::GetInstance());
    EXPECT_STREQ("Out of memory.", first->GetErrorMessage());
}

TEST(InnerExceptionTest, OuterDeleteEndsInnerThroughItsDelete)
{
    int destroyed = 0;
    Exception* inner = new CountedException(&destroyed);
    FileException* outer = new FileException("a.bmp", inner);
    EXPECT_EQ(inner, outer->GetInnerException());
    outer->Delete();
    EXPECT_EQ(1, destroyed);
}

TEST(InnerExceptionTest, StaticMemoryExceptionAsInnerIsNotFreed)
{
    Exception* outer = new DIBFileLoaderException("a.bmp", MemoryException::GetInstance());
    outer->Delete();
    // Reads the instance after the outer exception is gone, which would touch freed memory if the
    // outer one had used a plain delete on it.
    EXPECT_STREQ("Out of memory.", MemoryException::GetInstance()->GetErrorMessage());
}

TEST(InnerExceptionTest, ValidationFailedOwnsTheValidationFailure)
{
    int destroyed = 0;
    Exception* e = new CoverDefParseExceptions::ValidationFailed(new CountedException(&destroyed));
    // -1 marks a position that was not given; ValidationFailed takes only the inner failure.
    EXPECT_EQ(-1, static_cast<XMLParseException*>(e)->GetLineNumber());
    e->Delete();
    EXPECT_EQ(1, destroyed);
}

TEST(ExceptionTextTest, FixedEnglishTexts)
{
    // The exceptions of this table are created together before the loop starts, and the loop then
    // ends them one by one. Names, paths and numbers passed to the constructors do not change the
    // text, but a message passed to XMLParseException or CoverDefValidateException is the text.
    struct Case {
        Exception* e;
        const char* text;
    } cases[] = {
        {new Exception(), "Error has occured."},
        {new FileExceptions::FileNotFound("x"), "Error has occured."},
        {new DIBFileLoaderExceptions::BrokenFile("x"), "Error has occured."},
        {new CalcCoreException(1), "Error has occured."},
        {new MRDException(3), "Error has occured."},
        {new PathExceptions::RelativePathNotExist("a", "b"), "Error has occured."},
        {new XMLParseException(), ""},
        {new XMLParseException(3, 4, "not well-formed"), "not well-formed"},
        {new CoverDefParseExceptions::UnknownID("btnX"), ""},
        {new CoverDefValidateException("Map image is required."), "Map image is required."},
        {new MessageFormatException("%0"), "Message format error."},
        {new KeyMappingsExceptions::LoadFailed("detail"), "Failed to load a key-mappings file."},
        {new KeyMappingsExceptions::NotReady(), "Key-mappings is not ready yet."},
        {new LangFileExceptions::LoadFailed("NLS\\enAM.vmlw"), "Failed to load a language file."},
        {new UIControllerExceptions::FailedToShowDialog(IDD_COVER_BROWSER), "Error has occured."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.text, c.e->GetErrorMessage());
        c.e->Delete();
    }
}

TEST(MissingAttributeTest, ComposesItsMessageAndCutsItTo127Characters)
{
    // Lives on the stack, so it is left to its scope and Delete() is not called on it.
    XMLParseExceptions::MissingAttribute e(5, 2, "button", "mapId");
    EXPECT_STREQ("The tag <button> must have \"mapId\" attribute.", e.GetErrorMessage());
    EXPECT_EQ(5, e.GetLineNumber());
    EXPECT_EQ(2, e.GetColumnNumber());
    EXPECT_STREQ("button", e.GetTagName());
    EXPECT_STREQ("mapId", e.GetAttributeName());

    std::string longTag(300, 't');
    XMLParseExceptions::MissingAttribute cut(1, 0, longTag.c_str(), "id");
    // The 300-character tag alone exceeds the limit, so the message is cut to 127 characters,
    // while the tag name is kept in full.
    EXPECT_EQ(127u, std::string(cut.GetErrorMessage()).size());
    EXPECT_EQ(longTag, cut.GetTagName());
}

TEST(ExceptionClassTest, SubclassesAreCaughtThroughTheirBases)
{
    try {
        throw new CoverDefParseExceptions::UnsupportedCoverDefVersion("1.6");
    } catch (XMLParseException* e) {
        // The handler only knows the base class, so the cast proves that the thrown object kept
        // its real type. ASSERT_NE leaves the test on null, before version is used.
        auto* version = dynamic_cast<CoverDefParseExceptions::UnsupportedCoverDefVersion*>(e);
        ASSERT_NE(nullptr, version);
        EXPECT_STREQ("1.6", version->GetVersion());
        EXPECT_EQ(-1, e->GetColumnNumber());
        e->Delete();
    }
    try {
        throw new DIBFileLoaderExceptions::UnknownFileFormat("face.bmp");
    } catch (FileException* e) {
        EXPECT_STREQ("face.bmp", e->GetFileName());
        e->Delete();
    }
}

}  // namespace
