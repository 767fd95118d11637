// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tests it is linked with in a disturbed floating-point environment,
// set before the first of them starts: the calculation must give the same bits
// all the same.
#include <gtest/gtest.h>

#include "tests/fpdisturbance.h"

namespace {

class DisturbedFloatingPoint : public testing::Environment {
public:
    void SetUp() override { disturbFloatingPoint(); }
};

const testing::Environment* const disturbed =
    testing::AddGlobalTestEnvironment(new DisturbedFloatingPoint);

} // namespace
