#pragma once

#include "engine/clip.h"

#include <QString>

namespace engine {

// Says that a child the code relies on is missing, with its path, and stops
// the program, in every build: a renamed piece of art fails where it is used
// instead of a null that the caller would follow a line later.
[[noreturn]] void reportMissingChild(const Clip* parent, const QString& path, const char* type);

// The child at the dotted `path` below `parent`, of type T; a missing child or
// one of another type is fatal, with its path, instead of a silent null.
template <class T = Clip> T* need(const Clip* parent, const QString& path) {
    T* c = parent ? qobject_cast<T*>(parent->child(path)) : nullptr;
    if (!c) reportMissingChild(parent, path, T::staticMetaObject.className());
    return c;
}

} // namespace engine
