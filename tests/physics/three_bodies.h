// A world of three circle bodies a metre across, 50 pixels apart: 0 static,
// 1 and 2 dynamic, bound to instances the way the program's wiring does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "physics/fixture.h"
#include "physics/instance_body.h"
#include "physics/joints.h"
#include "physics/object.h"
#include "physics/world.h"
#include "values/hosts.h"
#include "values/instance.h"

// Gives each test a fresh world and empty fixture and joint registries, so ids start at 1. SetUp
// installs the hook through which instances give back their bodies, then binds one circle per
// instance. TearDown undoes this in an order that matters: instances go while world and hook still
// exist.
class PhysicsThreeBodies : public ::testing::Test {
  protected:
    void SetUp() override {
        Values_PhysicsHost().destroyInstanceBody = Physics_DestroyInstanceBody;
        PhysicsFixture_Reset();
        PhysicsJoint_Reset();
        world_ = std::make_unique<CPhysicsWorld>(0.1f, 60);
        for (int i = 0; i < 3; ++i) {
            instances_.push_back(std::make_unique<CInstance>(static_cast<float>(i * 50), 0.0f, 100001 + i, -1, false));
            CPhysicsFixture* f = PhysicsFixture_Create();
            f->SetCircleShape(1);
            // Density 0 makes body 0 static; the others get 1 and move.
            f->density = i == 0 ? 0 : 1;
            world_->BindFixture(*f, instances_.back().get(), 0, 0);
        }
    }
    void TearDown() override {
        instances_.clear();
        world_.reset();
        PhysicsJoint_Reset();
        PhysicsFixture_Reset();
        Values_PhysicsHost() = ValuesPhysicsHost{};
    }
    CPhysicsObject* Object(int i) { return Physics_ObjectOf(instances_[static_cast<size_t>(i)].get()); }
    // Needs a bound instance: after Physics_DeleteObject there is no object to ask.
    b2Body* Body(int i) { return Object(i)->Body(); }

    std::unique_ptr<CPhysicsWorld> world_;
    std::vector<std::unique_ptr<CInstance>> instances_;
};
