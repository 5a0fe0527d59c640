#include "platform/PasswordStore.h"

#include "platform/KeychainPasswordStore.h"

namespace {
std::unique_ptr<PasswordStore>& current()
{
    static std::unique_ptr<PasswordStore> store;
    return store;
}
} // namespace

PasswordStore::~PasswordStore() = default;

PasswordStore& PasswordStore::Get()
{
    if (!current())
        current() = std::make_unique<KeychainPasswordStore>();
    return *current();
}

std::unique_ptr<PasswordStore> PasswordStore::Install(std::unique_ptr<PasswordStore> store)
{
    std::unique_ptr<PasswordStore> previous = std::move(current());
    current() = std::move(store);
    return previous;
}
