// The in-app purchase layer's tables and request routing, shared by its
// built-ins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/iap.h"

struct StoreRequest {
    int32_t type = 0;  // 0 activate, 1 acquire, 2 consume, 3 product details, 4 restore
    std::string product;
    std::string payload;
    int32_t purchaseIndex = -1;
};

std::vector<std::unique_ptr<IAPProduct>>& IAP_Products();
std::vector<std::unique_ptr<IAPPurchase>>& IAP_Purchases();
int32_t IAP_FindProductById(const std::string& id);
// The first free purchase slot, else a new one at the end, holding a new
// purchase (status -2).
int32_t IAP_NewPurchase();
// Routes a request by the store status: dispatched, deferred or dropped.
void IAP_Route(const StoreRequest& request);
void IAP_Dispatch(const StoreRequest& request);
