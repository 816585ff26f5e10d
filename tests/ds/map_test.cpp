// CDS_Map: key matching, iteration order, set/replace/delete, nested marks and
// the event-map builders.
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "ds/map_index.h"
#include "ds/map_number_heads.h"
#include "ds_test_util.h"

namespace {

using DsMap = DsTest;

// Keys that all land in bucket 0 of a one-bucket map keep insertion order.
std::vector<std::string> KeysInOrder(const CDS_Map& m) {
    std::vector<std::string> keys;
    m.ForEach([&](const CDS_MapEntry& e) { keys.push_back(Val(e.key).str()); });
    return keys;
}

TEST_F(DsMap, KeysMatchByHashAndComparison) {
    CDS_Map m;
    EXPECT_TRUE(m.Add(Val::Real(5).v(), Val::Str("five").v()));
    EXPECT_FALSE(m.Add(Val::I32(5).v(), Val::Str("again").v()));
    EXPECT_FALSE(m.Add(Val::I64(5).v(), Val::Str("again").v()));
    EXPECT_EQ(m.Find(Val::Str("5").v()), nullptr);  // equal by comparison, not by hash
    EXPECT_TRUE(m.Add(Val::Real(-0.0).v(), Val::Real(1).v()));
    EXPECT_TRUE(m.Add(Val::Real(0.0).v(), Val::Real(2).v()));
    EXPECT_TRUE(m.Add(Val::Real(5.000000001).v(), Val::Real(3).v()));  // other bits, other key

    const Val obj = Val::OfKind(VALUE_OBJECT);
    EXPECT_TRUE(m.Add(obj.v(), Val::Real(1).v()));
    EXPECT_TRUE(m.Add(obj.v(), Val::Real(2).v()));  // never matches, not even itself
    EXPECT_EQ(m.Find(obj.v()), nullptr);
    EXPECT_FALSE(m.Delete(obj.v()));
    EXPECT_EQ(m.Size(), 6);
}

TEST_F(DsMap, SetReplacesKeyAndValueAndFeedsTheReceiver) {
    CDS_Map m;
    m.Add(Val::Real(5).v(), Val::Str("old").v());
    Val got;
    m.Set(Val::I32(5).v(), Val::Str("new").v(), &got.v());
    EXPECT_TRUE(IsStr(got, "old"));
    EXPECT_EQ(m.FindFirst()->key.kind, VALUE_INT32);
    EXPECT_NE(m.Find(Val::Real(5).v()), nullptr);  // its hash stays valid
    Val fresh;
    m.Set(Val::Str("k").v(), Val::Real(7).v(), &fresh.v());
    EXPECT_TRUE(IsReal(fresh, 7));
    EXPECT_TRUE(m.Replace(Val::Str("k").v(), Val::Real(8).v()));
    EXPECT_FALSE(m.Replace(Val::Str("n").v(), Val::Real(9).v()));
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Str("k").v())->value), 8));
    EXPECT_EQ(m.Size(), 3);
}

TEST_F(DsMap, IterationWalksBucketsThenInsertionOrder) {
    CDS_Map m(1);
    for (const char* k : {"c", "a", "d", "b"}) m.Add(Val::Str(k).v(), Val::Real(0).v());
    EXPECT_EQ(KeysInOrder(m), (std::vector<std::string>{"c", "a", "d", "b"}));
    EXPECT_TRUE(IsStr(Val(m.FindFirst()->key), "c"));
    EXPECT_TRUE(IsStr(Val(m.FindLast()->key), "b"));
    EXPECT_TRUE(IsStr(Val(m.FindNext(Val::Str("a").v())->key), "d"));
    EXPECT_TRUE(IsStr(Val(m.FindPrevious(Val::Str("a").v())->key), "c"));
    EXPECT_EQ(m.FindNext(Val::Str("b").v()), nullptr);
    EXPECT_EQ(m.FindPrevious(Val::Str("c").v()), nullptr);
    EXPECT_EQ(m.FindNext(Val::Str("zz").v()), nullptr);
    EXPECT_TRUE(m.Delete(Val::Str("a").v()));
    EXPECT_TRUE(m.Delete(Val::Str("b").v()));  // the bucket's last node
    EXPECT_EQ(KeysInOrder(m), (std::vector<std::string>{"c", "d"}));
    m.Add(Val::Str("e").v(), Val::Real(0).v());
    EXPECT_EQ(KeysInOrder(m), (std::vector<std::string>{"c", "d", "e"}));

    CDS_Map empty;
    EXPECT_EQ(empty.FindFirst(), nullptr);
    EXPECT_EQ(empty.FindLast(), nullptr);
}

TEST_F(DsMap, BucketCountsBelowOneFallBackToTheDefault) {
    EXPECT_EQ(CDS_Map(0).BucketCount(), 256);
    EXPECT_EQ(CDS_Map(-5).BucketCount(), 256);
    EXPECT_EQ(CDS_Map(16).BucketCount(), 16);
    CDS_Map odd(3);  // mask 2: buckets 0 and 2 only, every key still found
    for (int i = 0; i < 50; ++i) odd.Add(Val::Real(i).v(), Val::Real(i).v());
    for (int i = 0; i < 50; ++i) ASSERT_NE(odd.Find(Val::Real(i).v()), nullptr) << i;
    Val id = Call(F_DsMapCreate, {Val::Real(0)});
    EXPECT_EQ(DS_MapTable().Get(static_cast<int>(id.real()))->BucketCount(), 256);
}

TEST_F(DsMap, ClearDestroysMarkedStructuresButCopyDoesNot) {
    const int inner = DSMap_Create();
    const int holder = DSMap_Create();
    CDS_Map* h = DS_MapTable().Get(holder);
    Val marked = Val::Real(inner);
    marked.v().kind |= 0x80000000u;
    h->Add(Val::Str("m").v(), marked.v());
    CDS_Map scratch;
    scratch.Copy(*h);    // the copy claims the id too
    h->Copy(CDS_Map());  // copying over leaves the nested map alive
    EXPECT_NE(DS_MapTable().Get(inner), nullptr);
    EXPECT_EQ(h->Size(), 0);
    scratch.Clear();
    EXPECT_EQ(DS_MapTable().Get(inner), nullptr);
}

TEST_F(DsMap, MapThatHoldsItselfClearsAndDestroys) {
    const int m = DSMap_Create();
    Val r = Call(F_DsMapAddMap, {Val::Real(m), Val::Str("self"), Val::Real(m)});
    EXPECT_TRUE(IsReal(r, 1));
    Call(F_DsMapClear, {Val::Real(m)});
    ASSERT_NE(DS_MapTable().Get(m), nullptr);
    EXPECT_EQ(DS_MapTable().Get(m)->Size(), 0);
    Call(F_DsMapAddMap, {Val::Real(m), Val::Str("self"), Val::Real(m)});
    Call(F_DsMapDestroy, {Val::Real(m)});
    EXPECT_EQ(DS_MapTable().Get(m), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.all();
}

TEST_F(DsMap, BuilderTakesTheFirstTripleOfAKey) {
    const DSMapPair pairs[] = {{"k", 3, nullptr}, {"k", 4, "text"}, {"e", 1, ""}};
    const int id = DSMap_CreateWithPairs(pairs);
    CDS_Map* m = DS_MapTable().Get(id);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Size(), 2);
    EXPECT_TRUE(IsReal(Val(m->Find(Val::Str("k").v())->value), 3));
    EXPECT_TRUE(IsStr(Val(m->Find(Val::Str("e").v())->value), ""));  // an empty text is a text

    const int args = DSMap_CreateWithPairs(2, "id", 7, nullptr, "url", 0.5f, "http://x");
    ASSERT_NE(DS_MapTable().Get(args), nullptr);
    EXPECT_TRUE(IsReal(Val(DS_MapTable().Get(args)->Find(Val::Str("id").v())->value), 7));
    EXPECT_TRUE(IsStr(Val(DS_MapTable().Get(args)->Find(Val::Str("url").v())->value), "http://x"));

    const int empty = DSMap_CreateWithPairs(0);
    const CDS_Map* emptyMap = DS_MapTable().Get(empty);
    ASSERT_NE(emptyMap, nullptr);
    EXPECT_EQ(emptyMap->Size(), 0);
}

TEST_F(DsMap, VariadicBuilderReadsEachArgumentWithItsType) {
    const int id = DSMap_CreateWithPairsV(2, "id", 7.0, static_cast<const char*>(nullptr), "url", 0.0, "http://x");
    CDS_Map* m = DS_MapTable().Get(id);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(IsReal(Val(m->Find(Val::Str("id").v())->value), 7));
    EXPECT_TRUE(IsStr(Val(m->Find(Val::Str("url").v())->value), "http://x"));
    const CDS_Map* emptyMap = DS_MapTable().Get(DSMap_CreateWithPairsV(0));
    ASSERT_NE(emptyMap, nullptr);
    EXPECT_EQ(emptyMap->Size(), 0);
}

TEST_F(DsMap, CheckedAddsRefuseBadInput) {
    const int id = DSMap_Create();
    EXPECT_FALSE(DSMap_AddRealChecked(id, nullptr, 1));
    EXPECT_FALSE(DSMap_AddRealChecked(-1, "k", 1));
    const int gone = DSMap_Create();
    DSMap_Destroy(gone);
    EXPECT_FALSE(DSMap_AddStringChecked(gone, "k", "v"));
    EXPECT_TRUE(DSMap_AddRealChecked(id, "k", 1));
    EXPECT_TRUE(DSMap_AddStringChecked(id, "k", "other"));  // present: true, unchanged
    EXPECT_TRUE(IsReal(Val(DS_MapTable().Get(id)->Find(Val::Str("k").v())->value), 1));
    EXPECT_EQ(DSMap_AddRealLocked(id, "n", 2), 1);
    EXPECT_EQ(DSMap_AddRealLocked(id, "n", 3), 0);
    EXPECT_TRUE(errors.empty()) << errors.all();
}

}  // namespace

namespace {

TEST_F(DsMap, BuildersOnOtherThreadsNeverShareASlot) {
    constexpr int kThreads = 4, kMaps = 100;
    std::vector<std::vector<int>> ids(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &ids] {
            for (int i = 0; i < kMaps; ++i) {
                const DSMapPair pairs[] = {{"thread", static_cast<double>(t), nullptr},
                                           {"n", static_cast<double>(i), nullptr}};
                const int id = DSMap_CreateWithPairs(pairs);
                DSMap_AddStringLocked(id, "status", "done");
                ids[t].push_back(id);
            }
        });
    }
    // The main thread keeps using maps meanwhile.
    for (int i = 0; i < kMaps; ++i) {
        const Val m = Call(F_DsMapCreate, {});
        Call(F_DsMapAdd, {m, Val::Str("k"), Val::Real(i)});
        Call(F_DsMapDestroy, {m});
    }
    for (auto& w : workers) w.join();
    std::set<int> seen;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kMaps; ++i) {
            const int id = ids[t][i];
            EXPECT_TRUE(seen.insert(id).second) << id;
            CDS_Map* m = DS_MapTable().Get(id);
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(IsReal(Val(m->Find(Val::Str("thread").v())->value), t));
            EXPECT_TRUE(IsReal(Val(m->Find(Val::Str("n").v())->value), i));
            EXPECT_EQ(m->Size(), 3);
        }
    }
}

// The look-up index must give the answers of a plain walk of the key's bucket
// (first node of the same hash that compares equal) after any mix of adds,
// sets, replaces, deletes and copies: keys of several kinds that compare equal
// across kinds, objects that share a hash and never match, maps of 1 to 256
// buckets. The reference below is that walk over the same iteration order.
TEST_F(DsMap, IndexedLookupsAnswerAsTheBucketWalk) {
    static auto Label = [](const KXValue& k) {
        return std::to_string(k.kind) + ":" + (k.kind == VALUE_OBJECT ? "object" : Val(k).str());
    };
    struct Ref {
        std::vector<std::vector<std::pair<Val, Val>>> buckets;
        uint32_t mask;
        explicit Ref(int n) : buckets(static_cast<size_t>(n)), mask(static_cast<uint32_t>(n - 1)) {}
        std::pair<Val, Val>* find(const Val& k) {
            const uint32_t h = DS_HashValue(k.v());
            for (auto& e : buckets[h & mask])
                if (DS_HashValue(e.first.v()) == h && DS_CompareValues(e.first.v(), k.v(), DS_GetPrecision()) == 0)
                    return &e;
            return nullptr;
        }
        void erase(const Val& k) {
            auto& b = buckets[DS_HashValue(k.v()) & mask];
            if (const auto* hit = find(k)) b.erase(b.begin() + (hit - b.data()));
        }
        std::vector<std::string> keys() const {
            std::vector<std::string> out;
            for (const auto& b : buckets)
                for (const auto& e : b) out.push_back(Label(e.first.v()));
            return out;
        }
    };
    const Val obj = Val::OfKind(VALUE_OBJECT);
    int range = 40;  // distinct numbers per key kind
    auto keyOf = [&obj, &range](uint32_t r) {
        const int n = static_cast<int>(r % static_cast<uint32_t>(range));
        switch (r / 40 % 5) {
            case 0:
                return Val::Real(n);
            case 1:
                return Val::I32(n);
            case 2:
                return Val::Str(std::to_string(n).c_str());
            case 3:
                return n % 8 == 0 ? obj : Val::Real(n + 0.5);
            default:
                return Val::Bool(n % 2 != 0);
        }
    };
    // A wide key range grows the index through many sizes and deletes from
    // long probe runs; the narrow one keeps chains of equal hashes busy.
    for (auto [buckets, keys] : {std::pair{1, 40}, {2, 40}, {16, 40}, {256, 40}, {256, 3000}, {4, 3000}}) {
        range = keys;
        CDS_Map m(buckets);
        Ref ref(buckets);
        uint32_t seed = 12345u + static_cast<uint32_t>(buckets);
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
        for (int step = 0; step < (keys > 40 ? 30000 : 4000); ++step) {
            const Val k = keyOf(next());
            const Val v = Val::Real(step);
            switch (next() % 5) {
                case 0:
                    if (!ref.find(k)) ref.buckets[DS_HashValue(k.v()) & ref.mask].emplace_back(k, v);
                    m.Add(k.v(), v.v());
                    break;
                case 1:
                    if (auto* e = ref.find(k))
                        *e = {k, v};
                    else
                        ref.buckets[DS_HashValue(k.v()) & ref.mask].emplace_back(k, v);
                    m.Set(k.v(), v.v(), nullptr);
                    break;
                case 2:
                    EXPECT_EQ(m.Delete(k.v()), ref.find(k) != nullptr);
                    ref.erase(k);
                    break;
                case 3: {
                    const CDS_MapEntry* got = m.Find(k.v());
                    const auto* want = ref.find(k);
                    ASSERT_EQ(got != nullptr, want != nullptr) << "step " << step;
                    if (got) {
                        EXPECT_TRUE(IsReal(Val(got->value), want->second.v().val)) << "step " << step;
                    }
                    break;
                }
                default:
                    if (step % 500 == 4) {  // a copy and a clear keep the index whole
                        CDS_Map copy(buckets);
                        copy.Copy(m);
                        m.Clear();
                        m.Copy(copy);
                    }
                    break;
            }
        }
        std::vector<std::string> got;
        m.ForEach([&](const CDS_MapEntry& e) { got.push_back(Label(e.key)); });
        EXPECT_EQ(got, ref.keys()) << buckets << " buckets, " << keys << " keys";
        EXPECT_EQ(m.Size(), static_cast<int>(got.size()));
    }
}

void BuildAndCheckALargeMap() {
    constexpr int kKeys = 300000;
    CDS_Map m;
    m.Add(Val::Real(-1).v(), Val::Real(-1).v());
    const CDS_MapEntry* early = m.Find(Val::Real(-1).v());
    for (int i = 0; i < kKeys; ++i) m.Add(Val::Real(i).v(), Val::Real(i).v());
    for (int i = 0; i < kKeys; i += 3) ASSERT_TRUE(m.Delete(Val::Real(i).v()));
    // Re-added keys take the freed nodes first, then fresh ones.
    for (int i = 0; i < kKeys + 60000; i += 3) m.Add(Val::Real(i).v(), Val::Real(kKeys + i).v());
    EXPECT_EQ(m.Find(Val::Real(-1).v()), early);
    EXPECT_EQ(m.Size(), kKeys + 20000 + 1);
    for (int i = 0; i < kKeys + 60000; ++i) {
        const CDS_MapEntry* e = m.Find(Val::Real(i).v());
        if (i >= kKeys && i % 3 != 0) {
            ASSERT_EQ(e, nullptr) << i;
            continue;
        }
        ASSERT_NE(e, nullptr) << i;
        ASSERT_TRUE(IsReal(Val(e->value), i % 3 == 0 ? kKeys + i : i)) << i;
        ASSERT_TRUE(IsReal(Val(e->key), i)) << i;
    }
    uint32_t bucket = 0;
    double last = -2;
    int seen = 0;
    m.ForEach([&](const CDS_MapEntry& e) {
        const uint32_t b = DS_HashValue(e.key) & 255u;
        if (b != bucket) {
            EXPECT_GT(b, bucket);
            bucket = b;
            last = -2;
        }
        EXPECT_GT(e.value.val, last);
        last = e.value.val;
        ++seen;
    });
    EXPECT_EQ(seen, m.Size());
}

// A map large enough to fill the doubling node blocks and two of the large
// ones after them, with deleted nodes reused: every key still finds its own
// value, an entry found early keeps its address while the map grows, and
// iteration stays bucket by bucket in insertion order (values rise). The
// second map builds on the large blocks the first one left, as they are.
TEST_F(DsMap, LargeMapsKeepEveryEntryAcrossNodeBlocks) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        BuildAndCheckALargeMap();
    }
}

// The index alone, with hashes chosen to share home slots and to wrap round
// the table's end: after any mix of inserts and removals, each hash finds the
// first node still present of those inserted with it, by id and by address.
// (Nodes in a deque, which never moves them, as a map's blocks do not.)
TEST(MapHashIndexTest, ProbingAndRemovalKeepEveryHashReachable) {
    constexpr uint32_t kNone = kMapNoNode;
    struct Node {
        uint32_t hash = 0;
        uint32_t sameHash = kNone;
    };
    std::deque<Node> nodes;
    auto at = [&nodes](uint32_t id) -> Node& { return nodes[id]; };
    std::map<uint32_t, std::vector<uint32_t>> ref;  // hash -> node ids in insertion order
    MapHashIndex<Node> index;
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int step = 0; step < 20000; ++step) {
        // Few distinct hashes at first (long runs, shared chains), more later
        // (growth); hashes that differ only in their low bits share a home,
        // and hash 0 is among them (an empty slot's hash).
        const uint32_t hash = (next() % (step < 5000 ? 24u : 2000u)) << (step % 2 ? 0 : 27);
        if (next() % 3 != 0) {
            const auto id = static_cast<uint32_t>(nodes.size());
            nodes.push_back(Node{hash, kNone});
            index.Insert(id, hash, at);
            ref[hash].push_back(id);
        } else if (!ref[hash].empty()) {
            auto& list = ref[hash];
            const size_t pick = next() % list.size();
            index.Remove(list[pick], hash, at);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (step % 97 == 0 || step > 19900) {
            for (const auto& [h, list] : ref) {
                const uint32_t want = list.empty() ? kNone : list.front();
                const auto* const slot = index.Find(h);
                ASSERT_EQ(slot ? slot->idPlusOne - 1 : kNone, want) << "step " << step << " hash " << h;
                if (slot) {
                    ASSERT_EQ(slot->node, &nodes[want]) << "step " << step << " hash " << h;
                }
                size_t i = 0;
                for (uint32_t n = want; n != kNone; n = nodes[n].sameHash, ++i) ASSERT_EQ(n, list[i]);
                ASSERT_EQ(i, list.size());
            }
        }
    }
}

}  // namespace

namespace {

double FromBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// A hash names a whole number's chain exactly when it is the hash of that
// number: over whole numbers across the range and its edges, and over
// arbitrary hashes, which name a number only when it hashes back to them.
TEST(MapNumberHeadsTest, HashesNameTheWholeNumbersThatHashToThem) {
    for (uint32_t n : {0u, 1u, 2u, 5u, 999u, 1000u, 65535u, 1048576u, MapNumberHeads::kLimit - 1}) {
        uint32_t got = 0;
        ASSERT_TRUE(MapNumberHeads::WholeNumberOfHash(DS_HashValue(Val::Real(n).v()), &got)) << n;
        EXPECT_EQ(got, n);
        EXPECT_EQ(MapNumberHeads::HashOfWholeNumber(n), DS_HashValue(Val::Real(n).v())) << n;
        EXPECT_TRUE(MapNumberHeads::WholeNumberOf(n, &got));
    }
    uint32_t n = 0;
    for (double d : {-0.0, -1.0, 0.5, 2.5, static_cast<double>(MapNumberHeads::kLimit), 1e300}) {
        EXPECT_FALSE(MapNumberHeads::WholeNumberOf(d, &n)) << d;
        EXPECT_FALSE(MapNumberHeads::WholeNumberOfHash(DS_HashValue(Val::Real(d).v()), &n)) << d;
    }
    uint32_t seed = 99u, named = 0;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t hash = seed ^ (seed >> 16) * 0x45d9f3bu;
        const uint32_t high = MapNumberHeads::HighWordOfHash(hash);
        ASSERT_EQ(DS_HashValue(Val::Real(FromBits(static_cast<uint64_t>(high) << 32)).v()), hash);
        if (MapNumberHeads::WholeNumberOfHash(hash, &n)) {
            ++named;
            ASSERT_EQ(DS_HashValue(Val::Real(n).v()), hash);
        }
    }
    EXPECT_LT(named, 200u);  // about 2 million of 4 billion hashes name a number
}

// A real that is not a whole number but hashes as 5 does (built by solving
// for its high word) shares 5's chain: with a precision wide enough for the
// two to compare equal, each finds the other's entry, the first added wins,
// and a string key of the same hash class never does.
TEST_F(DsMap, KeysThatHashAsAWholeNumberShareItsChain) {
    const uint32_t five = DS_HashValue(Val::Real(5).v());
    double twin = 0;
    for (uint32_t low = 1; low < 64; ++low) {
        // hash(low, high) = hash(low, 0) ^ hash(0, high) ^ hash(0, 0)
        const uint32_t zero = DS_HashValue(Val::Real(0).v());
        const uint32_t lowOnly = DS_HashValue(Val::Real(FromBits(low)).v());
        const uint32_t high = MapNumberHeads::HighWordOfHash(five ^ lowOnly ^ zero);
        twin = FromBits(static_cast<uint64_t>(high) << 32 | low);
        if (std::fabs(twin) < 1e30) break;  // finite, and within the range of a float (int32 keys compare as floats)
    }
    ASSERT_LT(std::fabs(twin), 1e30);
    ASSERT_EQ(DS_HashValue(Val::Real(twin).v()), five);
    ASSERT_NE(twin, 5.0);

    const double precision = DS_GetPrecision();
    DS_SetPrecision(1e308);
    for (bool fiveFirst : {true, false}) {
        CDS_Map m(1);
        const double first = fiveFirst ? 5.0 : twin, second = fiveFirst ? twin : 5.0;
        EXPECT_TRUE(m.Add(Val::Real(first).v(), Val::Real(1).v()));
        EXPECT_FALSE(m.Add(Val::Real(second).v(), Val::Real(2).v()));
        ASSERT_NE(m.Find(Val::Real(second).v()), nullptr);
        EXPECT_TRUE(IsReal(Val(m.Find(Val::Real(second).v())->key), first));
        EXPECT_TRUE(IsReal(Val(m.Find(Val::I32(5).v())->value), 1));
        EXPECT_EQ(m.Find(Val::Str("5").v()), nullptr);
        EXPECT_TRUE(m.Delete(Val::Real(second).v()));
        EXPECT_EQ(m.Size(), 0);
        EXPECT_EQ(m.Find(Val::Real(first).v()), nullptr);
    }
    DS_SetPrecision(1e-300);
    // Too far apart to compare equal now: two entries in one chain, each
    // found by its own key, deleted in either order.
    CDS_Map m(1);
    m.Add(Val::Real(twin).v(), Val::Real(1).v());
    m.Add(Val::Real(5).v(), Val::Real(2).v());
    EXPECT_EQ(KeysInOrder(m).size(), 2u);
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Real(5).v())->value), 2));
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Real(twin).v())->value), 1));
    EXPECT_TRUE(m.Delete(Val::Real(twin).v()));
    EXPECT_TRUE(IsReal(Val(m.Find(Val::Real(5).v())->value), 2));
    EXPECT_TRUE(m.Delete(Val::Real(5).v()));
    EXPECT_EQ(m.Size(), 0);
    DS_SetPrecision(precision);
}

}  // namespace
