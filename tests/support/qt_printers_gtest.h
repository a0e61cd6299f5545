#pragma once

#include <QSize>

#include <ostream>

// Sizes read "1366x768" in gtest's messages and test lists, not as bytes. Every
// test file that prints a QSize must see this: gtest's printer is a template,
// and files that saw different overloads would make two versions of it.
inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << "x" << size.height();
}
