#pragma once

#include "accounts/fact_record.h"

#include <QString>

namespace engine {
class KeyValueStore;
}

// The facts record of an account, kept under its own key in the account's
// record store. The key is new: the other values of the record keep their
// format, and a version that does not know the key leaves it alone.
namespace facts {

inline constexpr char kStoreKey[] = "faitsT";

// The account's record; nothing recorded when the key is absent or unreadable.
FactRecord load(const engine::KeyValueStore& kv, const QString& account);

// Adds one answer to the account's record, read and written in one
// transaction so that an answer written meanwhile by another copy is kept.
// False when nothing was written: no such account, a stored value that cannot
// be read (left as it is), or a failed write (said by the store's writeFailed).
bool recordAnswer(engine::KeyValueStore& kv, const QString& account, Fact f, bool right, double seconds,
                  const QString& date, const QString& given);

} // namespace facts
