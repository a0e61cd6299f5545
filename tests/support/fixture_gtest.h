#pragma once

#include "harness.h"
#include "qt_printers_gtest.h"

#include <QSize>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// A whole game per test, on an offscreen stage of the chosen size.
class GameTest : public ::testing::Test {
  protected:
    void make(const Harness::Config& config = {}) { h = std::make_unique<Harness>(config); }
    void SetUp() override {}
    std::unique_ptr<Harness> h;
};
