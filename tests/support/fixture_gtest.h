#pragma once

#include "harness.h"

#include <QSize>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Screen sizes read "1366x768" in gtest's messages and test lists, not as bytes.
inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << "x" << size.height();
}

// A whole game per test, on an offscreen stage of the chosen size.
class GameTest : public ::testing::Test {
  protected:
    void make(const Harness::Config& config = {}) { h = std::make_unique<Harness>(config); }
    void SetUp() override {}
    std::unique_ptr<Harness> h;
};
