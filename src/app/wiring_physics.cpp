/*
 * Lets the physics library ask for the current room and routes the interpreter's physics variables
 * to the physics getters and setters.
 */
#include "app/wiring_physics.h"

#include "physics/instance_body.h"
#include "physics/physics_host.h"
#include "vm/builtins/variable_host.h"
#include "world/run.h"

void Wiring_InstallPhysicsHosts() {
    Physics_Host().currentRoom = [] { return Run_Room; };
    BuiltinVariableHost& v = VariableHost();
    v.roomHasPhysicsWorld = Physics_RoomHasWorld;
    v.physicsGet = Physics_VariableGet;
    v.physicsSet = Physics_VariableSet;
}
