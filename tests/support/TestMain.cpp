// Entry point of every test program. The programs run with --gtest_brief=1,
// which prints failures only; a skipped test must still be seen, so each skip is
// printed with its reason on one line that the test command collects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class SkipReporter : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo& info) override
    {
        const testing::TestResult* result = info.result();
        if (!result->Skipped()) {
            return;
        }
        std::string reason;
        for (int i = 0; i < result->total_part_count(); ++i) {
            const testing::TestPartResult& part = result->GetTestPartResult(i);
            if (part.skipped() && part.message() && *part.message()) {
                reason = part.message();
            }
        }
        // The reason may span lines; the collected line keeps the first.
        std::string::size_type end = reason.find('\n');
        if (end != std::string::npos) {
            reason.erase(end);
        }
        std::printf("[  SKIPPED ] %s.%s: %s\n", info.test_suite_name(), info.name(),
                    reason.empty() ? "(no reason given)" : reason.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SkipReporter);
    return RUN_ALL_TESTS();
}
