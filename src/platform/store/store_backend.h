#pragma once
// Inside the store: what a backend does with a batch of committed keys. Game code uses store.h only.
#include <span>
#include <string>
#include <string_view>

#include "platform/store/store.h"

namespace tg {

struct StoreWrite {
    std::string_view key;
    const Store::Value* value;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Writes the whole batch in one transaction: on true it is durable, on false none of it was written and
    // `error` says why.
    virtual bool Write(std::span<const StoreWrite> batch, std::string& error) = 0;
    virtual bool OnDisk() const = 0;
    // Store::SyncFromNowOn.
    virtual void SyncFromNowOn() {}
    // For log lines: the file, or "memory".
    virtual std::string Where() const = 0;
};

}  // namespace tg
