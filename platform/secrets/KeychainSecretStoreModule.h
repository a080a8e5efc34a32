#pragma once

#include "platform/core/Exception.h"
#include "platform/secrets/SecretStore.h"

// The module that holds the desktop's store (and loads QtKeychain with it): a keychain store, new,
// for the caller to delete; the exceptions it catches at its entries from the toolkit go to
// `report`.
extern "C" __attribute__((visibility("default"))) pf::SecretStore* pfMakeKeychainSecretStore(
    pf::UnhandledHandler report);
