// The in-app purchase layer: catalogue and purchase tables, request routing
// by store status, the store's event queue and its delivery.
#include "net/iap.h"

#include <json-c/json.h>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "net/iap_internal.h"
#include "net/net_events.h"
#include "platform/console.h"

namespace {

// Tracks one store status and uses it to run, defer or drop purchase requests. The store answers
// by queueing events, which wait until IAP_FlushEventQueue takes them. The flush turns each event
// into a map, updates the product and purchase tables, may move the status on and start one
// deferred request, and then hands the map to the async event hook. Table positions serve as the
// indices reported to the game.
constexpr int kIapEventSubtype = 66;

// json_object_put gives up one reference, which frees a freshly parsed tree along with its
// members. Pointers taken from inside the tree must not outlive it.
struct JsonDeleter {
    void operator()(json_object* o) const { json_object_put(o); }
};
using JsonPtr = std::unique_ptr<json_object, JsonDeleter>;

// Types 0 and 4 use the number, and types 1 to 3 read the JSON object. The event owns that object,
// so it can be moved but not copied.
struct StoreEvent {
    int32_t type = 0;
    double number = 0;  // status or result
    JsonPtr json;
};

struct IapState {
    // -2 is the state before any activation, -1 unavailable, 0 activating, 1 ready, 2 busy with a
    // request and 3 restoring.
    int32_t status = -2;
    std::mutex eventLock;  // "comsiapevents"
    std::deque<StoreEvent> events;
    std::deque<StoreRequest> deferred;
    std::vector<std::unique_ptr<IAPProduct>> products;
    // A consumed purchase leaves a null slot behind, so check an entry before using it.
    std::vector<std::unique_ptr<IAPPurchase>> purchases;
};

IapState& I() {
    static IapState state;
    return state;
}

void Queue(StoreEvent event) {
    std::lock_guard<std::mutex> guard(I().eventLock);
    I().events.push_back(std::move(event));
}

// A null object, a missing key and a value that is not a string all give an empty text. The text
// is copied because the JSON object owns the original.
std::string JsonText(json_object* object, const char* key) {
    json_object* member = nullptr;
    if (!object || !json_object_object_get_ex(object, key, &member)) return "";
    if (!json_object_is_type(member, json_type_string)) return "";
    return json_object_get_string(member);
}

// An absent key gives no value rather than 0, which lets each caller choose its own default.
std::optional<int32_t> JsonInt(json_object* object, const char* key) {
    json_object* member = nullptr;
    if (!object || !json_object_object_get_ex(object, key, &member)) return std::nullopt;
    return static_cast<int32_t>(json_object_get_int64(member));
}

// The hooks of the store behind the layer: this platform has none.
void Store_Activate() { IAP_PostStoreStatus(-1); }

void BecomeAvailable() {
    // The status is set before the dispatch, because the deferred request may change it again.
    // Only one request is started; the rest wait until the store becomes ready the next time.
    I().status = 1;
    if (I().deferred.empty()) return;
    StoreRequest next = I().deferred.front();
    I().deferred.pop_front();
    OutputConsole().Output("BILLING: Executing deferred request=%d\n", next.type);
    IAP_Dispatch(next);
}

void OnProductDetails(int32_t map, json_object* json) {
    IAPProduct temp;
    temp.id = JsonText(json, "productId");
    int32_t index = -1;
    if (!temp.id.empty()) {
        // A known id is updated in place, so its index stays the same when details arrive again.
        index = IAP_FindProductById(temp.id);
        if (index < 0) {
            I().products.push_back(std::make_unique<IAPProduct>());
            index = static_cast<int32_t>(I().products.size()) - 1;
        }
        IAPProduct& p = *I().products[static_cast<size_t>(index)];
        p.id = temp.id;
        p.title = JsonText(json, "title");
        p.price = JsonText(json, "price");
        p.description = JsonText(json, "description");
        p.type = JsonText(json, "type");
        p.verified = true;
        DSMap_AddString(map, "product", temp.id.c_str());
    } else {
        // Without a product id nothing is stored, and the game gets product 0 with index -1.
        DSMap_AddReal(map, "product", 0);
    }
    DSMap_AddReal(map, "index", index);
}

void OnPurchase(int32_t map, json_object* json) {
    IAPPurchase temp;
    temp.orderId = JsonText(json, "orderId");
    temp.productId = JsonText(json, "productId");
    temp.token = JsonText(json, "purchaseToken");
    temp.payload = JsonText(json, "developerPayload");
    temp.receipt = JsonText(json, "receipt");
    temp.status = JsonInt(json, "purchaseState").value_or(-2);
    temp.response = JsonInt(json, "response").value_or(0);
    temp.time = JsonInt(json, "purchaseTime").value_or(0);
    const int32_t p = JsonInt(json, "purchaseIndex").value_or(-1);
    // Without a product id the purchase is not stored, and the index from the JSON, or -1, is
    // passed back as it came.
    int32_t target = p;
    if (!temp.productId.empty()) {
        auto& list = I().purchases;
        auto valid = [&](int32_t i) {
            return i >= 0 && static_cast<size_t>(i) < list.size() && list[static_cast<size_t>(i)];
        };
        target = -1;
        // The slot is chosen in four steps: the given index if it holds the same product, then a
        // matching order id, then the same product with status 0, and last a new slot. Each loop
        // stops as soon as target is no longer negative. If the given index is 2 but slot 2 holds
        // another product, the index is ignored and the search goes on by order id.
        if (valid(p) && list[static_cast<size_t>(p)]->productId == temp.productId) target = p;
        for (int32_t i = 0; target < 0 && static_cast<size_t>(i) < list.size(); ++i)
            if (valid(i) && !temp.orderId.empty() && list[static_cast<size_t>(i)]->orderId == temp.orderId) target = i;
        for (int32_t i = 0; target < 0 && static_cast<size_t>(i) < list.size(); ++i)
            if (valid(i) && list[static_cast<size_t>(i)]->productId == temp.productId &&
                list[static_cast<size_t>(i)]->status == 0)
                target = i;
        if (target < 0) target = IAP_NewPurchase();
        *list[static_cast<size_t>(target)] = temp;
    }
    DSMap_AddReal(map, "index", target);
    DSMap_AddReal(map, "response", temp.response);
}

void OnConsumed(int32_t map, json_object* json) {
    const std::string product = JsonText(json, "productId");
    const std::string token = JsonText(json, "token");
    // The value has to be the string "true"; a JSON boolean reads as empty text and counts as not
    // consumed.
    const bool consumed = JsonText(json, "consumed") == "true";
    if (!product.empty() && consumed) {
        OutputConsole().Output("BILLING(R): Product %s has been consumed\n", product.c_str());
        auto& list = I().purchases;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->productId == product && list[i]->token == token) {
                OutputConsole().Output("BILLING(R): Invalidating purchase %d\n", static_cast<int>(i));
                // The slot is emptied rather than erased, so the indices of later purchases do not
                // shift.
                list[i].reset();
            }
    }
    DSMap_AddString(map, "product", product.c_str());
    DSMap_AddReal(map, "consumed", consumed ? 1 : 0);
}

void ProcessEvent(int32_t map, StoreEvent& e) {
    DSMap_AddReal(map, "type", e.type);
    // Taken before the handlers run, so the tests below see the status the event arrived under.
    // Returning from the switch leaves the store as it is; breaking out makes it ready.
    const int32_t s = I().status;
    switch (e.type) {
        case 0:
            DSMap_AddReal(map, "status", e.number);
            if (e.number != 0) {
                I().status = -1;
                return;
            }
            break;
        case 1:
            OnProductDetails(map, e.json.get());
            // Details that arrive during activation do not end it.
            if (s == 0) return;
            break;
        case 2:
            OnPurchase(map, e.json.get());
            // Purchases reported while activating or restoring leave that phase running; a type 4
            // event with its result can end it.
            if (s == 0 || s == 3) return;
            break;
        case 3:
            OnConsumed(map, e.json.get());
            break;
        case 4:
            DSMap_AddReal(map, "result", e.number);
            break;
        default:
            return;
    }
    BecomeAvailable();
}

}  // namespace

std::vector<std::unique_ptr<IAPProduct>>& IAP_Products() { return I().products; }
std::vector<std::unique_ptr<IAPPurchase>>& IAP_Purchases() { return I().purchases; }
int32_t IAP_StoreStatus() { return I().status; }

int32_t IAP_FindProductById(const std::string& id) {
    const auto& list = I().products;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->id == id) return static_cast<int32_t>(i);
    return -1;
}

// Fills the first empty slot before growing the list: with slot 1 empty among three it returns 1,
// and with none empty it returns 3.
int32_t IAP_NewPurchase() {
    auto& list = I().purchases;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) {
            list[i] = std::make_unique<IAPPurchase>();
            return static_cast<int32_t>(i);
        }
    list.push_back(std::make_unique<IAPPurchase>());
    return static_cast<int32_t>(list.size()) - 1;
}

void IAP_Dispatch(const StoreRequest& request) {
    DsLockGuard lock;
    switch (request.type) {
        case 0:
            I().status = 0;
            // Only queues the answer, so the status stays 0 until the next flush processes that
            // event.
            Store_Activate();
            break;
        case 1:
        case 2:
        case 3:
            // The store's acquire, consume and details hooks do nothing here.
            I().status = 2;
            break;
        case 4:
            I().status = 3;
            break;
        default:
            // An unknown request leaves the store ready instead of busy, so later requests are not
            // held back by it.
            I().status = 1;
            break;
    }
}

// Before activation, or after it failed, only an activate request gets through and the others are
// dropped. While activating or busy, requests of every type are kept for later. Once ready,
// everything but another activate is dispatched at once.
void IAP_Route(const StoreRequest& request) {
    const int32_t s = I().status;
    const bool activate = request.type == 0;
    if (s == -2 || s == -1) {
        if (activate) {
            IAP_Dispatch(request);
            return;
        }
        OutputConsole().Output("BILLING: Request ignored; Store is not available\n");
        return;
    }
    if (s == 0 || s == 2) {
        OutputConsole().Output("BILLING: Request deferred, store isn't available right now\n");
        I().deferred.push_back(request);
        return;
    }
    if (s == 1) {
        if (activate) {
            OutputConsole().Output("BILLING: Activate request ignored; Store has already loaded\n");
            return;
        }
        IAP_Dispatch(request);
    }
    // Restoring (3): every request is dropped.
}

void IAP_PostStoreStatus(int32_t status) { Queue(StoreEvent{0, static_cast<double>(status), nullptr}); }

void IAP_PostProductDetails(const char* json) {
    JsonPtr parsed(json ? json_tokener_parse(json) : nullptr);
    // The handlers look members up by key, so anything but an object at the top level is logged
    // and dropped. A null argument takes the same path.
    if (!parsed || !json_object_is_type(parsed.get(), json_type_object)) {
        OutputConsole().Output("BILLING: FATAL ERROR Product details data malformed %s\n", json ? json : "");
        return;
    }
    Queue(StoreEvent{1, 0, std::move(parsed)});
}

void IAP_PostPurchase(const char* json) {
    JsonPtr parsed(json ? json_tokener_parse(json) : nullptr);
    if (!parsed || !json_object_is_type(parsed.get(), json_type_object)) {
        OutputConsole().Output("BILLING: FATAL ERROR Purchase data malformed %s\n", json ? json : "");
        return;
    }
    Queue(StoreEvent{2, 0, std::move(parsed)});
}

void IAP_FlushEventQueue() {
    std::deque<StoreEvent> events;
    {
        std::lock_guard<std::mutex> guard(I().eventLock);
        // The events are taken out under the lock and processed without it. A deferred activate
        // run from here queues a new event, which would deadlock if the lock were still held; that
        // event waits for the next flush.
        events.swap(I().events);
    }
    for (StoreEvent& e : events) {
        const int32_t map = DSMap_Create();
        ProcessEvent(map, e);
        if (Net_Host().performAsyncEvent) Net_Host().performAsyncEvent(kIapEventSubtype, map);
        // The map may already have been destroyed during the event, so it is looked up before
        // being freed.
        if (DSMap_Get(map)) DSMap_Destroy(map);
    }
}

void IAP_Reset() {
    // Queue() pushes under the same lock, so an event cannot be added while the queue is being
    // cleared.
    std::lock_guard<std::mutex> guard(I().eventLock);
    I().status = -2;
    I().events.clear();
    I().deferred.clear();
    I().products.clear();
    I().purchases.clear();
}
