// In-app purchases on a platform without a store: activation, the status
// event delivered by the asynchronous pass, requests refused while the store
// is unavailable, and the product and purchase records.
#include <gtest/gtest.h>

#include "ds/ds_helpers.h"
#include "net/iap.h"
#include "net_fixture.h"
#include "vm/builtin_registry.h"

namespace {

KXValue R(double d) {
    KXValue v{};
    KXValue_SetReal(&v, d);
    return v;
}
// The value may hold a string, so whoever receives it must release it; CallReal does this for its
// arguments.
KXValue S(const char* text) {
    KXValue v = R(0);
    KXValue_SetString(&v, text);
    return v;
}

// Calls a built-in by name through the registry, with null for both instances. It takes over the
// arguments and releases them, so pass fresh values. An unregistered name fails the test and
// yields 0.
double CallReal(const char* name, std::vector<KXValue> args) {
    KXValue result = R(0);
    const int id = BuiltinFunction_Find(name);
    EXPECT_GE(id, 0) << name;
    if (id >= 0) BuiltinFunction_GetHandler(id)(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
    for (KXValue& v : args) KXValue_Release(&v);
    // The number is read out before the result is released.
    const double d = result.val;
    KXValue_Release(&result);
    return d;
}

std::string MapText(int map, const char* key) {
    KXValue k = S(key);
    CDS_MapEntry* e = DSMap_Get(map)->Find(k);
    KXValue_Release(&k);
    if (!e) return "<none>";
    return (e->value.kind & KIND_MASK) == VALUE_STRING ? KXValue_GetString(&e->value) : std::to_string(e->value.val);
}

class IapTest : public NetEventsTest {
  protected:
    void SetUp() override {
        NetEventsTest::SetUp();
        BuiltinFunction_FreeTable();
        InitIAPFunctions();
        // The store's records live outside the fixture, so they are cleared before each test as
        // well as after it.
        IAP_Reset();
    }
    void TearDown() override {
        IAP_Reset();
        BuiltinFunction_FreeTable();
        NetEventsTest::TearDown();
    }
    // The price may be a number or a text; it is released here, so the caller hands it over.
    int Product(const char* id, KXValue price) {
        const int map = DSMap_Create();
        DSMap_AddString(map, "id", id);
        DSMap_AddValue(map, "price", price);
        KXValue_Release(&price);
        return map;
    }
};

TEST_F(IapTest, ActivationReportsTheStoreUnavailableInTheNextPass) {
    const int list = DSList_Create();
    // The list holds the ids of the product maps as reals, not the maps themselves.
    DSList_AddReal(list, Product("coins", R(0.99)));
    DSList_AddReal(list, Product("gems", R(1)));
    CallReal("iap_activate", {R(list)});
    // Activation has only been queued: the status turns to -1 once the flush below has delivered
    // the event.
    EXPECT_EQ(CallReal("iap_store_status", {}), 0);
    // A second activation while activating is deferred, and never runs.
    CallReal("iap_activate", {R(list)});
    IAP_FlushEventQueue();
    ASSERT_EQ(SeenEvents().size(), 1u);
    EXPECT_EQ(SeenEvents()[0].Number("type"), 0);
    EXPECT_EQ(SeenEvents()[0].Number("status"), -1);
    EXPECT_EQ(CallReal("iap_status", {}), -1);
    IAP_FlushEventQueue();
    EXPECT_EQ(SeenEvents().size(), 1u);

    const int details = DSMap_Create();
    EXPECT_EQ(CallReal("iap_product_details", {S("coins"), R(details)}), 1);
    // The number 0.99 was stored as text with two decimals, and 1 as "1.00" below; a real would
    // have read "0.990000".
    EXPECT_EQ(MapText(details, "price"), "0.99");
    EXPECT_EQ(MapText(details, "verified"), std::to_string(0.0));
    // A number in place of the id picks the product by position, counted from 0, so 1 is "gems".
    EXPECT_EQ(CallReal("iap_product_details", {R(1), R(details)}), 1);
    EXPECT_EQ(MapText(details, "price"), "1.00");

    // A request while the store is unavailable is refused but still gets a purchase slot.
    EXPECT_EQ(CallReal("iap_acquire", {S("coins"), S("payload")}), 0);
    EXPECT_EQ(CallReal("iap_purchase_details", {R(0), R(details)}), 1);
    EXPECT_EQ(MapText(details, "status"), std::to_string(-2.0));
    EXPECT_EQ(MapText(details, "product"), "coins");
    EXPECT_EQ(CallReal("iap_is_purchased", {S("coins")}), 0);
    // An unknown product gives -1 and no purchase, unlike the refused request above, which
    // returned index 0.
    EXPECT_EQ(CallReal("iap_acquire", {S("nothing"), S("")}), -1);
}

TEST_F(IapTest, StoreEventsFillTheTablesAndMalformedJsonIsRefused) {
    // Text that does not parse adds neither a record nor an event, so two events follow from three
    // posts.
    IAP_PostProductDetails("not json");
    IAP_PostPurchase(R"({"productId":"sword","orderId":"A1","purchaseState":0,"response":7})");
    IAP_PostProductDetails(R"({"productId":"sword","title":"Sword","price":"2.00"})");
    IAP_FlushEventQueue();
    ASSERT_EQ(SeenEvents().size(), 2u);
    EXPECT_EQ(SeenEvents()[0].Number("type"), 2);
    EXPECT_EQ(SeenEvents()[0].Number("index"), 0);
    EXPECT_EQ(SeenEvents()[0].Number("response"), 7);
    EXPECT_EQ(SeenEvents()[1].keys["product"], "sword");
    // Products and purchases are numbered separately: both events carry index 0.
    EXPECT_EQ(SeenEvents()[1].Number("index"), 0);
    EXPECT_EQ(CallReal("iap_is_purchased", {S("sword")}), 1);
}

}  // namespace
