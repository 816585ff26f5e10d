// In-app purchases: a product catalogue, purchase records and requests to a
// platform store, whose answers come back as store events delivered as
// other event 66. This platform has no store: activation reports the store
// unavailable (status -1) and the other store hooks do nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct IAPProduct {
    std::string id;
    std::optional<std::string> title, description, price, type;
    bool verified = false;
};

struct IAPPurchase {
    std::string orderId, productId, receipt, token, payload;
    int32_t response = 0;
    int32_t time = 0;
    int32_t status = -2;  // -2 asked for, not answered; else the store's state (0 purchased)
};

// Registers the iap_* built-ins (called by InitTeskFunctions).
void InitIAPFunctions();
// The asynchronous-event pass: delivers the queued store events.
void IAP_FlushEventQueue();

// Store status: -2 never activated, -1 unavailable, 0 activating, 1
// available, 2 busy with a request, 3 restoring.
int32_t IAP_StoreStatus();
// What a store reports (any thread). The JSON posts refuse texts that are
// not JSON objects with a "BILLING: FATAL ERROR" line.
void IAP_PostStoreStatus(int32_t status);
void IAP_PostProductDetails(const char* json);
void IAP_PostPurchase(const char* json);
// Forgets products, purchases, queued events and requests (tests).
void IAP_Reset();
