#pragma once
// A fixture whose tests run once for each instruction set of the surface
// kernels, the kernels limited to it; a set the processor lacks is skipped.
// Without the limit a machine would only ever test its widest set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bitmap/SurfaceKernels.h"

class EachInstructionSet : public ::testing::TestWithParam<SurfaceKernels::VectorLevel> {
protected:
    void SetUp() override
    {
        if (SurfaceKernels::DetectedVectors() < GetParam())
            GTEST_SKIP() << "the processor lacks this instruction set";
        SurfaceKernels::LimitVectors(GetParam());
    }
    void TearDown() override { SurfaceKernels::LimitVectors(SurfaceKernels::VectorLevel::AVX2); }
};

inline std::string InstructionSetName(SurfaceKernels::VectorLevel level)
{
    switch (level) {
    case SurfaceKernels::VectorLevel::Portable:
        return "Portable";
    case SurfaceKernels::VectorLevel::SSE2:
        return "SSE2";
    case SurfaceKernels::VectorLevel::SSSE3:
        return "SSSE3";
    default:
        return "AVX2";
    }
}

inline std::string InstructionSetTestName(const ::testing::TestParamInfo<SurfaceKernels::VectorLevel>& info)
{
    return InstructionSetName(info.param);
}

namespace SurfaceKernels {
// Failures name the set.
inline void PrintTo(VectorLevel level, std::ostream* out)
{
    *out << InstructionSetName(level);
}
}  // namespace SurfaceKernels

#define VEMORA_FOR_EACH_INSTRUCTION_SET(fixture)                                                                \
    INSTANTIATE_TEST_SUITE_P(                                                                                  \
        EachInstructionSet, fixture,                                                                           \
        ::testing::Values(SurfaceKernels::VectorLevel::Portable, SurfaceKernels::VectorLevel::SSE2,            \
                          SurfaceKernels::VectorLevel::SSSE3, SurfaceKernels::VectorLevel::AVX2),              \
        InstructionSetTestName)
