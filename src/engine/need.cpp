/*
 * Formats the fatal message for a failed need() lookup and ends the program through qFatal.
 */
#include "engine/need.h"

#include <QtGlobal>

namespace engine {

void reportMissingChild(const Clip* parent, const QString& path, const char* type) {
    // need() also comes here with a null parent, which must not be dereferenced for its name.
    const QByteArray where = parent ? parent->name().toUtf8() : QByteArray("<no parent>");
    qFatal("missing child %s \"%s\" under \"%s\"", type, qUtf8Printable(path), where.constData());
}

} // namespace engine
