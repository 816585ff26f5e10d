// A room of box-sprited instances for the collision tests: every sprite is a
// 16x16 box with its origin at the top left, instances join the collision
// tree as they are made, and tear-down leaves no room, tree or objects.
#pragma once

#include <memory>

#include "resources/event.h"
#include "resources/object.h"
#include "resources/options.h"
#include "resources/room.h"
#include "values/hosts.h"
#include "world/collision_tree.h"
#include "world/run.h"

class CollisionRoom {
  protected:
    static bool BoxSprite(int32_t sprite, SpriteCollisionInfo* info) {
        if (sprite < 0) return false;
        *info = SpriteCollisionInfo{1, 0, 0, 15, 15, 0, 0, 0};
        return true;
    }
    void Open(bool collisionTree) {
        Object_Reset();
        Options().collisionTree = collisionTree;
        Values_ResourcesHost().spriteCollisionInfo = BoxSprite;
    }
    // Gives `object` a (codeless) collision event with `with` and rebuilds
    // the pair list the older collision mode walks.
    static void AddCollisionEvent(int object, int with) {
        auto event = std::make_unique<CEvent>();
        Object_Data(object)->events.Insert(EventKey(EV_COLLISION, with), event.get());
        Object_Data(object)->ownEvents.push_back(std::move(event));
        Object_BuildCollisionPairs();
    }
    // Makes the room and its tree once the objects are defined.
    void Build() {
        room_ = std::make_unique<CRoom>();
        Run_Room = room_.get();
        CollisionTree_Build(true);
    }
    void Close() {
        Run_Room = nullptr;
        room_.reset();
        CollisionTree_Reset();
        Values_ResourcesHost().spriteCollisionInfo = nullptr;
        Options().collisionTree = false;
        Object_Reset();
    }
    CInstance* Make(int object, float x, float y) {
        CInstance* inst = room_->CreateInstance(x, y, object);
        CollisionTree_AddInstance(inst);
        return inst;
    }
    std::unique_ptr<CRoom> room_;
};
