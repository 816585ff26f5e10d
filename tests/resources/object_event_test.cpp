// Objects with inherited events, collision expansion, the per-event lists,
// instance lists, and event dispatch with its nesting limit and names.
#include "loader_fixture.h"

namespace {

using testgame::Game;

constexpr int kCreate = EV_CREATE, kStep = EV_STEP, kCollision = EV_COLLISION;

// Two family lines are built: grand 0, parent 1, child 2 for inheritance, and wall 4, brick 5,
// tiny 6 for collisions. An event is given as type, subtype and code entry, so {kStep, 2, 3} is
// step subtype 2 running code 3. The tests rely on these indexes and on slot 8 being empty.
Game ObjectGame() {
    Game g;
    for (int i = 0; i < 8; ++i) g.code.push_back(PushEntry("code" + std::to_string(i), 1));
    Game::Object grand{"grand"};
    grand.events = {{kCreate, 0, 0}, {kStep, 0, 1}, {EV_ALARM, 12, 6}};
    Game::Object parent{"parent"};
    parent.parent = 0;
    parent.events = {{kStep, 0, 2}};
    Game::Object child{"child"};
    child.parent = 1;
    child.events = {{kStep, 2, 3}, {EV_DRAW, 77, 7}};
    Game::Object orphan{"orphan"};
    orphan.parent = 40;  // names no object
    Game::Object wall{"wall"};
    Game::Object brick{"brick"};
    brick.parent = 4;
    Game::Object tiny{"tiny"};
    tiny.parent = 5;
    Game::Object player{"player"};
    player.events = {{kCollision, 4, 4}, {kCollision, 6, 5}};
    g.objects = {grand, parent, child, orphan, wall, brick, tiny, player, std::nullopt};
    return g;
}

// Gives -1 for a missing event and for one without code, so a failed lookup shows up as a wrong
// number instead of a crash.
int CodeOf(CEvent* e) { return e && e->code ? CodeIndexOf(e->code) : -1; }

TEST_F(LoaderTest, ObjectsInheritEventsFromTheirAncestors) {
    ASSERT_TRUE(Load(ObjectGame().Build())) << LoadError_Text();
    EXPECT_EQ(Object_Count(), 9);
    EXPECT_FALSE(Object_Exists(8));  // empty slot
    CObject* child = Object_Data(2);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name, "child");
    EXPECT_EQ(child->parent, Object_Data(1));
    // Own event wins; the parent's step beats the grandparent's; the
    // grandparent's create comes through the parent.
    EXPECT_EQ(CodeOf(child->GetEvent(kStep, 2)), 3);
    // The parent's code 2 hides the grandparent's code 1 for the same type and subtype.
    EXPECT_EQ(CodeOf(child->GetEvent(kStep, 0)), 2);
    EXPECT_EQ(CodeOf(child->GetEvent(kCreate, 0)), 0);
    EXPECT_EQ(child->GetEvent(kCreate, 0)->owner, 0);  // inherited keeps its owner
    // An inherited event is found by GetEvent but does not count as the object's own.
    EXPECT_EQ(child->GetOwnEvent(kCreate, 0), nullptr);
    EXPECT_NE(child->GetOwnEvent(kStep, 2), nullptr);
    EXPECT_TRUE(child->IsDescendantOf(0));
    EXPECT_TRUE(child->IsDescendantOf(1));
    // An object is not its own descendant.
    EXPECT_FALSE(child->IsDescendantOf(2));
    // A parent index naming no object gives no parent and nothing inherited.
    CObject* orphan = Object_Data(3);
    EXPECT_EQ(orphan->parent, nullptr);
    EXPECT_EQ(orphan->events.Count(), 0);
    // The index the object was given does not count either when it leads to no object.
    EXPECT_FALSE(orphan->IsDescendantOf(40));
    EXPECT_EQ(Object_FindByName("tiny"), 6);
    EXPECT_EQ(Object_FindByName("nobody"), -1);
    // An empty slot still gives a printable name, not a null pointer.
    EXPECT_STREQ(Object_GetName(8), "<undefined>");
}

TEST_F(LoaderTest, CollisionEventsReachDescendantsOfTheOtherObject) {
    // Version-2 games have the collision-tree option on; only with mask bit
    // 57 is the pair list built then.
    Game g = ObjectGame();
    g.functionMask = 1ull << 57;
    ASSERT_TRUE(Load(g.Build()));
    CObject* player = Object_Data(7);
    // The player declares collisions with 4 and 6. The one with 4 spreads to its descendants 5 and
    // 6, but 6 already has code 5 of its own, so only brick takes over code 4.
    EXPECT_EQ(CodeOf(player->GetEvent(kCollision, 4)), 4);  // wall
    EXPECT_EQ(CodeOf(player->GetEvent(kCollision, 5)), 4);  // brick, child of wall
    EXPECT_EQ(CodeOf(player->GetEvent(kCollision, 6)), 5);  // tiny: its own event wins
    Object_RebuildEventLists();
    std::set<std::pair<int, int>> pairs;
    for (const CollisionPair& p : Object_CollisionPairs()) pairs.insert({p.objectIndex, p.otherIndex});
    // The pairs put the object with the event first. The one with brick comes from the expansion,
    // since the player has no such event in the file.
    EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{7, 4}, {7, 5}, {7, 6}}));
    // The wall has no events at all and is marked for being the other side of a collision.
    EXPECT_TRUE(Object_Data(4)->flags & OBJ_IN_COLLISIONS);
    EXPECT_FALSE(Object_Data(0)->flags & OBJ_IN_COLLISIONS);

    // A second load in the same test replaces the first game. Without the mask bit the pair list
    // stays empty.
    ASSERT_TRUE(Load(ObjectGame().Build()));
    Object_RebuildEventLists();
    EXPECT_TRUE(Object_CollisionPairs().empty());
    EXPECT_TRUE(Object_Data(5)->flags & OBJ_IN_COLLISIONS);  // marked all the same
}

TEST_F(LoaderTest, EventListsCoverTheirSubtypeBounds) {
    Game g = ObjectGame();
    Game::Object extra{"extra"};
    // Alarm 13 and draw 78 are one past the subtypes 12 and 77 that other objects use and that
    // still have lists. The loader must keep such events from indexing outside the lists.
    extra.events = {{EV_ALARM, 13, 0}, {EV_DRAW, 78, 0}, {EV_STEP, 17, 0}, {EV_PRECREATE, 0, 1}};
    g.objects[8] = extra;
    ASSERT_TRUE(Load(g.Build()));
    Object_RebuildEventLists();
    // Lists hold object indexes and include heirs: only object 0 defines this event, yet 1 and 2
    // are listed for it as well.
    EXPECT_EQ(Object_EventList(EV_CREATE, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Object_EventList(EV_STEP, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Object_EventList(EV_ALARM, 12), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Object_EventList(EV_DRAW, 77), (std::vector<int>{2}));
    EXPECT_TRUE(Object_EventList(EV_ALARM, 13).empty());
    EXPECT_TRUE(Object_EventList(EV_DRAW, 78).empty());
    EXPECT_TRUE(Object_EventList(EV_STEP, 17).empty());
    EXPECT_EQ(Object_EventList(EV_PRECREATE, 0), (std::vector<int>{8}));
    // The player does have a collision event with object 4, but collisions are kept as pairs and
    // not in these lists.
    EXPECT_TRUE(Object_EventList(kCollision, 4).empty());
}

TEST_F(LoaderTest, ParentCyclesDoNotHang) {
    Game g;
    g.code = {PushEntry("c", 1)};
    Game::Object a{"a"}, b{"b"};
    a.parent = 1;
    b.parent = 0;
    a.events = {{kCreate, 0, 0}};
    // The collision names this object's own parent, whose parent is this object again, so
    // spreading the event to descendants goes round the cycle too.
    b.events = {{kCollision, 0, 0}};
    g.objects = {a, b};
    ASSERT_TRUE(Load(g.Build()));
    // Object 5 is not in the cycle, so the search cannot end by finding it and must stop after a
    // bounded number of steps.
    EXPECT_FALSE(Object_Data(0)->IsDescendantOf(5));
    EXPECT_NE(Object_Data(1)->GetEvent(kCreate, 0), nullptr);
    // The address is used as an identity only and must not be read through. Both calls update
    // ancestor lists, so they have to end on a cycle as well.
    Object_Data(0)->AddInstance(reinterpret_cast<CInstance*>(0x10));
    Object_Data(0)->RemoveInstance(reinterpret_cast<CInstance*>(0x10));
}

TEST_F(LoaderTest, InstanceListsFollowTheAncestors) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    auto* i1 = reinterpret_cast<CInstance*>(0x100);
    auto* i2 = reinterpret_cast<CInstance*>(0x200);
    Object_Data(2)->AddInstance(i1);
    Object_Data(1)->AddInstance(i2);
    EXPECT_EQ(Object_Data(2)->instances.count, 1);
    // descendantInstances also holds the object's own instances: object 1 counts i2, which is its
    // own, and i1 from its child, giving 2. Object 0 has none of its own but sees the same two.
    EXPECT_EQ(Object_Data(1)->descendantInstances.count, 2);
    EXPECT_EQ(Object_Data(0)->descendantInstances.count, 2);
    EXPECT_EQ(Object_Data(0)->instances.count, 0);
    // Removal has to undo all the ancestor entries made when the instance was added, leaving just
    // i2 here.
    Object_Data(2)->RemoveInstance(i1);
    EXPECT_EQ(Object_Data(0)->descendantInstances.count, 1);
    EXPECT_EQ(Object_Data(0)->descendantInstances.first->instance, i2);
    Object_ClearAllInstanceLists();
    EXPECT_EQ(Object_Data(1)->instances.count, 0);
}

TEST_F(LoaderTest, AddedObjectsTakeTheNextIndex) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    // The new index follows the whole table of nine slots; the empty slot 8 is not filled again.
    int idx = Object_Add();
    EXPECT_EQ(idx, 9);
    EXPECT_STREQ(Object_GetName(9), "__newobject9");
    EXPECT_EQ(Object_Data(9)->flags, 18u);
    // The child's step 0 came from this object. After the deletion it is gone entirely: the lookup
    // gives null and does not fall back to the grandparent's step 0.
    EXPECT_TRUE(Object_Delete(1));
    EXPECT_FALSE(Object_Exists(1));
    // Children of the deleted object lose its events but keep their own.
    EXPECT_EQ(Object_Data(2)->GetEvent(kStep, 0), nullptr);
    EXPECT_NE(Object_Data(2)->GetEvent(kStep, 2), nullptr);
}

// Instances for dispatch: the fake instance is an index into a small table.
struct FakeInstance {
    int object;
    uint32_t flags;
};
// CInstance pointers in these tests are addresses of the elements, so the table must be filled
// before Inst is called, and assigning it again makes older pointers stale.
std::vector<FakeInstance> g_Instances;
// Outlives a single test, so a test that sets it has to clear it again.
bool g_RoomChange = false;
CInstance* Inst(size_t i) { return reinterpret_cast<CInstance*>(&g_Instances[i]); }

// Adds the room hooks to those from SetUp, and TearDown's reset removes them again. The order of
// the active walk is the order of the table.
void InstallRoom() {
    LoaderServices& s = Loader_Services();
    s.instanceObjectIndex = [](CInstance* i) { return reinterpret_cast<FakeInstance*>(i)->object; };
    s.instanceFlags = [](CInstance* i) { return reinterpret_cast<FakeInstance*>(i)->flags; };
    s.roomFirstActive = []() { return g_Instances.empty() ? nullptr : Inst(0); };
    s.instanceNext = [](CInstance* i) -> CInstance* {
        // Gets the element's position by subtracting the table's start, so the pointer must come
        // from Inst. Element 1 gives n = 2, and a position past the end finishes the walk.
        size_t n = static_cast<size_t>(reinterpret_cast<FakeInstance*>(i) - g_Instances.data()) + 1;
        return n < g_Instances.size() ? Inst(n) : nullptr;
    };
    s.roomChangePending = []() { return g_RoomChange; };
    s.currentRoomPersistent = []() { return false; };
}

TEST_F(LoaderTest, NestedEventsStopAtTheLimit) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    InstallRoom();
    g_Instances = {{0, 0}};
    int deepest = 0;
    // The create event raises the create event again, as a create event that
    // creates an instance of its own object does.
    onRun = [&](int) {
        // The depth is read inside the run because it is back at 0 once the outermost call
        // returns.
        deepest = std::max(deepest, Event_NestingDepth());
        Event_Perform(Inst(0), Inst(0), kCreate, 0);
    };
    Event_Perform(Inst(0), Inst(0), kCreate, 0);
    EXPECT_EQ(deepest, kMaxEventNesting);
    EXPECT_EQ(runs.size(), static_cast<size_t>(kMaxEventNesting));
    // One error, not one per level: a run raises a single event, so only the innermost call is
    // refused, and the levels above it simply return.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "PerformEvent recursion depth failure - check for infinite loops, check "
              "objects for parenting");
    EXPECT_EQ(Event_NestingDepth(), 0);
    EXPECT_EQ(Event_Current().type, -1);  // restored on the way out
}

TEST_F(LoaderTest, EventStateNamesTheDefiningObject) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    InstallRoom();
    g_Instances = {{2, 0}};
    // The state has to be copied during the run, since it is restored when the event ends.
    CurrentEvent seen;
    onRun = [&](int) { seen = Event_Current(); };
    Event_Perform(Inst(0), Inst(0), kCreate, 0);
    EXPECT_EQ(seen.type, kCreate);
    EXPECT_EQ(seen.object, 0);  // the grandparent defines it
    // event_inherited climbs from the defining object's parent.
    runs.clear();
    // Looking up step 0 as object 1 finds its own code 2; the grandparent's code 1 for the same
    // event is not run in addition.
    Event_PerformAsObject(Inst(0), Inst(0), 1, kStep, 0);
    EXPECT_EQ(runs, (std::vector<int>{2}));
}

TEST_F(LoaderTest, PendingRoomChangeFiltersEventsOfTheWalk) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    InstallRoom();
    // Instance 0 requests the room change in its step event; the others then
    // only run persistent create/destroy/alarm/other/pre-create events.
    g_Instances = {{0, 0}, {1, 0}, {0, 1u << 6}, {2, 1u << 0}};
    g_RoomChange = false;
    onRun = [&](int) { g_RoomChange = true; };
    Event_PerformAll(kStep, 0);
    // Instance 0 runs code 1 and sets the flag. Instance 1 would have run code 2 but is skipped,
    // and instance 2 is persistent, but step is not among the events still let through.
    EXPECT_EQ(runs, (std::vector<int>{1}));
    runs.clear();
    onRun = nullptr;
    Event_PerformAll(kCreate, 0);
    EXPECT_TRUE(runs.empty());                    // nothing at all once a change is pending
    Event_Perform(Inst(2), Inst(2), kCreate, 0);  // persistent instance: create runs
    Event_Perform(Inst(2), Inst(2), kStep, 0);    // ... but not step
    Event_Perform(Inst(1), Inst(1), kCreate, 0);  // not persistent: nothing
    // Of the three direct calls only the first ran, which is create code 0 for the instance with
    // bit 6 set.
    EXPECT_EQ(runs, (std::vector<int>{0}));
    // The flag is global and would hold back events in a later test that installs the room hooks.
    g_RoomChange = false;
}

TEST_F(LoaderTest, EventNames) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    // For type 4 the subtype is an object index, which is why a game is loaded first: 4 gives
    // "wall" and 99, which names no object, gives "<undefined>". User defined events are numbered
    // from subtype 10, so 13 is number 3. Leading spaces are part of the expected text.
    struct Case {
        int type, subtype;
        const char* name;
    } cases[] = {
        {0, 0, "Create Event"},
        {2, 3, "Alarm Event for alarm 3"},
        {3, 1, " Step Event1"},
        {4, 4, " Step Eventwall"},
        {4, 99, " Step Event<undefined>"},
        {5, 65, "Keyboard Event for A-key Key"},
        {9, 100, "Key Press Event for Keypad-4 Key"},
        {10, 115, "Key Release Event for F4 Key"},
        {10, 200, "Key Release Event for <unknown> Key"},
        {5, 13, "Keyboard Event for <Enter> Key"},
        {6, 23, "Mouse Event for Joystick 1 Button 3"},
        {6, 33, "Mouse Event for Joystick 2 Up"},
        {6, 61, "Mouse Event for Mouse Wheel Down"},
        {6, 12, "Mouse Event for <unknown>"},
        {7, 13, "Other Event: User Defined 3"},
        {7, 59, "Other Event: <unknown>"},
        {7, 62, "Async Event: HTTP"},
        {7, 64, "Async Event: <unknown>"},
        {8, 64, "Draw Event"},
        {12, 0, "<Unknown Event>"},
        {14, 0, "PreCreate Event"},
        {15, 0, "<Unknown Event>"},
    };
    for (const Case& c : cases) EXPECT_STREQ(Event_GetName(c.type, c.subtype), c.name) << c.type << "/" << c.subtype;
}

}  // namespace

namespace {

std::vector<CInstance*> Collect(CInstanceIterator& it) {
    std::vector<CInstance*> out;
    // Next gives the current instance, and Advance must follow it to move on; a null ends the
    // walk.
    for (CInstance* i; (i = it.Next()) != nullptr; it.Advance()) out.push_back(i);
    return out;
}

TEST_F(LoaderTest, InstanceIteratorWalksItsTarget) {
    ASSERT_TRUE(Load(ObjectGame().Build()));
    InstallRoom();
    // 0: grand, 1: child (descendant of grand), 2: parent in the pending
    // object-change list, 3: deactivated child.
    g_Instances = {{0, 0}, {2, 0}, {0, 0}, {2, 2}};
    Object_Data(0)->AddInstance(Inst(0));
    // Elements 2 and 3 are not added to their objects' lists, so the iterator can reach them just
    // through the pending and deactivated hooks below.
    Object_Data(2)->AddInstance(Inst(1));
    // Static because the hooks below capture nothing and could not reach ordinary locals. They are
    // filled by assignment so that a repeated run starts with fresh contents.
    static std::vector<CInstance*> pending, deactivated;
    pending = {Inst(2)};
    deactivated = {Inst(3)};
    LoaderServices& s = Loader_Services();
    s.pendingObjectChangeCount = []() { return static_cast<int>(pending.size()); };
    s.pendingObjectChange = [](int i) { return pending[static_cast<size_t>(i)]; };
    s.roomFirstDeactivated = []() { return deactivated.front(); };
    // Replaces the hook from InstallRoom: all four instances share one table, so the active walk
    // must stop before element 3, and the deactivated list ends after its single member.
    s.instanceNext = [](CInstance* i) -> CInstance* {
        if (i == deactivated.front()) return nullptr;
        size_t n = static_cast<size_t>(reinterpret_cast<FakeInstance*>(i) - g_Instances.data()) + 1;
        return n < 3 ? Inst(n) : nullptr;
    };
    s.instanceFindById = [](int id) { return id == 100007 ? Inst(1) : nullptr; };
    CInstanceIterator it;
    it.Init(0, Inst(0), Inst(1), true);
    // The order matters too: the object's own instance, the descendant's, the pending one and last
    // the deactivated one. The final argument of Init decides whether deactivated instances are
    // included, so the next walk lacks element 3.
    EXPECT_EQ(Collect(it), (std::vector<CInstance*>{Inst(0), Inst(1), Inst(2), Inst(3)}));
    it.Init(0, nullptr, nullptr, false);
    EXPECT_EQ(Collect(it), (std::vector<CInstance*>{Inst(0), Inst(1), Inst(2)}));
    // Negative targets pick by role: -1 the second argument of Init, -2 the third, and -3 the
    // active instances of the room.
    it.Init(-1, Inst(1), Inst(0), false);
    EXPECT_EQ(Collect(it), (std::vector<CInstance*>{Inst(1)}));
    it.Init(-2, Inst(1), Inst(0), false);
    EXPECT_EQ(Collect(it), (std::vector<CInstance*>{Inst(0)}));
    it.Init(-3, nullptr, nullptr, false);
    EXPECT_EQ(Collect(it), (std::vector<CInstance*>{Inst(0), Inst(1), Inst(2)}));
    // Large numbers are instance ids and go through instanceFindById; an id it does not know gives
    // an empty walk.
    it.Init(100007, nullptr, nullptr, false);
    EXPECT_EQ(Collect(it), (std::vector<CInstance*>{Inst(1)}));
    it.Init(100008, nullptr, nullptr, false);
    EXPECT_EQ(it.Next(), nullptr);
    // The lists hold pointers into g_Instances, so they are emptied before the objects are freed.
    Object_ClearAllInstanceLists();
}

}  // namespace
