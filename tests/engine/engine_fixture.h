#pragma once

#include <gtest/gtest.h>

#include "engine/core/services.h"

namespace eng::testing {

// Every engine test starts from empty services and leaves them empty.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { set_services(Services{}); }
    void TearDown() override { set_services(Services{}); }
};

}  // namespace eng::testing
