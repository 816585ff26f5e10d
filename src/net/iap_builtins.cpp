// The iap_* built-ins.
#include <cstdio>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "ds/json_convert.h"
#include "net/iap_internal.h"
#include "platform/console.h"
#include "values/getters.h"
#include "vm/builtin_registry.h"
#include "vm/builtin_result.h"
#include "vm/errors.h"

namespace {

// Compares only the bits under KIND_MASK, so other bits set in kind do not change the answer.
bool IsString(const KXValue& v) { return (v.kind & KIND_MASK) == VALUE_STRING; }
bool IsReal(const KXValue& v) { return (v.kind & KIND_MASK) == VALUE_REAL; }

// The text of a string value; an empty string literal is a string with no
// text, read as the empty text.
std::string TextOf(const KXValue& v) {
    // A null text becomes "" here, because building a std::string from a null pointer is
    // undefined.
    const char* text = KXValue_GetString(&v);
    return text != nullptr ? text : "";
}

// The value of a string key of a map, or null.
const KXValue* MapValue(int32_t mapId, const char* key) {
    CDS_Map* map = DSMap_Get(mapId);
    if (!map) return nullptr;
    // The key is a temporary value: it is given a definite kind before the string is set, and
    // released once the lookup is done. The pointer returned leads into the map's own entry, so it
    // is good only while that entry stays in the map.
    KXValue k;
    KXValue_SetReal(&k, 0);
    KXValue_SetString(&k, key);
    CDS_MapEntry* e = map->Find(k);
    KXValue_Release(&k);
    return e ? &e->value : nullptr;
}

// A missing map, a missing key and a value that is not a string all give nullopt, which lets
// LoadFromMap leave the field as it was.
std::optional<std::string> MapText(int32_t mapId, const char* key) {
    const KXValue* v = MapValue(mapId, key);
    if (!v || !IsString(*v)) return std::nullopt;
    return TextOf(*v);
}

// Overwrites only the fields the map supplies. An "id" found here therefore replaces one set
// beforehand, as LoadProductsFromJson does from the outer key; "itemType" is looked at only when
// "type" gives no string.
void LoadFromMap(IAPProduct& p, int32_t mapId) {
    if (auto t = MapText(mapId, "id")) p.id = *t;
    if (auto t = MapText(mapId, "title")) p.title = *t;
    if (auto t = MapText(mapId, "description")) p.description = *t;
    if (auto t = MapText(mapId, "type"))
        p.type = *t;
    else if (auto item = MapText(mapId, "itemType"))
        p.type = *item;
    // A price may be text, kept as it is, or a number, written with two decimals: 1.5 becomes
    // "1.50".
    if (const KXValue* price = MapValue(mapId, "price")) {
        if (IsString(*price)) {
            p.price = TextOf(*price);
        } else if (IsReal(*price)) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2f", price->val);
            p.price = text;
        }
    }
}

// Replaces the whole catalogue and keeps list positions as product indexes. An entry with a
// negative map id leaves a null slot, so code walking the table has to test each pointer.
void LoadProductsFromList(int32_t listId) {
    auto& products = IAP_Products();
    const int n = DSList_Size(listId);
    products.clear();
    products.resize(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const int32_t mapId = static_cast<int32_t>(DSList_GetReal(listId, i));
        if (mapId < 0) continue;
        products[static_cast<size_t>(i)] = std::make_unique<IAPProduct>();
        LoadFromMap(*products[static_cast<size_t>(i)], mapId);
    }
}

// Appends to the catalogue instead of replacing it, with no check for ids already there. A
// negative result is the decoder's failure; otherwise the id returned belongs to a map already
// destroyed, so it tells only that decoding worked.
int32_t LoadProductsFromJson(const char* text) {
    const int32_t decoded = Json_Decode(text);
    if (decoded < 0) return decoded;
    {
        // Held for the whole walk, since e points into the map's entries.
        DsLockGuard lock;
        CDS_Map* map = DSMap_Get(decoded);
        for (CDS_MapEntry* e = map ? map->FindFirst() : nullptr; e; e = map->FindNext(e->key)) {
            auto product = std::make_unique<IAPProduct>();
            // The outer key is the id unless the inner map has its own: {"gold": {"price": 2}}
            // gives id "gold" and price "2.00". A negative inner id leaves a product with nothing
            // but the key.
            if (IsString(e->key)) product->id = TextOf(e->key);
            const int32_t inner = KXValue_ToInt32(&e->value);
            if (inner >= 0) LoadFromMap(*product, inner);
            IAP_Products().push_back(std::move(product));
        }
    }
    DSMap_Clear(decoded);
    DSMap_Destroy(decoded);
    return decoded;
}

// A product by table index (a real) or by id (a string); -1 when none.
int32_t FindProduct(const KXValue& v) {
    const auto& products = IAP_Products();
    if (IsString(v)) return IAP_FindProductById(TextOf(v));
    if (IsReal(v)) {
        const double index = v.val;
        // The range is tested on the double before any cast, so negative, huge and NaN values are
        // turned away first. A fraction is cut off: 2.7 finds slot 2. A null slot counts as no
        // product.
        if (index >= 0 && index < static_cast<double>(products.size()) && products[static_cast<size_t>(index)])
            return static_cast<int32_t>(index);
    }
    return -1;
}

// Numbers are written with %g, so 5 gives "5", but 1234567 gives "1.23457e+06".
std::string ArgText(const KXValue& v) {
    if (IsString(v)) return TextOf(v);
    char text[64];
    std::snprintf(text, sizeof text, "%g", KXValue_ToReal(&v));
    return text;
}

void ProductToMap(const IAPProduct& p, int32_t mapId) {
    // Cleared first, so keys from an earlier use do not linger where this product has no title,
    // description, price or type.
    DSMap_Clear(mapId);
    DSMap_AddString(mapId, "id", p.id.c_str());
    if (p.title) DSMap_AddString(mapId, "title", p.title->c_str());
    if (p.description) DSMap_AddString(mapId, "description", p.description->c_str());
    if (p.price) DSMap_AddString(mapId, "price", p.price->c_str());
    if (p.type) DSMap_AddString(mapId, "type", p.type->c_str());
    DSMap_AddReal(mapId, "verified", p.verified ? 1 : 0);
}

// Unlike ProductToMap, writes every key even when its text is empty.
void PurchaseToMap(const IAPPurchase& p, int32_t mapId) {
    DSMap_Clear(mapId);
    DSMap_AddString(mapId, "product", p.productId.c_str());
    DSMap_AddString(mapId, "order", p.orderId.c_str());
    DSMap_AddString(mapId, "receipt", p.receipt.c_str());
    DSMap_AddString(mapId, "payload", p.payload.c_str());
    DSMap_AddString(mapId, "token", p.token.c_str());
    DSMap_AddReal(mapId, "status", p.status);
    DSMap_AddReal(mapId, "time", p.time);
    DSMap_AddReal(mapId, "response", p.response);
}

BUILTIN_FUNCTION(F_IapActivate) {
    if (argc < 1) return;
    if (IsReal(args[0])) {
        LoadProductsFromList(KXGI32(args, 0));
    } else if (IsString(args[0])) {
        SetResultReal(result, LoadProductsFromJson(TextOf(args[0]).c_str()));
    }
    // Routed after the catalogue is loaded, and even when the argument is neither real nor string
    // or the JSON failed to decode.
    IAP_Route(StoreRequest{0, "", "", -1});
}

BUILTIN_FUNCTION(F_IapStatus) { SetResultReal(result, IAP_StoreStatus()); }

BUILTIN_FUNCTION(F_IapAcquire) {
    // Stands as the answer unless a purchase record is made below.
    SetResultReal(result, -1);
    const char* payloadText = KXGS(args, 1);
    const std::string payload = payloadText != nullptr ? payloadText : "";
    const int32_t index = FindProduct(args[0]);
    if (index < 0) {
        OutputConsole().Output("BILLING(R): Error, product %s does not exist\n", ArgText(args[0]).c_str());
        return;
    }
    const std::string id = IAP_Products()[static_cast<size_t>(index)]->id;
    // The record exists and names its product before the request is routed, because the request
    // carries the record's index. The script gets that same index, usable with
    // iap_purchase_details.
    const int32_t purchase = IAP_NewPurchase();
    IAP_Purchases()[static_cast<size_t>(purchase)]->productId = id;
    IAP_Route(StoreRequest{1, id, payload, purchase});
    SetResultReal(result, purchase);
}

BUILTIN_FUNCTION(F_IapConsume) {
    const int32_t index = FindProduct(args[0]);
    if (index < 0) {
        OutputConsole().Output("BILLING(R): Error, product %d does not exist\n", -1);
        return;
    }
    IAP_Route(StoreRequest{2, IAP_Products()[static_cast<size_t>(index)]->id, "", -1});
}

BUILTIN_FUNCTION(F_IapIsPurchased) {
    SetResultReal(result, 0);
    if (argc < 1) return;
    // A number is compared as text with the product ids, not taken as a table index as FindProduct
    // does.
    const std::string product = ArgText(args[0]);
    for (const auto& p : IAP_Purchases())
        if (p && p->productId == product && p->status == 0) {
            SetResultReal(result, 1);
            return;
        }
}

BUILTIN_FUNCTION(F_IapEnumerateProducts) {
    const int32_t list = KXGI32(args, 0);
    if (!DSList_Get(list)) {
        Error_ReportRuntime("Data structure with index does not exist.", false);
        return;
    }
    // Appends to whatever the list holds. Null slots are skipped, so list positions can differ
    // from product indexes: slots a, null, b give b position 1, though its index is 2.
    for (const auto& p : IAP_Products())
        if (p) DSList_AddString(list, p->id.c_str());
}

BUILTIN_FUNCTION(F_IapRestoreAll) { IAP_Route(StoreRequest{4, "", "", -1}); }

BUILTIN_FUNCTION(F_IapProductDetails) {
    SetResultReal(result, 0);
    const int32_t index = FindProduct(args[0]);
    const int32_t map = KXGI32(args, 1);
    if (index < 0) return;
    IAPProduct& p = *IAP_Products()[static_cast<size_t>(index)];
    // An unverified product prompts a details request, but the map is filled at once with what is
    // known; its "verified" entry tells the script which case it got.
    if (!p.verified) IAP_Route(StoreRequest{3, p.id, "", -1});
    ProductToMap(p, map);
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_IapPurchaseDetails) {
    SetResultReal(result, 0);
    const int32_t map = KXGI32(args, 1);
    const auto& purchases = IAP_Purchases();
    int32_t index = -1;
    // A string is searched as an order id and the first match wins. Records without an order id
    // are passed over, so an empty text matches none of them. Other kinds are read as a purchase
    // index.
    if (IsString(args[0])) {
        const std::string order = TextOf(args[0]);
        for (size_t i = 0; i < purchases.size() && index < 0; ++i)
            if (purchases[i] && !purchases[i]->orderId.empty() && purchases[i]->orderId == order)
                index = static_cast<int32_t>(i);
    } else {
        index = KXGI32(args, 0);
    }
    // Covers a failed search, an index outside the table and an empty slot; the result stays 0 and
    // the map is left untouched.
    if (index < 0 || static_cast<size_t>(index) >= purchases.size() || !purchases[static_cast<size_t>(index)]) return;
    PurchaseToMap(*purchases[static_cast<size_t>(index)], map);
    SetResultReal(result, 1);
}

BUILTIN_FUNCTION(F_IapDeprecated) { Error_ReportRuntime("IAP routine has been deprecated", true); }

// For the working built-ins, the first number matches the arguments the handler reads. Two names
// share F_IapStatus, and the five retired ones stay callable but only raise the deprecation error.
constexpr BuiltinTableEntry kIapFunctions[] = {
    {"iap_activate", F_IapActivate, 1, 0},
    {"iap_status", F_IapStatus, 0, 0},
    {"iap_acquire", F_IapAcquire, 2, 0},
    {"iap_consume", F_IapConsume, 1, 0},
    {"iap_is_purchased", F_IapIsPurchased, 1, 0},
    {"iap_enumerate_products", F_IapEnumerateProducts, 1, 0},
    {"iap_restore_all", F_IapRestoreAll, 0, 0},
    {"iap_product_details", F_IapProductDetails, 2, 0},
    {"iap_purchase_details", F_IapPurchaseDetails, 2, 0},
    {"iap_store_status", F_IapStatus, 0, 0},
    {"iap_event_queue", F_IapDeprecated, 0, 0},
    {"iap_product_status", F_IapDeprecated, 1, 0},
    {"iap_is_downloaded", F_IapDeprecated, 1, 0},
    {"iap_product_files", F_IapDeprecated, 2, 0},
    {"iap_files_purchased", F_IapDeprecated, 0, 0},
};

}  // namespace

void InitIAPFunctions() { BuiltinFunction_AddTable(kIapFunctions); }
