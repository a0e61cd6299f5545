/*
 * Loads an account's facts record and adds answers to it. Adding runs its checks, the read and the
 * write inside one transaction, so the new answer joins what is stored at that moment.
 */
#include "accounts/fact_store.h"

#include "accounts/system_gestion_compte.h"
#include "engine/key_value_store.h"

namespace facts {

namespace {
const QString key() {
    return QString::fromLatin1(kStoreKey);
}
} // namespace

FactRecord load(const engine::KeyValueStore& kv, const QString& account) {
    if (account.isEmpty()) return {};
    return FactRecord::fromJson(kv.get(account, key()));
}

bool recordAnswer(engine::KeyValueStore& kv, const QString& account, Fact f, bool right, double seconds,
                  const QString& date, const QString& given) {
    if (account.isEmpty() || !isFact(f)) return false;
    return kv.transaction([&] {
        // A deleted account gets no record back through a late answer.
        if (kv.get(account, SystemGestionCompte::kRecordKey).isUndefined()) return false;
        // A key that is present but gives undefined cannot be read; going on would start from an
        // empty record and overwrite it.
        if (kv.contains(account, key()) && kv.get(account, key()).isUndefined()) return false;
        FactRecord r = FactRecord::fromJson(kv.get(account, key()));
        r.add(f, right, seconds, date, given);
        kv.put(account, key(), r.toJson());
        return kv.flush(account);
    });
}

} // namespace facts
