#pragma once

#include "engine/clip.h"

#include <QString>

namespace engine {

// Says that a child the code relies on is missing: fatal in debug builds and
// tests, so that a renamed piece of art fails where it is used; a warning in
// release builds.
void reportMissingChild(const Clip* parent, const QString& path, const char* type);

// The child at the dotted `path` below `parent`, of type T; a missing child or
// one of another type is reported with its path instead of a silent null.
template <class T = Clip> T* need(const Clip* parent, const QString& path) {
    T* c = parent ? qobject_cast<T*>(parent->child(path)) : nullptr;
    if (!c) reportMissingChild(parent, path, T::staticMetaObject.className());
    return c;
}

} // namespace engine
