/*
 * Loads language packs through a scripted reader and checks that activation is all or nothing. A
 * valid pack stays loaded and replaces the language code; after a failure at any step no pack is
 * loaded and the code is unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptedLangPack.h"
#include "support/ExpectRaises.h"
#include "settings/LangPackActivation.h"

namespace {

class LangPackActivationTest : public testing::Test {
protected:
    void SetUp() override
    {
        pack.files["enAM.vmlw"].code = "enAM";
        pack.files["old.vmlw"].version = 5;
        pack.files["broken.vmlw"].loads = false;
        pack.files["starved.vmlw"].textsThrow = true;
    }
    Path InNLS(const char* name) const { return Path("NLS").Append(name); }

    ScriptedLangPack pack;
    // The code in use before activation, which must outlive a failed attempt.
    std::string code = "jaJP";
};

TEST_F(LangPackActivationTest, AValidPackStaysLoadedAndGivesItsCode)
{
    ActivateLangPack(pack, InNLS("enAM.vmlw"), code);
    EXPECT_TRUE(pack.IsLoaded());
    EXPECT_EQ("enAM", code);
}

TEST_F(LangPackActivationTest, AnInvalidPackIsNeverLeftInUse)
{
    EXPECT_RAISES(LangFileExceptions::LoadFailed, ActivateLangPack(pack, InNLS("broken.vmlw"), code));
    EXPECT_RAISES(Exception, ActivateLangPack(pack, InNLS("old.vmlw"), code));
    EXPECT_FALSE(pack.IsLoaded());
    // The broken pack never loaded, so the one free belongs to the pack of the wrong version.
    EXPECT_EQ(1, pack.frees);
    EXPECT_EQ("jaJP", code);
}

// A pack whose code could not be read stayed loaded although it was not used.
TEST_F(LangPackActivationTest, APackWhoseCodeCannotBeReadIsFreed)
{
    // This pack loads and fails only when its texts are read, so it must be freed while the
    // exception passes through.
    EXPECT_RAISES(MemoryException, ActivateLangPack(pack, InNLS("starved.vmlw"), code));
    EXPECT_FALSE(pack.IsLoaded());
    EXPECT_EQ(1, pack.frees);
    EXPECT_EQ("jaJP", code);
}

}  // namespace
